// place_pointer X Y, run by scripts/demo: tells Wine where the pointer is.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
    return argc == 3 && SetCursorPos(std::atoi(argv[1]), std::atoi(argv[2])) ? 0 : 1;
}
