#include "app/game_sound.h"

#include <vector>

#include "app/player_settings.h"
#include "app/race_session.h"
#include "app/shell.h"
#include "audio/audio.h"
#include "platform/game_events.h"
#include "platform/input.h"
#include "scene/camera.h"
#include "scene/car.h"
#include "scene/race.h"
#include "track/track.h"

GameSound gameSound;

// A one-shot waiting for its delay, with the place it sounds from.
struct WaitingSound {
    EventSound sound;
    glm::vec3 position;
    float wait; // seconds of game time left
};
static std::vector<WaitingSound> waiting;

void resetGameSound()
{
    gameSound = GameSound{};
    waiting.clear();
}

SoundScene soundSceneOf(const vondo::scene::RaceState& race, const vondo::scene::Car& car, CellCode under,
                        float timeScale)
{
    SoundScene scene;
    scene.speed = car.speed;
    scene.maxSpeed = car.maxSpeed;
    scene.throttle = car.throttle;
    scene.racing = race.active;
    // The wheels on the ground of an empty cell: a cart in the air over one hears nothing.
    scene.offRoad = under == Empty && car.position.y <= car.groundHeight + 0.05f;
    // They hunt until their grab is made; while they lower on the cart they are on it.
    const vondo::scene::Grab& grab = race.grab;
    scene.chasing = race.active && (!grab.caught || grab.lowering);
    const glm::vec2 apart(race.chase.chaseTarget.x - car.position.x, race.chase.chaseTarget.z - car.position.z);
    scene.chopsticksDistance = grab.caught ? 0.0f : glm::length(apart);
    scene.timeScale = timeScale;
    return scene;
}


// Where the chopsticks are: over the point they hover over, as high as they hang.
static glm::vec3 chopsticksPosition()
{
    const vondo::scene::RaceState& race = raceSession.race;
    return race.chase.chaseTarget + glm::vec3(0.0f, race.sticks.height, 0.0f);
}

static glm::vec3 placeOf(SoundPlace place)
{
    return place == SoundPlace::Chopsticks ? chopsticksPosition() : glm::vec3(0.0f);
}

static void playNow(const EventSound& sound, const glm::vec3& position)
{
    objects.audio->play(sound.sound, sound.gain, sound.place == SoundPlace::Listener, position);
}

// The frame's events start their sounds, or wait for them; those whose wait is over play.
static void playEvents(float frameTime)
{
    for (WaitingSound& sound : waiting)
        sound.wait -= frameTime;
    for (const WaitingSound& sound : waiting)
        if (sound.wait <= 0.0f)
            playNow(sound.sound, sound.position);
    std::erase_if(waiting, [](const WaitingSound& sound) { return sound.wait <= 0.0f; });
    for (const ScheduledSound& scheduled : scheduleSounds(gameEvents.frame())) {
        if (scheduled.wait > 0.0f)
            waiting.push_back({scheduled.sound, placeOf(scheduled.sound.place), scheduled.wait});
        else
            playNow(scheduled.sound, placeOf(scheduled.sound.place));
    }
}

void updateSound(float frameTime)
{
    Audio& audio = *objects.audio;
    const vondo::scene::Car& car = *objects.car;
    const CellCode under = objects.track->cellAt(car.position.x, car.position.z);
    const SoundScene scene = soundSceneOf(raceSession.race, car, under, timeScale);
    audio.setListener(currentCamera->view());
    audio.setMasterGain(masterGain(soundSetting));
    audio.setLoop(Sound::Engine, engineMix(scene), car.position);
    audio.setLoop(Sound::Rumble, rumbleMix(scene), car.position);
    audio.setLoop(Sound::Whoosh, whooshMix(scene), chopsticksPosition());
    audio.setOneShotPitch(timeScale);
    playEvents(frameTime);
}

void silenceLoops()
{
    Audio& audio = *objects.audio;
    for (Sound loop : {Sound::Engine, Sound::Rumble, Sound::Whoosh})
        audio.setLoop(loop, LoopMix{}, objects.car->position);
}

// The new setting heard, kept and shown.
static void settingChanged()
{
    objects.audio->setMasterGain(masterGain(soundSetting));
    savePlayerSettings();
    const std::string text = soundNotice(soundSetting);
    if (GameMode == Editor)
        objects.track->notice.show(text, input::time());
    else
        gameSound.notice.show(text, input::time());
}

void toggleSound()
{
    soundSetting = toggleMute(soundSetting);
    settingChanged();
}

void changeVolume(int steps)
{
    soundSetting = stepVolume(soundSetting, steps);
    settingChanged();
    objects.audio->play(Sound::Blip, eventSound(GameEvent::TapCounted).gain, true, glm::vec3(0.0f));
}

std::string soundNoticeText(double now) { return gameSound.notice.showing(now) ? gameSound.notice.text : ""; }
