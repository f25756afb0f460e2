#pragma once
// One fixed play of the game's three views, for comparing what the window
// shows between two ways of drawing it: the editor (the preview tile moving
// from cell to cell, turned, another tile chosen and placed, the camera
// flying, the cart driven), the car-selection screen (the orbit, another cart)
// and the race (the cart driving on while the chopsticks close in, lower,
// lift and hold; the struggle lost, GAME OVER, back to the editor). Fixed
// frame times, so two plays in one build give the same frames.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Driver;

struct PlayedViews {
    std::vector<uint64_t> frameHashes;     // of every frame's pixels, in order
    std::vector<std::string> frameLabels;  // what the script was doing in that frame
    std::vector<std::string> momentNames;  // frames kept whole
    std::vector<std::vector<uint8_t>> momentPixels; // RGBA rows bottom-up, 1280 x 768
    bool tilePlaced = false;         // the editor placed a tile, then another on the same cell
    bool chopsticksLowered = false;  // a kept race frame showed the sticks lowering
    bool struggleShown = false;      // the sushi was held and the struggle bar drawn
    bool gameOverShown = false;      // the struggle was lost and "GAME OVER" kept
};

// A race under way from the editor: Space twice, through the countdown, the
// cart driven for upFrames at ten frames a second with the chopsticks after
// it. Fails the calling test (ASSERT) when Space does not reach a race.
void raceUnderway(Driver& driver, int upFrames);

// prepare runs once the game has started, before its first frame.
PlayedViews playScriptedViews(const std::function<void(Driver&)>& prepare = {});

// FNV-1a over the bytes.
uint64_t pixelHash(const std::vector<uint8_t>& pixels);
