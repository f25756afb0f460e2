#include "app/race_session.h"

#include "app/game.h"
#include "scene/car.h"
#include "scene/chopstick.h"
#include "track/track.h"
#include "track/track_identity.h"

RaceSession raceSession;

void resetRaceSession() { raceSession = RaceSession{}; }

void beginRace()
{
    if (!raceSession.recordsRead) {
        loadRecords(recordsPath(), raceSession.records);
        raceSession.recordsRead = true;
    }
    raceSession.trackKey = trackKey(*objects.track);
    raceSession.settled = false;
    raceSession.newBest = false;
}

void restartRace()
{
    vondo::scene::Car& car = *objects.car;
    objects.chopstick->reset();
    car.reset();
    if (raceSession.testDrive)
        car.placeAt(raceSession.testDriveCell.x, raceSession.testDriveCell.y, raceSession.testDriveHeading,
                    objects.track.get());
    // Nothing of the old chase may steer the new one: not its trail indices,
    // its last turn or where its sticks hovered.
    vondo::scene::chase = vondo::scene::ChaseState{};
    vondo::scene::chase.chaseTarget = car.position;
    vondo::scene::raceSeconds = 0;
    vondo::scene::raceSecondFraction = 0.0f;
    beginRace();
}

void settleRace()
{
    const vondo::scene::Chopstick& chopstick = *objects.chopstick;
    if (GameMode != Race || !chopstick.active || !chopstick.carryingAway || raceSession.settled)
        return;
    raceSession.settled = true;
    const float score = static_cast<float>(vondo::scene::raceSeconds) + vondo::scene::raceSecondFraction;
    const float best = bestTime();
    raceSession.newBest = best < 0.0f || score > best;
    if (!raceSession.newBest)
        return;
    raceSession.records.best[raceSession.trackKey] = score;
    saveRecords(recordsPath(), raceSession.records);
}

float bestTime()
{
    const auto known = raceSession.records.best.find(raceSession.trackKey);
    return known == raceSession.records.best.end() ? -1.0f : known->second;
}
