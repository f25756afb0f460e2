/*
 * Keeps the controls as tables of data, each row tying actions to chords, to the modes they act in
 * and to their texts, and answers from them which inputs belong to an action. Input queries read
 * the player's table, a copy of the defaults in which only key codes change; rows, bindings and
 * chords keep their places, so an index into one table fits the other. Rebinding and setting codes
 * work on a copy, check it for clashes and then replace the table. After that, references and
 * pointers taken earlier to chords or controls must not be used.
 */
#include "platform/key_table.h"

#include <algorithm>
#include <utility>

#include <GLFW/glfw3.h>

#include "platform/gamepad.h"
#include "platform/input.h"

// A chord's code has meaning only together with its device: a GLFW key, a GLFW mouse button, or a
// pad button or axis cast to int. Code that compares codes has to compare devices too, or know
// that they match.
static Chord key(int code) { return {Device::Key, code}; }
static Chord button(int code) { return {Device::Button, code}; }
static Chord drag(int code) { return {Device::Drag, code}; }
// The wheel has no code of its own, so 0 fills the place.
static Chord wheel() { return {Device::Wheel, 0}; }
static Chord pad(PadButton code) { return {Device::PadButton, static_cast<int>(code)}; }
static Chord axis(PadAxis code) { return {Device::PadAxis, static_cast<int>(code)}; }
// The first mask names the modifiers that must be held, the last those that must be up. So
// chord(Ctrl, GLFW_KEY_Z, Shift) is Ctrl+Z and stays quiet for Ctrl+Shift+Z, which leaves that
// press to redo.
static Chord chord(uint8_t with, int code, uint8_t without = 0) { return {Device::Key, code, with, without}; }

// Leaves the fourth member of HelpLine at its default; the SPACE row sets it to true and therefore
// spells its HelpLine out.
static HelpLine help(const char* text, float drop, ModeSet shownIn) { return {text, drop, shownIn}; }

