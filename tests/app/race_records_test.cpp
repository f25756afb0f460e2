// The records file on its own: what it accepts, how it is written, and what
// a missing, damaged or unwritable file does.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>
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
    // An unknown member such as "other" is no fault, a score of 0 is accepted, and whole numbers
    // read as floats.
    ASSERT_TRUE(readRecords(parsed(R"({"tracks": {"00ff-3": 12.5, "a1-0": 0, "b2-7": 61}, "other": [1]})"), records,
                            cause))
        << cause;
    EXPECT_EQ(records.best, (std::map<std::string, float>{{"00ff-3", 12.5f}, {"a1-0", 0.0f}, {"b2-7", 61.0f}}));
}

// A document of another shape gives nothing; a bad entry is skipped and the
// others are kept. Either way the first fault is named.
TEST(RaceRecords, ADamagedDocumentKeepsEveryEntryThatReads)
{
    // Each row gives a text, the first fault it must name and the entries that survive it. 1e300
    // fits a double but lies beyond the largest float, about 3.4e38, so it is refused like a
    // negative number. A key is refused when it holds a NUL or bytes that are not well-formed
    // UTF-8.
    struct Case {
        std::string text;
        const char* cause;
        std::map<std::string, float> kept;
    } cases[] = {
        {"[]", "the document is not a JSON object", {}},
        {"{}", "\"tracks\" is not an object", {}},
        {R"({"tracks": [12.5]})", "\"tracks\" is not an object", {}},
        {R"({"tracks": {"a-1": 3, "b-2": "12.5", "c-3": 4}})", "tracks[\"b-2\"] is not a number of seconds",
         {{"a-1", 3.0f}, {"c-3", 4.0f}}},
        {R"({"tracks": {"a-1": -1, "b-1": 2}})", "tracks[\"a-1\"] is not a number of seconds", {{"b-1", 2.0f}}},
        {R"({"tracks": {"a-1": 1e300}})", "tracks[\"a-1\"] is not a number of seconds", {}},
        {R"({"tracks": {"a-1": true, "b-1": null}})", "tracks[\"a-1\"] is not a number of seconds", {}},
        // Keys that could not be written back as themselves.
        {R"({"tracks": {"a\u0000b-1": 3, "c-1": 4}})", "a track key is not valid text", {{"c-1", 4.0f}}},
        {"{\"tracks\": {\"\xff\xfe-1\": 3, \"c-1\": 4}}", "a track key is not valid text", {{"c-1", 4.0f}}},
        {"{\"tracks\": {\"\xc3-1\": 3}}", "a track key is not valid text", {}},
        {"{\"tracks\": {\"\xed\xa0\x80-1\": 3}}", "a track key is not valid text", {}},
        {"{\"tracks\": {\"\xc0\xaf-1\": 3}}", "a track key is not valid text", {}},
    };
    for (const Case& c : cases) {
        RaceRecords records;
        // No row expects this entry, so it shows that reading replaces the old records instead of
        // adding to them, even when the document is damaged.
        records.best["left-over"] = 5.0f;
        std::string cause;
        // False means that something was wrong, not that nothing was read: the entries that were
        // good are in records all the same.
        EXPECT_FALSE(readRecords(parsed(c.text), records, cause)) << c.text;
        EXPECT_EQ(cause, c.cause) << c.text;
        EXPECT_EQ(records.best, c.kept) << c.text;
    }
    // Text in other scripts is a valid key.
    RaceRecords records;
    std::string cause;
    // The key mixes sequences of two, three and four bytes, so the check on keys must not stop at
    // plain ASCII.
    EXPECT_TRUE(readRecords(parsed("{\"tracks\": {\"r\xc3\xa4ng\xe2\x82\xac\xf0\x9f\x8d\xa3-1\": 3}}"), records, cause))
        << cause;
    EXPECT_EQ(records.best.size(), 1u);
}

