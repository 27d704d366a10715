/*
 * Prepares one headless platform for the whole process, then gives the targets a bitmap to draw on
 * and resource files built in memory. StartPlatform sets the environment before it creates the
 * session, and the screen depth after it. A resource file grows in one byte vector, low byte
 * first, and each entry's header is built apart because its length is written ahead of it.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/display.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/session/session.h"
#include "platform/user/hooks.h"
#include "platform/user/simulation.h"

namespace fuzz {
namespace {

void Append16(std::vector<uint8_t>& bytes, WORD value) {
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}

void Append32(std::vector<uint8_t>& bytes, DWORD value) {
    Append16(bytes, WORD(value));
    Append16(bytes, WORD(value >> 16));
}

void AlignToDword(std::vector<uint8_t>& bytes) {
    while (bytes.size() % 4) bytes.push_back(0);
}

// An ASCII name as the UTF-16 text of a header field.
void AppendName(std::vector<uint8_t>& header, const std::string& name) {
    for (char c : name) Append16(header, WORD(uint8_t(c)));
    Append16(header, 0);
}

void AppendEntry(std::vector<uint8_t>& file, WORD type, const std::string& name, const uint8_t* data,
                 size_t size) {
    std::vector<uint8_t> header;
    Append16(header, 0xFFFF);
    Append16(header, type);
    // "#10" becomes the words FFFF 000A, a numeric name; "AB" becomes 0041 0042 0000. An empty
    // name is just the closing zero.
    if (name.empty() || name[0] != '#') {
        AppendName(header, name);
    } else {
        Append16(header, 0xFFFF);
        Append16(header, WORD(std::atoi(name.c_str() + 1)));
    }
    // Padding counts from the header's own start, which holds in the file too: entries begin on a
    // multiple of four and two 4-byte sizes precede the header.
    AlignToDword(header);
    Append32(header, 0);       // data version
    Append16(header, 0x1030);  // memory flags
    Append16(header, 0x0409);  // language
    Append32(header, 0);       // version
    Append32(header, 0);       // characteristics
    Append32(file, DWORD(size));
    // The header length includes both size fields: for "#1", 8 + 16 + 8 = 32. The data size before
    // it leaves out the padding.
    Append32(file, DWORD(header.size() + 8));
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), data, data + size);
    AlignToDword(file);
}

}  // namespace

void StartPlatform(int colourBits) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never the user's own profile folder in its place.
    std::string home = (std::filesystem::temp_directory_path() / "quorvane-fuzz-XXXXXX").string();
    if (!mkdtemp(home.data())) {
        std::perror(("cannot make " + home).c_str());
        std::exit(1);
    }
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    // The exit handler captures nothing, so it needs a static copy; made before the handler is
    // registered, it outlives it.
    static const std::string made = home;
    std::atexit([] { std::filesystem::remove_all(made); });
    // For the whole run, and not a static object: the fuzzer ends the process
    // with exit() from inside a run, while Qt's own static objects go.
    static auto* const session = new platform::Session(platform::Session::Windows::Headless);
    (void)session;
    platform::display::Configure(800, 600, colourBits);
    platform::user::SetMessageBoxHook([](const platform::user::MessageBoxCall&) { return IDOK; });
}

Canvas::Canvas(int width, int height) {
    HDC screen = platform::gdi::CreateScreenDC();
    m_dc = CreateCompatibleDC(screen);
    // Made from the screen, since a fresh memory context holds a monochrome bitmap.
    m_bitmap = CreateCompatibleBitmap(screen, width, height);
    DeleteDC(screen);
    m_previous = SelectObject(m_dc, m_bitmap);
}

Canvas::~Canvas() {
    // A bitmap still selected into a context cannot be deleted.
    SelectObject(m_dc, m_previous);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

ResFile::ResFile() {
    // The empty entry that opens every resource file.
    m_bytes = {0, 0, 0, 0, 32, 0, 0, 0};
    Append16(m_bytes, 0xFFFF);
    Append16(m_bytes, 0);
    Append16(m_bytes, 0xFFFF);
    Append16(m_bytes, 0);
    // Sixteen bytes are written so far; zeros fill the rest of the 32.
    m_bytes.resize(32, 0);
}

void ResFile::Add(WORD type, const std::string& name, const uint8_t* data, size_t size) {
    AppendEntry(m_bytes, type, name, data, size);
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartPlatform(QUORVANE_FUZZ_BITS);
    return 0;
}
