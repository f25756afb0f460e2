// The game's sound end to end: a scripted race recorded through OpenAL's
// loopback device, frame by frame of game time, and measured; the game
// without a sound device, sound files that cannot be read, the volume keys
// and the editor's events.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game.h"
#include "app/game_sound.h"
#include "app/player_settings.h"
#include "app/race_session.h"
#include "audio/audio.h"
#include "audio/sound_mix.h"
#include "platform/game_events.h"
#include "scene/car.h"
#include "track/editor_status.h"
#include "track/track.h"
#include "tests/support/driver.h"
#include "tests/support/game_dir.h"
#include "tests/support/recorded_sound.h"
#include "tests/support/x_window.h"

namespace {

namespace fs = std::filesystem;

// One line of record_race's timeline.
struct TimelineFrame {
    double start = 0.0, end = 0.0; // seconds of game time since the recording began
    float speed = 0.0f;            // m/s
    float throttle = 0.0f;
    bool racing = false;
    std::string phase;
    std::vector<std::string> events;

    bool has(const std::string& event) const { return std::count(events.begin(), events.end(), event) > 0; }
};

std::vector<TimelineFrame> readTimeline(const std::string& path)
{
    std::vector<TimelineFrame> frames;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string word, events;
        int index = 0;
        TimelineFrame frame;
        fields >> word >> index >> frame.start >> frame.end >> frame.speed >> frame.throttle >> frame.racing >>
            frame.phase;
        std::getline(fields >> std::ws, events);
        std::istringstream list(events);
        for (std::string event; std::getline(list, event, ',');)
            frame.events.push_back(event);
        frames.push_back(frame);
    }
    return frames;
}

// A straight road from 20 m behind the start line to 450 m ahead of it: the
// cart can reach its top speed and brake without leaving the road.
std::string straightLevel()
{
    std::string positions;
    for (int z = -2; z < 45; ++z)
        positions += std::string(positions.empty() ? "" : ", ") + "[0, 0, " + std::to_string(z) + ", 0]";
    return R"({"objects": [{"name": "roadStraight", "positions": [)" + positions + "]}]}";
}

// The first frame of phase, or of a frame where the event happened.
const TimelineFrame* firstFrame(const std::vector<TimelineFrame>& frames,
                                const std::function<bool(const TimelineFrame&)>& which)
{
    for (const TimelineFrame& frame : frames)
        if (which(frame))
            return &frame;
    return nullptr;
}

// The engine's strongest partial is its fundamental at the pitch the mix
// gives for the cart's speed and throttle: standing, halfway and at top speed.
void checkEnginePitch(const Recording& recording, const std::vector<TimelineFrame>& frames)
{
    constexpr double fundamental = 80.0; // Hz: the engine loop's, at a pitch of 1
    const struct {
        const char* phase;
        float from, to; // m/s over the seven frames measured
    } windows[] = {{"idle", 0.0f, 0.0f}, {"accelerate", 15.0f, 22.0f}, {"accelerate", 33.0f, 33.4f}};
    double previous = 0.0;
    for (const auto& w : windows) {
        SCOPED_TRACE(testing::Message() << w.phase << " from " << w.from << " m/s");
        const auto at = std::find_if(frames.begin(), frames.end(), [&](const TimelineFrame& f) {
            return f.phase == w.phase && f.racing && f.speed >= w.from;
        });
        ASSERT_GE(std::distance(at, frames.end()), 8);
        const TimelineFrame& first = *(at + 1);
        const TimelineFrame& last = *(at + 7);
        ASSERT_LE(last.speed, w.to);
        SoundScene scene;
        scene.speed = 0.5f * (first.speed + last.speed);
        scene.maxSpeed = 33.333336f;
        scene.throttle = last.throttle;
        scene.racing = true;
        const double expected = fundamental * engineMix(scene).pitch;
        const double measured = recording.dominantFrequency(first.start, last.end, 30.0, 400.0);
        std::printf("engine at %.1f to %.1f m/s: %.2f Hz (the mix's pitch gives %.2f Hz)\n", first.speed, last.speed,
                    measured, expected);
        EXPECT_NEAR(measured, expected, 0.01 * expected);
        EXPECT_GT(measured, previous * 1.1);
        previous = measured;
    }
}