TEST(RaceRecords, WrittenWithTabsAndTheShortestNumbersThatReadBackTheSame)
{
    RaceRecords records;
    // Given out of order on purpose: the map sorts by key, and the text below comes out in that
    // order.
    records.best = {{"9e3779b97f4a7c15-57", 12.3f}, {"0123456789abcdef-2", 7.0f}, {"ffffffffffffffff-0", 0.1f}};
    // 12.3f widened to a double is about 12.30000019, yet 12.3 is written, since those digits
    // already read back as the same float. A whole number such as 7.0f loses its decimal point.
    EXPECT_EQ(recordsText(records), "{\n"
                                    "\t\"tracks\" : \n"
                                    "\t{\n"
                                    "\t\t\"0123456789abcdef-2\" : 7,\n"
                                    "\t\t\"9e3779b97f4a7c15-57\" : 12.3,\n"
                                    "\t\t\"ffffffffffffffff-0\" : 0.1\n"
                                    "\t}\n"
                                    "}\n");
    // "tracks" is written even when empty, because a document without it counts as damaged. "laps"
    // may be absent, so it is left out when there are none.
    EXPECT_EQ(recordsText(RaceRecords{}), "{\n\t\"tracks\" : {}\n}\n");

    // Scores as the race clock makes them: whole seconds plus a fraction summed from frame times.
    records.best = {{"a-1", 2.0f + 0.1f + 0.1f + 0.1f}, {"b-1", 1234.5677f}, {"c-1", 1.0f / 3.0f}, {"d-1", 1e-8f}};
    RaceRecords reread;
    std::string cause;
    // The maps are compared for exact float equality. Printing a fixed number of decimals would
    // fail here: with six, 1e-8f would come back as 0.
    ASSERT_TRUE(readRecords(parsed(recordsText(records)), reread, cause)) << cause;
    EXPECT_EQ(reread.best, records.best);
}

// The best laps sit beside the scores. A file without them reads as before
// and is written back as before; a damaged "laps" loses only the best laps
// that do not read, never a score.
TEST(RaceRecords, BestLapsAreReadAndWrittenBesideTheScores)
{
    RaceRecords records;
    std::string cause;
    // "b-2" has a best lap but no score. The two maps are independent, and neither needs the
    // other's key.
    ASSERT_TRUE(readRecords(parsed(R"({"tracks": {"a-1": 61}, "laps": {"a-1": 38.4, "b-2": 12}})"), records, cause))
        << cause;
    EXPECT_EQ(records.best, (std::map<std::string, float>{{"a-1", 61.0f}}));
    EXPECT_EQ(records.bestLap, (std::map<std::string, float>{{"a-1", 38.4f}, {"b-2", 12.0f}}));
    EXPECT_EQ(recordsText(records), "{\n"
                                    "\t\"tracks\" : \n"
                                    "\t{\n"
                                    "\t\t\"a-1\" : 61\n"
                                    "\t},\n"
                                    "\t\"laps\" : \n"
                                    "\t{\n"
                                    "\t\t\"a-1\" : 38.4,\n"
                                    "\t\t\"b-2\" : 12\n"
                                    "\t}\n"
                                    "}\n");
    // With the scores gone and the laps still there, an empty "tracks" must be written, or the
    // text could not be read back cleanly.
    records.best.clear();
    EXPECT_EQ(recordsText(records), "{\n\t\"tracks\" : {},\n\t\"laps\" : \n\t{\n\t\t\"a-1\" : 38.4,\n"
                                    "\t\t\"b-2\" : 12\n\t}\n}\n");
    RaceRecords reread;
    ASSERT_TRUE(readRecords(parsed(recordsText(records)), reread, cause)) << cause;
    EXPECT_EQ(reread.bestLap, records.bestLap);

    // Today's files: no laps read, none written.
    const std::string today = "{\n\t\"tracks\" : \n\t{\n\t\t\"a-1\" : 61\n\t}\n}\n";
    // records still holds two laps from above, so finding none afterwards shows that a file
    // without "laps" clears them.
    ASSERT_TRUE(readRecords(parsed(today), records, cause)) << cause;
    EXPECT_TRUE(records.bestLap.empty());
    EXPECT_EQ(recordsText(records), today);

    // Scores and laps are the numbers of entries left after reading. A lap of 0 is refused
    // although a score of 0 is accepted: in the second row "a-1" is dropped and "b-1" stays, which
    // leaves one score and one lap. In the last two rows both members are at fault, and the fault
    // in "laps" must not overwrite the one already named in "tracks".
    struct Case {
        std::string text;
        const char* cause;
        size_t scores, laps;
    } damaged[] = {
        {R"({"tracks": {"a-1": 61}, "laps": [38]})", "\"laps\" is not an object", 1, 0},
        {R"({"tracks": {"a-1": 61}, "laps": {"a-1": 0, "b-1": 12}})", "laps[\"a-1\"] is not a number of seconds", 1, 1},
        {R"({"tracks": {"a-1": 61}, "laps": {"a-1": -2}})", "laps[\"a-1\"] is not a number of seconds", 1, 0},
        {R"({"tracks": {"a-1": 61}, "laps": {"a-1": "38"}})", "laps[\"a-1\"] is not a number of seconds", 1, 0},
        {"{\"tracks\": {\"a-1\": 61}, \"laps\": {\"\xff-1\": 3}}", "a lap's track key is not valid text", 1, 0},
        // The first fault is named, whichever member holds it.
        {R"({"tracks": {"a-1": "x"}, "laps": {"a-1": 0}})", "tracks[\"a-1\"] is not a number of seconds", 0, 0},
        {R"({"tracks": {"a-1": "x"}, "laps": 4})", "tracks[\"a-1\"] is not a number of seconds", 0, 0},
    };
    // records and cause are reused from row to row, so anything left from the row before would
    // show. The third row expects no laps right after a row that kept one.
    for (const Case& c : damaged) {
        EXPECT_FALSE(readRecords(parsed(c.text), records, cause)) << c.text;
        EXPECT_EQ(cause, c.cause) << c.text;
        EXPECT_EQ(records.best.size(), c.scores) << c.text;
        EXPECT_EQ(records.bestLap.size(), c.laps) << c.text;
    }
}

