// A track's ghost on disk: the file as written, every way a file can fail to
// be this track's ghost, the warning said once, and the damaged file kept
// aside before a new record replaces it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>

#include "app/ghost_file.h"
#include "app/ghosts.h"
#include "tests/support/game_dir.h"

namespace {

using vondo::scene::GhostPose;
using vondo::scene::GhostRun;

const std::string key = "0123456789abcdef-12";

// Each sample is six floats: the position's three, then three more, the last of them the lift. The
// damage cases below count their offsets in these units.
GhostRun threeSamples()
{
    return GhostRun{{{glm::vec3(3.25f, 0.1f, 1.75f), 0.0f, 0.0f, 0.0f},
                     {glm::vec3(3.25f, 0.1f, 2.25f), -0.25f, -0.18f, 0.0f},
                     {glm::vec3(3.5f, 0.1f, 2.75f), -0.5f, 0.18f, 1.2f}}};
}

// Writes the lowest byte first, as the file stores its words: 72001 is 0x00011941 and becomes 41
// 19 01 00. The four bytes must already exist; the string is not grown.
void putWord(std::string& bytes, size_t at, uint32_t word)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = static_cast<char>((word >> (8 * k)) & 0xFFu);
}

// Where the fields of a file for key lie.
constexpr size_t versionAt = 8, keyLengthAt = 12, keyAt = 16;
// The fields after the key move with its length. For this key of 19 characters the period lies at
// 35, the count at 39 and the samples at 43.
size_t periodAt() { return keyAt + key.size(); }
size_t countAt() { return periodAt() + 4; }
size_t samplesAt() { return countAt() + 4; }

TEST(GhostFile, TheBytesAsWrittenReadBackAsTheSameRun)
{
    const GhostRun run = threeSamples();
    const std::string bytes = ghostBytes(key, run);
    // 43 bytes of header and 72 of samples make 115. It is an ASSERT because the checks below
    // index into the bytes.
    ASSERT_EQ(bytes.size(), samplesAt() + 3 * 6 * 4);
    EXPECT_EQ(bytes.substr(0, 8), std::string("VGHOST\r\n"));
    EXPECT_EQ(bytes.substr(keyAt, key.size()), key);
    EXPECT_EQ(static_cast<unsigned char>(bytes[versionAt]), 1);
    EXPECT_EQ(static_cast<unsigned char>(bytes[keyLengthAt]), key.size());
    // The low byte comes first, so for a count below 256 it holds the whole value.
    EXPECT_EQ(static_cast<unsigned char>(bytes[countAt()]), 3);

    GhostRun back;
    std::string cause;
    ASSERT_TRUE(readGhost(bytes, key, back, cause)) << cause;
    EXPECT_EQ(back, run);
}

TEST(GhostFile, EveryFileThatIsNotThisTracksGhostIsRefusedWithItsCause)
{
    const std::string good = ghostBytes(key, threeSamples());
    // Damages a copy, so each case differs from the good file in a single word.
    auto with = [&](size_t at, uint32_t word) {
        std::string bytes = good;
        putWord(bytes, at, word);
        return bytes;
    };
    // One character changes and the length stays, so only a comparison of the key itself can
    // refuse this file.
    std::string otherKey = good;
    otherKey[keyAt + 3] = 'x';
    // The causes also fix the order of the checks: a huge count is refused as a count before the
    // file's length is held against it, while a count of 4 is allowed but finds only three
    // samples. The limit is 20 samples a second for 3600 seconds, so 72001 is the first count
    // refused. In the last two cases, word 6 + 2 is the z of sample 1 and word 12 + 5 the lift of
    // sample 2.
    const struct {
        const char* name;
        std::string bytes;
        const char* cause;
    } cases[] = {
        {"empty", "", "it is not a ghost file"},
        {"a level file", "{ \"objects\" : [] }", "it is not a ghost file"},
        {"cut in the mark", good.substr(0, 5), "it is not a ghost file"},
        {"cut after the mark", good.substr(0, 8), "it ends before its samples do"},
        {"cut in the key", good.substr(0, keyAt + 4), "it ends before its samples do"},
        {"cut before the count", good.substr(0, countAt() + 2), "it ends before its samples do"},
        {"cut in the last sample", good.substr(0, good.size() - 1), "it ends before its samples do"},
        {"runs on", good + "x", "it runs on after its samples"},
        {"version 2", with(versionAt, 2), "its version 2 is not one this game reads"},
        {"version 0", with(versionAt, 0), "its version 0 is not one this game reads"},
        {"another track's", otherKey, "it is the ghost of another track"},
        {"a key length past the file", with(keyLengthAt, 0xFFFFFFFFu), "it ends before its samples do"},
        {"huge sample count", with(countAt(), 0xFFFFFFFFu), "it counts 4294967295 samples"},
        {"one sample past an hour", with(countAt(), 72001), "it counts 72001 samples"},
        {"no samples", with(countAt(), 0), "it counts 0 samples"},
        {"more samples than it holds", with(countAt(), 4), "it ends before its samples do"},
        {"ten samples a second", with(periodAt(), std::bit_cast<uint32_t>(0.1f)), "its samples are not 20 a second"},
        {"NaN in a position", with(samplesAt() + 4 * (6 + 2), std::bit_cast<uint32_t>(NAN)), "sample 1 is not a finite number"},
        {"infinite lift", with(samplesAt() + 4 * (12 + 5), std::bit_cast<uint32_t>(INFINITY)), "sample 2 is not a finite number"},
    };
    for (const auto& c : cases) {
        // Filled beforehand, so the emptiness checked below shows that a refusal clears the run
        // instead of leaving the old samples in it.
        GhostRun run = threeSamples();
        std::string cause;
        EXPECT_FALSE(readGhost(c.bytes, key, run, cause)) << c.name;
        EXPECT_EQ(cause, c.cause) << c.name;
        EXPECT_TRUE(run.samples.empty()) << c.name;
    }
}

