// Records what the game plays in a scripted race to a WAV file, through
// OpenAL's loopback device instead of a sound device, with a timeline of the
// frames beside it, a line each:
//   frame <n> <start> <end> <speed> <throttle> <racing> <phase> [<event>,<event>...]
// start and end in seconds of game time since the recording began, the cart's
// speed in m/s, its throttle 0 or 1, racing 1 while a race is on, what the
// script was doing, and the frame's events as eventName writes them. Frames
// run at 20 a second of game time, and after each the mix of exactly one
// frame's time is rendered: what the frame started is heard from its start,
// and the same script gives the same samples however busy the machine is.
// Usage: record_race <wav file> <timeline file>, from a folder holding Assets/.
//
// The script: the race started from the editor and its countdown; standing;
// M and, half a second later, M again; R, for chopsticks that start afresh,
// and its countdown; full throttle to top speed; braking to a stop; standing
// until the race is lost and back in the editor, and a second more. Whenever the chopsticks hold the sushi, P
// is tapped every fourth frame: too slowly to win standing still.
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <sndfile.h>

#include "app/game.h"
#include "app/race_session.h"
#include "audio/audio.h"
#include "platform/assets.h"
#include "platform/game_events.h"
#include "scene/car.h"
#include "tests/support/driver.h"

namespace {

constexpr int framesPerSecond = 20;
constexpr int samplesPerFrame = Audio::loopbackRate / framesPerSecond; // sample frames of one game frame
static_assert(samplesPerFrame * framesPerSecond == Audio::loopbackRate, "a whole number of samples per frame");
constexpr float frameSeconds = 1.0f / framesPerSecond;

class Recorder {
public:
    Recorder(Driver& driver, std::ofstream& timeline) : driver(driver), timeline(timeline) {}

    // One frame of the game, then one frame's time of its sound.
    void step(const char* phase)
    {
        if (raceSession.race.grab.holding && holdingFrames++ % 4 == 0)
            driver.tap(GLFW_KEY_P);
        const double start = seconds();
        driver.frame();
        const size_t recorded = samples.size();
        samples.resize(recorded + samplesPerFrame * Audio::loopbackChannels);
        objects.audio->render(samples.data() + recorded, samplesPerFrame);
        const vondo::scene::Car& car = *objects.car;
        timeline << "frame " << frames++ << ' ' << start << ' ' << seconds() << ' ' << car.speed << ' '
                 << car.throttle << ' ' << raceSession.race.active << ' ' << phase;
        const char* separator = " ";
        for (GameEvent event : gameEvents.frame()) {
            timeline << separator << eventName(event);
            separator = ",";
        }
        timeline << '\n';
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

    // The sound so far as a WAV file of floats.
    bool writeWave(const std::string& path) const
    {
        SF_INFO info{};
        info.samplerate = Audio::loopbackRate;
        info.channels = Audio::loopbackChannels;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        if (file == nullptr)
            return false;
        // Without the peak chunk and its time of writing, the same sound is the same file.
        sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
        const sf_count_t count = static_cast<sf_count_t>(samples.size() / Audio::loopbackChannels);
        const bool written = sf_writef_float(file, samples.data(), count) == count;
        return sf_close(file) == 0 && written;
    }

private:
    Driver& driver;
    std::ofstream& timeline;
    std::vector<float> samples; // interleaved, as the loopback device renders them
    int frames = 0;
    int holdingFrames = 0; // frames begun with the sushi held

    // Game time recorded so far, seconds.
    double seconds() const
    {
        return static_cast<double>(samples.size() / Audio::loopbackChannels) / Audio::loopbackRate;
    }
};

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
    std::ofstream timeline(argv[2]);
    Driver driver(320, 192);
    driver.readBack = false;
    driver.frameTime = frameSeconds;
    // The game opened its usual output; the recording hears it through a loopback device instead.
    objects.audio.reset();
    objects.audio = std::make_unique<Audio>(soundFolder, AudioOutput::Loopback);
    if (!objects.audio->heard()) {
        std::fprintf(stderr, "record_race: OpenAL's loopback device did not open\n");
        return 1;
    }
    Recorder recorder(driver, timeline);
    playScript(recorder, driver);
    if (!recorder.writeWave(argv[1])) {
        std::fprintf(stderr, "record_race: cannot write %s\n", argv[1]);
        return 1;
    }
    return timeline ? 0 : 1;
}
