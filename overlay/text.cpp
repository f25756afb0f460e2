#include "overlay/text.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

float inkRight(const std::string& text, float x, float scale)
{
    float right = x;
    for (const PlacedGlyph& p : placeText(text, x, 0.0f, scale))
        right = std::max(right, p.x + p.w);
    return right;
}

float textRight(const std::string& text, float x, float scale)
{
    const float right = inkRight(text, x, scale);
    // The pen's end: a trailing space or a glyph narrower than its advance ends there.
    for (char c : glyphKeys(text))
        x += static_cast<float>(glyphs[c].advance >> 6) * scale;
    return std::max(right, x) + outlinePixels(scale);
}

std::string fixedText(double value, int decimals)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}