// The clack begins as the grab's frame begins: the grab is heard as it
// happens. Its onset is found to one 5 ms step of Recording::onset.
void checkClack(const Recording& recording, const std::vector<TimelineFrame>& frames)
{
    const TimelineFrame* grab = firstFrame(frames, [](const TimelineFrame& f) { return f.has("grab"); });
    ASSERT_NE(grab, nullptr) << "the chopsticks never grabbed";
    const double clack = recording.onset(grab->start - 0.3, grab->end + 0.5, 4.0, 1e-5);
    ASSERT_GE(clack, 0.0) << "no clack";
    std::printf("grab frame %.3f to %.3f s, clack at %.4f s: %.1f ms after the frame began\n", grab->start,
                grab->end, clack, 1000.0 * (clack - grab->start));
    constexpr double step = 0.005;
    EXPECT_NEAR(clack, grab->start, step);
}

// M silences everything within the frame that reads it (OpenAL fades the
// gain over its first mix of 2048 samples, so that muting never clicks); a
// second M brings it back from the frame that reads that one.
void checkMute(const Recording& recording, const std::vector<TimelineFrame>& frames)
{
    const TimelineFrame* muted = firstFrame(frames, [](const TimelineFrame& f) { return f.phase == "muted"; });
    const TimelineFrame* unmuted = firstFrame(frames, [](const TimelineFrame& f) { return f.phase == "unmuted"; });
    ASSERT_NE(muted, nullptr);
    ASSERT_NE(unmuted, nullptr);
    const double before = recording.rms(muted->start - 0.3, muted->start);
    const double during = recording.rms(muted->end, unmuted->start);
    const double after = recording.rms(unmuted->end, unmuted->end + 0.2);
    std::printf("RMS before M %.5f, muted %.7f, after M again %.5f\n", before, during, after);
    EXPECT_GT(before, 0.01);
    EXPECT_EQ(during, 0.0);
    EXPECT_GT(after, 0.01);
}

// Each counted press of P is one blip, heard apart from the others.
void checkBlips(const Recording& recording, const std::vector<TimelineFrame>& frames)
{
    const TimelineFrame* grab = firstFrame(frames, [](const TimelineFrame& f) { return f.has("grab"); });
    const TimelineFrame* lost = firstFrame(frames, [](const TimelineFrame& f) { return f.has("struggle lost"); });
    ASSERT_NE(grab, nullptr);
    ASSERT_NE(lost, nullptr) << "the struggle was never lost";
    int counted = 0;
    for (const TimelineFrame& frame : frames)
        counted += static_cast<int>(std::count(frame.events.begin(), frame.events.end(), "tap counted"));
    ASSERT_GT(counted, 5);
    const std::vector<double> levels = recording.toneLevels(grab->start, lost->start, 1760.0);
    const double loudest = *std::max_element(levels.begin(), levels.end());
    const int blips = countBursts(levels, 0.3 * loudest);
    std::printf("taps counted %d, blips heard %d\n", counted, blips);
    EXPECT_EQ(blips, counted);
}

// One scripted race (tools/record_race.cpp) on a straight road, recorded
// through OpenAL's loopback device and measured against its timeline: the
// same samples however busy the machine.
TEST(RecordedRace, TheEngineTheClackTheMuteAndTheBlipsAreHeardAsTheRaceGoes)
{
    TempGameDir dir;
    dir.write("Assets/level_default.json", straightLevel());
    const std::string wav = dir.path() + "/race.wav", timeline = dir.path() + "/timeline.txt";
    // The recording is paced by the game's clock; the wall-clock limit on the
    // process only guards against a hang, with room for a busy machine.
    const RunResult run = RunningGame({wav, timeline}, dir.path(), {}, VONDO_RECORD_RACE).wait(300.0);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.err, "");
    const Recording recording = Recording::read(wav);
    const std::vector<TimelineFrame> frames = readTimeline(timeline);
    ASSERT_GT(recording.rate, 0) << "no recording";
    ASSERT_FALSE(frames.empty());
    const struct {
        const char* what;
        void (*check)(const Recording&, const std::vector<TimelineFrame>&);
    } checks[] = {
        {"the engine's pitch", checkEnginePitch},
        {"the clack", checkClack},
        {"the mute", checkMute},
        {"the blips", checkBlips},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.what);
        c.check(recording, frames);
    }
}

