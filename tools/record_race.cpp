// Records what the game plays in a scripted race to a WAV file, through
// OpenAL's wave writer instead of a sound device, with a timeline of the
// frames beside it, a line each:
//   frame <n> <start> <end> <speed> <throttle> <racing> <phase> [<event>,<event>...]
// start and end in seconds since the sound device began, the cart's speed in
// m/s, its throttle 0 or 1, racing 1 while a race is on, what the script was
// doing, and the frame's events as eventName writes them. Frames run at 20 a second of game time and are paced to the wall
// clock, so the recording sounds as the game would.
// Usage: record_race <wav file> <timeline file>, from a folder holding Assets/.
//
// The script: the race started from the editor and its countdown; standing;
// M and, half a second later, M again; R, for chopsticks that start afresh,
// and its countdown; full throttle to top speed; braking to a stop; standing
// until the race is lost and back in the editor, and a second more. Whenever the chopsticks hold the sushi, P
// is tapped every fourth frame: too slowly to win standing still.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <GLFW/glfw3.h>

#include "app/game.h"
#include "app/race_session.h"
#include "audio/audio.h"
#include "platform/game_events.h"
#include "scene/car.h"
#include "tests/support/driver.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float frameSeconds = 0.05f;

// Seconds from the sound device's start to t.
double since(Clock::time_point start, Clock::time_point t) { return std::chrono::duration<double>(t - start).count(); }

class Recorder {
public:
    Recorder(Driver& driver, std::ofstream& timeline) : driver(driver), timeline(timeline) {}

    // One frame of the game, at least frameSeconds long on the wall clock.
    void step(const char* phase)
    {
        if (raceSession.race.grab.holding && holdingFrames++ % 4 == 0)
            driver.tap(GLFW_KEY_P);
        const Clock::time_point start = Clock::now();
        driver.frame();
        const Clock::time_point end = Clock::now();
        const Clock::time_point origin = objects.audio->startedAt;
        const vondo::scene::Car& car = *objects.car;
        timeline << "frame " << frames++ << ' ' << since(origin, start) << ' ' << since(origin, end) << ' '
                 << car.speed << ' ' << car.throttle << ' ' << raceSession.race.active << ' ' << phase;
        const char* separator = " ";
        for (GameEvent event : gameEvents.frame()) {
            timeline << separator << eventName(event);
            separator = ",";
        }
        timeline << '\n';
        std::this_thread::sleep_until(start + std::chrono::duration<double>(frameSeconds));
    }

    // Frames until done says so, at most limit of them.
    void stepUntil(const char* phase, int limit, const std::function<bool()>& done)
    {
        for (int i = 0; i < limit && !done(); ++i)
            step(phase);
    }

    void steps(const char* phase, int count)
    {
        for (int i = 0; i < count; ++i)
            step(phase);
    }

private:
    Driver& driver;
    std::ofstream& timeline;
    int frames = 0;
    int holdingFrames = 0; // frames begun with the sushi held
};

// OpenAL reads its configuration once, when the game opens its device: the
// wave writer, its file, and short updates so that a sound reaches the file
// within a few milliseconds of being started.
bool writeWaveConfiguration(const std::string& wavPath, std::string& configPath)
{
    configPath = wavPath + ".alsoft.conf";
    std::ofstream config(configPath);
    config << "drivers = wave\nfrequency = 44100\nperiod_size = 256\nhrtf = false\n[wave]\nfile = " << wavPath
           << "\n";
    return static_cast<bool>(config);
}

void playScript(Recorder& recorder, Driver& driver)
{
    recorder.steps("editor", 2);
    driver.hold(GLFW_KEY_SPACE);
    recorder.step("editor");
    driver.release(GLFW_KEY_SPACE);
    recorder.steps("selection", 2);
    driver.hold(GLFW_KEY_SPACE);
    recorder.step("selection");
    driver.release(GLFW_KEY_SPACE);

    const auto counted = [] { return raceSession.race.countdown <= 0.0f; };
    recorder.stepUntil("countdown", 100, counted);
    recorder.steps("idle", 10);
    driver.tap(GLFW_KEY_M);
    recorder.steps("muted", 10);
    driver.tap(GLFW_KEY_M);
    recorder.steps("unmuted", 4);
    driver.tap(GLFW_KEY_R);
    recorder.step("restart");
    recorder.stepUntil("countdown", 100, counted);

    driver.hold(GLFW_KEY_W);
    recorder.steps("accelerate", 64);
    driver.release(GLFW_KEY_W);
    driver.hold(GLFW_KEY_S);
    recorder.stepUntil("brake", 80, [] { return objects.car->speed <= 0.3f; });
    driver.release(GLFW_KEY_S);

    recorder.stepUntil("stand", 600, [] { return GameMode == Editor; });
    recorder.steps("after", 20);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <wav file> <timeline file>\n", argv[0]);
        return 2;
    }
    std::string configPath;
    if (!writeWaveConfiguration(argv[1], configPath)) {
        std::fprintf(stderr, "record_race: cannot write %s\n", configPath.c_str());
        return 1;
    }
    setenv("ALSOFT_CONF", configPath.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    std::ofstream timeline(argv[2]);
    {
        Driver driver(320, 192);
        driver.readBack = false;
        driver.frameTime = frameSeconds;
        if (!objects.audio->heard()) {
            std::fprintf(stderr, "record_race: OpenAL's wave writer did not open\n");
            return 1;
        }
        Recorder recorder(driver, timeline);
        playScript(recorder, driver);
    }
    std::remove(configPath.c_str());
    return timeline ? 0 : 1;
}