// The help page shows, in the table's order, the lines of the mode it is
// opened in: each mode's own keys, then slow motion, quitting and the
// render switches; the editor's and the race's later keys close its page.
static const std::vector<Control> defaultTable = {
    {{{Action::NextMode, {key(GLFW_KEY_SPACE)}}},
     anyMode,
     nullptr,
     "next mode: editor → car selection → race → editor",
     HelpLine{"SPACE - toggle level editor / game mode", 30.0f, anyMode, true}},
    {{{Action::Accelerate, {key(GLFW_KEY_UP)}},
      {Action::Reverse, {key(GLFW_KEY_DOWN)}},
      {Action::SteerLeft, {key(GLFW_KEY_LEFT)}},
      {Action::SteerRight, {key(GLFW_KEY_RIGHT)}},
      {Action::LetterAccelerate, {key(GLFW_KEY_W)}},
      {Action::LetterSteerLeft, {key(GLFW_KEY_A)}},
      {Action::LetterReverse, {key(GLFW_KEY_S)}},
      {Action::LetterSteerRight, {key(GLFW_KEY_D)}}},
     inRace,
     nullptr,
     "drive (after the first race the arrow keys also drive the cart in the editor and on the car-selection screen)",
     help("WASD/arrow keys - move car", 30.0f, inRace)},
    {{{Action::Struggle, {key(GLFW_KEY_P)}}},
     inRace,
     "tap",
     "fight for the sushi when the chopsticks hold it: every press counts",
     help("P - tap to pull the sushi back", 20.0f, inRace)},
    {{{Action::RestartRace, {key(GLFW_KEY_R)}}},
     inRace,
     nullptr,
     "restart the race at once: the cart back at the start (a test drive's at its cell), the chopsticks and the "
     "clock reset",
     help("R - restart race", 20.0f, inRace)},
    // The camera stays put while Ctrl is held: Ctrl+S and the like are not moves.
    {{{Action::CameraForward, {chord(0, GLFW_KEY_W, Ctrl)}},
      {Action::CameraLeft, {chord(0, GLFW_KEY_A, Ctrl)}},
      {Action::CameraBack, {chord(0, GLFW_KEY_S, Ctrl)}},
      {Action::CameraRight, {chord(0, GLFW_KEY_D, Ctrl)}}},
     inEditor,
     nullptr,
     "move the camera (not while Ctrl is held)",
     help("WASD/mouse on window border - move camera", 30.0f, inEditor)},
    {{{Action::CameraDown, {chord(0, GLFW_KEY_Q, Ctrl)}}, {Action::CameraUp, {chord(0, GLFW_KEY_E, Ctrl)}}},
     inEditor,
     nullptr,
     "camera down / up",
     help("Q/E - zoom in/out", 20.0f, inEditor)},
    {{{Action::PlaceTile, {button(GLFW_MOUSE_BUTTON_LEFT)}}},
     inEditor,
     nullptr,
     "place the selected tile",
     help("left click - place tile", 20.0f, inEditor)},
    {{{Action::RotateTile, {button(GLFW_MOUSE_BUTTON_RIGHT)}}},
     inEditor,
     nullptr,
     "rotate the tile by a quarter turn",
     help("right click - rotate tile", 20.0f, inEditor)},
    {{{Action::ChangeTile, {wheel()}}},
     inEditor,
     nullptr,
     "change the selected tile",
     help("scroll - change selected tile", 20.0f, inEditor)},
    {{{Action::SaveLevel, {key(GLFW_KEY_L)}}},
     inEditor,
     nullptr,
     "save the track to `Assets/level_new.json`",
     help("L - save level", 20.0f, inEditor)},
    {{{Action::ChangeRow, {key(GLFW_KEY_UP), key(GLFW_KEY_DOWN)}},
      {Action::SwitchChoice, {key(GLFW_KEY_LEFT), key(GLFW_KEY_RIGHT)}}},
     inCarSelection,
     nullptr,
     "Up/Down choose the row, Left/Right switch cart or sushi",
     help("Up/Down - choose row, Left/Right - switch cart or sushi", 30.0f, inCarSelection)},
    {{{Action::DragSlider, {drag(GLFW_MOUSE_BUTTON_LEFT)}}},
     inEditor | inCarSelection,
     nullptr,
     "the red, green and blue sliders, from a press on the handle or the track: the cart's paint (in the editor "
     "they tint the picture)",
     help("drag the sliders - paint the cart", 20.0f, inCarSelection)},
    {{{Action::SlowMotion, {key(GLFW_KEY_I)}}}, anyMode, "held", "slow motion (0.3 x)",
     help("I - slow motion", 20.0f, anyMode)},
    {{{Action::Quit, {key(GLFW_KEY_ESCAPE)}}},
     anyMode,
     nullptr,
     "quit; unsaved edits of the track are written to `Assets/level_autosave.json` first (closing the window does "
     "the same); in the track library it closes the screen on top instead",
     help("Escape - quit", 20.0f, anyMode)},
    {{{Action::ToggleHelp, {key(GLFW_KEY_F1)}}}, anyMode, nullptr, "help page", help("F1 - help on/off", 50.0f, anyMode)},
    {{{Action::ToggleStatistics, {key(GLFW_KEY_F2)}}}, anyMode, nullptr, "frame statistics",
     help("F2 - fps on/off", 20.0f, anyMode)},
    {{{Action::ToggleWireframe, {key(GLFW_KEY_F3)}}}, anyMode, nullptr, "wireframe (also turns the edge pass off)",
     help("F3 - wireframe on/off", 20.0f, anyMode)},
    {{{Action::ToggleNearestSampling, {key(GLFW_KEY_F4)}}}, anyMode, nullptr, "nearest / linear texture filtering",
     help("F4 - texture-sampling-quality (nearest neighbor/bilinear)", 20.0f, anyMode)},
    {{{Action::NextMipmapMode, {key(GLFW_KEY_F5)}}}, anyMode, nullptr, "next mipmap mode",
     help("F5 - mip mapping-quality (off/nearest neighbor/linear)", 20.0f, anyMode)},
    {{{Action::ToggleEdges, {key(GLFW_KEY_F6)}}}, anyMode, nullptr, "edge pass on/off",
     help("F6 - edge on/off", 20.0f, anyMode)},
    {{{Action::ToggleBloom, {key(GLFW_KEY_F7)}}}, anyMode, nullptr, "bloom on/off",
     help("F7 - bloom on/off", 20.0f, anyMode)},
    {{{Action::ToggleFrustumCulling, {key(GLFW_KEY_F8)}}}, anyMode, nullptr, "frustum culling of track tiles (editor)",
     help("F8 - viewfrustum-culling on/off", 20.0f, anyMode)},
    {{{Action::ToggleBlending, {key(GLFW_KEY_F9)}}}, anyMode, nullptr, "blending on/off",
     help("F9 - blending on/off", 20.0f, anyMode)},
    {{{Action::RemoveTile, {key(GLFW_KEY_DELETE), key(GLFW_KEY_BACKSPACE)}}},
     inEditor,
     nullptr,
     "remove the most recently placed tile on the cell under the cursor",
     help("Delete/Backspace - remove tile", 50.0f, inEditor)},
    // The page gives undo and redo one line.
    {{{Action::Undo, {chord(Ctrl, GLFW_KEY_Z, Shift)}}},
     inEditor,
     nullptr,
     "undo the last place or remove",
     help("Ctrl+Z/Ctrl+Y - undo/redo", 20.0f, inEditor)},
    {{{Action::Redo, {chord(Ctrl, GLFW_KEY_Y), chord(Ctrl | Shift, GLFW_KEY_Z)}}}, inEditor, nullptr, "redo", {}},
    {{{Action::TestDrive, {key(GLFW_KEY_T)}}},
     inEditor,
     nullptr,
     "test drive: race at once from the cell under the cursor, facing the preview's rotation; Space or a lost race "
     "returns to the editor as it was",
     help("T - test drive from here", 20.0f, inEditor)},
    {{{Action::ToggleGhost, {key(GLFW_KEY_G)}}},
     inRace,
     nullptr,
     "show / hide the ghost: the see-through cart replaying the track's best run, kept in `Assets/ghosts/`",
     help("G - ghost of the best run on/off", 50.0f, inRace)},
    {{{Action::ToggleHeat, {key(GLFW_KEY_H)}}},
     inEditor,
     nullptr,
     "show / hide the catch heat: each cell red by the races lost there, its counts on the status line (kept in "
     "`Assets/catches.json`)",
     help("H - where the chopsticks win on/off", 20.0f, inEditor)},
    // The sound's keys close every page, on one line. = is + without Shift.
    {{{Action::ToggleSound, {key(GLFW_KEY_M)}}},
     anyMode,
     nullptr,
     "sound off / on",
     help("M - sound on/off, -/+ - volume", 20.0f, anyMode)},
    {{{Action::VolumeDown, {key(GLFW_KEY_MINUS), key(GLFW_KEY_KP_SUBTRACT)}},
      {Action::VolumeUp, {key(GLFW_KEY_EQUAL), key(GLFW_KEY_KP_ADD)}}},
     anyMode,
     nullptr,
     "volume down / up in steps of 10 %, from 0 to 100 % (`=` is the + key without Shift); the volume and the "
     "sound off are kept in `Assets/settings.json`",
     {}},
    // The track library closes the editor's page, on one line.
    {{{Action::SaveTrackAs, {chord(Ctrl, GLFW_KEY_S)}}},
     inEditor,
     nullptr,
     "save as: type a name (letters, digits, space, - and _, at most 40), Enter saves it in your tracks folder",
     help("Ctrl+S - save as, O - open a track", 20.0f, inEditor)},
    {{{Action::BrowseTracks, {key(GLFW_KEY_O)}}},
     inEditor,
     nullptr,
     "the track browser: your tracks and those that come with the game",
     {}},
    {{{Action::LibraryUp, {key(GLFW_KEY_UP), wheel()}},
      {Action::LibraryDown, {key(GLFW_KEY_DOWN)}},
      {Action::LibraryLeft, {key(GLFW_KEY_LEFT)}},
      {Action::LibraryRight, {key(GLFW_KEY_RIGHT)}}},
     inTrackLibrary,
     nullptr,
     "choose a track in the browser (the wheel a row at a time; a click chooses, a click on the chosen one opens "
     "it)",
     {}},
    {{{Action::LibraryConfirm, {key(GLFW_KEY_ENTER), key(GLFW_KEY_KP_ENTER)}}},
     inTrackLibrary,
     nullptr,
     "open the chosen track; save the typed name; yes to a question",
     {}},
    {{{Action::LibraryNew, {key(GLFW_KEY_N)}}}, inTrackLibrary, nullptr, "a new track, with a start line placed", {}},
    {{{Action::LibraryDelete, {key(GLFW_KEY_DELETE)}}},
     inTrackLibrary,
     nullptr,
     "move the chosen track of yours to `trash/` in your tracks folder (asks first)",
     {}},
    {{{Action::LibraryErase, {key(GLFW_KEY_BACKSPACE)}}}, inTrackLibrary, nullptr, "erase the last character of the name",
     {}},
    {{{Action::LibraryKeep, {key(GLFW_KEY_S)}}, {Action::LibraryDiscard, {key(GLFW_KEY_D)}}},
     inTrackLibrary,
     nullptr,
     "opening a track with unsaved edits: S saves them first (as a name you type), D discards them; Escape cancels",
     {}},
    {{{Action::OpenSettings, {key(GLFW_KEY_F10)}}},
     anyMode,
     nullptr,
     "the settings screen (it pauses a race); Escape or F10 closes it",
     help("F10 - settings, pause", 20.0f, anyMode)},
    // The settings screen's own keys: not on its list of keys to change, so
    // that the screen where keys change always answers to these.
    {{{Action::MenuUp, {key(GLFW_KEY_UP)}},
      {Action::MenuDown, {key(GLFW_KEY_DOWN)}},
      {Action::MenuLeft, {key(GLFW_KEY_LEFT)}},
      {Action::MenuRight, {key(GLFW_KEY_RIGHT)}}},
     inSettingsScreen,
     nullptr,
     "Up/Down choose a row, Left/Right change it",
     {}},
    {{{Action::MenuActivate, {key(GLFW_KEY_ENTER), key(GLFW_KEY_KP_ENTER)}}},
     inSettingsScreen,
     nullptr,
     "act on the chosen row (a key row then waits for the new key); yes to Quit's question",
     {}},
    {{{Action::MenuBack, {key(GLFW_KEY_ESCAPE)}}},
     inSettingsScreen,
     nullptr,
     "close the screen; while a key row waits, keep the old key; no to Quit's question",
     {}},
};