// Files on disk, in a game folder of their own.
class GhostFiles : public testing::Test {
protected:
    TempGameDir dir;
    // Declared after dir because it is built from dir's path; members are destroyed in reverse
    // order, so it goes before the folder does.
    std::unique_ptr<InsideFolder> inside = std::make_unique<InsideFolder>(dir.path());
    // The ghost keeper is global and the tests share one key: without the reset, what one test
    // read would be remembered in the next.
    void TearDown() override { resetGhosts(); }
};

TEST_F(GhostFiles, TheGhostLiesInTheGhostsFolderBesideTheRecords)
{
    EXPECT_EQ(ghostPath(key), "Assets/ghosts/" + key + ".ghost");
    EXPECT_EQ(damagedPath(ghostPath(key)), "Assets/ghosts/" + key + ".damaged.ghost");
}

TEST_F(GhostFiles, ADamagedFileWarnsOnceAndIsKeptAsideWhenANewRecordReplacesIt)
{
    const std::string path = ghostPath(key);
    // Byte 40 falls inside the count at 39 to 42, so the mark, the version and the key are whole
    // and the file fails only for being too short.
    const std::string damaged = ghostBytes(key, threeSamples()).substr(0, 40);
    dir.write(path, damaged);

    testing::internal::CaptureStderr();
    takeGhost(key);
    takeGhost(key); // the track's next race: read once a run
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: the ghost file " + path + " is damaged (it ends before its samples do): racing without a "
              "ghost; it is kept as Assets/ghosts/" + key + ".damaged.ghost when a new record replaces it\n");
    EXPECT_TRUE(ghostKeeper.raced.samples.empty());

    testing::internal::CaptureStdout();
    // The old file has to be moved aside before the new one takes its path; the reads below check
    // that both hold their own bytes.
    keepGhost(key, threeSamples());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "The damaged ghost file is kept as Assets/ghosts/" + key + ".damaged.ghost\n");
    EXPECT_EQ(dir.read("Assets/ghosts/" + key + ".damaged.ghost"), damaged);
    EXPECT_EQ(dir.read(path), ghostBytes(key, threeSamples()));
    EXPECT_TRUE(ghostKeeper.raced.samples.empty()) << "the race under way keeps the ghost it began with";
    // The first read's failure is remembered, so this succeeds only because keepGhost put the new
    // run in its place.
    takeGhost(key);
    EXPECT_EQ(ghostKeeper.raced, threeSamples()) << "the next race runs with the new ghost";
}

TEST_F(GhostFiles, AGhostOfAnotherTrackIsLeftOutAndAMissingOneSaysNothing)
{
    const std::string other = "fedcba9876543210-12";
    dir.write(ghostPath(key), ghostBytes(other, threeSamples())); // copied over from another track
    testing::internal::CaptureStderr();
    // This key has no file and must say nothing: the captured text below holds the other key's
    // warning alone.
    takeGhost(other);
    EXPECT_TRUE(ghostKeeper.raced.samples.empty()) << "no file of its own";
    takeGhost(key);
    EXPECT_TRUE(ghostKeeper.raced.samples.empty()) << "the file is another track's";
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: the ghost file " + ghostPath(key) + " is damaged (it is the ghost of another track): racing "
              "without a ghost; it is kept as Assets/ghosts/" + key + ".damaged.ghost when a new record replaces it\n");
}

TEST_F(GhostFiles, AFileThatCannotBeReadIsNeverReplaced)
{
    // A folder at the path exists but cannot be read as a file, whatever the user's permissions
    // are.
    std::filesystem::create_directories(ghostPath(key)); // a folder where the file should be
    testing::internal::CaptureStderr();
    takeGhost(key);
    // Unlike a damaged file, which is moved aside, one that could not be read blocks the save, and
    // the new run is not written.
    keepGhost(key, threeSamples());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: the ghost file " + ghostPath(key) + " cannot be read (it is not a regular file): racing "
              "without a ghost; it is never replaced\n"
              "Not saving the ghost: " + ghostPath(key) + " cannot be read and is left as it is\n");
    EXPECT_TRUE(std::filesystem::is_directory(ghostPath(key)));
}

TEST_F(GhostFiles, TheFirstRecordMakesTheFolder)
{
    // If the folder were already there, the test would not show that saving creates it.
    ASSERT_FALSE(std::filesystem::exists("Assets/ghosts"));
    takeGhost(key);
    keepGhost(key, threeSamples());
    EXPECT_EQ(dir.read(ghostPath(key)), ghostBytes(key, threeSamples()));
    // The loop below would pass on an empty folder without checking anything, so the folder must
    // first be shown to hold something.
    EXPECT_TRUE(std::filesystem::is_empty("Assets/ghosts") == false);
    for (const auto& entry : std::filesystem::directory_iterator("Assets/ghosts"))
        EXPECT_EQ(entry.path().filename().string(), key + ".ghost") << "no temporary file left";
}

} // namespace
