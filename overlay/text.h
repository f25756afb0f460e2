#pragma once
// HUD text, drawn glyph by glyph from the game font ("helsinki.ttf"): one
// small single-channel texture per character 0 to 127, rasterised once at
// 48 pixels high, and one textured quad per character drawn. No atlas, no
// kerning, no line breaks.
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl.h"

struct Glyph {
    GLuint texture = 0;   // bitmap in the red channel; 0 for a character without one
    glm::ivec2 size{0};    // bitmap width and rows, pixels
    glm::ivec2 bearing{0}; // left offset, and distance from the baseline up to the top row, pixels
    unsigned advance = 0;  // pen advance, 1/64 pixel
};

// Filled by loadFont; renderText adds an all-zero entry for any byte it meets
// without one (every byte of 128 or more, or a character that failed to load).
// The textures live until the process ends.
extern std::map<char, Glyph> glyphs;
extern GLuint textVao; // one quad of 6 vertices × (x, y, u, v)
extern GLuint textVbo; // 96 bytes, rewritten for every character

// Rasterises the font at path into glyphs and makes textVao and textVbo.
// Leaves the GL unpack alignment at 1 for every later texture upload.
// A font that FreeType cannot start on or open ends the game; a character that
// fails to load prints a line and is skipped. Each call starts from an empty
// map: names left by an earlier GL context mean nothing in the current one.
void loadFont(const std::string& path);

// Where one character of a string lands: its texture and its quad in screen
// pixels (origin bottom-left, y up). A character without area has w = h = 0.
struct PlacedGlyph {
    GLuint texture = 0;
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
};

// The quads of text with its pen starting at (x, y) on the baseline; scale
// multiplies every metric (1 = 48-pixel glyphs). Whole pixels of advance are
// scaled, the 1/64 fractions dropped. Adds all-zero glyphs as renderText does.
std::vector<PlacedGlyph> placeText(const std::string& text, float x, float y, float scale);

// Draws text in color over a thin dark outline (a pixel or two wide, by
// scale). The caller has made the text program current in glyph mode with
// the pixel projection set, and blending on. Leaves no vertex array and
// texture 0 bound on unit 0.
void renderText(const std::string& text, float x, float y, float scale, const glm::vec4& color);

// The right edge of the last glyph bitmap of text with its pen starting at
// x, scaled; x for text without ink.
float inkRight(const std::string& text, float x, float scale);

// The rightmost pixel column that renderText of text from pen x touches, the
// outline included: the end of the ink or of the pen, whichever lies further.
// Without a loaded font, x plus the outline.
float textRight(const std::string& text, float x, float scale);

// value in fixed notation with exactly decimals digits after the point, as a
// standard output stream prints it: "-0" for -0.36 at no decimals, "inf" for infinity.
std::string fixedText(double value, int decimals);