// The gamepad, in the README's order. Its buttons stand in for the keys they
// name; A, B and the d-pad do other things on the settings screen.
static const std::vector<Control> padTable = {
    {{{Action::SteerLeft, {axis(PadAxis::LeftX)}}, {Action::SteerRight, {axis(PadAxis::LeftX)}}},
     inRace,
     nullptr,
     "steer, as far as it is tilted (half a tilt steers half as hard; a dead zone of 0.15)",
     {}},
    {{{Action::Accelerate, {axis(PadAxis::RightTrigger)}}}, inRace, nullptr, "accelerate, as far as it is pulled", {}},
    {{{Action::Reverse, {axis(PadAxis::LeftTrigger)}}}, inRace, nullptr, "brake and reverse, as far as it is pulled",
     {}},
    {{{Action::Struggle, {pad(PadButton::A)}}},
     inRace,
     nullptr,
     "pull the sushi back: every press counts as a tap of P",
     {}},
    {{{Action::RestartRace, {pad(PadButton::X)}}}, inRace, nullptr, "restart the race, as R", {}},
    {{{Action::NextMode, {pad(PadButton::Start)}}}, anyMode, nullptr, "next mode, as Space", {}},
    {{{Action::ChangeRow, {pad(PadButton::DpadUp), pad(PadButton::DpadDown)}},
      {Action::SwitchChoice, {pad(PadButton::DpadLeft), pad(PadButton::DpadRight)}}},
     inCarSelection,
     nullptr,
     "as the arrow keys",
     {}},
    {{{Action::OpenSettings, {pad(PadButton::B), pad(PadButton::Back)}}}, anyMode, nullptr, "the settings screen", {}},
    {{{Action::MenuUp, {pad(PadButton::DpadUp)}},
      {Action::MenuDown, {pad(PadButton::DpadDown)}},
      {Action::MenuLeft, {pad(PadButton::DpadLeft)}},
      {Action::MenuRight, {pad(PadButton::DpadRight)}}},
     inSettingsScreen,
     nullptr,
     "as the arrow keys",
     {}},
    {{{Action::MenuActivate, {pad(PadButton::A)}}}, inSettingsScreen, nullptr, "as Enter", {}},
    {{{Action::MenuBack, {pad(PadButton::B), pad(PadButton::Back)}}}, inSettingsScreen, nullptr, "as Escape", {}},
};

