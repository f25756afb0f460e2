/*
 * Checks the tables that tie actions to keys, mouse buttons and gamepad chords, and the rows that
 * name them for the player. The checks walk keyTable() or gamepadTable() by control, binding and
 * chord, and compare what they find with lookups by action such as modesOf and keysFor. Where
 * input must be held, a HeldInput on the stack replaces the window's, so actionDown can take a
 * null window. The last tests compare README.md with the generated rows, so a changed control
 * needs a changed README row too.
 */
#include "platform/key_table.h"

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "platform/gamepad.h"
#include "platform/input.h"

// GoogleTest finds PrintTo through the argument's own namespace, so this stays outside the unnamed
// namespace below. Failed row comparisons then print as a README table line.
static void PrintTo(const ControlsRow& row, std::ostream* out)
{
    *out << "| " << row.keys << " | " << row.where << " | " << row.does << " |";
}

namespace {

// Keys and mouse buttons held as a test sets them; no window.
class HeldInput : public input::Source {
public:
    // Tests assign a whole set at a time, which also releases whatever was held before.
    std::set<int> keys, buttons;

    // The constructor and destructor pair up: the object is the input source just for its own
    // scope, and no pointer to it stays installed afterwards. Keep one alive at a time, since the
    // first to be destroyed uninstalls the source for both.
    HeldInput() { input::install(this); }
    ~HeldInput() override { input::install(nullptr); }
    bool keyDown(GLFWwindow*, int key) override { return keys.count(key) != 0; }
    bool mouseButtonDown(GLFWwindow*, int button) override { return buttons.count(button) != 0; }
    void cursorPosition(GLFWwindow*, double& x, double& y) override { x = y = 0.0; }
    double time() override { return 0.0; }
};

// Walks the values from 0 up to Action::Count, so the enumerators must stay without gaps and Count
// must stay last. A new action is then covered by the tests below without a change here.
std::vector<Action> allActions()
{
    std::vector<Action> actions;
    for (int a = 0; a < static_cast<int>(Action::Count); ++a)
        actions.push_back(static_cast<Action>(a));
    return actions;
}

// Counts bindings rather than controls: an action bound twice inside one control gives 2, just as
// one bound in two controls does.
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
        // 0 means the action was left out of the table, 2 or more that it is bound twice; both
        // fail.
        EXPECT_EQ(controlsWith(action), 1);
        EXPECT_FALSE(keysFor(action).empty());
        EXPECT_NE(modesOf(action), ModeSet{});
    }
}