// GoogleTest builds a new fixture for each test, so no test sees a file that another one wrote.
class RecordsFolder : public testing::Test {
protected:
    // Must stay declared before path, whose initializer uses it: members are initialized in the
    // order of their declaration.
    TempGameDir dir;
    std::string path = dir.path() + "/Assets/best_times.json";
};

TEST_F(RecordsFolder, AMissingFileMeansNoRecordsAndNoWord)
{
    RaceRecords records;
    // A missing file must also empty the records passed in, not just leave them alone.
    records.best["left-over"] = 1.0f;
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadRecords(path, records), PlayerFileState::Missing);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(records.best.empty());
}

TEST_F(RecordsFolder, ADamagedFileWarnsOnceAndStaysAsItIs)
{
    // A text that does not parse keeps nothing, while one that parses keeps its good entries. The
    // first text is 20 characters long and never closes its objects, so the fault is reported at
    // column 21, just past its end.
    struct Case {
        const char* content;
        const char* cause;
        // Also decides between "record" and "records" in the expected warning.
        size_t kept;
    } cases[] = {
        {"{\"tracks\": {\"a-1\": 3", "* Line 1, Column 21 Missing ',' or '}' in object declaration", 0},
        {"", "* Line 1, Column 1 Syntax error: value, object or array expected.", 0},
        {"{\"tracks\": 4}", "\"tracks\" is not an object", 0},
        {"{\"tracks\": {\"a-1\": 3, \"b-1\": \"x\"}}", "tracks[\"b-1\"] is not a number of seconds", 1},
        {"\xff\xfe{\0\"\0t\0", "* Line 1, Column 1 Syntax error: value, object or array expected.", 0},
    };
    for (const Case& c : cases) {
        dir.write("Assets/best_times.json", c.content);
        RaceRecords records;
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadRecords(path, records), PlayerFileState::Damaged) << c.content;
        // The whole output is compared, so a second warning or any extra line fails.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Warning: the best times file " + path + " is damaged (" + c.cause + "): " +
                      std::to_string(c.kept) + (c.kept == 1 ? " record" : " records") + " read; it is kept as " +
                      dir.path() + "/Assets/best_times.damaged.json when a new record replaces it\n");
        EXPECT_EQ(records.best.size(), c.kept);
        // Loading only reports the damage. The file is moved aside by the first save, as the next
        // test shows.
        EXPECT_EQ(dir.read("Assets/best_times.json"), c.content);
    }
}