// The table as the player has bound it: the defaults with other key codes.
static std::vector<Control> table = defaultTable;

// The reference follows later rebinding, since the table object stays and its contents are
// replaced; references to rows inside it do not.
const std::vector<Control>& keyTable() { return table; }
const std::vector<Control>& defaultKeyTable() { return defaultTable; }
const std::vector<Control>& gamepadTable() { return padTable; }

// Finds the first control with a binding for the action and points into the given vector, so the
// result lasts only as long as that vector's contents. Null when no control has the action.
static const Control* controlOf(const std::vector<Control>& controls, Action action)
{
    for (const Control& control : controls)
        for (const Binding& binding : control.bindings)
            if (binding.action == action)
                return &control;
    return nullptr;
}

static const std::vector<Chord>& chordsIn(const std::vector<Control>& controls, Action action)
{
    // Static, because the function returns a reference: an action without chords needs an empty
    // list that outlives the call.
    static const std::vector<Chord> none;
    // Only the first binding of the first matching control is used. Chords for the same action in
    // a later row would not be seen, so all of an action's chords belong in one binding.
    if (const Control* control = controlOf(controls, action))
        for (const Binding& binding : control->bindings)
            if (binding.action == action)
                return binding.chords;
    return none;
}

// Player's keys, wheel and mouse buttons come from the bound table, the pad's from its fixed one.
// An action missing from either gives an empty list there, so callers can loop without a check.
const std::vector<Chord>& keysFor(Action action) { return chordsIn(table, action); }
const std::vector<Chord>& padChordsFor(Action action) { return chordsIn(padTable, action); }

// Asks the key table alone; an action without a row there gets a default ModeSet, even if the pad
// table has it.
ModeSet modesOf(Action action)
{
    const Control* control = controlOf(table, action);
    return control ? control->modes : ModeSet{};
}

// The left and the right key count alike.
static bool modifierDown(GLFWwindow* window, Modifier modifier)
{
    // Anything other than Ctrl is taken for Shift, so a third modifier would need its own branch
    // here, as well as a place in chordDown's loop and in chordName.
    if (modifier == Ctrl)
        return input::keyDown(window, GLFW_KEY_LEFT_CONTROL) || input::keyDown(window, GLFW_KEY_RIGHT_CONTROL);
    return input::keyDown(window, GLFW_KEY_LEFT_SHIFT) || input::keyDown(window, GLFW_KEY_RIGHT_SHIFT);
}

// Whether the chord is held at this moment, with its modifiers as asked. The key case leaves the
// switch and is handled below it.
static bool chordDown(GLFWwindow* window, const Chord& chord)
{
    switch (chord.device) {
    case Device::Button:
    // A drag is held as long as its button is; what tells it from a click is decided in
    // isButtonFor and beginsDrag.
    case Device::Drag: return input::mouseButtonDown(window, chord.code);
    case Device::PadButton: return padDown(static_cast<PadButton>(chord.code));
    case Device::Wheel:
    // Neither the wheel nor an axis is answered as held here, so a pulled trigger does not make
    // actionDown true for Accelerate.
    case Device::PadAxis: return false;
    case Device::Key: break;
    }
    if (!input::keyDown(window, chord.code))
        return false;
    // Both masks must agree with the keyboard. For the camera's W, with is 0 and without is Ctrl:
    // W alone passes, Ctrl+W fails on the second test. A modifier in neither mask is not looked
    // at.
    for (Modifier modifier : {Ctrl, Shift}) {
        if ((chord.with & modifier) && !modifierDown(window, modifier))
            return false;
        if ((chord.without & modifier) && modifierDown(window, modifier))
            return false;
    }
    return true;
}

// True if a chord of the action is held on keyboard, mouse or pad. The mode is not checked: Up
// alone is bound by default to Accelerate, ChangeRow, LibraryUp and MenuUp, so the caller must ask
// only for actions that fit where the player is, for instance by modesOf.
bool actionDown(GLFWwindow* window, Action action)
{
    // The addresses are of lists inside the tables, not of copies, so nothing in this loop may
    // rebind keys.
    for (const std::vector<Chord>* chords : {&keysFor(action), &padChordsFor(action)})
        for (const Chord& chord : *chords)
            if (chordDown(window, chord))
                return true;
    return false;
}

// Adds up the presses of all the action's keys and pad buttons, so two keys of one action both
// count. Mouse buttons, the wheel and axes add nothing.
int actionPresses(Action action)
{
    int count = 0;
    for (const std::vector<Chord>* chords : {&keysFor(action), &padChordsFor(action)})
        for (const Chord& chord : *chords)
            if (chord.device == Device::Key)
                count += input::presses(chord.code);
            else if (chord.device == Device::PadButton)
                count += padPressed(static_cast<PadButton>(chord.code)) ? 1 : 0;
    return count;
}

