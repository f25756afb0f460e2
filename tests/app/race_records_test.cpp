// The records file on its own: what it accepts, how it is written, and what
// a missing, damaged or unwritable file does.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

#include "app/race_records.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/game_dir.h"
#include "tests/support/json_text.h"

namespace {

TEST(RaceRecords, ReadsTracksWithNumbersOfSeconds)
{
    RaceRecords records;
    std::string cause;
    ASSERT_TRUE(readRecords(parsed(R"({"tracks": {"00ff-3": 12.5, "a1-0": 0, "b2-7": 61}, "other": [1]})"), records,
                            cause))
        << cause;
    EXPECT_EQ(records.best, (std::map<std::string, float>{{"00ff-3", 12.5f}, {"a1-0", 0.0f}, {"b2-7", 61.0f}}));
}

TEST(RaceRecords, ADocumentOfAnotherShapeIsDamaged)
{
    struct Case {
        const char* text;
        const char* cause;
    } cases[] = {
        {"[]", "the document is not a JSON object"},
        {"{}", "\"tracks\" is not an object"},
        {R"({"tracks": [12.5]})", "\"tracks\" is not an object"},
        {R"({"tracks": {"a-1": 3, "b-2": "12.5"}})", "tracks[\"b-2\"] is not a number of seconds"},
        {R"({"tracks": {"a-1": -1}})", "tracks[\"a-1\"] is not a number of seconds"},
        {R"({"tracks": {"a-1": 1e300}})", "tracks[\"a-1\"] is not a number of seconds"},
        {R"({"tracks": {"a-1": true}})", "tracks[\"a-1\"] is not a number of seconds"},
        {R"({"tracks": {"a-1": null}})", "tracks[\"a-1\"] is not a number of seconds"},
    };
    for (const Case& c : cases) {
        RaceRecords records;
        records.best["kept-1"] = 5.0f;
        std::string cause;
        EXPECT_FALSE(readRecords(parsed(c.text), records, cause)) << c.text;
        EXPECT_EQ(cause, c.cause) << c.text;
        EXPECT_TRUE(records.best.empty()) << c.text;
    }
}

TEST(RaceRecords, WrittenWithTabsAndTheShortestNumbersThatReadBackTheSame)
{
    RaceRecords records;
    records.best = {{"9e3779b97f4a7c15-57", 12.3f}, {"0123456789abcdef-2", 7.0f}, {"ffffffffffffffff-0", 0.1f}};
    EXPECT_EQ(recordsText(records), "{\n"
                                    "\t\"tracks\" : \n"
                                    "\t{\n"
                                    "\t\t\"0123456789abcdef-2\" : 7,\n"
                                    "\t\t\"9e3779b97f4a7c15-57\" : 12.3,\n"
                                    "\t\t\"ffffffffffffffff-0\" : 0.1\n"
                                    "\t}\n"
                                    "}\n");
    EXPECT_EQ(recordsText(RaceRecords{}), "{\n\t\"tracks\" : {}\n}\n");

    // Scores as the race clock makes them: whole seconds plus a fraction summed from frame times.
    records.best = {{"a-1", 2.0f + 0.1f + 0.1f + 0.1f}, {"b-1", 1234.5677f}, {"c-1", 1.0f / 3.0f}, {"d-1", 1e-8f}};
    RaceRecords reread;
    std::string cause;
    ASSERT_TRUE(readRecords(parsed(recordsText(records)), reread, cause)) << cause;
    EXPECT_EQ(reread.best, records.best);
}

class RecordsFolder : public testing::Test {
protected:
    TempGameDir dir;
    std::string path = dir.path() + "/Assets/best_times.json";
};

TEST_F(RecordsFolder, AMissingFileMeansNoRecordsAndNoWord)
{
    RaceRecords records;
    records.best["left-over"] = 1.0f;
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadRecords(path, records), RecordsFile::Missing);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(records.best.empty());
}

TEST_F(RecordsFolder, ADamagedFileWarnsOnceAndStaysAsItIs)
{
    struct Case {
        const char* content;
        const char* cause;
    } cases[] = {
        {"{\"tracks\": {\"a-1\": 3", "* Line 1, Column 21 Missing ',' or '}' in object declaration"},
        {"", "* Line 1, Column 1 Syntax error: value, object or array expected."},
        {"{\"tracks\": 4}", "\"tracks\" is not an object"},
    };
    for (const Case& c : cases) {
        dir.write("Assets/best_times.json", c.content);
        RaceRecords records;
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadRecords(path, records), RecordsFile::Damaged) << c.content;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Warning: the best times file " + path + " is damaged (" + c.cause +
                      "): racing without records; it is kept until a new record replaces it\n");
        EXPECT_TRUE(records.best.empty());
        EXPECT_EQ(dir.read("Assets/best_times.json"), c.content);
    }
}

TEST_F(RecordsFolder, SavedRecordsReadBackAndReplaceTheFileWhole)
{
    dir.write("Assets/best_times.json", "not JSON at all");
    RaceRecords records;
    records.best = {{"a-1", 12.5f}, {"b-2", 3.25f}};
    testing::internal::CaptureStderr();
    EXPECT_TRUE(saveRecords(path, records));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(dir.read("Assets/best_times.json"), recordsText(records));

    RaceRecords reread;
    EXPECT_EQ(loadRecords(path, reread), RecordsFile::Read);
    EXPECT_EQ(reread.best, records.best);
    // Nothing but the records file is left in the folder's own files.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() + "/Assets"))
        EXPECT_TRUE(entry.is_symlink() || entry.path().filename() == "best_times.json") << entry.path();
}

TEST_F(RecordsFolder, AFailedWriteSaysSoAndLosesNothing)
{
    RaceRecords records;
    for (int i = 0; i < 20; ++i)
        records.best["00000000000000" + std::to_string(10 + i) + "-4"] = 30.0f + i;
    ASSERT_TRUE(saveRecords(path, records));
    const std::string before = dir.read("Assets/best_times.json");
    ASSERT_GT(before.size(), 500u);
    records.best["b-2"] = 30.0f;

    testing::internal::CaptureStderr();
    bool saved = true;
    {
        FileSizeLimit limit(300);
        saved = saveRecords(path, records);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to save best times " + path + ": File too large\n");
    EXPECT_EQ(dir.read("Assets/best_times.json"), before);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() + "/Assets"))
        EXPECT_EQ(entry.path().string().find("best_times.json."), std::string::npos) << entry.path();

    // A folder that is not there: the same message with its cause.
    const std::string nowhere = dir.path() + "/Missing/best_times.json";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saveRecords(nowhere, records));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Failed to save best times " + nowhere + ": No such file or directory\n");
}

} // namespace
