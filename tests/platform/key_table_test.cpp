#include "platform/key_table.h"

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "platform/input.h"

static void PrintTo(const ControlsRow& row, std::ostream* out)
{
    *out << "| " << row.keys << " | " << row.where << " | " << row.does << " |";
}

namespace {

// Keys and mouse buttons held as a test sets them; no window.
class HeldInput : public input::Source {
public:
    std::set<int> keys, buttons;

    HeldInput() { input::install(this); }
    ~HeldInput() override { input::install(nullptr); }
    bool keyDown(GLFWwindow*, int key) override { return keys.count(key) != 0; }
    bool mouseButtonDown(GLFWwindow*, int button) override { return buttons.count(button) != 0; }
    void cursorPosition(GLFWwindow*, double& x, double& y) override { x = y = 0.0; }
    double time() override { return 0.0; }
};

std::vector<Action> allActions()
{
    std::vector<Action> actions;
    for (int a = 0; a < static_cast<int>(Action::Count); ++a)
        actions.push_back(static_cast<Action>(a));
    return actions;
}

int controlsWith(Action action)
{
    int found = 0;
    for (const Control& control : keyTable())
        for (const Binding& binding : control.bindings)
            found += binding.action == action ? 1 : 0;
    return found;
}

TEST(KeyTable, EveryActionHasKeysAndModesInExactlyOneControl)
{
    for (Action action : allActions()) {
        SCOPED_TRACE(static_cast<int>(action));
        EXPECT_EQ(controlsWith(action), 1);
        EXPECT_FALSE(keysFor(action).empty());
        EXPECT_NE(modesOf(action), ModeSet{});
    }
}

// The keys each chord holds down: the key with its modifiers (the left-hand ones).
std::set<int> heldFor(const Chord& chord)
{
    std::set<int> keys{chord.code};
    if (chord.with & Ctrl)
        keys.insert(GLFW_KEY_LEFT_CONTROL);
    if (chord.with & Shift)
        keys.insert(GLFW_KEY_LEFT_SHIFT);
    return keys;
}

// Pressing any key chord of the table, in a mode where it acts, triggers its
// own action and no other action of that mode. (The left button is shared on
// purpose: a click places, a drag moves a slider; the router tells them apart.)
TEST(KeyTable, NoKeyChordTriggersTwoActionsInOneMode)
{
    HeldInput held;
    for (int32_t mode : {Editor, CarSelection, Race}) {
        for (const Control& control : keyTable()) {
            if (!control.modes.has(mode))
                continue;
            for (const Binding& binding : control.bindings)
                for (const Chord& chord : binding.chords) {
                    if (chord.device != Device::Key)
                        continue;
                    held.keys = heldFor(chord);
                    for (Action other : allActions()) {
                        if (!modesOf(other).has(mode))
                            continue;
                        EXPECT_EQ(actionDown(nullptr, other), other == binding.action)
                            << "mode " << mode << ", " << chordName(chord) << ", action " << static_cast<int>(other);
                    }
                }
        }
    }
}

TEST(KeyTable, ModifiersTellUndoFromRedo)
{
    HeldInput held;
    const struct {
        std::set<int> keys;
        bool undo, redo, remove;
    } cases[] = {
        {{GLFW_KEY_LEFT_CONTROL, GLFW_KEY_Z}, true, false, false},
        {{GLFW_KEY_RIGHT_CONTROL, GLFW_KEY_Z}, true, false, false},
        {{GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_SHIFT, GLFW_KEY_Z}, false, true, false},
        {{GLFW_KEY_RIGHT_CONTROL, GLFW_KEY_Y}, false, true, false},
        {{GLFW_KEY_LEFT_CONTROL, GLFW_KEY_LEFT_SHIFT, GLFW_KEY_Y}, false, true, false},
        {{GLFW_KEY_Z}, false, false, false},
        {{GLFW_KEY_LEFT_SHIFT, GLFW_KEY_Z}, false, false, false},
        {{GLFW_KEY_Y}, false, false, false},
        {{GLFW_KEY_BACKSPACE}, false, false, true},
        {{GLFW_KEY_LEFT_CONTROL, GLFW_KEY_DELETE}, false, false, true},
    };
    for (const auto& c : cases) {
        held.keys = c.keys;
        std::string keys;
        for (int key : c.keys)
            keys += std::to_string(key) + " ";
        EXPECT_EQ(actionDown(nullptr, Action::Undo), c.undo) << keys;
        EXPECT_EQ(actionDown(nullptr, Action::Redo), c.redo) << keys;
        EXPECT_EQ(actionDown(nullptr, Action::RemoveTile), c.remove) << keys;
    }
}

TEST(KeyTable, MouseActionsFollowTheirButtons)
{
    EXPECT_TRUE(isButtonFor(Action::PlaceTile, GLFW_MOUSE_BUTTON_LEFT));
    EXPECT_FALSE(isButtonFor(Action::PlaceTile, GLFW_MOUSE_BUTTON_RIGHT));
    EXPECT_TRUE(isButtonFor(Action::RotateTile, GLFW_MOUSE_BUTTON_RIGHT));
    EXPECT_FALSE(isButtonFor(Action::RotateTile, GLFW_MOUSE_BUTTON_MIDDLE));
    EXPECT_FALSE(isButtonFor(Action::DragSlider, GLFW_MOUSE_BUTTON_LEFT)) << "a drag is no click";
    EXPECT_TRUE(beginsDrag(Action::DragSlider, GLFW_MOUSE_BUTTON_LEFT));
    EXPECT_FALSE(beginsDrag(Action::DragSlider, GLFW_MOUSE_BUTTON_RIGHT));
    EXPECT_FALSE(beginsDrag(Action::PlaceTile, GLFW_MOUSE_BUTTON_LEFT)) << "a click is no drag";

    HeldInput held;
    EXPECT_FALSE(actionDown(nullptr, Action::DragSlider));
    held.buttons = {GLFW_MOUSE_BUTTON_LEFT};
    EXPECT_TRUE(actionDown(nullptr, Action::DragSlider));
    EXPECT_FALSE(actionDown(nullptr, Action::RotateTile));
    EXPECT_FALSE(actionDown(nullptr, Action::ChangeTile)) << "the wheel comes through its callback";
}

Control controlOf(std::vector<Chord> chords, ModeSet modes = inEditor, const char* howPressed = nullptr)
{
    return {{{Action::NextMode, std::move(chords)}}, modes, howPressed, "does", {}};
}

Chord keyChord(int code, uint8_t with = 0) { return {Device::Key, code, with}; }

TEST(KeyTable, ControlsRowsNameTheKeysAsThePlayerReadsThem)
{
    const int up = GLFW_KEY_UP, down = GLFW_KEY_DOWN, left = GLFW_KEY_LEFT, right = GLFW_KEY_RIGHT;
    const struct {
        Control control;
        ControlsRow row;
    } cases[] = {
        {controlOf({keyChord(GLFW_KEY_F7)}), {"F7", "editor", "does"}},
        {controlOf({keyChord(GLFW_KEY_Z, Ctrl | Shift), keyChord(GLFW_KEY_Y, Ctrl)}),
         {"Ctrl+Shift+Z / Ctrl+Y", "editor", "does"}},
        {controlOf({keyChord(up), keyChord(down), keyChord(left), keyChord(right)}), {"arrow keys", "editor", "does"}},
        {controlOf({keyChord(up), keyChord(down)}), {"Up / Down", "editor", "does"}}, // not the whole set
        {controlOf({keyChord(right), keyChord(left), keyChord(down), keyChord(up), keyChord(GLFW_KEY_W),
                    keyChord(GLFW_KEY_A), keyChord(GLFW_KEY_S), keyChord(GLFW_KEY_D)}),
         {"arrow keys, W A S D", "editor", "does"}},
        {controlOf({keyChord(GLFW_KEY_W), keyChord(GLFW_KEY_A), keyChord(GLFW_KEY_S), keyChord(GLFW_KEY_D),
                    keyChord(GLFW_KEY_SPACE)}),
         {"W A S D, Space", "editor", "does"}},
        {controlOf({keyChord(GLFW_KEY_ESCAPE)}, anyMode), {"Escape", "anywhere", "does"}},
        {controlOf({keyChord(GLFW_KEY_I)}, inRace | inEditor, "held"), {"I (held)", "editor, race", "does"}},
        {controlOf({{Device::Button, GLFW_MOUSE_BUTTON_RIGHT}}, inCarSelection), {"right click", "car selection", "does"}},
        {controlOf({{Device::Drag, GLFW_MOUSE_BUTTON_LEFT}}), {"left drag", "editor", "does"}},
        {controlOf({{Device::Wheel}}), {"scroll wheel", "editor", "does"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(controlsRow(c.control), c.row) << c.row.keys;
}

// The rows of the table under "## Controls", header and rule left out.
std::vector<ControlsRow> readmeControls(std::istream& readme)
{
    std::vector<ControlsRow> rows;
    std::string line;
    while (std::getline(readme, line) && line != "## Controls") {
    }
    bool inTable = false;
    int skipped = 0;
    while (std::getline(readme, line)) {
        if (line.rfind("|", 0) != 0) {
            if (inTable)
                break;
            continue;
        }
        inTable = true;
        if (skipped++ < 2)
            continue;
        std::vector<std::string> cells;
        const std::string inner = line.substr(2, line.size() - 4); // without "| " and " |"
        size_t start = 0;
        for (size_t bar = inner.find(" | "); bar != std::string::npos; bar = inner.find(" | ", start)) {
            cells.push_back(inner.substr(start, bar - start));
            start = bar + 3;
        }
        cells.push_back(inner.substr(start));
        EXPECT_EQ(cells.size(), 3u) << line;
        if (cells.size() == 3)
            rows.push_back({cells[0], cells[1], cells[2]});
    }
    return rows;
}

// The README's Controls table and the key table say the same: every README
// row is the row of one control, and every control has its README row.
TEST(KeyTable, ReadmeControlsTableMatchesTheKeyTable)
{
    std::ifstream readme(std::string(VONDO_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme) << "README.md in " << VONDO_SOURCE_DIR;
    const std::vector<ControlsRow> written = readmeControls(readme);
    ASSERT_FALSE(written.empty()) << "no table under \"## Controls\"";
    const std::vector<ControlsRow> generated = controlsRows();

    auto findKeys = [](const std::vector<ControlsRow>& rows, const std::string& keys) {
        const ControlsRow* found = nullptr;
        for (const ControlsRow& row : rows)
            if (row.keys == keys) {
                EXPECT_EQ(found, nullptr) << "\"" << keys << "\" has two rows";
                found = &row;
            }
        return found;
    };
    for (const ControlsRow& row : written) {
        const ControlsRow* control = findKeys(generated, row.keys);
        ASSERT_NE(control, nullptr) << "README row \"" << row.keys << "\" has no control in the key table";
        EXPECT_EQ(row, *control) << "README row \"" << row.keys << "\"";
    }
    for (const ControlsRow& control : generated)
        EXPECT_NE(findKeys(written, control.keys), nullptr)
            << "the key table's \"" << control.keys << " | " << control.where << " | " << control.does
            << "\" is missing from the README";
}

} // namespace