// Compares the key code only and leaves modifiers to the caller: Z matches both Undo and Redo by
// default. The device test matters because mouse and wheel codes are small numbers in the same
// int.
bool isKeyFor(Action action, int key)
{
    for (const Chord& chord : keysFor(action))
        if (chord.device == Device::Key && chord.code == key)
            return true;
    return false;
}

// A drag on the same button does not match. With the left button this is true for PlaceTile and
// false for DragSlider.
bool isButtonFor(Action action, int mouseButton)
{
    for (const Chord& chord : keysFor(action))
        if (chord.device == Device::Button && chord.code == mouseButton)
            return true;
    return false;
}

// The counterpart of isButtonFor: the left button gives true for DragSlider and false for
// PlaceTile.
bool beginsDrag(Action action, int mouseButton)
{
    for (const Chord& chord : keysFor(action))
        if (chord.device == Device::Drag && chord.code == mouseButton)
            return true;
    return false;
}

// Declared ahead because helpLineOf needs it before its definition. The default argument stands
// here and may not be repeated there.
static std::string keysText(const Control& control, bool withHowPressed = true);

// Compares codes place by place and takes b to have at least the bindings and chords of a, which
// holds for a row of the player's table and the default row of the same index. Devices and
// modifiers are not compared, as rebinding leaves them alone.
static bool sameKeys(const Control& a, const Control& b)
{
    for (size_t i = 0; i < a.bindings.size(); ++i)
        for (size_t j = 0; j < a.bindings[i].chords.size(); ++j)
            if (a.bindings[i].chords[j].code != b.bindings[i].chords[j].code)
                return false;
    return true;
}

// A control whose keys the player changed names its keys as the README's
// table would; its words after the first " - " stay.
static HelpLine helpLineOf(const Control& control, const Control& original)
{
    // A copy, so the table keeps its text. The control must have a help line; helpLines checks
    // that before calling.
    HelpLine line = *control.help;
    if (sameKeys(control, original))
        return line;
    const size_t dash = line.text.find(" - ");
    // With L changed to K, "L - save level" becomes "K - save level". With the camera's W changed
    // to I, its line becomes "I / A / S / D - move camera", since the keys no longer form a named
    // set. The false leaves out words such as "(tap)", and a text without a dash is replaced
    // whole.
    line.text = keysText(control, false) + (dash == std::string::npos ? "" : line.text.substr(dash));
    return line;
}

std::vector<HelpLine> helpLines(int32_t mode)
{
    std::vector<HelpLine> lines;
    // One index serves both tables, which is why they must keep the same rows in the same order.
    // Rows without a help line, such as Redo's, are passed over.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].help && table[i].help->shownIn.has(mode))
            lines.push_back(helpLineOf(table[i], defaultTable[i]));
    return lines;
}

// Names of the keys that are neither letters, digits nor function keys.
static const std::pair<int, const char*> keyNames[] = {
    {GLFW_KEY_SPACE, "Space"},
    {GLFW_KEY_ESCAPE, "Escape"},
    {GLFW_KEY_DELETE, "Delete"},
    {GLFW_KEY_BACKSPACE, "Backspace"},
    {GLFW_KEY_UP, "Up"},
    {GLFW_KEY_DOWN, "Down"},
    {GLFW_KEY_LEFT, "Left"},
    {GLFW_KEY_RIGHT, "Right"},
    {GLFW_KEY_MINUS, "-"},
    {GLFW_KEY_EQUAL, "="},
    {GLFW_KEY_KP_SUBTRACT, "keypad -"},
    {GLFW_KEY_KP_ADD, "keypad +"},
    {GLFW_KEY_APOSTROPHE, "'"},
    {GLFW_KEY_COMMA, ","},
    {GLFW_KEY_PERIOD, "."},
    {GLFW_KEY_SLASH, "/"},
    {GLFW_KEY_SEMICOLON, ";"},
    {GLFW_KEY_LEFT_BRACKET, "["},
    {GLFW_KEY_BACKSLASH, "\\"},
    {GLFW_KEY_RIGHT_BRACKET, "]"},
    {GLFW_KEY_GRAVE_ACCENT, "`"},
    {GLFW_KEY_ENTER, "Enter"},
    {GLFW_KEY_TAB, "Tab"},
    {GLFW_KEY_INSERT, "Insert"},
    {GLFW_KEY_PAGE_UP, "Page Up"},
    {GLFW_KEY_PAGE_DOWN, "Page Down"},
    {GLFW_KEY_HOME, "Home"},
    {GLFW_KEY_END, "End"},
    {GLFW_KEY_CAPS_LOCK, "Caps Lock"},
    {GLFW_KEY_KP_DECIMAL, "keypad ."},
    {GLFW_KEY_KP_DIVIDE, "keypad /"},
    {GLFW_KEY_KP_MULTIPLY, "keypad *"},
    {GLFW_KEY_KP_ENTER, "keypad Enter"},
    {GLFW_KEY_KP_EQUAL, "keypad ="},
};

