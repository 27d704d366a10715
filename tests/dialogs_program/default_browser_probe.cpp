// Prints what FindDefaultBrowser answers in this process's desktop.
#include <cstdio>

#include "content/browser.h"

int main() {
    std::printf("%s\n", static_cast<LPCSTR>(FindDefaultBrowser()));
    return 0;
}