// The keys each chord holds down: the key with its modifiers (the left-hand ones).
std::set<int> heldFor(const Chord& chord)
{
    // Ctrl+Z, for example, becomes {GLFW_KEY_Z, GLFW_KEY_LEFT_CONTROL}, and a chord without
    // modifiers becomes its key alone.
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
                    // Mouse and wheel chords are left out, as the left button serves two actions.
                    if (chord.device != Device::Key)
                        continue;
                    held.keys = heldFor(chord);
                    for (Action other : allActions()) {
                        // An action of another mode may use the same key, so it is not asked about
                        // here.
                        if (!modesOf(other).has(mode))
                            continue;
                        // The equality checks both directions: the chord's own action must be
                        // down, and each other action of this mode must not be. A plain key that
                        // still fires under Ctrl would show up here if a Ctrl chord of the mode
                        // uses that key.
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
    // Control and Shift count from either side of the keyboard. Shift turns Ctrl+Z from undo into
    // redo but leaves Ctrl+Y a redo, and Z or Y without Control does nothing. Delete still removes
    // a tile while Control is held, so an extra modifier does not block that chord.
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
        // The held key codes, joined for the failure message, because the cases have no names.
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
    // Placing a tile and dragging a slider share the left button. isButtonFor answers for clicks
    // and beginsDrag for drags, and each must refuse the other's action.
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
    // Polling the held state makes no such split: a held left button counts as DragSlider being
    // down.
    held.buttons = {GLFW_MOUSE_BUTTON_LEFT};
    EXPECT_TRUE(actionDown(nullptr, Action::DragSlider));
    EXPECT_FALSE(actionDown(nullptr, Action::RotateTile));
    EXPECT_FALSE(actionDown(nullptr, Action::ChangeTile)) << "the wheel comes through its callback";
}

// The places a binding can act in: the game modes and the screens over them.
const ModeSet places[] = {inEditor, inCarSelection, inRace, inTrackLibrary, inSettingsScreen};

// The gamepad's chords act where their actions act, and no pad button
// triggers two actions in one place; the keyboard's table has no pad chord,
// so the player's keys never reach one.
TEST(KeyTable, PadChordsActWhereTheirActionsActAndNeverTwoInOnePlace)
{
    for (const Control& control : keyTable())
        for (const Binding& binding : control.bindings)
            for (const Chord& chord : binding.chords)
                EXPECT_TRUE(chord.device != Device::PadButton && chord.device != Device::PadAxis)
                    << chordName(chord) << " in the keyboard's table";
    for (const Control& control : gamepadTable())
        for (const Binding& binding : control.bindings) {
            // A gamepad control states its modes itself, so they could drift from those of the
            // action it triggers.
            EXPECT_EQ(control.modes, modesOf(binding.action)) << controlsRow(control).keys;
            // Compares addresses, not contents: padChordsFor must return the table's own list. An
            // action bound in two gamepad bindings fails as well, since one address cannot equal
            // both.
            EXPECT_EQ(&padChordsFor(binding.action), &binding.chords);
            for (const Chord& chord : binding.chords)
                EXPECT_TRUE(chord.device == Device::PadButton || chord.device == Device::PadAxis) << chordName(chord);
        }
    // Compares each binding with each other one, in both orders, and with itself; the test for
    // different actions lets the pairing with itself pass. Two controls clash only if both mode
    // sets share a bit with the place. Axes are not compared, so one axis may serve two actions.
    for (ModeSet place : places)
        for (const Control& a : gamepadTable())
            for (const Binding& ba : a.bindings)
                for (const Control& b : gamepadTable())
                    for (const Binding& bb : b.bindings)
                        for (const Chord& ca : ba.chords)
                            for (const Chord& cb : bb.chords)
                                EXPECT_FALSE(ba.action != bb.action && ca.device == Device::PadButton &&
                                             ca.device == cb.device && ca.code == cb.code &&
                                             (a.modes.bits & place.bits) && (b.modes.bits & place.bits))
                                    << chordName(ca) << " in " << controlsRow(a).where << " and "
                                    << controlsRow(b).where;
}

// The settings screen's own keys: the arrows, Enter and Escape, and no key of
// theirs is a key of a game mode's action that the player could move under them.
TEST(KeyTable, TheSettingsScreensKeysAreItsOwn)
{
    const struct {
        Action action;
        std::vector<int> keys;
        std::vector<Chord> pad;
    } cases[] = {
        {Action::MenuUp, {GLFW_KEY_UP}, {{Device::PadButton, static_cast<int>(PadButton::DpadUp)}}},
        {Action::MenuDown, {GLFW_KEY_DOWN}, {{Device::PadButton, static_cast<int>(PadButton::DpadDown)}}},
        {Action::MenuLeft, {GLFW_KEY_LEFT}, {{Device::PadButton, static_cast<int>(PadButton::DpadLeft)}}},
        {Action::MenuRight, {GLFW_KEY_RIGHT}, {{Device::PadButton, static_cast<int>(PadButton::DpadRight)}}},
        {Action::MenuActivate, {GLFW_KEY_ENTER, GLFW_KEY_KP_ENTER}, {{Device::PadButton, static_cast<int>(PadButton::A)}}},
        {Action::MenuBack,
         {GLFW_KEY_ESCAPE},
         {{Device::PadButton, static_cast<int>(PadButton::B)}, {Device::PadButton, static_cast<int>(PadButton::Back)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        EXPECT_EQ(modesOf(c.action), inSettingsScreen);
        std::vector<int> keys;
        for (const Chord& chord : keysFor(c.action))
            keys.push_back(chord.code);
        // The vectors must agree in order too: Enter comes before the keypad's Enter.
        EXPECT_EQ(keys, c.keys);
        for (int key : c.keys)
            EXPECT_TRUE(isKeyFor(c.action, key));
        // Stops the test on a different length, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(padChordsFor(c.action).size(), c.pad.size());
        for (size_t i = 0; i < c.pad.size(); ++i)
            EXPECT_EQ(chordName(padChordsFor(c.action)[i]), chordName(c.pad[i]));
    }
    EXPECT_FALSE(isKeyFor(Action::MenuBack, GLFW_KEY_F10));
    // -1 is GLFW_KEY_UNKNOWN, which must not match an action.
    EXPECT_FALSE(isKeyFor(Action::MenuActivate, -1)) << "no key pressed";
}

// Builds a control with a single binding. The action is arbitrary, as the expected rows show only
// keys, place and the text "does".
Control controlOf(std::vector<Chord> chords, ModeSet modes = inEditor, const char* howPressed = nullptr)
{
    return {{{Action::NextMode, std::move(chords)}}, modes, howPressed, "does", {}};
}

Chord keyChord(int code, uint8_t with = 0) { return {Device::Key, code, with}; }
Chord padChord(PadButton button) { return {Device::PadButton, static_cast<int>(button)}; }
Chord axisChord(PadAxis axis) { return {Device::PadAxis, static_cast<int>(axis)}; }

TEST(KeyTable, ControlsRowsNameTheKeysAsThePlayerReadsThem)
{
    const int up = GLFW_KEY_UP, down = GLFW_KEY_DOWN, left = GLFW_KEY_LEFT, right = GLFW_KEY_RIGHT;
    // Four arrows, W A S D or four d-pad buttons shrink to one name, in whatever order they are
    // listed, but only when all four are there. A set is joined to its neighbours by a comma,
    // single chords to each other by a slash: Up, Down, Left and a full d-pad give "Up / Down /
    // Left, d-pad".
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
        {controlOf({keyChord(GLFW_KEY_ENTER)}, inTrackLibrary), {"Enter", "track library", "does"}},
        {controlOf({keyChord(GLFW_KEY_ESCAPE)}, inSettingsScreen), {"Escape", "settings screen", "does"}},
        {controlOf({padChord(PadButton::B), padChord(PadButton::Back)}, anyMode), {"B / Back", "anywhere", "does"}},
        {controlOf({padChord(PadButton::DpadLeft), padChord(PadButton::DpadRight), padChord(PadButton::DpadUp),
                    padChord(PadButton::DpadDown), padChord(PadButton::Start)}),
         {"d-pad, Start", "editor", "does"}},
        {controlOf({padChord(PadButton::DpadUp), padChord(PadButton::DpadDown)}), {"d-pad up / d-pad down", "editor", "does"}},
        {controlOf({keyChord(GLFW_KEY_UP), keyChord(GLFW_KEY_DOWN), keyChord(GLFW_KEY_LEFT), padChord(PadButton::DpadRight),
                    padChord(PadButton::DpadUp), padChord(PadButton::DpadDown), padChord(PadButton::DpadLeft)}),
         {"Up / Down / Left, d-pad", "editor", "does"}}, // keys and buttons are no set together
        {controlOf({axisChord(PadAxis::LeftX), axisChord(PadAxis::LeftX), axisChord(PadAxis::RightTrigger)}, inRace),
         {"left stick / right trigger", "race", "does"}}, // a name written once
    };
    for (const auto& c : cases)
        EXPECT_EQ(controlsRow(c.control), c.row) << c.row.keys;
}

// The rows of the first table from the line start on (a heading, or the
// table's own header), header and rule left out.
std::vector<ControlsRow> readmeTable(const std::string& start)
{
    std::ifstream readme(std::string(VONDO_SOURCE_DIR) + "/README.md");
    // Does not stop the function: with an unreadable file both loops end at once and the result is
    // empty.
    EXPECT_TRUE(readme) << "README.md in " << VONDO_SOURCE_DIR;
    std::vector<ControlsRow> rows;
    std::string line;
    // Consumes the start line as well. If no line equals it exactly, the file is used up here and
    // no rows come back.
    while (std::getline(readme, line) && line != start) {
    }
    bool inTable = start.rfind("|", 0) == 0;
    // Counts the table lines already passed over. After a heading it is 0, so header and rule are
    // both skipped below; when start is the header itself, that line is already read and only the
    // rule is left.
    int skipped = inTable ? 1 : 0;
    while (std::getline(readme, line)) {
        // Text between the heading and its table is passed over, but once inside the table the
        // first line without a leading bar ends it.
        if (line.rfind("|", 0) != 0) {
            if (inTable)
                break;
            continue;
        }
        inTable = true;
        if (skipped++ < 2)
            continue;
        std::vector<std::string> cells;
        // Relies on each row starting with "| " and ending with " |", with no trailing blanks.
        const std::string inner = line.substr(2, line.size() - 4); // without "| " and " |"
        size_t begin = 0;
        // "F7 | editor | does" has bars at 2 and 11, so begin moves from 0 to 5 to 14 and the loop
        // yields "F7" and "editor". The last cell has no bar after it and is added below.
        for (size_t bar = inner.find(" | "); bar != std::string::npos; bar = inner.find(" | ", begin)) {
            cells.push_back(inner.substr(begin, bar - begin));
            begin = bar + 3;
        }
        cells.push_back(inner.substr(begin));
        EXPECT_EQ(cells.size(), 3u) << line;
        if (cells.size() == 3)
            rows.push_back({cells[0], cells[1], cells[2]});
    }
    return rows;
}

// The README's Controls table and the key table say the same: every README
// row is the row of one control, and every control has its README row. A
// row is known by its keys and where they act (the arrow keys act in three places).
TEST(KeyTable, ReadmeControlsTableMatchesTheKeyTable)
{
    const std::vector<ControlsRow> written = readmeTable("## Controls");
    ASSERT_FALSE(written.empty()) << "no table under \"## Controls\"";
    const std::vector<ControlsRow> generated = controlsRows();

    // Returns a pointer into rows, or null without a match. The search goes on after a hit, so
    // that a second row with the same keys and place is reported.
    auto findKeys = [](const std::vector<ControlsRow>& rows, const ControlsRow& wanted) {
        const ControlsRow* found = nullptr;
        for (const ControlsRow& row : rows)
            if (row.keys == wanted.keys && row.where == wanted.where) {
                EXPECT_EQ(found, nullptr) << "\"" << wanted.keys << " | " << wanted.where << "\" has two rows";
                found = &row;
            }
        return found;
    };
    for (const ControlsRow& row : written) {
        const ControlsRow* control = findKeys(generated, row);
        // Must stop the test here, because the next check dereferences the pointer.
        ASSERT_NE(control, nullptr) << "README row \"" << row.keys << " | " << row.where
                                    << "\" has no control in the key table";
        EXPECT_EQ(row, *control) << "README row \"" << row.keys << "\"";
    }
    // The other direction: the loop above cannot notice a control that the README lacks.
    for (const ControlsRow& control : generated)
        EXPECT_NE(findKeys(written, control), nullptr)
            << "the key table's \"" << control.keys << " | " << control.where << " | " << control.does
            << "\" is missing from the README";
}

// The README's gamepad table is the key table's gamepad rows, in order.
TEST(KeyTable, ReadmeGamepadTableIsTheGamepadTable)
{
    // Starts from the table's header instead of a heading, so the header's wording must match to
    // the letter. The comparison includes the order of the rows.
    const std::vector<ControlsRow> written = readmeTable("| Gamepad | Where | Action |");
    EXPECT_EQ(written, gamepadRows());
}

} // namespace