// Gives every code some name. The names must stay distinct, because parseKeyName finds a code by
// comparing them.
std::string keyName(int code)
{
    // GLFW numbers letters, digits, keypad digits and function keys without gaps, so within each
    // range the offset from its first code gives the name: three past GLFW_KEY_A is D.
    if (code >= GLFW_KEY_A && code <= GLFW_KEY_Z)
        return std::string(1, static_cast<char>('A' + (code - GLFW_KEY_A)));
    if (code >= GLFW_KEY_0 && code <= GLFW_KEY_9)
        return std::string(1, static_cast<char>('0' + (code - GLFW_KEY_0)));
    if (code >= GLFW_KEY_KP_0 && code <= GLFW_KEY_KP_9)
        return "keypad " + std::to_string(code - GLFW_KEY_KP_0);
    // The names start at F1, hence the + 1.
    if (code >= GLFW_KEY_F1 && code <= GLFW_KEY_F25)
        return "F" + std::to_string(code - GLFW_KEY_F1 + 1);
    for (const auto& [known, name] : keyNames)
        if (known == code)
            return name;
    // Codes without a name still get one that can be read back: Left Shift, which the list above
    // lacks, comes out as "key 340".
    return "key " + std::to_string(code);
}

// The inverse of keyName, found by naming each code in turn until one matches, so the two cannot
// drift apart. The match is exact: "space" does not find "Space".
bool parseKeyName(const std::string& name, int& code)
{
    for (int candidate = GLFW_KEY_SPACE; candidate <= GLFW_KEY_LAST; ++candidate)
        if (keyName(candidate) == name) {
            code = candidate;
            return true;
        }
    // On failure code keeps the value the caller gave it.
    return false;
}

static std::string buttonName(int code)
{
    switch (code) {
    case GLFW_MOUSE_BUTTON_LEFT: return "left";
    case GLFW_MOUSE_BUTTON_RIGHT: return "right";
    case GLFW_MOUSE_BUTTON_MIDDLE: return "middle";
    // GLFW counts buttons from 0 and people from 1, so code 3 reads "button 4".
    default: return "button " + std::to_string(code + 1);
    }
}

// The gamepad's buttons and axes by the names printed on a standard pad, in
// PadButton's and PadAxis's order.
static std::string padButtonName(int code)
{
    static const char* const names[] = {"A", "B", "X", "Y", "left bumper", "right bumper", "Back", "Start", "Guide",
                                        "left stick press", "right stick press", "d-pad up", "d-pad right",
                                        "d-pad down", "d-pad left"};
    // A code outside the list gets a numbered name instead of reading past the array. A button
    // added to PadButton needs its name added at the same place here.
    return code >= 0 && code < static_cast<int>(std::size(names)) ? names[code] : "pad button " + std::to_string(code);
}

static std::string padAxisName(int code)
{
    static const char* const names[] = {"left stick",   "left stick up / down", "right stick",
                                        "right stick up / down", "left trigger", "right trigger"};
    // Code 0, the stick's sideways axis, is plainly "left stick", so steering left and right share
    // one name and keysText writes it once.
    return code >= 0 && code < static_cast<int>(std::size(names)) ? names[code] : "pad axis " + std::to_string(code);
}

// Names the modifiers that must be held, not those that must be up: the camera's W reads "W", and
// redo's second chord reads "Ctrl+Shift+Z".
std::string chordName(const Chord& chord)
{
    switch (chord.device) {
    case Device::Button: return buttonName(chord.code) + " click";
    case Device::Drag: return buttonName(chord.code) + " drag";
    case Device::Wheel: return "scroll wheel";
    case Device::PadButton: return padButtonName(chord.code);
    case Device::PadAxis: return padAxisName(chord.code);
    case Device::Key: break;
    }
    std::string name;
    if (chord.with & Ctrl)
        name += "Ctrl+";
    if (chord.with & Shift)
        name += "Shift+";
    return name + keyName(chord.code);
}

// Keys or buttons that the README names as one set when a control uses all of them.
struct KeySet {
    const char* name;
    Device device;
    // Each set has exactly four codes. With fewer given, the rest would be 0, and setOf would want
    // a chord for that code as well.
    int codes[4];
};
static const KeySet keySets[] = {
    {"arrow keys", Device::Key, {GLFW_KEY_UP, GLFW_KEY_DOWN, GLFW_KEY_LEFT, GLFW_KEY_RIGHT}},
    {"W A S D", Device::Key, {GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_S, GLFW_KEY_D}},
    {"d-pad",
     Device::PadButton,
     {static_cast<int>(PadButton::DpadUp), static_cast<int>(PadButton::DpadDown), static_cast<int>(PadButton::DpadLeft),
      static_cast<int>(PadButton::DpadRight)}},
};

// Plain means that no modifier has to be held. The without mask is ignored on purpose of the
// naming: the camera's keys, which need Ctrl up, still read "W A S D".
static bool isPlain(const Chord& chord, Device device, int code)
{
    return chord.device == device && chord.code == code && chord.with == 0;
}

static bool usesPlain(const std::vector<Chord>& chords, Device device, int code)
{
    for (const Chord& chord : chords)
        if (isPlain(chord, device, code))
            return true;
    return false;
}

// The set that chord belongs to, when the control uses the whole set.
static const KeySet* setOf(const Chord& chord, const std::vector<Chord>& chords)
{
    // Two things are asked of each set: that the chord is in it, and that the control uses all
    // four of its codes. With Left changed to another key, Up no longer reads "arrow keys" but
    // "Up".
    for (const KeySet& set : keySets) {
        bool member = false, whole = true;
        for (int code : set.codes) {
            member = member || isPlain(chord, set.device, code);
            whole = whole && usesPlain(chords, set.device, code);
        }
        if (member && whole)
            return &set;
    }
    return nullptr;
}

