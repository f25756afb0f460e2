// The whole game as a player goes through it, on the game's own default level,
// through the real keys and mouse: into car selection, paint and choose the
// cart, race, get caught, and either lose the sushi or fight it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <GLFW/glfw3.h>

#include "app/frame.h"
#include "app/game.h"
#include "app/keys.h"
#include "app/race_session.h"
#include "overlay/hud.h"
#include "overlay/hud_text.h"
#include "overlay/text.h"
#include "render/model.h"
#include "scene/car.h"
#include "scene/car_select_camera.h"
#include "tests/support/driver.h"
#include "tests/support/game_dir.h"

namespace {

using vondo::scene::Car;

class GameLoop : public testing::Test {
protected:
    TempGameDir dir;              // a lost race writes its record here, not into the repository
    InsideFolder inside{dir.path()};
    Driver driver{640, 384}; // a small window: the same game, a quarter of the pixels to draw
    Car& car() { return *objects.car; }
    vondo::scene::Grab& grab() { return raceSession.race.grab; }
    Hud& hud() { return *objects.hud; }

    // The colour the cart's chassis is drawn in.
    glm::vec4 drawnChassis()
    {
        DrawList list;
        car().cartItems(list);
        const Mesh* chassis = car().cartModel->findMesh("chassis");
        for (const DrawItem& item : list.items)
            if (item.mesh == chassis)
                return item.colour;
        ADD_FAILURE() << "no chassis drawn";
        return glm::vec4(-1.0f);
    }

    // The HUD's text lines of this moment.
    std::vector<HudLine> hudLines()
    {
        return hudTextLines(hudState());
    }
    const HudLine* line(const std::string& prefix)
    {
        static HudLine found;
        for (const HudLine& l : hudLines())
            if (l.text.rfind(prefix, 0) == 0) {
                found = l;
                return &found;
            }
        return nullptr;
    }

    // From the race start, standing still, until the chopsticks hold the sushi.
    void waitUntilHeld()
    {
        for (int i = 0; i < 120 && !grab().holding; ++i)
            driver.frame();
        ASSERT_TRUE(grab().holding);
    }
};

TEST_F(GameLoop, PaintChooseRaceLoseAndBackToTheEditor)
{
    driver.press(GLFW_KEY_SPACE);
    ASSERT_EQ(GameMode, CarSelection);
    EXPECT_EQ(drawnChassis(), glm::vec4(0.9f, 0.7f, 0.1f, 1.0f)); // the suggested paint
    ASSERT_NE(line("Sushi"), nullptr);
    ASSERT_NE(line("Car"), nullptr);

    // Drag the red slider's handle from 0.9 to the left with the mouse, a few
    // pixels a frame so that the cursor stays in the handle's grab zone.
    const Slider& red = *hud().redSlider;
    const double cursorY = hud().height - (red.y + red.height * 0.5); // window rows run downwards
    driver.setCursor(red.handleX, cursorY);
    driver.holdButton(GLFW_MOUSE_BUTTON_LEFT);
    for (double x = red.handleX; x > red.x + 80.0; x -= 10.0) {
        driver.setCursor(x, cursorY);
        driver.frame();
    }
    driver.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
    driver.frames(2);
    const float paintedRed = hud().redSlider->value;
    EXPECT_LT(paintedRed, 0.5f);
    EXPECT_GT(paintedRed, 0.0f);
    EXPECT_FLOAT_EQ(drawnChassis().r, paintedRed);

    // Up selects the cart row, Left switches to the second cart, painted alike;
    // Down back to the sushi row, Right to the second sushi.
    driver.press(GLFW_KEY_UP);
    driver.press(GLFW_KEY_LEFT);
    EXPECT_EQ(car().cartModel, &objects.cartModels[1]);
    EXPECT_FLOAT_EQ(drawnChassis().r, paintedRed);
    driver.press(GLFW_KEY_DOWN);
    driver.press(GLFW_KEY_RIGHT);
    EXPECT_EQ(car().cargoModel, &objects.sushiModels[1]);

    driver.press(GLFW_KEY_SPACE);
    ASSERT_EQ(GameMode, Race);
    EXPECT_EQ(hud().redSlider->value, 1.0f); // the race is not tinted
    driver.frameTime = 0.1f;
    waitUntilHeld();

    // Nobody taps P: the bar drains and the chopsticks carry the sushi away.
    for (int i = 0; i < 40 && !grab().carryingAway; ++i)
        driver.frame();
    ASSERT_TRUE(grab().carryingAway);
    const float score = vondo::scene::score(raceSession.race);
    driver.frames(10); // a second into the carry: "GAME OVER" fading in, the clock stopped
    ASSERT_NE(line("GAME OVER"), nullptr);
    EXPECT_GT(line("GAME OVER")->color.a, 0.2f);
    EXPECT_LT(line("GAME OVER")->color.a, 0.5f);
    ASSERT_NE(line("Score: "), nullptr);
    EXPECT_EQ(line("Score: ")->text, "Score: " + fixedText(score, 1) + " s");
    EXPECT_EQ(GameMode, Race);

    for (int i = 0; i < 30 && GameMode == Race; ++i)
        driver.frame();
    EXPECT_EQ(GameMode, Editor);
    EXPECT_EQ(car().position, glm::vec3(3.25f, 0.1f, 1.75f));
    EXPECT_EQ(raceSession.race.clock.seconds, 0);
    EXPECT_EQ(raceSession.race.clock.fraction, 0.0f);
    EXPECT_FALSE(raceSession.race.active);
    EXPECT_EQ(line("GAME OVER"), nullptr);
}

TEST_F(GameLoop, TappingPFastEnoughWinsTheSushiBack)
{
    driver.press(GLFW_KEY_SPACE);
    driver.press(GLFW_KEY_SPACE);
    ASSERT_EQ(GameMode, Race);
    driver.frameTime = 0.1f;
    waitUntilHeld();

    // A tap every two frames of 1/30 s: 0.05 per tap beats the drain.
    driver.frameTime = 1.0f / 30.0f;
    bool wobbled = false;
    for (int i = 0; i < 60 && grab().holding; ++i) {
        driver.press(GLFW_KEY_P);
        wobbled = wobbled || grab().wobbling;
    }
    EXPECT_FALSE(grab().holding);
    EXPECT_FALSE(grab().carryingAway);
    EXPECT_TRUE(wobbled);

    // The sushi comes back down onto the cart and the chase starts over.
    for (int i = 0; i < 30 && grab().returning; ++i)
        driver.frame();
    EXPECT_FALSE(grab().returning);
    EXPECT_EQ(car().cargoOffset.y, 0.0f);
    EXPECT_EQ(car().yawBlend, 1.0f);
    EXPECT_EQ(hud().struggleBar->value, 0.5f);
    EXPECT_TRUE(raceSession.race.active);
    EXPECT_EQ(GameMode, Race);
}

} // namespace
