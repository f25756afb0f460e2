#pragma once
// A game folder whose catalogue lists small tiles of our own (flat 10 × 10 m
// slabs), run by the scripted driver from inside that folder.
#include <filesystem>
#include <memory>
#include <string>

#include "app/game.h"
#include "app/input_router.h"
#include "tests/support/driver.h"
#include "tests/support/game_dir.h"
#include "track/editor_input.h"
#include "track/track.h"

// The three fixture tiles, as a "models" array.
inline const char* const threeTiles = R"(["roadStraight.obj", "roadCornerLarge.obj", "pits.obj"])";

class TrackGame {
public:
    // Writes the tiles and a catalogue listing models (JSON array text) with
    // "level.json" = level as its first level, enters the folder and starts the game.
    TrackGame(const std::string& models, const std::string& level)
    {
        dir.unlinkFolder("Models"); // the fixture tiles must not land in the repository
        for (const char* name : {"roadStraight", "roadCornerLarge", "pits"})
            dir.write(std::string("Assets/Models/testtiles/") + name + ".obj", slab);
        writeCatalogue(models, "level.json");
        dir.write("Assets/level.json", level);
        previousDirectory = std::filesystem::current_path().string();
        std::filesystem::current_path(dir.path());
        driver = std::make_unique<Driver>();
        track = objects.track.get();
    }

    ~TrackGame()
    {
        driver.reset();
        std::filesystem::current_path(previousDirectory);
    }

    // One editor step as a frame runs it: the input router hands the editor
    // this frame's keys, then the editor steps.
    void editorStep()
    {
        routeInput(driver->window);
        track->update();
    }

    void writeCatalogue(const std::string& models, const std::string& levelFile) const
    {
        dir.write("Assets/tracks.json",
                  R"({"folder": "testtiles/", "models": )" + models + R"(, "levels": [")" + levelFile + R"("]})");
    }

    TempGameDir dir;
    std::string previousDirectory;
    std::unique_ptr<Driver> driver;
    Track* track = nullptr; // the game's track

private:
    // A flat slab over the first cell, its top at 0.1 m, facing up.
    static constexpr const char* slab = "o slab\n"
                                        "v 0 0.1 0\nv 0 0.1 10\nv 10 0.1 10\nv 10 0.1 0\n"
                                        "f 1 2 3 4\n";
};