// Gathers the chords of all the control's bindings first, because a set may be spread over several
// actions, as the arrow keys are over the four steering ones. Then it writes each name once, in
// chord order.
static std::string keysText(const Control& control, bool withHowPressed)
{
    std::vector<Chord> chords;
    for (const Binding& binding : control.bindings)
        chords.insert(chords.end(), binding.chords.begin(), binding.chords.end());

    std::string text;
    const KeySet* previousSet = nullptr;
    std::vector<std::string> written;
    for (const Chord& chord : chords) {
        const KeySet* set = setOf(chord, chords);
        const std::string name = set ? set->name : chordName(chord);
        // The other members of a set give the same name and drop out here. For LibraryUp's row the
        // chords are Up, wheel, Down, Left, Right, and the text is "arrow keys, scroll wheel".
        if (std::find(written.begin(), written.end(), name) != written.end())
            continue;
        // A comma goes next to a set and a slash between single keys: "arrow keys, W A S D", but
        // "Delete / Backspace".
        if (!written.empty())
            text += (set || previousSet) ? ", " : " / ";
        text += name;
        written.push_back(name);
        previousSet = set;
    }
    // Gives "P (tap)" for the row of Struggle.
    if (control.howPressed && withHowPressed)
        text += std::string(" (") + control.howPressed + ")";
    return text;
}

static std::string whereText(ModeSet modes)
{
    // The three modes are enough for "anywhere"; the track library and the settings screen are not
    // asked about.
    if (modes.has(Editor) && modes.has(CarSelection) && modes.has(Race))
        return "anywhere";
    static const std::pair<ModeSet, const char*> names[] = {{inEditor, "editor"},
                                                            {inCarSelection, "car selection"},
                                                            {inRace, "race"},
                                                            {inTrackLibrary, "track library"},
                                                            {inSettingsScreen, "settings screen"}};
    std::string text;
    // Every place that shares a bit with the set is named, in this list's order: the sliders' row
    // reads "editor, car selection".
    for (const auto& [place, name] : names)
        if ((modes.bits & place.bits) != 0)
            text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

ControlsRow controlsRow(const Control& control) { return {keysText(control), whereText(control.modes), control.does}; }

static std::vector<ControlsRow> rowsOf(const std::vector<Control>& controls)
{
    std::vector<ControlsRow> rows;
    for (const Control& control : controls)
        rows.push_back(controlsRow(control));
    return rows;
}

// Made from the defaults, so these rows stay the same whatever the player has bound.
std::vector<ControlsRow> controlsRows() { return rowsOf(defaultTable); }
std::vector<ControlsRow> gamepadRows() { return rowsOf(padTable); }

// ---- The player's keys. ----

bool keyBindable(int key)
{
    // Shift and Ctrl are read as parts of other chords, and Escape closes screens and quits, so
    // none of these may become a new key. Codes outside GLFW's range, such as GLFW_KEY_UNKNOWN,
    // which is -1, are refused by the last test.
    switch (key) {
    case GLFW_KEY_LEFT_SHIFT:
    case GLFW_KEY_RIGHT_SHIFT:
    case GLFW_KEY_LEFT_CONTROL:
    case GLFW_KEY_RIGHT_CONTROL:
    case GLFW_KEY_LEFT_ALT:
    case GLFW_KEY_RIGHT_ALT:
    case GLFW_KEY_LEFT_SUPER:
    case GLFW_KEY_RIGHT_SUPER:
    case GLFW_KEY_ESCAPE: return false;
    default: return key >= GLFW_KEY_SPACE && key <= GLFW_KEY_LAST;
    }
}

// Whether one press could trigger both key chords: the same key, and
// modifiers that one hand can hold for both.
static bool collide(const Chord& a, const Chord& b)
{
    // Undo is Ctrl+Z with Shift up and Redo is Ctrl+Shift+Z: the Shift that one needs is barred by
    // the other, so they do not collide. A plain key with empty masks does collide with Ctrl and
    // the same key.
    return a.device == Device::Key && b.device == Device::Key && a.code == b.code && (a.with & b.without) == 0 &&
           (b.with & a.without) == 0;
}

// Only modes within anyMode count. Two controls that have just a mode outside it in common are not
// taken to clash.
static bool shareAMode(ModeSet a, ModeSet b) { return (a.bits & b.bits & anyMode.bits) != 0; }

// A chord of the table, by place.
struct ChordPlace {
    // Indices rather than pointers, so a place found in one table also names the same chord in a
    // copy of it; rebindKey relies on this.
    size_t control, binding, chord;
    Chord& in(std::vector<Control>& controls) const { return controls[control].bindings[binding].chords[chord]; }
};

// Lists the places of keyboard chords only, in table order; mouse and wheel chords can neither
// clash nor be swapped.
static std::vector<ChordPlace> keyChords(const std::vector<Control>& controls)
{
    std::vector<ChordPlace> places;
    for (size_t c = 0; c < controls.size(); ++c)
        for (size_t b = 0; b < controls[c].bindings.size(); ++b)
            for (size_t k = 0; k < controls[c].bindings[b].chords.size(); ++k)
                if (controls[c].bindings[b].chords[k].device == Device::Key)
                    places.push_back({c, b, k});
    return places;
}

// An action of controls that a key chord of another action would trigger
// alongside it in a mode where both act; Action::Count when there is none.
static Action clashIn(std::vector<Control>& controls)
{
    // Compares each pair of key chords once. The parameter is not const only because
    // ChordPlace::in hands out a reference that can be written through; nothing is changed here.
    const std::vector<ChordPlace> places = keyChords(controls);
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < places.size(); ++j) {
            const Binding& a = controls[places[i].control].bindings[places[i].binding];
            const Binding& b = controls[places[j].control].bindings[places[j].binding];
            // Two chords of one action may overlap, since either way the same thing happens. Of a
            // clashing pair the action later in the table is returned.
            if (a.action != b.action &&
                shareAMode(controls[places[i].control].modes, controls[places[j].control].modes) &&
                collide(places[i].in(controls), places[j].in(controls)))
                return b.action;
        }
    return Action::Count;
}

