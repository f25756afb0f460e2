// Runs the real game with the scripted driver from the current folder (which
// must hold Assets/) and saves what it shows, for looking at the content in the
// game's own frame. Keys are held for a number of frames first, in order.
//   game_screenshot <out.png> [<key code> <frames>]...
#include "tests/support/driver.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: game_screenshot <out.png> [<key code> <frames>]...\n");
        return 2;
    }
    Driver driver(1280, 768);
    driver.frames(5);
    for (int i = 2; i + 1 < argc; i += 2) {
        const int key = std::stoi(argv[i]);
        driver.hold(key);
        driver.frames(std::stoi(argv[i + 1]));
        driver.release(key);
        driver.frames(1);
    }
    driver.frames(2);
    driver.savePng(argv[1]);
    return 0;
}
