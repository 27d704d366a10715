#include "app/program_identity.h"
#include "app/saver_app.h"

// The one application object, made before start-up with no name, so that
// the title comes from the resources.
SaverApp theApp;

int main(int argc, char** argv) {
    IntroduceProgram();
    return AfxWinMain(argc, argv);
}