// Without a sound device the game starts, shows its frames and quits as
// ever, with one line saying it plays silent, whatever the sound libraries
// had to say.
TEST(NoSoundDevice, TheGamePlaysSilentWithOneLine)
{
    TempGameDir dir;
    dir.write("alsa.conf", "pcm.!default {\n\ttype hw\n\tcard 9\n}\n");
    const struct {
        const char* name;
        Environment environment;
    } cases[] = {
        {"no such backend", {{"ALSOFT_DRIVERS", "no-such-backend"}}},
        {"ALSA without a card", {{"ALSOFT_DRIVERS", "alsa"}, {"ALSA_CONFIG_PATH", dir.path() + "/alsa.conf"}}},
    };
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "needs a display";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunningGame game({"320", "240"}, dir.path(), c.environment);
        double lit = 0.0;
        const Window window = waitForLitWindow(display, game.pid, 320, 240, lit);
        ASSERT_NE(window, 0u) << "no game window appeared";
        EXPECT_GE(lit, 0.9) << "the window shows no frame";
        pressEscape(display, window);
        const RunResult result = game.wait(30.0);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "No audio device: playing without sound\n");
    }
    XCloseDisplay(display);
}

// A sound file missing or damaged: one line names it, and the game plays on
// without that sound.
TEST(SoundFiles, AnUnreadableSoundIsNamedOnceAndTheGamePlaysOn)
{
    TempGameDir dir;
    dir.unlinkFolder("Sounds");
    dir.remove("Assets/Sounds/blip.wav");
    dir.write("Assets/Sounds/clack.wav", "RIFF and nothing more");
    InsideFolder inside(dir.path());
    testing::internal::CaptureStderr();
    {
        Driver driver(320, 192);
        driver.readBack = false;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind("Could not load sound Assets/Sounds/clack.wav: ", 0), 0u) << err;
        EXPECT_NE(err.find("; playing on without it\nCould not load sound Assets/Sounds/blip.wav: cannot open the "
                           "file; playing on without it\n"),
                  std::string::npos)
            << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
        ASSERT_TRUE(objects.audio->heard());
        EXPECT_FALSE(objects.audio->loaded(Sound::Clack));
        EXPECT_FALSE(objects.audio->loaded(Sound::Blip));
        EXPECT_TRUE(objects.audio->loaded(Sound::Engine));
        driver.press(GLFW_KEY_SPACE);
        driver.press(GLFW_KEY_SPACE);
        ASSERT_EQ(GameMode, Race);
        // A blip that is not there: the volume changes all the same, nothing
        // more is said, and the race's countdown runs on.
        testing::internal::CaptureStderr();
        driver.tap(GLFW_KEY_EQUAL);
        const float countdown = raceSession.race.countdown;
        const int frames = 20;
        driver.frames(frames);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(soundSetting, (SoundSetting{90, false}));
        EXPECT_EQ(GameMode, Race);
        EXPECT_NEAR(raceSession.race.countdown, countdown - frames * driver.frameTime, 1e-4f);
    }
}

