// The settings file on its own: what it accepts, how it is written with the
// members it does not know, and what a missing, damaged, unopenable or
// unwritable file does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/settings.h"
#include "tests/support/game_dir.h"
#include "tests/support/json_text.h"

namespace {

namespace fs = std::filesystem;

// Checks the settings first as JSON values and text, then as files on disk. In the file tests a
// SettingsFile joins the two halves: loading records in it what became of the file, and saving
// with the same object then writes, keeps the damaged file aside first, or refuses. Each of those
// tests therefore loads before it saves.
TEST(Settings, ReadsTheVolumeAndTheMuteEachDefaultingWhenMissingOrBad)
{
    // A bad member falls back alone: volume 101 gives 80 while the mute beside it still reads as
    // true. A fraction is rounded, 64.6 to 65, and when both members are bad the cause names the
    // volume.
    const struct {
        std::string text;
        SoundSetting setting;
        const char* cause; // null: read cleanly
    } cases[] = {
        {R"({"volume": 30, "muted": true})", {30, true}, nullptr},
        {R"({"volume": 0})", {0, false}, nullptr},
        {R"({"muted": true, "later": {"x": 1}})", {80, true}, nullptr},
        {R"({"volume": 64.6})", {65, false}, nullptr},
        {"{}", {80, false}, nullptr},
        {R"({"volume": 101, "muted": true})", {80, true}, "\"volume\" is not a number from 0 to 100"},
        {R"({"volume": -5})", {80, false}, "\"volume\" is not a number from 0 to 100"},
        {R"({"volume": "70"})", {80, false}, "\"volume\" is not a number from 0 to 100"},
        {R"({"volume": 1e30})", {80, false}, "\"volume\" is not a number from 0 to 100"},
        {R"({"volume": 40, "muted": 1})", {40, false}, "\"muted\" is not true or false"},
        {R"({"volume": null, "muted": "yes"})", {80, false}, "\"volume\" is not a number from 0 to 100"},
        {"[80]", {80, false}, "the document is not a JSON object"},
    };
    for (const auto& c : cases) {
        // Starts away from the defaults of 80 and unmuted, so a member the reader leaves untouched
        // shows up: "{}" has to turn {10, true} into {80, false}.
        SoundSetting setting{10, true};
        std::string cause;
        EXPECT_EQ(readSettings(parsed(c.text), setting, cause), c.cause == nullptr) << c.text;
        EXPECT_EQ(setting, c.setting) << c.text;
        if (c.cause) {
            EXPECT_EQ(cause, c.cause) << c.text;
        }
    }
}

// Settings of the sound alone: what the volume keys change.
static PlayerSettings sound(int32_t volume, bool muted)
{
    // Only the sound is set; the other settings keep their defaults, and the expected texts below
    // show no member for them.
    PlayerSettings settings;
    settings.sound = {volume, muted};
    return settings;
}

TEST(Settings, WritingKeepsEveryMemberItDoesNotKnow)
{
    // The volume read as 30 has to give way to the 70 being saved, while "later" and "zoom" come
    // back unchanged. The members are written in order of name, so the new "muted" lands between
    // them.
    const Json::Value read = parsed(R"({"volume": 30, "later": {"keys": [1, 2.5, "x"]}, "zoom": false})");
    EXPECT_EQ(allSettingsText(read, sound(70, true)),
              "{\n\t\"later\" : \n\t{\n\t\t\"keys\" : \n\t\t[\n\t\t\t1,\n\t\t\t2.5,\n\t\t\t\"x\"\n\t\t]\n\t},\n"
              "\t\"muted\" : true,\n\t\"volume\" : 70,\n\t\"zoom\" : false\n}\n");
    // A null value is what there is when nothing was read: the text then holds just the two sound
    // members.
    EXPECT_EQ(allSettingsText(Json::Value(), sound(0, false)), "{\n\t\"muted\" : false,\n\t\"volume\" : 0\n}\n");
}

class SettingsFileTest : public testing::Test {
protected:
    // Declared before the two paths because their initialisers call dir.path(), and members are
    // initialised in the order of declaration.
    TempGameDir dir;
    std::string path = dir.path() + "/Assets/settings.json";
    std::string damagedPath = dir.path() + "/Assets/settings.damaged.json";
};

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsSilentlyAndTheFirstSaveMakesIt)
{
    SettingsFile file;
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadPlayerSettings(path, file).sound, SoundSetting{});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Missing is told apart from a file that cannot be opened: here the save may create the file.
    EXPECT_EQ(file.state, PlayerFileState::Missing);
    ASSERT_TRUE(saveAllSettings(path, sound(60, false), file));
    EXPECT_EQ(dir.read("Assets/settings.json"), "{\n\t\"muted\" : false,\n\t\"volume\" : 60\n}\n");
    // The save moves the state on from Missing to Read, as the file now exists with known
    // contents.
    EXPECT_EQ(file.state, PlayerFileState::Read);
}

