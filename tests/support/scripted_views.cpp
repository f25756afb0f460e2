/*
 * Plays a fixed script of keys, clicks and cursor moves through the game and records what each
 * frame shows. One Player carries the driver and the growing PlayedViews through the four play
 * functions, whose order matters: each starts in the view the one before it left. The script also
 * reads the game's globals objects, raceSession and GameMode, to decide when a stage is over and
 * to set the flags of what was reached.
 */
#include "tests/support/scripted_views.h"

#include <iostream>
#include <sstream>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "app/game.h"
#include "app/race_session.h"
#include "scene/car.h"
#include "tests/support/driver.h"
#include "tests/support/game_dir.h"
#include "track/track.h"

uint64_t pixelHash(const std::vector<uint8_t>& pixels)
{
    // An empty vector returns this starting value unchanged.
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t byte : pixels) {
        // The xor comes before the multiplication, which is what makes this the 1a variant; the
        // product wraps modulo 2^64, as unsigned arithmetic defines.
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

namespace {

class Player {
public:
    Driver& driver;
    PlayedViews played;

    explicit Player(Driver& driver) : driver(driver) {}

    void frames(int count, const std::string& label)
    {
        // One hash and one label are added per frame, so the same index in both lists means the
        // same frame. Numbering restarts with each call: three frames of "editor, still" are
        // labelled #0 to #2.
        for (int i = 0; i < count; ++i) {
            driver.frame();
            played.frameHashes.push_back(pixelHash(driver.pixels()));
            played.frameLabels.push_back(label + " #" + std::to_string(i));
        }
    }

    // The key held for one recorded frame, then let go.
    void tap(int key, const std::string& label)
    {
        driver.hold(key);
        frames(1, label);
        driver.release(key);
    }

    void keep(const std::string& name)
    {
        // Runs no frame and adds no hash: the moment kept is whatever the last frame left to be
        // read.
        played.momentNames.push_back(name);
        played.momentPixels.push_back(driver.pixels());
    }
};

int placedTiles()
{
    int count = 0;
    for (const auto& entry : objects.track->placements)
        count += static_cast<int>(entry.second.size());
    return count;
}

void playEditor(Player& p)
{
    Driver& d = p.driver;
    d.setCursor(640, 420);
    p.frames(3, "editor, still");
    p.keep("editor");
    // The cursor goes from 420,380 to 770,440 in six moves, with one frame recorded after each.
    for (int step = 0; step < 6; ++step) {
        d.setCursor(420 + step * 70, 380 + step * 12);
        p.frames(1, "editor, preview tile moving");
    }
    d.click(GLFW_MOUSE_BUTTON_RIGHT);
    d.scroll(2.0);
    p.frames(1, "editor, preview turned and changed");
    // Counted before the click, so the checks hold whatever number of tiles the loaded level
    // already has.
    const int before = placedTiles();
    d.click(GLFW_MOUSE_BUTTON_LEFT);
    p.frames(2, "editor, tile placed");
    p.played.tilePlaced = placedTiles() == before + 1;
    p.keep("editor, tile placed");
    // Stacked tiles share the grass of the cell at one height: the first drawn shows.
    d.scroll(1.0);
    d.click(GLFW_MOUSE_BUTTON_LEFT);
    p.frames(2, "editor, another tile on the same cell");
    // Measured from the same count as the first click; the && keeps an earlier failure from being
    // hidden by a later success.
    p.played.tilePlaced = p.played.tilePlaced && placedTiles() == before + 2;
    p.keep("editor, tiles stacked");
    d.setCursor(500, 300);
    d.hold(GLFW_KEY_W);
    d.hold(GLFW_KEY_LEFT);
    d.hold(GLFW_KEY_UP);
    p.frames(6, "editor, camera flying, cart driven");
    d.release(GLFW_KEY_W);
    d.release(GLFW_KEY_LEFT);
    d.release(GLFW_KEY_UP);
    p.frames(2, "editor, cart coasting");
    p.keep("editor, camera flown");
}

void playCarSelection(Player& p)
{
    p.tap(GLFW_KEY_SPACE, "into car selection");
    p.frames(4, "car selection, orbit");
    p.keep("car selection");
    p.tap(GLFW_KEY_RIGHT, "car selection, other cart");
    p.frames(3, "car selection, orbit");
    p.keep("car selection, other cart");
}

void playRace(Player& p)
{
    Driver& d = p.driver;
    p.tap(GLFW_KEY_SPACE, "into the race");
    p.keep("race, countdown");
    while (raceSession.race.countdown > 0.0f)
        p.frames(1, "race, countdown");
    const vondo::scene::Car& car = *objects.car;
    // References, not copies: the loop below must see the values each frame changes.
    const vondo::scene::Grab& grab = raceSession.race.grab;
    // A steady walking pace, straight on: the chopsticks close in and grab.
    bool keptLowering = false, keptLifting = false;
    // At most 90 frames, 9 seconds of game time at 0.1 s a frame, and fewer once both moments are
    // kept.
    for (int i = 0; i < 90 && !(keptLowering && keptLifting); ++i) {
        if (car.speed < 4.0f)
            d.hold(GLFW_KEY_UP);
        else
            d.release(GLFW_KEY_UP);
        p.frames(1, "race");
        // Lowering counts only while the cart moves, so the kept frame shows both; at 0.5 or
        // slower a later frame may still qualify.
        if (grab.lowering && !keptLowering && car.speed > 0.5f) {
            p.keep("race, chopsticks lowering");
            keptLowering = true;
            p.played.chopsticksLowered = true;
        }
        if (grab.lifting && !keptLifting) {
            p.keep("race, sushi lifted");
            keptLifting = true;
        }
    }
    // The loop can end with Up still held.
    d.release(GLFW_KEY_UP);
    p.frames(2, "race, coasting");
    p.keep("race");
}

// On from the race: the sushi held and fought for with a few taps of P, then
// lost, carried away under "GAME OVER", and the game back in the editor.
void playStruggleAndGameOver(Player& p)
{
    const vondo::scene::Grab& grab = raceSession.race.grab;
    for (int i = 0; i < 60 && !grab.holding; ++i)
        p.frames(1, "race, sushi lifted");
    // Read after the wait, so it stays false when 60 frames pass without a hold.
    p.played.struggleShown = grab.holding;
    // Each tap is followed by a frame with P up, which makes three separate presses instead of one
    // long one.
    for (int i = 0; i < 3; ++i) {
        p.tap(GLFW_KEY_P, "struggle, P");
        p.frames(1, "struggle");
    }
    p.keep("struggle");
    // Waits for the last fifth of the carrying away, for at most 200 frames, so that the kept
    // picture comes late in it.
    for (int i = 0; i < 200 && !(grab.carryingAway && grab.carryTimer > 0.8f * vondo::scene::carryDuration); ++i)
        p.frames(1, "struggle lost");
    p.played.gameOverShown = grab.carryingAway;
    p.keep("game over");
    for (int i = 0; i < 40 && GameMode == Race; ++i)
        p.frames(1, "game over");
    p.frames(2, "back in the editor");
    p.keep("editor after the race");
}

} // namespace

PlayedViews playScriptedViews(const std::function<void(Driver&)>& prepare)
{
    std::ostringstream quiet; // the game's console lines are not compared
    std::streambuf* console = std::cout.rdbuf(quiet.rdbuf());
    PlayedViews played;
    {
        // A folder of its own: the lost race writes its record there, and no record kept before shows.
        const TempGameDir dir;
        // Destruction runs in reverse: the driver goes first, then inside, and dir last.
        const InsideFolder inside(dir.path());
        Driver driver(1280, 768);
        driver.frameTime = 0.1f; // ten frames a second: large steps between frames
        // An empty function, the default, would throw std::bad_function_call if called.
        if (prepare)
            prepare(driver);
        Player player(driver);
        playEditor(player);
        playCarSelection(player);
        playRace(player);
        playStruggleAndGameOver(player);
        played = std::move(player.played);
    }
    // Restored before quiet is destroyed, or std::cout would be left with a dangling buffer, and
    // after the inner block, so that lines printed while the driver closes are caught too.
    std::cout.rdbuf(console);
    return played;
}

void raceUnderway(Driver& driver, int upFrames)
{
    driver.frameTime = 0.1f;
    driver.press(GLFW_KEY_SPACE);
    driver.press(GLFW_KEY_SPACE);
    // A failed ASSERT returns from this function only, so a caller that must stop as well has to
    // check for the fatal failure itself.
    ASSERT_EQ(GameMode, Race);
    driver.throughCountdown();
    driver.hold(GLFW_KEY_UP);
    driver.frames(upFrames);
    driver.release(GLFW_KEY_UP);
}
