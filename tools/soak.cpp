// A long random play of the real game: the scripted driver's hidden window,
// the input seam fed by a seeded random player across every mode (keys,
// clicks, drags, the wheel, resizes, races, struggles, saves, storms of undo
// and redo) with frame times from 1/120 s to half a second. After every frame
// it checks that nothing the game moves is NaN, that every file the game
// wrote parses, and that a saved level reads back as the placements it was
// saved from; every few seconds of play it samples the memory in use. Prints
// its seed and a summary; the same seed plays the same game again.
//   soak [minutes] [seed]
#include <GLFW/glfw3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/game.h"
#include "app/race_records.h"
#include "app/race_session.h"
#include "overlay/hud.h"
#include "platform/read_file.h"
#include "render/model.h"
#include "scene/car.h"
#include "tests/support/driver.h"
#include "tests/support/game_dir.h"
#include "track/json_file.h"
#include "track/level.h"
#include "track/track.h"

namespace {

// Resident memory of this process, kilobytes.
long residentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The keys the player reaches for, weighted by how often a player would.
const int keys[] = {GLFW_KEY_UP, GLFW_KEY_UP, GLFW_KEY_UP, GLFW_KEY_LEFT, GLFW_KEY_RIGHT, GLFW_KEY_DOWN,
                    GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_S, GLFW_KEY_D, GLFW_KEY_Q, GLFW_KEY_E,
                    GLFW_KEY_SPACE, GLFW_KEY_SPACE, GLFW_KEY_T, GLFW_KEY_R, GLFW_KEY_P, GLFW_KEY_P, GLFW_KEY_P,
                    GLFW_KEY_L, GLFW_KEY_DELETE, GLFW_KEY_BACKSPACE, GLFW_KEY_I, GLFW_KEY_F1, GLFW_KEY_F2,
                    GLFW_KEY_F3, GLFW_KEY_F4, GLFW_KEY_F5, GLFW_KEY_F6, GLFW_KEY_F7, GLFW_KEY_F8, GLFW_KEY_F9,
                    GLFW_KEY_M, GLFW_KEY_MINUS, GLFW_KEY_EQUAL};

class Soak {
public:
    Soak(uint64_t seed) : seed(seed), random(seed) {}

    int run(double minutes);

private:
    uint64_t seed;
    std::mt19937_64 random;
    std::unique_ptr<Driver> driver;
    long frames = 0, saves = 0, races = 0, struggles = 0, resizes = 0, undoStorms = 0, faults = 0;
    long memoryFirst = 0, memoryPeak = 0, memoryLast = 0;

