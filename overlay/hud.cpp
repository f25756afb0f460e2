#include "overlay/hud.h"

#include <glm/gtc/type_ptr.hpp>

#include "overlay/text.h"
#include "platform/game_mode.h"
#include "platform/input.h"
#include "render/gl.h"
#include "render/screen_quad.h"
#include "render/shader.h"
#include "render/shader_locations.h"

static constexpr double statisticsWindow = 0.1; // seconds per frames-per-second figure

static const glm::vec4 sliderBackground(0.0f, 0.0f, 0.0f, 0.6f);
static const glm::vec4 barFill(0.9f, 0.6f, 0.0f, 0.5f);
static const glm::vec4 widgetLabel(0.95f, 0.95f, 0.95f, 1.0f); // light over the widgets' dark background

Hud::Hud(GLFWwindow* window, int width, int height)
    : width(width), height(height)
{
    textShader = std::make_unique<Shader>("../Shader/text.vert", "../Shader/text.frag");
    screenQuad = std::make_unique<ScreenQuad>();
    ScreenQuad* quad = screenQuad.get();
    redSlider = std::make_unique<Slider>(window, quad, 0.0f, 1.0f, 1.0f, glm::vec4(1, 0, 0, 1), sliderBackground,
                                         widgetLabel);
    greenSlider = std::make_unique<Slider>(window, quad, 0.0f, 1.0f, 1.0f, glm::vec4(0, 1, 0, 1), sliderBackground,
                                           widgetLabel);
    blueSlider = std::make_unique<Slider>(window, quad, 0.0f, 1.0f, 1.0f, glm::vec4(0, 0, 1, 1), sliderBackground,
                                          widgetLabel);
    struggleBar = std::make_unique<StruggleBar>(quad, 0.5f, barFill, sliderBackground, widgetLabel);
    minimap = std::make_unique<Minimap>();
    layout(width, height);
}

Hud::~Hud()
{
    // The remaining members go in reverse order of declaration: minimap, bar, sliders, quad.
    textShader.reset();
}

void Hud::layout(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;

    projection = glm::mat4(0.0f);
    projection[0][0] = 2.0f / width;
    projection[1][1] = 2.0f / height;
    projection[2][2] = -1.0f;
    projection[3][0] = -1.0f;
    projection[3][1] = -1.0f;
    projection[3][3] = 1.0f;

    // The sliders stand in a column near the right edge, 60 pixels apart.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float columnLeft = w - 400.0f;
    const float sliderWidth = w - columnLeft - 140.0f;
    redSlider->place(columnLeft + 20.0f, h - 140.0f, sliderWidth, 40.0f);
    greenSlider->place(columnLeft + 20.0f, h - 200.0f, sliderWidth, 40.0f);
    blueSlider->place(columnLeft + 20.0f, h - 260.0f, sliderWidth, 40.0f);
    struggleBar->layout(width, height);
    minimap->layout(width, height);
}

bool Hud::pressSliders()
{
    double cx = 0.0, cy = 0.0;
    input::cursorPosition(redSlider->window, cx, cy);
    const float mx = static_cast<float>(cx);
    const float my = static_cast<float>(height - cy); // window y runs down, HUD y up
    for (Slider* slider : {redSlider.get(), greenSlider.get(), blueSlider.get()})
        if (slider->press(mx, my))
            return true;
    return false;
}

void Hud::update(float frameTime, bool slidersShown)
{
    frameCount += 1;
    frameTimeSum += frameTime;
    if (static_cast<double>(frameTimeSum) >= statisticsWindow) {
        fps = frameCount / frameTimeSum;
        frameCount = 0;
        frameTimeSum = 0.0f;
    }

    redSlider->update(slidersShown);
    greenSlider->update(slidersShown);
    blueSlider->update(slidersShown);
}

void Hud::draw(const HudState& now)
{
    const bool holding = now.struggling;
    const bool sliders = now.mode != Race;

    glDisable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(textShader->program);
    glUniform1f(uniform::rectangleMode, 1.0f);
    screenQuad->projection = projection;
    if (now.mode == Race)
        minimap->draw(*screenQuad, now.cartPosition, now.cartHeading, now.chopsticksAt, now.openEnds,
                      now.ghostShown ? &now.ghostAt : nullptr);
    if (sliders) {
        redSlider->draw();
        greenSlider->draw();
        blueSlider->draw();
    }
    if (holding)
        struggleBar->drawRects();

    glUniformMatrix4fv(uniform::pixelProjection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1f(uniform::rectangleMode, 0.0f);
    if (holding)
        struggleBar->drawText();
    if (sliders) {
        redSlider->drawLabel();
        greenSlider->drawLabel();
        blueSlider->drawLabel();
    }
    for (const HudLine& line : hudTextLines(now))
        renderText(line.text, line.x, line.y, line.scale, line.color);

    glEnable(GL_DEPTH_TEST);
}
