#pragma once
// Every key, mouse button, wheel and gamepad control the game answers to, in
// one table: the action each triggers, the modes (or screens) where it acts,
// and the words the player reads for it on the help page (F1) and in the
// README's Controls and gamepad tables. Handlers ask the table whether their
// action's keys or buttons are down (actionDown) or were pressed
// (actionPresses) instead of naming them; which handler a press reaches is
// decided by the shell's input router, which may still hand a key on outside
// the modes written here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/game_mode.h"

struct GLFWwindow;

enum class Action : uint8_t {
    NextMode,   // editor → car selection → race → editor
    Quit,
    SlowMotion, // while held
    // The editor's camera: forward is +z, left is +x.
    CameraForward,
    CameraBack,
    CameraLeft,
    CameraRight,
    CameraDown,
    CameraUp,
    // The editor.
    PlaceTile,
    RotateTile,
    ChangeTile,
    SaveLevel,
    RemoveTile,
    Undo,
    Redo,
    TestDrive,
    DragSlider,
    // The car-selection screen.
    ChangeRow,
    SwitchChoice,
    // Driving. The arrow keys and the letters are apart because they reach the
    // cart by different routes (see the input router).
    Accelerate,
    Reverse,
    SteerLeft,
    SteerRight,
    LetterAccelerate,
    LetterReverse,
    LetterSteerLeft,
    LetterSteerRight,
    // The race.
    Struggle,
    RestartRace,
    ToggleGhost,
    // The editor's catch heat.
    ToggleHeat,
    // The render switches, F1 to F9.
    ToggleHelp,
    ToggleStatistics,
    ToggleWireframe,
    ToggleNearestSampling,
    NextMipmapMode,
    ToggleEdges,
    ToggleBloom,
    ToggleFrustumCulling,
    ToggleBlending,
    // The sound.
    ToggleSound,
    VolumeDown,
    VolumeUp,
    // The track library: save as, the browser and its questions.
    SaveTrackAs,
    BrowseTracks,
    LibraryUp,
    LibraryDown,
    LibraryLeft,
    LibraryRight,
    LibraryConfirm, // open the chosen track; yes to a question; save the typed name
    LibraryNew,
    LibraryDelete,
    LibraryErase,   // the last typed character
    LibraryKeep,    // save the unsaved edits before opening another track
    LibraryDiscard, // drop them
    // The settings screen, which pauses a race, and its own keys.
    OpenSettings,
    MenuUp,
    MenuDown,
    MenuLeft,   // change the chosen row
    MenuRight,
    MenuActivate, // act on the chosen row; yes to a question
    MenuBack,     // close the screen; keep the old key while a new one is awaited; no to a question
    Count // not an action: how many there are
};
inline constexpr size_t actionCount = static_cast<size_t>(Action::Count);

// A set of game modes; the set-up (mode 0) counts as a mode of its own.
struct ModeSet {
    uint8_t bits = 0; // bit n: GameModeValue n

    constexpr bool has(int32_t mode) const { return mode >= 0 && mode < 8 && (bits >> mode) & 1u; }
    constexpr ModeSet operator|(ModeSet other) const { return {static_cast<uint8_t>(bits | other.bits)}; }
    constexpr bool operator==(const ModeSet&) const = default;
};
inline constexpr ModeSet inEditor{1u << Editor};
inline constexpr ModeSet inCarSelection{1u << CarSelection};
inline constexpr ModeSet inRace{1u << Race};
inline constexpr ModeSet anyMode{0x0F};
inline constexpr ModeSet outsideRace{anyMode.bits & ~inRace.bits};
// The screens shown over the game: not game modes of their own, but places
// keys answer in. The track library's (browser, save-as box, questions) over
// the editor, and the settings screen over any mode.
inline constexpr ModeSet inTrackLibrary{1u << 4};
inline constexpr ModeSet inSettingsScreen{1u << 5};

// What a binding listens to.
enum class Device : uint8_t {
    Key,       // a keyboard key, held or pressed
    Button,    // a press of a mouse button (a click)
    Drag,      // a mouse button held while the mouse moves
    Wheel,     // the scroll wheel
    PadButton, // a gamepad button (platform/gamepad.h), held or pressed
    PadAxis,   // a gamepad stick or trigger (platform/gamepad.h): read by how far it is tilted or pulled
};

// Modifier bits; either side's key counts.
enum Modifier : uint8_t { Ctrl = 1, Shift = 2 };

// One way to trigger an action: a key or button, the modifiers that must be
// held with it and those that must not.
struct Chord {
    Device device = Device::Key;
    int code = 0;        // GLFW key or mouse button, PadButton or PadAxis; 0 for the wheel
    uint8_t with = 0;    // Modifier bits
    uint8_t without = 0; // Modifier bits
};

// An action and the chords that trigger it (any one of them).
struct Binding {
    Action action;
    std::vector<Chord> chords;
};