// Index counts the chords within the action's binding, whatever their device, the order codesIn
// also lists them in. An unknown action or an index past the end gives nullopt.
static std::optional<ChordPlace> placeOf(const std::vector<Control>& controls, Action action, size_t index)
{
    for (size_t c = 0; c < controls.size(); ++c)
        for (size_t b = 0; b < controls[c].bindings.size(); ++b)
            if (controls[c].bindings[b].action == action && index < controls[c].bindings[b].chords.size())
                return ChordPlace{c, b, index};
    return std::nullopt;
}

// Gives one chord of the action a new key, keeping its modifiers. Chords that would then collide
// take the old key in exchange. The player's table changes only if the outcome has no clash.
Rebinding rebindKey(Action action, size_t index, int newKey)
{
    Rebinding result;
    const std::optional<ChordPlace> place = placeOf(table, action, index);
    // An unknown place, a mouse or wheel chord, or a key that may not be bound ends here with the
    // result as constructed and the table untouched.
    if (!place || place->in(table).device != Device::Key || !keyBindable(newKey))
        return result;
    std::vector<Control> changed = table;
    // These references stay valid because only codes are written below; adding or removing rows in
    // changed would break them.
    Chord& moved = place->in(changed);
    result.previousKey = moved.code;
    // The chord as it will be, used for the comparisons while moved itself still holds the old
    // key.
    Chord wanted = moved;
    wanted.code = newKey;
    const ModeSet modes = changed[place->control].modes;
    for (const ChordPlace& other : keyChords(changed)) {
        Chord& chord = other.in(changed);
        // The chord must share a mode as well as the key. Moving TestDrive from T to G leaves
        // ToggleGhost on G, as one acts in the editor and the other in a race. Moving it to L
        // finds SaveLevel, which gets T.
        if (&chord == &moved || !shareAMode(modes, changed[other.control].modes) || !collide(chord, wanted))
            continue;
        chord.code = result.previousKey;
        const Action gave = changed[other.control].bindings[other.binding].action;
        // A swap between two keys of the same action, such as the two minus keys of VolumeDown, is
        // not reported, and an action that gave up several chords is listed once.
        if (gave != action && std::find(result.swapped.begin(), result.swapped.end(), gave) == result.swapped.end())
            result.swapped.push_back(gave);
    }
    moved.code = newKey;
    // The exchange can itself cause a clash, as the other control may act in more modes. Moving
    // LetterAccelerate from W to M hands W to ToggleSound, which then meets the camera's W in the
    // editor, so the whole change is dropped.
    result.clashesWith = clashIn(changed);
    if (result.clashesWith != Action::Count) {
        // Nothing was swapped after all, so the list is emptied; previousKey and clashesWith stay
        // for the caller to read.
        result.swapped.clear();
        return result;
    }
    // The one step that changes the player's keys. Chord references from keysFor taken before it
    // are no longer good.
    table = std::move(changed);
    result.done = true;
    return result;
}

void resetKeyBindings() { table = defaultTable; }

// Compares codes, not history: a key that was changed and then changed back counts as default.
bool keyBindingsAtDefault()
{
    for (size_t i = 0; i < table.size(); ++i)
        if (!sameKeys(table[i], defaultTable[i]))
            return false;
    return true;
}

// Includes chords of every device, so that positions match placeOf's index. LibraryUp therefore
// gives two codes, Up's and the wheel's 0.
static std::vector<int> codesIn(const std::vector<Control>& controls, Action action)
{
    std::vector<int> codes;
    for (const Control& control : controls)
        for (const Binding& binding : control.bindings)
            if (binding.action == action)
                for (const Chord& chord : binding.chords)
                    codes.push_back(chord.code);
    return codes;
}

std::vector<int> defaultKeyCodes(Action action) { return codesIn(defaultTable, action); }

// Takes a list of codes for each named action and applies all of them or none. It starts from the
// defaults, so an action that is not named goes back to its default keys rather than keeping the
// current ones.
bool setKeyCodes(const std::vector<std::pair<Action, std::vector<int>>>& choices)
{
    std::vector<Control> changed = defaultTable;
    for (const auto& [action, codes] : choices) {
        // The count must match exactly, which also makes the placeOf below find a chord for every
        // index. An unknown action has no codes, so it passes only with an empty list, and then
        // nothing is done for it.
        if (codes.size() != codesIn(changed, action).size())
            return false;
        for (size_t i = 0; i < codes.size(); ++i) {
            Chord& chord = placeOf(changed, action, i)->in(changed);
            // Only key chords can be set. A key that may not be bound is still accepted where the
            // chord already has it, so a list that leaves Quit on Escape goes through.
            if (chord.device != Device::Key || (!keyBindable(codes[i]) && codes[i] != chord.code))
                return false;
            chord.code = codes[i];
        }
    }
    // Checked once at the end, not after each choice, so two actions can trade keys: with
    // TestDrive on L and SaveLevel on T, both hold L for a moment.
    if (clashIn(changed) != Action::Count)
        return false;
    table = std::move(changed);
    return true;
}
