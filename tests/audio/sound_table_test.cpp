// The event-to-sound table and the sounds it names, checked against the
// shipped files.
#include "audio/sound_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "audio/sound_file.h"
#include "platform/assets.h"
#include "tests/support/game_dir.h"

namespace {

std::vector<GameEvent> allEvents()
{
    std::vector<GameEvent> events;
    for (int e = 0; e < static_cast<int>(GameEvent::Count); ++e)
        events.push_back(static_cast<GameEvent>(e));
    return events;
}

double secondsOf(Sound sound)
{
    SoundData data;
    std::string cause;
    EXPECT_TRUE(readSoundFile(sourceDir() + "/" + soundFolder + soundFile(sound), data, cause)) << cause;
    return data.rate > 0 ? static_cast<double>(data.samples.size()) / data.rate : 0.0;
}

TEST(SoundTable, EverySoundHasItsOwnFileAndOnlyTheThreeLoopsLoop)
{
    std::set<std::string> files;
    std::set<Sound> looping;
    for (int s = 0; s < soundCount; ++s) {
        const Sound sound = static_cast<Sound>(s);
        files.insert(soundFile(sound));
        if (loops(sound))
            looping.insert(sound);
    }
    EXPECT_EQ(files.size(), static_cast<size_t>(soundCount));
    EXPECT_EQ(looping, (std::set<Sound>{Sound::Engine, Sound::Rumble, Sound::Whoosh}));
}

// Every event plays a one-shot of its own, heard, soon after it; every
// one-shot answers some event.
TEST(SoundTable, EveryEventPlaysItsOwnOneShot)
{
    std::set<Sound> played;
    for (GameEvent event : allEvents()) {
        SCOPED_TRACE(eventName(event));
        const EventSound& entry = eventSound(event);
        EXPECT_FALSE(loops(entry.sound));
        EXPECT_TRUE(played.insert(entry.sound).second) << "two events share " << soundFile(entry.sound);
        EXPECT_GT(entry.gain, 0.0f);
        EXPECT_LE(entry.gain, 1.0f);
        EXPECT_GE(entry.delay, 0.0f);
        EXPECT_LT(entry.delay, 2.0f);
    }
    EXPECT_EQ(played.size(), static_cast<size_t>(soundCount - 3));
}

// The grab's clack comes from the chopsticks, and the record's jingle waits
// for the lost struggle's sound, which sounds in the same frame, to end.
TEST(SoundTable, TheGrabSoundsAtTheChopsticksAndTheRecordWaitsForTheLoss)
{
    EXPECT_EQ(eventSound(GameEvent::Grab).sound, Sound::Clack);
    EXPECT_EQ(eventSound(GameEvent::Grab).place, SoundPlace::Chopsticks);
    EXPECT_EQ(eventSound(GameEvent::TapCounted).sound, Sound::Blip);
    EXPECT_EQ(eventSound(GameEvent::TapCounted).delay, 0.0f);
    const EventSound& lost = eventSound(GameEvent::StruggleLost);
    EXPECT_EQ(lost.delay, 0.0f);
    EXPECT_GE(eventSound(GameEvent::NewRecord).delay, secondsOf(lost.sound));
}

// Taps that fall in one long frame are heard one by one; other events keep
// their own delay, whatever comes with them.
TEST(SoundTable, AnEventRepeatedInAFrameIsHeardOnceForEachTime)
{
    using E = GameEvent;
    const float record = eventSound(E::NewRecord).delay;
    const struct {
        std::vector<GameEvent> events;
        std::vector<float> waits;
    } cases[] = {
        {{}, {}},
        {{E::TapCounted}, {0.0f}},
        {{E::TapCounted, E::TapCounted, E::TapCounted}, {0.0f, repeatGap, 2.0f * repeatGap}},
        {{E::TapCounted, E::StruggleLost, E::NewRecord, E::TapCounted}, {0.0f, 0.0f, record, repeatGap}},
        {{E::NewRecord, E::NewRecord}, {record, record + repeatGap}},
    };
    for (const auto& c : cases) {
        const std::vector<ScheduledSound> sounds = scheduleSounds(c.events);
        ASSERT_EQ(sounds.size(), c.events.size());
        for (size_t i = 0; i < sounds.size(); ++i) {
            EXPECT_EQ(sounds[i].sound.sound, eventSound(c.events[i]).sound) << i;
            EXPECT_FLOAT_EQ(sounds[i].wait, c.waits[i]) << i;
        }
    }
    EXPECT_GT(repeatGap, secondsOf(Sound::Blip));
}

} // namespace
