#pragma once
// The 2D list drawn over a finished frame: what the HUD and the screens show,
// as plain data. The overlay builds it each frame; the renderer draws it in
// order, each item blended over those before it (while the frame's plan
// blends), with no depth test. Positions are pixels of a window width ×
// height, origin bottom-left, y up.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

// A solid rectangle: its bottom-left corner and size; w or h may be 0 or negative.
struct OverlayRect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    glm::vec4 colour{0.0f};
};

// A solid rectangle turned by angle (radians, counter-clockwise) about pivot:
// (x, y, w, h) is the rectangle in the pivot's own turned frame.
struct OverlayTurnedRect {
    glm::vec2 pivot{0.0f};
    float angle = 0.0f;
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    glm::vec4 colour{0.0f};
};

// A run of the game font's glyphs (render/font.h) with its pen starting at
// (x, y) on the baseline, in colour over a thin dark outline; scale 1 draws
// the 48-pixel glyphs.
struct OverlayText {
    std::string text;
    float x = 0.0f, y = 0.0f;
    float scale = 1.0f;
    glm::vec4 colour{0.0f};
};

// A single-channel coverage mask stretched over a rectangle, each texel a
// sharp square, in colour where it is 255 and see-through where it is 0.
// The renderer keeps one texture per id and uploads the pixels again only
// when the revision changes.
struct OverlayMask {
    uint32_t id = 0;
    uint64_t revision = 0;
    int width = 0, height = 0;                    // texels
    std::shared_ptr<const std::vector<uint8_t>> coverage; // width × height bytes, the bottom row first
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    glm::vec4 colour{0.0f};
};

// A picture the renderer holds (Renderer::addPicture), stretched over a rectangle.
using PictureHandle = uint32_t; // 0: none
struct OverlayPicture {
    PictureHandle picture = 0;
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
};

using OverlayItem = std::variant<OverlayRect, OverlayTurnedRect, OverlayText, OverlayMask, OverlayPicture>;

struct OverlayList {
    int width = 0, height = 0; // the window the positions are laid out for, pixels
    std::vector<OverlayItem> items;

    // An empty list for a window of width × height.
    void start(int newWidth, int newHeight)
    {
        width = newWidth;
        height = newHeight;
        items.clear();
    }
};

// Pixels of a window width × height to clip space.
glm::mat4 overlayProjection(int width, int height);

// RGBA pixels, the bottom row first: a picture on its way to the renderer.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // width × height × 4 bytes; empty for no picture
};
