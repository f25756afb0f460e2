#pragma once
// Measuring HUD text in the game font (render/font.h, which places each
// glyph): where a line's ink and its outline end, and numbers as text.
#include <string>

#include "render/font.h"

// The right edge of the last glyph bitmap of text with its pen starting at
// x, scaled; x for text without ink.
float inkRight(const std::string& text, float x, float scale);

// The rightmost pixel column that the text drawn from pen x touches, the
// outline included: the end of the ink or of the pen, whichever lies further.
// Without a loaded font, x plus the outline.
float textRight(const std::string& text, float x, float scale);

// value in fixed notation with exactly decimals digits after the point, as a
// standard output stream prints it: "-0" for -0.36 at no decimals, "inf" for infinity.
std::string fixedText(double value, int decimals);
