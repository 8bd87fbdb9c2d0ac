// Run by scripts/with-wine. Wine closes its desktop a second after the last program has left it,
// and would start another, on the output of whichever test came next. This program never leaves.
#include <windows.h>

#include <cstdio>

int main() {
    if (!GetDesktopWindow()) return 1;
    std::puts("ready");
    std::fflush(stdout);
    Sleep(INFINITE);
}