// The editor's edits and refusals reach the frame's events.
TEST(SoundEvents, TheEditorReportsEachEditAndEachRefusal)
{
    TempGameDir dir;
    dir.write("Assets/level_default.json", R"({"objects": []})");
    InsideFolder inside(dir.path());
    Driver driver(640, 384);
    driver.readBack = false;
    driver.setCursor(160, 250); // over the ground, left of the colour sliders
    driver.frames(2);
    auto eventsOf = [&](const std::function<void()>& act) {
        act();
        driver.frame();
        return gameEvents.frame();
    };
    auto ctrl = [&](int key) {
        return [&driver, key] {
            driver.hold(GLFW_KEY_LEFT_CONTROL);
            driver.hold(key);
        };
    };
    auto releaseAll = [&] {
        driver.release(GLFW_KEY_LEFT_CONTROL);
        for (int key : {GLFW_KEY_Z, GLFW_KEY_Y, GLFW_KEY_DELETE})
            driver.release(key);
        driver.frame();
    };
    using E = GameEvent;
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<GameEvent> events;
    } steps[] = {
        {"click", [&] { driver.click(GLFW_MOUSE_BUTTON_LEFT); }, {E::TilePlaced}},
        {"Delete", [&] { driver.hold(GLFW_KEY_DELETE); }, {E::TileRemoved}},
        {"Delete again on the emptied cell", [&] { driver.hold(GLFW_KEY_DELETE); }, {E::ActionRefused}},
        {"Ctrl+Z", ctrl(GLFW_KEY_Z), {E::EditUndone}},
        {"Ctrl+Y", ctrl(GLFW_KEY_Y), {E::EditRedone}},
        {"Ctrl+Y with nothing undone", ctrl(GLFW_KEY_Y), {E::ActionRefused}},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(eventsOf(step.act), step.events) << step.what;
        releaseAll();
        EXPECT_TRUE(gameEvents.frame().empty()) << "after " << step.what;
    }
}

// M, - and + (also =, keypad - and +) in any mode: heard at once, shown for a
// moment, kept in the settings file and read again at the next start.
TEST(SoundKeys, VolumeAndMuteAreShownKeptAndReadAtTheNextStart)
{
    TempGameDir dir;
    InsideFolder inside(dir.path());
    {
        Driver driver(640, 384);
        driver.readBack = false;
        driver.frame();
        const struct {
            int key;
            int times;
            SoundSetting setting;
            const char* notice;
        } presses[] = {
            {GLFW_KEY_MINUS, 1, {70, false}, "Volume 70%"},       {GLFW_KEY_KP_SUBTRACT, 2, {50, false}, "Volume 50%"},
            {GLFW_KEY_EQUAL, 1, {60, false}, "Volume 60%"},       {GLFW_KEY_KP_ADD, 6, {100, false}, "Volume 100%"},
            {GLFW_KEY_M, 1, {100, true}, "Sound off"},            {GLFW_KEY_M, 2, {100, true}, "Sound off"},
            {GLFW_KEY_MINUS, 1, {90, false}, "Volume 90%"},       {GLFW_KEY_M, 1, {90, true}, "Sound off"},
        };
        for (const auto& p : presses) {
            driver.tap(p.key, p.times);
            driver.frame();
            EXPECT_EQ(soundSetting, p.setting) << p.notice;
            EXPECT_EQ(objects.track->notice.text, p.notice);
            EXPECT_NE(editorStatusText(*objects.track, input::time()).find(std::string(" | ") + p.notice),
                      std::string::npos);
        }
        // In a race the notice shows on its own.
        driver.press(GLFW_KEY_SPACE);
        driver.press(GLFW_KEY_SPACE);
        ASSERT_EQ(GameMode, Race);
        EXPECT_EQ(soundNoticeText(input::time()), "");
        driver.tap(GLFW_KEY_M);
        driver.frame();
        EXPECT_EQ(soundNoticeText(input::time()), "Volume 90%");
        driver.frameTime = 1.0f;
        driver.frames(4);
        EXPECT_EQ(soundNoticeText(input::time()), "") << "shown for a moment";
        driver.tap(GLFW_KEY_M);
        driver.frame();
    }
    EXPECT_EQ(dir.read("Assets/settings.json"), "{\n\t\"muted\" : true,\n\t\"volume\" : 90\n}\n");
    Driver again(640, 384);
    EXPECT_EQ(soundSetting, (SoundSetting{90, true}));
}

} // namespace