// A line of the help page. drop: pixels below the line before it.
struct HelpLine {
    std::string text;
    float drop = 0.0f;
    ModeSet shownIn;         // the page shows it in these modes
    bool emphasised = false; // stands out from the other lines
};

// One control as the player reads it: a row of the README's Controls table,
// and the help page's line for it, if the page has one.
struct Control {
    std::vector<Binding> bindings;
    ModeSet modes;                // where it acts
    const char* howPressed;       // "held", "tap", or null for a plain press
    std::string does;             // the README's words for what it does
    std::optional<HelpLine> help;
};

// The keyboard's and the mouse's table, in the help page's order, with the
// player's keys (see rebindKey). Every action has exactly one control.
const std::vector<Control>& keyTable();
// The table as the game ships it: the README's Controls table.
const std::vector<Control>& defaultKeyTable();
// The gamepad's controls, in the order of the README's gamepad table: only
// pad chords, each of an action of keyTable() and acting where it acts.
// They are the game's own: the player's keys and the settings file never
// change them.
const std::vector<Control>& gamepadTable();

// The key and mouse chords of action, in the table's order; empty for Action::Count.
const std::vector<Chord>& keysFor(Action action);
// The gamepad chords of action; empty when the pad has none for it.
const std::vector<Chord>& padChordsFor(Action action);
// Where action acts, as the table says.
ModeSet modesOf(Action action);
// Whether one of action's chords is down, read through the input seam: a key
// with its modifiers as the chord wants them, a button (or a drag's button)
// or a pad button held. The wheel is never down: it arrives through the
// scroll callback; nor is a stick or trigger: the cart reads how far
// (platform/gamepad.h).
bool actionDown(GLFWwindow* window, Action action);
// Presses of action's keys among the events of the last poll (modifiers not
// checked): every tap counts, however many fall in one frame; a pad button
// that went down since the poll before counts once.
int actionPresses(Action action);
// Whether key is one of action's keys (modifiers not checked).
bool isKeyFor(Action action, int key);
// Whether a press of mouse button is a click that triggers action.
bool isButtonFor(Action action, int button);
// Whether a press of mouse button begins action's drag.
bool beginsDrag(Action action, int button);

// The help page's lines in mode, in order.
std::vector<HelpLine> helpLines(int32_t mode);

// A row of the README's Controls table: key, where, action.
struct ControlsRow {
    std::string keys;
    std::string where;
    std::string does;
    bool operator==(const ControlsRow&) const = default;
};
// A chord as the README writes it: "Ctrl+Shift+Z", "F1", "left click",
// "d-pad up", "left trigger".
std::string chordName(const Chord& chord);
// The row of a control. Its keys are named in order, each name once, and
// joined by " / "; the four arrow keys are written "arrow keys", W, A, S, D
// together "W A S D" and the d-pad's four buttons "d-pad", each set then kept
// apart from the rest by ", ". A key held or tapped says so: "I (held)".
// Where: "anywhere" for every game mode, else the modes or the screen.
ControlsRow controlsRow(const Control& control);
// The rows of the default table, in its order: the README's Controls table.
std::vector<ControlsRow> controlsRows();
// The rows of the gamepad table, in its order: the README's gamepad table.
std::vector<ControlsRow> gamepadRows();

// ---- The player's keys. ----

// Whether a key may take a binding: not a modifier (Ctrl, Shift, Alt,
// Super: they belong to chords), not Escape (it cancels the wait for a key)
// and not a key the window system cannot name.
bool keyBindable(int key);

// What a rebinding did.
struct Rebinding {
    bool done = false;            // false: the key would have clashed elsewhere, nothing changed
    int previousKey = 0;          // the key the chord had
    std::vector<Action> swapped;  // actions that gave the new key up and took previousKey
    Action clashesWith = Action::Count; // when refused: an action the swap would have clashed with
};

// Gives the index-th chord of action (a key chord) the key, its modifiers
// unchanged. Every other key chord that the key would trigger alongside it
// in a mode where both act takes the chord's old key in exchange. Refused,
// with nothing changed, when the exchange would make two actions of one mode
// share a key, or for a chord that is not a key or a key that is not bindable.
Rebinding rebindKey(Action action, size_t index, int key);
// Every binding back to the default table.
void resetKeyBindings();
// Whether every binding is the default one.
bool keyBindingsAtDefault();
// The key codes of action's chords as the default table has them.
std::vector<int> defaultKeyCodes(Action action);
// The default table with each listed action's key chords set to its codes,
// one per chord in order. False, with nothing changed, for a wrong count, a
// mouse action, an unbindable key, or keys that would make two actions of
// one mode share a key.
bool setKeyCodes(const std::vector<std::pair<Action, std::vector<int>>>& choices);

// A key's name as chordName writes it: "A", "F10", "Space", "keypad +",
// "key 96" for a key without a name of its own.
std::string keyName(int code);
// The key a name written by keyName stands for; false for any other text.
bool parseKeyName(const std::string& name, int& code);
