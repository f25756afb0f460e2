// Textures read the way the game reads them, and the HUD font.
#include "game_import.h"

#include <IL/il.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Checks the grid and sushi textures and the HUD font as the game would read them. load() decodes
// an image with DevIL into a Picture, whose at() and sample() turn texel positions and texture
// coordinates into colours from 0 to 1. The texture tests judge those colours by luminance or
// channel, and the sushi test takes its coordinates from the imported models, so image and mesh
// are checked together. The font test uses FreeType directly.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows as DevIL delivers them, which is what the game uploads
    glm::vec3 at(int x, int y) const {
        // Rows follow each other at four bytes a texel: in a picture 8 wide, (3, 2) starts at byte
        // (2 * 8 + 3) * 4 = 76. Both x and y must lie inside the picture.
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    // The texel a texture coordinate reads: t = 0 is the first row uploaded.
    glm::vec3 sample(glm::vec2 uv) const {
        // The cast truncates: at width 256, u = 0.5 reads column 128, while u = 1 gives 256 and is
        // clamped to 255. Coordinates beyond the range stick to the border instead of repeating.
        int x = std::clamp(static_cast<int>(uv.x * width), 0, width - 1);
        int y = std::clamp(static_cast<int>(uv.y * height), 0, height - 1);
        return at(x, y);
    }
};

Picture load(const std::string& name) {
    static bool initialised = false;
    if (!initialised) {
        ilInit();
        initialised = true;
    }
    Picture picture;
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    const std::string path = content::assetRoot() + "Textures/" + name;
    // A failed load or conversion leaves the picture 0 by 0 without bytes, so callers assert on
    // the width before reading texels.
    if (ilLoadImage(path.c_str()) && ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE)) {
        picture.width = ilGetInteger(IL_IMAGE_WIDTH);
        picture.height = ilGetInteger(IL_IMAGE_HEIGHT);
        const uint8_t* data = ilGetData();
        // Copied because the data belongs to the DevIL image, which is deleted below.
        picture.rgba.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 4);
    }
    ilDeleteImages(1, &image);
    return picture;
}

float luminance(glm::vec3 c) { return glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f)); }

TEST(GridTexture, IsOneCellWithASoftBorderLineThatTiles) {
    const Picture grid = load("grid.png");
    ASSERT_GT(grid.width, 0);
    EXPECT_EQ(grid.width, grid.height);
    const int n = grid.width;
    const glm::vec3 line = grid.at(0, n / 2), fill = grid.at(n / 2, n / 2 + 1);
    // The border on every side has the line colour, so repeats meet in an even line.
    for (int k = 0; k < n; k += 7) {
        for (glm::ivec2 p : {glm::ivec2(0, k), glm::ivec2(n - 1, k), glm::ivec2(k, 0), glm::ivec2(k, n - 1)})
            EXPECT_EQ(grid.at(p.x, p.y), line) << p.x << ", " << p.y;
    }
    const float contrast = luminance(line) - luminance(fill);
    EXPECT_GT(contrast, 0.12f) << "lines visible from the overview camera";
    EXPECT_LT(contrast, 0.4f) << "but not loud";
}

TEST(SushiTexture, EachPartReadsItsOwnColourThroughTheImportedCoordinates) {
    const Picture sushi = load("sushi.png");
    ASSERT_GT(sushi.width, 0);
    struct Case { std::string file, part; bool (*looksRight)(glm::vec3); };
    auto dark = [](glm::vec3 c) { return luminance(c) < 0.25f; };
    auto white = [](glm::vec3 c) { return luminance(c) > 0.8f; };
    // White fails here because its blue is not below its green.
    auto orange = [](glm::vec3 c) { return c.r > 0.85f && c.g > 0.3f && c.b < c.g; };
    const Case cases[] = {{"salmon_maki.dae", "nori", dark},     {"salmon_maki.dae", "rice", white},
                          {"salmon_maki.dae", "salmon", orange}, {"shrimp_sushi.dae", "rice", white},
                          {"shrimp_sushi.dae", "tail", orange}};
    for (const Case& c : cases) {
        const content::ImportedModel model = content::importModel(c.file);
        const content::ImportedMesh* mesh = model.find(c.part);
        ASSERT_NE(mesh, nullptr) << c.file << " " << c.part;
        ASSERT_FALSE(mesh->texCoords.empty());
        int right = 0;
        // Each bool adds 0 or 1, so a part passes only if the texel under every one of its
        // vertices does.
        for (glm::vec2 uv : mesh->texCoords) right += c.looksRight(sushi.sample(uv));
        EXPECT_EQ(right, static_cast<int>(mesh->texCoords.size())) << c.file << " " << c.part;
    }
    // Colour and alpha come from the texture: it is opaque where the sushi reads it.
    for (size_t i = 3; i < sushi.rgba.size(); i += 4) ASSERT_EQ(sushi.rgba[i], 255);
}

TEST(HudFont, IsATrueTypeFontWithEveryPrintableCharacterAndItsLicence) {
    const std::string path = content::assetRoot() + "helsinki.ttf";
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
    EXPECT_TRUE(FT_IS_SCALABLE(face));
    // Index 0 is FreeType's answer for a character the font lacks.
    for (FT_ULong c = 32; c < 127; ++c) EXPECT_NE(FT_Get_Char_Index(face, c), 0u) << static_cast<char>(c);
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    std::ifstream licence(content::assetRoot() + "helsinki-LICENSE.txt");
    // The extra parentheses keep this from parsing as a function declaration. An unopened file
    // gives empty text, which fails the search below.
    const std::string text((std::istreambuf_iterator<char>(licence)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Bitstream"), std::string::npos);
}

}  // namespace
