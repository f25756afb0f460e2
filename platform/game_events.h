#pragma once
// What happened in the game, as plain events: the race and the editor report
// them while the frame's update runs; the shell ends the frame's list once,
// after the update, and every listener (the sound, later the records'
// and the ghosts' keepers) reads the same list until the next frame ends.
// Reporting needs nothing but this header: the race and the editor know no
// listener.
#include <cstdint>
#include <vector>

enum class GameEvent : uint8_t {
    Grab,          // the chopsticks' tips close on the sushi
    TapCounted,    // a press of P filled the struggle bar (one event per press)
    StruggleWon,   // the bar filled: the sushi returns to the cart
    StruggleLost,  // the bar emptied: the chopsticks carry the sushi away
    GameOver,      // the carry is over: the race is lost
    NewRecord,     // the settled score beat the track's best
    TilePlaced,
    TileRemoved,
    EditUndone,
    EditRedone,
    ActionRefused, // the editor could not do what was asked (nothing there, nothing to undo, a failed save)
    CountdownBeep, // the countdown before a race shows its next number
    CountdownGo,   // the countdown is over: GO
    LapCounted,    // the cart crossed the start line at the end of a lap
    NewBestLap,    // the lap just counted beat the track's best lap
    Count          // not an event: how many there are
};

// A frame's events, in the order they were reported.
class GameEventList {
public:
    void report(GameEvent event) { reported.push_back(event); }
    // Once a frame, after the update: what was reported becomes the frame's
    // list and reporting starts afresh.
    void endFrame();
    // The events of the frame that ended last.
    const std::vector<GameEvent>& frame() const { return ended; }
    // Reported since the last endFrame, not yet handed to the listeners.
    const std::vector<GameEvent>& pending() const { return reported; }
    // Both lists emptied (part of resetting the whole game state).
    void clear();

private:
    std::vector<GameEvent> reported;
    std::vector<GameEvent> ended;
};

// The game's one list.
extern GameEventList gameEvents;

// "grab", "tap counted", ...: for console lines and test messages.
const char* eventName(GameEvent event);