// A new record over a damaged file keeps the damaged one aside first, and
// every entry that read; a file that cannot be read at all is never replaced.
TEST_F(RecordsFolder, ANewRecordKeepsTheDamagedFileAsideAndNeverReplacesAnUnreadableOne)
{
    const std::string damaged = "{\"tracks\": {\"a-1\": 3, \"b-1\": \"x\", \"c-1\": 4}}";
    dir.write("Assets/best_times.json", damaged);
    RaceRecords records;
    testing::internal::CaptureStderr();
    // The state links the load to the save: it tells saveRecords whether to keep the old file
    // aside, simply write, or refuse.
    PlayerFileState state = loadRecords(path, records);
    // Only ends the capture; the test above checks the wording of this warning.
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(state, PlayerFileState::Damaged);
    records.best["d-1"] = 9.0f;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(saveRecords(path, records, state));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "The damaged best times file is kept as " + dir.path() + "/Assets/best_times.damaged.json\n");
    // The file now on disk is a good one, so the state changes to Read and a later save does not
    // treat it as damaged.
    EXPECT_EQ(state, PlayerFileState::Read);
    EXPECT_EQ(dir.read("Assets/best_times.damaged.json"), damaged);
    RaceRecords reread;
    EXPECT_EQ(loadRecords(path, reread), PlayerFileState::Read);
    // "b-1" did not read, so it is missing from the new file and survives only in the copy kept
    // aside.
    EXPECT_EQ(reread.best, (std::map<std::string, float>{{"a-1", 3.0f}, {"c-1", 4.0f}, {"d-1", 9.0f}}));

    // Files that cannot be read: a FIFO (which must not hang the read) and a folder.
    struct Case {
        const char* what;
        // Returns nothing because ASSERT_EQ, used in the first maker, works only in functions that
        // return void.
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name must be free before the FIFO or folder is made: on the first pass the file
        // saved above still stands there.
        std::filesystem::remove(path);
        c.make(path);
        RaceRecords none;
        testing::internal::CaptureStderr();
        // Opening a FIFO to read normally waits for a writer, and there is none here, so a load
        // that simply opened the path would never return.
        PlayerFileState unreadable = loadRecords(path, none);
        EXPECT_EQ(unreadable, PlayerFileState::Unopenable);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Warning: the best times file " + path +
                      " cannot be read (it is not a regular file): racing without records; it is never replaced\n");
        // Gives the save something worth writing, so the refusal comes from the state and not from
        // empty records.
        none.best["e-1"] = 1.0f;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(saveRecords(path, none, unreadable));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Not saving the best times: " + path + " cannot be read and is left as it is\n");
        // Renaming a finished file over the path would quietly replace a FIFO, so it is checked
        // that no regular file has taken its place.
        EXPECT_FALSE(std::filesystem::is_regular_file(path));
        std::filesystem::remove(path);
    }
}

TEST_F(RecordsFolder, AFailedWriteSaysSoAndLosesNothing)
{
    RaceRecords records;
    // Twenty entries, with keys numbered 10 to 29, make the file large enough to run into the size
    // limit below.
    for (int i = 0; i < 20; ++i)
        records.best["00000000000000" + std::to_string(10 + i) + "-4"] = 30.0f + i;
    PlayerFileState state = PlayerFileState::Missing;
    ASSERT_TRUE(saveRecords(path, records, state));
    const std::string before = dir.read("Assets/best_times.json");
    // Guards the setup: the text must be well over the 300 bytes allowed later, or the save would
    // succeed and prove nothing.
    ASSERT_GT(before.size(), 500u);
    records.best["b-2"] = 30.0f;

    testing::internal::CaptureStderr();
    // Starts as true so that only the result of the save can make it false.
    bool saved = true;
    {
        // Lives in its own block so that the limit ends with it; the save into another folder
        // further down writes more than 300 bytes and must succeed.
        FileSizeLimit limit(300);
        saved = saveRecords(path, records, state);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to save the best times " + path + ": File too large\n");
    // The old file must be intact to the byte, which rules out writing the new text straight over
    // it.
    EXPECT_EQ(dir.read("Assets/best_times.json"), before);
    // No partly written file may stay behind. The dot at the end of the searched name keeps the
    // real best_times.json from matching.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() + "/Assets"))
        EXPECT_EQ(entry.path().string().find("best_times.json."), std::string::npos) << entry.path();

    // A folder that is not there is made.
    const std::string elsewhere = dir.path() + "/Missing/best_times.json";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(saveRecords(elsewhere, records, state));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    RaceRecords reread;
    EXPECT_EQ(loadRecords(elsewhere, reread), PlayerFileState::Read);
    // Includes "b-2", the record whose save failed above: the failure left it in memory, and the
    // next save that works stores it.
    EXPECT_EQ(reread.best, records.best);
}

} // namespace
