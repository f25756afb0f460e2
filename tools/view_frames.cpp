// Plays the scripted views of the game (editor, car selection, race, struggle,
// GAME OVER) and prints every frame's pixel hash with its label; the kept
// moments are saved as PNGs in the folder given. Two builds that draw the same
// pixels print the same lines, so a change meant to keep every pixel can be
// checked with diff.
//   view_frames <folder>
#include <cstdio>
#include <string>

#include "tests/support/driver.h"
#include "tests/support/scripted_views.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: view_frames <folder>\n");
        return 2;
    }
    const PlayedViews played = playScriptedViews();
    for (size_t i = 0; i < played.frameHashes.size(); ++i)
        std::printf("%4zu %016llx %s\n", i, static_cast<unsigned long long>(played.frameHashes[i]),
                    played.frameLabels[i].c_str());
    for (size_t m = 0; m < played.momentNames.size(); ++m) {
        std::string file = played.momentNames[m];
        for (char& c : file)
            if (c == ' ' || c == ',')
                c = '_';
        Driver::savePng(std::string(argv[1]) + "/" + file + ".png", played.momentPixels[m], 1280, 768);
        std::printf("kept %s %016llx\n", played.momentNames[m].c_str(),
                    static_cast<unsigned long long>(pixelHash(played.momentPixels[m])));
    }
    std::printf("tile placed %d, chopsticks lowered %d, struggle %d, game over %d\n", played.tilePlaced,
                played.chopsticksLowered, played.struggleShown, played.gameOverShown);
    return 0;
}
