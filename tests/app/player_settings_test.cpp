// Every setting in the settings file: the graphics quality, the window and
// the player's keys beside the sound, what a bad member does, and keys
// chosen, saved and read back into the key table.
#include <gtest/gtest.h>

#include <filesystem>

#include <GLFW/glfw3.h>

#include "app/settings.h"
#include "tests/support/game_dir.h"
#include "tests/support/json_text.h"

namespace {

namespace fs = std::filesystem;

PlayerSettings withQuality(Quality quality)
{
    PlayerSettings settings;
    settings.quality = quality;
    return settings;
}

PlayerSettings withWindow(WindowSetting window)
{
    PlayerSettings settings;
    settings.window = window;
    return settings;
}

PlayerSettings withKeys(std::vector<KeyChoice> keys)
{
    PlayerSettings settings;
    settings.keys = std::move(keys);
    return settings;
}

TEST(PlayerSettings, EachMemberReadsOrKeepsItsDefault)
{
    const struct {
        std::string text;
        PlayerSettings settings;
        const char* cause; // null: read cleanly
    } cases[] = {
        {"{}", {}, nullptr},
        {R"({"quality": "low"})", withQuality(Quality::Low), nullptr},
        {R"({"quality": "medium", "volume": 20})", [] { auto s = withQuality(Quality::Medium); s.sound.volume = 20; return s; }(), nullptr},
        {R"({"quality": "Low"})", {}, "\"quality\" is not \"high\", \"medium\" or \"low\""},
        {R"({"quality": 2})", {}, "\"quality\" is not \"high\", \"medium\" or \"low\""},
        {R"({"fullscreen": true, "width": 1920, "height": 1080})", withWindow({true, 1920, 1080}), nullptr},
        {R"({"width": 800})", withWindow({false, 800, 768}), nullptr},
        {R"({"fullscreen": 1})", {}, "\"fullscreen\" is not true or false"},
        {R"({"width": 0, "height": 600})", withWindow({false, 1280, 600}),
         "\"width\" is not a whole number of pixels from 1 to 16384"},
        {R"({"height": 16385})", {}, "\"height\" is not a whole number of pixels from 1 to 16384"},
        {R"({"width": 800.5})", {}, "\"width\" is not a whole number of pixels from 1 to 16384"},
        {R"({"keys": {"struggle": ["O"], "remove_tile": ["Delete", "X"]}})",
         withKeys({{Action::Struggle, {GLFW_KEY_O}}, {Action::RemoveTile, {GLFW_KEY_DELETE, GLFW_KEY_X}}}), nullptr},
        {R"({"keys": {"struggle": ["P"], "fly": ["F"]}})", {}, nullptr},
        {R"({"keys": {"undo": ["U"]}})", withKeys({{Action::Undo, {GLFW_KEY_U}}}), nullptr},
        {R"({"keys": ["O"]})", {}, "\"keys\" is not an object"},
        {R"({"keys": {"struggle": "O"}})", {}, "\"keys\" has no list of keys for \"struggle\" that it can take"},
        {R"({"keys": {"remove_tile": ["X"]}})", {}, "\"keys\" has no list of keys for \"remove_tile\" that it can take"},
        {R"({"keys": {"struggle": ["Hyper"]}})", {}, "\"keys\" has no list of keys for \"struggle\" that it can take"},
        {R"({"keys": {"struggle": ["Escape"]}})", {}, "\"keys\" has no list of keys for \"struggle\" that it can take"},
        {R"({"keys": {"struggle": ["O"], "place_tile": ["A"]}})", {},
         "\"keys\" has no list of keys for \"place_tile\" that it can take"},
    };
    for (const auto& c : cases) {
        PlayerSettings settings = withQuality(Quality::Medium);
        std::string cause;
        EXPECT_EQ(readAllSettings(parsed(c.text), settings, cause), c.cause == nullptr) << c.text;
        EXPECT_EQ(settings, c.settings) << c.text;
        if (c.cause) {
            EXPECT_EQ(cause, c.cause) << c.text;
        }
    }
}

// The sound is always written; the rest once it differs from its default or
// the file already has it; members and actions the game does not know stay.
TEST(PlayerSettings, WritingAddsWhatChangedAndKeepsWhatItDoesNotKnow)
{
    EXPECT_EQ(allSettingsText(Json::Value(), {}), "{\n\t\"muted\" : false,\n\t\"volume\" : 80\n}\n");
    PlayerSettings chosen = withKeys({{Action::Struggle, {GLFW_KEY_O}}});
    chosen.quality = Quality::Low;
    chosen.window = {true, 1600, 900};
    EXPECT_EQ(allSettingsText(parsed(R"({"later": 1, "keys": {"fly": ["F"], "struggle": ["Q"]}})"), chosen),
              "{\n\t\"fullscreen\" : true,\n\t\"height\" : 900,\n\t\"keys\" : \n\t{\n\t\t\"fly\" : \n\t\t[\n\t\t\t\"F\"\n"
              "\t\t],\n\t\t\"struggle\" : \n\t\t[\n\t\t\t\"O\"\n\t\t]\n\t},\n\t\"later\" : 1,\n\t\"muted\" : false,\n"
              "\t\"quality\" : \"low\",\n\t\"volume\" : 80,\n\t\"width\" : 1600\n}\n");
    // Back at the defaults: a written member stays (at its default), keys at
    // their defaults leave the file.
    EXPECT_EQ(allSettingsText(parsed(R"({"quality": "low", "keys": {"struggle": ["O"]}})"), {}),
              "{\n\t\"muted\" : false,\n\t\"quality\" : \"high\",\n\t\"volume\" : 80\n}\n");
}

class PlayerSettingsFile : public testing::Test {
protected:
    TempGameDir dir;
    std::string path = dir.path() + "/Assets/settings.json";
    void TearDown() override { resetKeyBindings(); }
};

// Keys changed in the table are saved and, at the next start, read back
// into it; a later save of the sound (M, - and +) keeps them.
TEST_F(PlayerSettingsFile, KeysChosenAreSavedAndReadBackIntoTheTable)
{
    ASSERT_TRUE(rebindKey(Action::RestartRace, 0, GLFW_KEY_P).done); // P and R swap
    ASSERT_TRUE(rebindKey(Action::Undo, 0, GLFW_KEY_U).done);
    PlayerSettings settings;
    settings.quality = Quality::Medium;
    settings.keys = keyChoicesOfTable();
    SettingsFile file;
    ASSERT_TRUE(saveAllSettings(path, settings, file));
    settings.sound = SoundSetting{40, true};
    ASSERT_TRUE(saveAllSettings(path, settings, file));
    EXPECT_EQ(dir.read("Assets/settings.json"),
              "{\n\t\"keys\" : \n\t{\n\t\t\"restart_race\" : \n\t\t[\n\t\t\t\"P\"\n\t\t],\n\t\t\"struggle\" : \n"
              "\t\t[\n\t\t\t\"R\"\n\t\t],\n\t\t\"undo\" : \n\t\t[\n\t\t\t\"U\"\n\t\t]\n\t},\n\t\"muted\" : true,\n"
              "\t\"quality\" : \"medium\",\n\t\"volume\" : 40\n}\n");

    resetKeyBindings();
    SettingsFile again;
    testing::internal::CaptureStderr();
    const PlayerSettings read = loadPlayerSettings(path, again);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(read.quality, Quality::Medium);
    EXPECT_EQ(read.sound, (SoundSetting{40, true}));
    ASSERT_TRUE(applyKeyChoices(read.keys));
    EXPECT_EQ(keysFor(Action::Struggle)[0].code, GLFW_KEY_R);
    EXPECT_EQ(keysFor(Action::RestartRace)[0].code, GLFW_KEY_P);
    EXPECT_EQ(chordName(keysFor(Action::Undo)[0]), "Ctrl+U");
}

// Keys that read one by one but put two actions of one mode on one key (a
// hand-edited file) leave every key at its default.
TEST_F(PlayerSettingsFile, KeysThatClashLeaveTheDefaults)
{
    PlayerSettings read;
    std::string cause;
    ASSERT_TRUE(readAllSettings(parsed(R"({"keys": {"struggle": ["R"], "toggle_help": ["F2"]}})"), read, cause));
    EXPECT_FALSE(applyKeyChoices(read.keys));
    EXPECT_TRUE(keyBindingsAtDefault());
}

// A damaged file: one warning, the defaults for every key, and the file kept
// aside before the first save replaces it.
TEST_F(PlayerSettingsFile, ADamagedFileWarnsOnceGivesTheDefaultsAndIsKeptAside)
{
    const std::string text = R"({"quality": "ultra", "keys": {"struggle": ["O", "P"]}, "volume": 30})";
    dir.write("Assets/settings.json", text);
    SettingsFile file;
    testing::internal::CaptureStderr();
    const PlayerSettings read = loadPlayerSettings(path, file);
    const std::string damaged = dir.path() + "/Assets/settings.damaged.json";
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: the settings file " + path +
                  " is damaged (\"quality\" is not \"high\", \"medium\" or \"low\"): the defaults stand in for what "
                  "did not read; it is kept as " + damaged + " when the settings are saved\n");
    EXPECT_EQ(read.quality, Quality::High);
    EXPECT_EQ(read.sound.volume, 30);
    EXPECT_TRUE(read.keys.empty());
    testing::internal::CaptureStdout();
    ASSERT_TRUE(saveAllSettings(path, read, file));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(dir.read("Assets/settings.damaged.json"), text);
    EXPECT_EQ(dir.read("Assets/settings.json"),
              "{\n\t\"muted\" : false,\n\t\"quality\" : \"high\",\n\t\"volume\" : 30\n}\n");
}

} // namespace