TEST_F(SettingsFileTest, UnknownMembersSurviveALoadAndASave)
{
    // The setting is {20, true} rather than the default, so the load is seen to take both members
    // from the file.
    dir.write("Assets/settings.json", "{ \"volume\" : 20, \"language\" : \"fi\", \"muted\" : true }\n");
    SettingsFile file;
    EXPECT_EQ(loadPlayerSettings(path, file).sound, (SoundSetting{20, true}));
    ASSERT_TRUE(saveAllSettings(path, sound(30, true), file));
    EXPECT_EQ(dir.read("Assets/settings.json"),
              "{\n\t\"language\" : \"fi\",\n\t\"muted\" : true,\n\t\"volume\" : 30\n}\n");
}

// A damaged file warns once, gives what did read, and is kept aside before
// the first save replaces it.
TEST_F(SettingsFileTest, ADamagedFileWarnsOnceAndIsKeptAsideBeforeItIsReplaced)
{
    // The first text breaks off, so even its volume of 40 is lost and both defaults apply. The
    // second is valid JSON with one bad member, so its mute is read and its unknown "x" reaches
    // the new file.
    const struct {
        std::string text;
        SoundSetting setting;
        std::string cause;
        std::string written;
    } cases[] = {
        {"{\"volume\" : 40, \"muted\" : ", {80, false},
         "* Line 1, Column 27 Syntax error: value, object or array expected.",
         "{\n\t\"muted\" : false,\n\t\"volume\" : 90\n}\n"},
        {"{\"volume\" : \"loud\", \"muted\" : true, \"x\" : 1}", {80, true}, "\"volume\" is not a number from 0 to 100",
         "{\n\t\"muted\" : false,\n\t\"volume\" : 90,\n\t\"x\" : 1\n}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dir.write("Assets/settings.json", c.text);
        // Clears the copy kept by the case before, so the check of the damaged file below cannot
        // pass on a leftover. Removing a file that does not exist is no error.
        fs::remove(damagedPath);
        SettingsFile file;
        testing::internal::CaptureStderr();
        const SoundSetting setting = loadPlayerSettings(path, file).sound;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Warning: the settings file " + path + " is damaged (" + c.cause +
                      "): the defaults stand in for what did not read; it is kept as " + damagedPath +
                      " when the settings are saved\n");
        EXPECT_EQ(setting, c.setting);
        EXPECT_EQ(file.state, PlayerFileState::Damaged);
        testing::internal::CaptureStdout();
        PlayerSettings stepped;
        // One step up takes the default 80 to 90 and also unmutes, which is why the second case is
        // written with "muted" false although it read true.
        stepped.sound = stepVolume(setting, 1);
        ASSERT_TRUE(saveAllSettings(path, stepped, file));
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "The damaged settings file is kept as " + damagedPath + "\n");
        // The copy has to match the original text exactly, so nothing the player wrote is lost.
        EXPECT_EQ(dir.read("Assets/settings.damaged.json"), c.text);
        EXPECT_EQ(dir.read("Assets/settings.json"), c.written);
    }
}

TEST_F(SettingsFileTest, AFileThatCannotBeOpenedIsNeverReplaced)
{
    // A directory in the file's place cannot be read as a file whatever the user's rights, so this
    // also holds for the superuser.
    fs::create_directory(path);
    SettingsFile file;
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadPlayerSettings(path, file).sound, SoundSetting{});
    EXPECT_FALSE(saveAllSettings(path, sound(50, false), file));
    // The second save is refused like the first: a failed save must not change the state into one
    // that allows writing.
    EXPECT_FALSE(saveAllSettings(path, sound(60, false), file));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: the settings file " + path +
                  " cannot be read (it is not a regular file): playing with the default settings; it is never "
                  "replaced\n"
                  "Not saving the settings: " +
                  path + " cannot be read and is left as it is\n"
                  "Not saving the settings: " +
                  path + " cannot be read and is left as it is\n");
    EXPECT_TRUE(fs::is_directory(path));
}

// In a folder the game cannot write to, every failed save says so in one
// line, and nothing is left behind.
TEST_F(SettingsFileTest, AReadOnlyFolderFailsEverySaveWithOneLine)
{
    const std::string folder = dir.path() + "/locked";
    fs::create_directory(folder);
    // Replaces the permissions, leaving out the write bit: the folder can be searched but no file
    // can be made in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // The superuser writes through permissions: the kernel's own folder stands in.
    const std::string locked = access(folder.c_str(), W_OK) == 0 ? "/sys" : folder;
    const std::string lockedPath = locked + "/settings.json";
    SettingsFile file;
    testing::internal::CaptureStderr();
    // No settings file is there, so the load gives the defaults and prints nothing; the count of
    // lines below relies on that.
    EXPECT_EQ(loadPlayerSettings(lockedPath, file).sound, SoundSetting{});
    EXPECT_FALSE(saveAllSettings(lockedPath, sound(50, false), file));
    EXPECT_FALSE(saveAllSettings(lockedPath, sound(40, false), file));
    const std::string err = testing::internal::GetCapturedStderr();
    // Only the start is compared, because the reason after the colon comes from the system and may
    // differ between the two folders.
    EXPECT_EQ(err.rfind("Failed to save the settings " + lockedPath + ": ", 0), 0u) << err;
    // Two failed saves, two line ends: one line each.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_FALSE(fs::exists(lockedPath));
    // Gives the owner full rights again. The checks above are EXPECTs, which do not leave the
    // test, so a failed one still gets here.
    fs::permissions(folder, fs::perms::owner_all);
}

} // namespace
