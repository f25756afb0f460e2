#include "overlay/text.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <iomanip>
#include <iostream>
#include <sstream>

#include <glm/gtc/type_ptr.hpp>

#include "platform/fatal.h"
#include "platform/read_file.h"
#include "render/gl_names.h"
#include "render/shader_locations.h"

std::map<char, Glyph> glyphs;
GLuint textVao = 0;
GLuint textVbo = 0;

static constexpr int glyphPixelHeight = 48;
static constexpr int charactersLoaded = 128; // codes 0 to 127
static constexpr int latinFirst = 160, latinEnd = 256; // and the Latin-1 letters and signs (the middle dot, ...)
static constexpr GLsizeiptr quadBytes = 6 * 4 * sizeof(float);

static GLuint uploadGlyphBitmap(const FT_Bitmap& bitmap)
{
    const GLuint texture = glNames::makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, bitmap.width, bitmap.rows, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.buffer);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

static void loadGlyphs(FT_Face face)
{
    for (int c = 0; c < latinEnd; ++c) {
        if (c == charactersLoaded)
            c = latinFirst;
        if (FT_Load_Char(face, c, FT_LOAD_RENDER)) {
            std::cout << "ERROR::FREETYTPE: Failed to load Glyph" << std::endl;
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        Glyph glyph;
        glyph.texture = uploadGlyphBitmap(slot->bitmap);
        glyph.size = glm::ivec2(slot->bitmap.width, slot->bitmap.rows);
        glyph.bearing = glm::ivec2(slot->bitmap_left, slot->bitmap_top);
        glyph.advance = static_cast<unsigned>(slot->advance.x);
        glyphs.emplace(static_cast<char>(c), glyph);
    }
}

static void makeTextQuad()
{
    textVao = glNames::makeVertexArray();
    textVbo = glNames::makeBuffer();
    glBindVertexArray(textVao);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo);
    glBufferData(GL_ARRAY_BUFFER, quadBytes, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(attribute::position);
    glVertexAttribPointer(attribute::position, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void loadFont(const std::string& path)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library))
        fatalExit(std::cerr, "Could not init freetype library ");
    FT_Face face = nullptr;
    if (!isRegularFile(path) || FT_New_Face(library, path.c_str(), 0, &face))
        fatalExit(std::cerr, "Could not open font ");
    FT_Set_Pixel_Sizes(face, 0, glyphPixelHeight);

    // Glyph rows are tightly packed single bytes; every later upload relies on this too.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glyphs.clear();
    loadGlyphs(face);

    FT_Done_Face(face);
    FT_Done_FreeType(library);
    makeTextQuad();
}

// The glyph keys of UTF-8 text: ASCII as it is, a two-byte Latin-1 letter or
// sign as its code (a char); any other byte as itself, which has no glyph.
static std::string glyphKeys(const std::string& text)
{
    std::string keys;
    keys.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((lead == 0xC2 || lead == 0xC3) && (next & 0xC0) == 0x80) {
            keys.push_back(static_cast<char>(((lead & 0x03) << 6) | (next & 0x3F)));
            ++i;
        } else {
            keys.push_back(static_cast<char>(lead));
        }
    }
    return keys;
}

std::vector<PlacedGlyph> placeText(const std::string& text, float x, float y, float scale)
{
    std::vector<PlacedGlyph> placed;
    placed.reserve(text.size());
    for (char c : glyphKeys(text)) {
        const Glyph& g = glyphs[c]; // a byte without a glyph gets an all-zero one
        PlacedGlyph p;
        p.texture = g.texture;
        p.x = x + g.bearing.x * scale;
        p.y = y - (g.size.y - g.bearing.y) * scale;
        p.w = g.size.x * scale;
        p.h = g.size.y * scale;
        placed.push_back(p);
        x += static_cast<float>(g.advance >> 6) * scale;
    }
    return placed;
}

// The dark outline around every glyph, window pixels: a little wider for larger text.
static float outlinePixels(float scale) { return 1.0f + scale; }

void renderText(const std::string& text, float x, float y, float scale, const glm::vec4& color)
{
    const float o = outlinePixels(scale);
    glUniform4fv(uniform::colour, 1, glm::value_ptr(color));
    glUniform1f(uniform::outlineReach, scale > 0.0f ? o / scale : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(textVao);
    for (const PlacedGlyph& p : placeText(text, x, y, scale)) {
        if (p.w <= 0.0f || p.h <= 0.0f)
            continue;
        // Two triangles, grown by the outline on every side; v = 0 is the bitmap's top row.
        const float du = o / p.w, dv = o / p.h;
        const float left = p.x - o, right = p.x + p.w + o, bottom = p.y - o, top = p.y + p.h + o;
        const float vertices[6][4] = {
            {left, top, -du, -dv},
            {left, bottom, -du, 1.0f + dv},
            {right, bottom, 1.0f + du, 1.0f + dv},
            {left, top, -du, -dv},
            {right, bottom, 1.0f + du, 1.0f + dv},
            {right, top, 1.0f + du, -dv},
        };
        glBindTexture(GL_TEXTURE_2D, p.texture);
        glBindBuffer(GL_ARRAY_BUFFER, textVbo);
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof vertices, vertices);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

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
