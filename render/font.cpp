/*
 * Builds the glyph map from a font file and lays strings out with it. loadFont has loadGlyphs
 * render each character and copy its bitmap and metrics into the map. placeText splits its text
 * with glyphKeys and walks the pen along the keys, looking each one up. Both sides cast character
 * codes to char the same way, so their keys agree.
 */
#include "render/font.h"

#include <cstdlib>
#include <iostream>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/fatal.h"
#include "platform/read_file.h"

std::map<char, Glyph> glyphs;
uint64_t fontRevision = 0;

static constexpr int glyphPixelHeight = 48;
static constexpr int charactersLoaded = 128; // codes 0 to 127
static constexpr int latinFirst = 160, latinEnd = 256; // and the Latin-1 letters and signs (the middle dot, ...)

// The slot's coverage rows, the top row first, whatever their pitch.
static std::vector<uint8_t> bitmapRows(const FT_Bitmap& bitmap)
{
    const size_t width = bitmap.width, rows = bitmap.rows;
    std::vector<uint8_t> bytes(width * rows);
    for (size_t row = 0; row < rows; ++row) {
        const long pitch = bitmap.pitch;
        const size_t from = pitch >= 0 ? row : rows - 1 - row; // a negative pitch stores the rows bottom-up
        // Rows lie pitch bytes apart, which can be more than width when they are padded, so the
        // step uses the pitch and the copy below only width bytes.
        const uint8_t* source = bitmap.buffer + from * static_cast<size_t>(std::labs(pitch));
        std::copy(source, source + width, bytes.begin() + static_cast<long>(row * width));
    }
    return bytes;
}

static void loadGlyphs(FT_Face face)
{
    for (int c = 0; c < latinEnd; ++c) {
        // Jumps from 128 to 160 within the same turn, so 160 itself is still loaded.
        if (c == charactersLoaded)
            c = latinFirst;
        if (FT_Load_Char(face, c, FT_LOAD_RENDER)) {
            std::cout << "ERROR::FREETYTPE: Failed to load Glyph" << std::endl;
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        Glyph glyph;
        glyph.size = glm::ivec2(slot->bitmap.width, slot->bitmap.rows);
        glyph.bearing = glm::ivec2(slot->bitmap_left, slot->bitmap_top);
        glyph.advance = static_cast<unsigned>(slot->advance.x);
        // Copied because the next FT_Load_Char reuses the slot.
        glyph.bitmap = bitmapRows(slot->bitmap);
        glyphs.emplace(static_cast<char>(c), std::move(glyph));
    }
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

    glyphs.clear();
    loadGlyphs(face);
    // Raised only once the map is filled again, so a changed number goes with the new bitmaps.
    ++fontRevision;

    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

std::string glyphKeys(const std::string& text)
{
    std::string keys;
    keys.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // Zero at the end of the text fails the continuation test, so a lone last lead byte stands
        // as itself.
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((lead == 0xC2 || lead == 0xC3) && (next & 0xC0) == 0x80) {
            // Bytes C3 A4 give 3 × 64 + 36 = 228, the code of ä.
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
        p.key = c;
        p.x = x + g.bearing.x * scale;
        // The quad's bottom edge: 30 rows with a bearing of 20 reach 10 pixels below the baseline,
        // times scale.
        p.y = y - (g.size.y - g.bearing.y) * scale;
        p.w = g.size.x * scale;
        p.h = g.size.y * scale;
        placed.push_back(p);
        x += static_cast<float>(g.advance >> 6) * scale;
    }
    return placed;
}
