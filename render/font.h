#pragma once
// The game font ("helsinki.ttf") as FreeType rasterises it: one small
// single-channel bitmap per character 0 to 127 and per Latin-1 letter or sign
// (160 to 255), at 48 pixels high, with the metrics that place it. No atlas,
// no kerning, no line breaks. Plain data: the renderer makes the textures,
// the HUD and the screens measure text with it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct Glyph {
    glm::ivec2 size{0};          // bitmap width and rows, pixels
    glm::ivec2 bearing{0};       // left offset, and distance from the baseline up to the top row, pixels
    unsigned advance = 0;        // pen advance, 1/64 pixel
    std::vector<uint8_t> bitmap; // size.x × size.y coverage bytes, the top row first; empty without area
};

// Filled by loadFont; placeText adds an all-zero entry for any key it meets
// without one (a byte that is no character of the font, or a character that
// failed to load).
extern std::map<char, Glyph> glyphs;
// Counts the loadFont calls: glyph textures made from the bitmaps of an
// earlier load are out of date.
extern uint64_t fontRevision;

// Rasterises the font at path into glyphs, starting from an empty map. A font
// that FreeType cannot start on or open ends the game; a character that fails
// to load prints a line and is skipped. Needs no GL context.
void loadFont(const std::string& path);

// Where one character of a string lands: its glyph's key and its quad in
// screen pixels (origin bottom-left, y up). A character without area has w = h = 0.
struct PlacedGlyph {
    char key = 0;
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
};

// The glyph keys of UTF-8 text: ASCII as it is, a two-byte Latin-1 letter or
// sign as its code (a char); any other byte as itself, which has no glyph.
std::string glyphKeys(const std::string& text);

// The quads of text with its pen starting at (x, y) on the baseline; scale
// multiplies every metric (1 = 48-pixel glyphs). Whole pixels of advance are
// scaled, the 1/64 fractions dropped. Adds all-zero glyphs for keys without one.
std::vector<PlacedGlyph> placeText(const std::string& text, float x, float y, float scale);

// The dark outline drawn around every glyph, window pixels: a little wider for larger text.
inline float outlinePixels(float scale) { return 1.0f + scale; }
