// Writes the pictures that test.rc embeds into the folder given as the
// only argument. The same pictures are rebuilt by the tests from
// picture_files.h when they need the bytes themselves.
#include <string>

#include "picture_files.h"

using namespace picture_files;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = std::string(argv[1]) + "/";
    const IndexedPicture palette{8, 8, std::vector<BYTE>(64, 0), TestPalette()};
    WriteFile(folder + "palette.bmp", BitmapFile(palette));
    WriteFile(folder + "picture.bmp", BitmapFile(StripedPicture(13, 7)));
    WriteFile(folder + "flag.bmp", BitmapFile(StripedPicture(30, 24), true));
    WriteFile(folder + "photo.jpg", SolidJpeg(16, 8, Rgb{255, 255, 255}));
    return 0;
}
