/*
 * Buffers events in two lists so that listeners read a finished frame while new reports collect in
 * the other. endFrame hands over, so a second call without reports between leaves the frame's list
 * empty.
 */
#include "platform/game_events.h"

GameEventList gameEvents;

void GameEventList::endFrame()
{
    // Swapped, not copied: both vectors keep their storage from frame to frame.
    ended.swap(reported);
    // After the swap this holds the events of the frame before, which must not be reported again.
    reported.clear();
}

void GameEventList::clear()
{
    reported.clear();
    ended.clear();
}

const char* eventName(GameEvent event)
{
    switch (event) {
    case GameEvent::Grab: return "grab";
    case GameEvent::TapCounted: return "tap counted";
    case GameEvent::StruggleWon: return "struggle won";
    case GameEvent::StruggleLost: return "struggle lost";
    case GameEvent::GameOver: return "game over";
    case GameEvent::NewRecord: return "new record";
    case GameEvent::TilePlaced: return "tile placed";
    case GameEvent::TileRemoved: return "tile removed";
    case GameEvent::EditUndone: return "edit undone";
    case GameEvent::EditRedone: return "edit redone";
    case GameEvent::ActionRefused: return "action refused";
    case GameEvent::CountdownBeep: return "countdown beep";
    case GameEvent::CountdownGo: return "countdown go";
    case GameEvent::LapCounted: return "lap counted";
    case GameEvent::NewBestLap: return "new best lap";
    case GameEvent::Count: break;
    }
    // Reached for Count or a value outside the enum.
    return "?";
}