    int below(int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p; }
    void fault(const std::string& what);
    void act();
    void check();
    void checkSavedLevel();
};

void Soak::fault(const std::string& what)
{
    faults += 1;
    std::printf("frame %ld: %s\n", frames, what.c_str());
}

// One random thing the player does before the next frame.
void Soak::act()
{
    driver->frameTime = chance(0.9) ? 1.0f / static_cast<float>(5 + below(116)) : 0.05f + 0.45f * (below(100) / 100.0f);
    const int roll = below(100);
    if (roll < 40) {
        const int key = keys[below(sizeof keys / sizeof keys[0])];
        if (chance(0.5))
            driver->hold(key);
        else
            driver->release(key);
        if (key == GLFW_KEY_L)
            saves += 1;
    } else if (roll < 50) {
        driver->tap(GLFW_KEY_P, 1 + below(4));
        struggles += 1;
    } else if (roll < 65) {
        int w = 0, h = 0;
        glfwGetFramebufferSize(driver->window, &w, &h);
        driver->setCursor(below(w + 40) - 20, below(h + 40) - 20);
    } else if (roll < 75) {
        driver->click(chance(0.7) ? GLFW_MOUSE_BUTTON_LEFT : GLFW_MOUSE_BUTTON_RIGHT);
    } else if (roll < 80) {
        if (chance(0.5))
            driver->holdButton(GLFW_MOUSE_BUTTON_LEFT);
        else
            driver->releaseButton(GLFW_MOUSE_BUTTON_LEFT);
    } else if (roll < 86) {
        driver->scroll(below(7) - 3);
    } else if (roll < 89) {
        // A storm of undo and redo.
        driver->hold(GLFW_KEY_LEFT_CONTROL);
        for (int i = 0; i < 5 + below(20); ++i)
            driver->press(chance(0.6) ? GLFW_KEY_Z : GLFW_KEY_Y);
        driver->release(GLFW_KEY_LEFT_CONTROL);
        undoStorms += 1;
    } else if (roll < 90) {
        const int sizes[][2] = {{640, 384}, {800, 600}, {1280, 768}, {320, 200}, {1, 1}, {1024, 100}};
        const auto& size = sizes[below(6)];
        driver->resize(size[0], size[1]);
        resizes += 1;
    }
}

// The level just saved reads back as exactly the placements the track holds.
void Soak::checkSavedLevel()
{
    const std::string path = "Assets/level_new.json";
    if (!std::filesystem::exists(path))
        return;
    Json::Value root;
    std::string error;
    if (!parseJsonFile(path, root, error, levelFileLimit)) {
        fault("the saved level does not parse: " + error);
        return;
    }
    const Track& track = *objects.track;
    if (track.history.unsaved())
        return; // edited since: the file holds an older track
    NameTable names;
    for (size_t i = 0; i < track.tileModels.size(); ++i)
        names.try_emplace(track.tileModels[i].getName(), static_cast<int32_t>(i));
    Placements reread;
    if (!readLevel(root, names, reread, error)) {
        fault("the saved level does not read: " + error);
        return;
    }
    for (const auto& [tile, list] : track.placements) {
        const auto other = reread.find(tile);
        const size_t count = other == reread.end() ? 0 : other->second.size();
        if (count != list.size() ||
            (count > 0 && std::memcmp(list.data(), other->second.data(), count * sizeof list[0]) != 0))
            fault("the saved level reads back different for tile " + std::to_string(tile));
    }
}

void Soak::check()
{
    const vondo::scene::Car& car = *objects.car;
    const vondo::scene::RaceState& race = raceSession.race;
    if (!finite(car.position) || !finite(car.direction) || !std::isfinite(car.speed))
        fault("the cart is not finite");
    if (!std::isfinite(race.clock.fraction) || !finite(race.chase.chaseTarget) || !std::isfinite(race.sticks.height))
        fault("the race is not finite");
    if (!std::isfinite(objects.hud->struggleBar->value))
        fault("the struggle bar is not finite");
    if (frames % 50 == 0) {
        checkSavedLevel();
        for (const char* file : {"Assets/best_times.json", "Assets/level_autosave.json", "Assets/settings.json"}) {
            if (!std::filesystem::exists(file))
                continue;
            Json::Value root;
            std::string error;
            if (!parseJsonFile(file, root, error, levelFileLimit))
                fault(std::string(file) + " does not parse: " + error);
        }
    }
    if (frames % 500 == 0) {
        memoryLast = residentKilobytes();
        memoryFirst = memoryFirst ? memoryFirst : memoryLast;
        memoryPeak = std::max(memoryPeak, memoryLast);
    }
}

int Soak::run(double minutes)
{
    TempGameDir dir;
    InsideFolder inside(dir.path());
    driver = std::make_unique<Driver>(640, 384);
    driver->readBack = false;
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(minutes * 60.0);
    std::printf("soak: seed %llu, %.1f minutes\n", static_cast<unsigned long long>(seed), minutes);
    std::fflush(stdout);
    long lastReport = 0;
    int32_t previousMode = GameMode;
    while (std::chrono::steady_clock::now() < end && faults < 20) {
        for (int i = 0; i < 1 + below(3); ++i)
            act();
        if (!driver->frame()) {
            fault("the game ended");
            break;
        }
        frames += 1;
        races += GameMode == Race && previousMode != Race;
        previousMode = GameMode;
        check();
        if (frames - lastReport >= 2000) {
            lastReport = frames;
            std::printf("  %ld frames, mode %d, %zu tile kinds placed, memory %ld kB\n", frames, GameMode,
                        objects.track->placements.size(), memoryLast);
            std::fflush(stdout);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: seed %llu: %ld frames in %.0f s; %ld races, %ld key holds of L, %ld tap bursts of P, "
                "%ld undo storms, %ld resizes; memory %ld kB after the first frames, %ld kB at the end, %ld kB at "
                "most; %ld faults\n",
                static_cast<unsigned long long>(seed), frames, seconds, races, saves, struggles, undoStorms, resizes,
                memoryFirst, memoryLast, memoryPeak, faults);
    driver.reset();
    return faults == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const double minutes = argc > 1 ? std::atof(argv[1]) : 1.0;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10)
                                   : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Soak soak(seed);
    return soak.run(minutes);
}
