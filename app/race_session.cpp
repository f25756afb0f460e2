#include "app/race_session.h"

#include "app/ghosts.h"
#include "app/shell.h"
#include "overlay/hud.h"
#include "platform/game_events.h"
#include "platform/input.h"
#include "scene/car.h"
#include "track/track.h"
#include "track/track_identity.h"

using vondo::scene::ChopsticksStart;

RaceSession raceSession;

void resetRaceSession() { raceSession = RaceSession{}; }

// Every path into and out of a race puts the race's fields back through here.
static void resetRaceFields(ChopsticksStart sticks)
{
    vondo::scene::resetRace(raceSession.race, *objects.car, *objects.hud->struggleBar, sticks);
}

void setupRace() { resetRaceFields(ChopsticksStart::OverTheCart); }

// The track raced: its key, and the records, read once a run.
static void takeTrack()
{
    if (!raceSession.recordsRead) {
        raceSession.recordsFile = loadRecords(recordsPath(), raceSession.records);
        raceSession.recordsRead = true;
    }
    raceSession.trackKey = trackKey(*objects.track);
    takeGhost(raceSession.trackKey);
}

// Every race begins here, from car selection, T or R: the cart at the race's
// start (the start line, or a test drive's cell and heading), standing; the
// chase as at start-up, its sticks over the cart: nothing of an earlier race
// or of driving about in the editor steers the new one; the clock at zero.
// The laps of a closed circuit: its loop's cells, centre by centre; none on an open track.
static vondo::scene::LapCourse lapCourseOf(const TrackCheck& check)
{
    if (check.result != CheckResult::Closed)
        return {};
    std::vector<glm::vec2> centres;
    for (const LoopCell& cell : check.loop)
        centres.push_back((glm::vec2(cell.cell) + 0.5f) * cellSize);
    return vondo::scene::lapCourse(centres);
}

static void beginFresh(float countdown)
{
    vondo::scene::Car& car = *objects.car;
    car.reset();
    if (raceSession.testDrive)
        car.placeAt(raceSession.testDriveCell.x, raceSession.testDriveCell.y, raceSession.testDriveHeading,
                    objects.track.get());
    resetRaceFields(ChopsticksStart::OverTheCart);
    raceSession.lapsSettled = 0;
    raceSession.bestLapSetAt = -1.0f;
    raceSession.race.course = lapCourseOf(objects.track->check());
    // A test drive starts at once.
    if (!raceSession.testDrive)
        vondo::scene::beginCountdown(raceSession.race, countdown);
    takeTrack();
}

void beginRace()
{
    raceSession.race.active = true;
    beginFresh(vondo::scene::startCountdown);
}

void restartRace() { beginFresh(vondo::scene::restartCountdown); }

void finishRace()
{
    raceSession.race.active = false;
    resetRaceFields(ChopsticksStart::WhereTheyWere);
    objects.car->reset();
    raceSession.testDrive = false;
}

void settleRace()
{
    if (GameMode != Race || !vondo::scene::settle(raceSession.race, bestTime()))
        return;
    raceSession.records.best[raceSession.trackKey] = vondo::scene::score(raceSession.race);
    saveRecords(recordsPath(), raceSession.records, raceSession.recordsFile);
    keepGhost(raceSession.trackKey, raceSession.race.recording.run);
}

void settleLaps()
{
    const vondo::scene::LapState& laps = raceSession.race.laps;
    if (GameMode != Race || laps.completed == raceSession.lapsSettled)
        return;
    raceSession.lapsSettled = laps.completed;
    const float best = bestLapTime();
    if (laps.bestLap <= 0.0f || (best >= 0.0f && laps.bestLap >= best))
        return;
    raceSession.records.bestLap[raceSession.trackKey] = laps.bestLap;
    raceSession.bestLapSetAt = vondo::scene::score(raceSession.race);
    gameEvents.report(GameEvent::NewBestLap);
    saveRecords(recordsPath(), raceSession.records, raceSession.recordsFile);
}

float bestLapTime()
{
    const auto known = raceSession.records.bestLap.find(raceSession.trackKey);
    return known == raceSession.records.bestLap.end() ? -1.0f : known->second;
}

float bestTime()
{
    const auto known = raceSession.records.best.find(raceSession.trackKey);
    return known == raceSession.records.best.end() ? -1.0f : known->second;
}
