// The player's keys: a rebinding takes the new key, swaps it with any action
// of a shared mode that had it, keeps a chord's modifiers, refuses what would
// put two actions of one mode on one key, and the help page follows while
// the README's table stays the default one.
#include <algorithm>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "platform/action_names.h"
#include "platform/key_table.h"

namespace {

class Rebinding : public testing::Test {
protected:
    void TearDown() override { resetKeyBindings(); }
};

// Every pair of key chords that one press would trigger together, in a mode
// where both act: none may exist in a table the player can reach.
std::vector<std::string> clashes()
{
    std::vector<std::string> found;
    for (int32_t mode : {Editor, CarSelection, Race})
        for (const Control& a : keyTable())
            for (const Binding& ba : a.bindings)
                for (const Chord& ca : ba.chords)
                    for (const Control& b : keyTable())
                        for (const Binding& bb : b.bindings)
                            for (const Chord& cb : bb.chords)
                                if (ba.action < bb.action && a.modes.has(mode) && b.modes.has(mode) &&
                                    ca.device == Device::Key && cb.device == Device::Key && ca.code == cb.code &&
                                    (ca.with & cb.without) == 0 && (cb.with & ca.without) == 0)
                                    found.push_back(std::string(actionWord(ba.action)) + " and " +
                                                    actionWord(bb.action) + " on " + keyName(ca.code));
    return found;
}

int keyOf(Action action, size_t index = 0) { return keysFor(action)[index].code; }

TEST_F(Rebinding, ANewKeyIsTakenAndAKeyBoundElsewhereIsSwapped)
{
    const struct {
        const char* what;
        Action action;
        size_t index;
        int key;
        std::vector<Action> swapped;              // took the old key
        std::vector<std::pair<Action, int>> after; // keys then, first chord unless said
    } cases[] = {
        {"a free key", Action::Struggle, 0, GLFW_KEY_O, {}, {{Action::Struggle, GLFW_KEY_O}}},
        {"a key of the same mode", Action::RestartRace, 0, GLFW_KEY_P, {Action::Struggle},
         {{Action::RestartRace, GLFW_KEY_P}, {Action::Struggle, GLFW_KEY_R}}},
        {"a key that two modes share", Action::SlowMotion, 0, GLFW_KEY_W,
         {Action::CameraForward, Action::LetterAccelerate},
         {{Action::SlowMotion, GLFW_KEY_W}, {Action::CameraForward, GLFW_KEY_I}, {Action::LetterAccelerate, GLFW_KEY_I}}},
        {"a key of another mode only", Action::Struggle, 0, GLFW_KEY_Q, {},
         {{Action::Struggle, GLFW_KEY_Q}, {Action::CameraDown, GLFW_KEY_Q}}},
        {"a function key", Action::ToggleHelp, 0, GLFW_KEY_F10, {Action::OpenSettings},
         {{Action::ToggleHelp, GLFW_KEY_F10}, {Action::OpenSettings, GLFW_KEY_F1}}},
        {"an action's second key", Action::RemoveTile, 1, GLFW_KEY_X, {},
         {{Action::RemoveTile, GLFW_KEY_DELETE}}},
        {"the key it has", Action::Quit, 0, GLFW_KEY_ESCAPE, {}, {{Action::Quit, GLFW_KEY_ESCAPE}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetKeyBindings();
        const int previous = keyOf(c.action, c.index);
        const ::Rebinding result = rebindKey(c.action, c.index, c.key);
        if (c.key == GLFW_KEY_ESCAPE) {
            EXPECT_FALSE(result.done) << "Escape is not a key to bind";
            continue;
        }
        ASSERT_TRUE(result.done);
        EXPECT_EQ(result.previousKey, previous);
        auto swapped = result.swapped;
        std::sort(swapped.begin(), swapped.end());
        EXPECT_EQ(swapped, c.swapped);
        EXPECT_EQ(keyOf(c.action, c.index), c.key);
        for (const auto& [action, key] : c.after)
            EXPECT_EQ(keyOf(action), key) << actionWord(action);
        EXPECT_EQ(clashes(), std::vector<std::string>{});
    }
    resetKeyBindings();
    EXPECT_EQ(rebindKey(Action::RemoveTile, 1, GLFW_KEY_X).done, true);
    EXPECT_EQ(keyOf(Action::RemoveTile, 1), GLFW_KEY_X);
}

// Undo is Ctrl+Z: a new key keeps the Ctrl, and Redo's Ctrl+Y trades places with it.
TEST_F(Rebinding, AChordKeepsItsModifiers)
{
    ASSERT_TRUE(rebindKey(Action::Undo, 0, GLFW_KEY_U).done);
    EXPECT_EQ(chordName(keysFor(Action::Undo)[0]), "Ctrl+U");
    const ::Rebinding result = rebindKey(Action::Undo, 0, GLFW_KEY_Y);
    ASSERT_TRUE(result.done);
    EXPECT_EQ(result.swapped, std::vector<Action>{Action::Redo});
    EXPECT_EQ(chordName(keysFor(Action::Undo)[0]), "Ctrl+Y");
    EXPECT_EQ(chordName(keysFor(Action::Redo)[0]), "Ctrl+U");
    EXPECT_EQ(chordName(keysFor(Action::Redo)[1]), "Ctrl+Shift+Z");
    EXPECT_EQ(clashes(), std::vector<std::string>{});
}

// Accelerate (a race's Up) onto Space would hand Space's mode step the Up
// that car selection's rows use: refused, and nothing moves. So are the
// keys a chord cannot take and the chords that are not keys.
TEST_F(Rebinding, WhatWouldClashOrCannotBeBoundIsRefusedAndChangesNothing)
{
    const struct {
        const char* what;
        Action action;
        size_t index;
        int key;
    } cases[] = {
        {"a swap that clashes elsewhere", Action::Accelerate, 0, GLFW_KEY_SPACE},
        {"a modifier", Action::Struggle, 0, GLFW_KEY_LEFT_SHIFT},
        {"Escape", Action::Struggle, 0, GLFW_KEY_ESCAPE},
        {"no key", Action::Struggle, 0, GLFW_KEY_UNKNOWN},
        {"a mouse button's action", Action::PlaceTile, 0, GLFW_KEY_O},
        {"a chord it does not have", Action::Struggle, 1, GLFW_KEY_O},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ::Rebinding result = rebindKey(c.action, c.index, c.key);
        EXPECT_FALSE(result.done);
        EXPECT_TRUE(result.swapped.empty());
        EXPECT_TRUE(keyBindingsAtDefault());
    }
    EXPECT_EQ(rebindKey(Action::Accelerate, 0, GLFW_KEY_SPACE).clashesWith, Action::ChangeRow);
}

TEST_F(Rebinding, ResetPutsEveryKeyBack)
{
    ASSERT_TRUE(rebindKey(Action::Struggle, 0, GLFW_KEY_O).done);
    ASSERT_TRUE(rebindKey(Action::NextMode, 0, GLFW_KEY_ENTER).done);
    EXPECT_FALSE(keyBindingsAtDefault());
    resetKeyBindings();
    EXPECT_TRUE(keyBindingsAtDefault());
    EXPECT_EQ(keyOf(Action::Struggle), GLFW_KEY_P);
    EXPECT_EQ(keyOf(Action::NextMode), GLFW_KEY_SPACE);
}

std::vector<std::string> helpTexts(int32_t mode)
{
    std::vector<std::string> texts;
    for (const HelpLine& line : helpLines(mode))
        texts.push_back(line.text);
    return texts;
}

bool shows(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The help page names the keys the player chose; the README's table (the
// default keys) does not change.
TEST_F(Rebinding, TheHelpPageFollowsTheKeysAndTheReadmeTableStays)
{
    const std::vector<ControlsRow> readme = controlsRows();
    ASSERT_TRUE(shows(helpTexts(Race), "P - tap to pull the sushi back"));
    ASSERT_TRUE(rebindKey(Action::Struggle, 0, GLFW_KEY_O).done);
    ASSERT_TRUE(rebindKey(Action::CameraDown, 0, GLFW_KEY_Z).done);
    EXPECT_TRUE(shows(helpTexts(Race), "O - tap to pull the sushi back"));
    EXPECT_FALSE(shows(helpTexts(Race), "P - tap to pull the sushi back"));
    EXPECT_TRUE(shows(helpTexts(Editor), "Z / E - zoom in/out"));
    EXPECT_TRUE(shows(helpTexts(Editor), "L - save level")) << "an unchanged line stays as it was";
    EXPECT_EQ(controlsRows(), readme);
    resetKeyBindings();
    EXPECT_TRUE(shows(helpTexts(Editor), "Q/E - zoom in/out"));
}

TEST(KeyNames, EveryKeyNameReadsBackAsItsKey)
{
    for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key) {
        if (keyName(key).rfind("key ", 0) == 0 && !keyBindable(key))
            continue;
        int read = -1;
        EXPECT_TRUE(parseKeyName(keyName(key), read)) << key;
        EXPECT_EQ(read, key) << keyName(key);
    }
    int read = 0;
    for (const char* bad : {"", "Ctrl+Z", "space", "key", "key 9999", "F99"})
        EXPECT_FALSE(parseKeyName(bad, read)) << bad;
}

TEST(ActionNames, EveryActionHasItsOwnWordAndATitle)
{
    std::vector<std::string> words;
    for (int i = 0; i < static_cast<int>(Action::Count); ++i) {
        const Action action = static_cast<Action>(i);
        const std::string word = actionWord(action);
        EXPECT_FALSE(word.empty()) << i;
        EXPECT_STRNE(actionTitle(action), "") << i;
        Action read = Action::Count;
        EXPECT_TRUE(parseActionWord(word, read)) << word;
        EXPECT_EQ(read, action) << word;
        EXPECT_EQ(std::count(words.begin(), words.end(), word), 0) << word;
        words.push_back(word);
    }
}

} // namespace
