/*
 * Writes small PNG files with DevIL, loads them through Texture inside a Driver's OpenGL context,
 * and reads the result back from the object and from OpenGL. Both tests switch the process into a
 * temporary game directory first, because the images are written and looked up by relative path.
 * The Driver lives in an inner block, so it is destroyed before the working directory is switched
 * back. The second test depends on the constructor leaving its texture bound, since the OpenGL
 * queries act on the current binding.
 */
#include <gtest/gtest.h>

#include <IL/il.h>
#include <filesystem>
#include <vector>

#include "render/texture.h"
#include "tests/support/driver.h"
#include "tests/support/game_dir.h"

namespace {

// Writes a grey-scale image of the given size with DevIL.
void writeGreyImage(const std::string& path, int width, int height)
{
    // One byte per texel. The cast comes before the multiplication, so the product is computed in
    // size_t rather than int.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height);
    // The cast keeps the low eight bits, so the ramp wraps: texel 36 gets 252 and texel 37 gets
    // 259 - 256 = 3.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7);
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    ilTexImage(width, height, 1, 1, IL_LUMINANCE, IL_UNSIGNED_BYTE, pixels.data());
    // DevIL refuses to save over an existing file unless this is enabled, and the opacity test
    // writes rgba.png three times.
    ilEnable(IL_FILE_OVERWRITE);
    ASSERT_TRUE(ilSave(IL_PNG, path.c_str()));
    ilDeleteImages(1, &image);
}

// Writes a 4 x 4 RGBA image, opaque grey but for alpha at texel 5.
void writeRgbaImage(const std::string& path, unsigned char alpha)
{
    std::vector<unsigned char> pixels(4 * 4 * 4, 200);
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    // Four bytes per texel with alpha last: texel 5 has its alpha at byte 5 * 4 + 3 = 23.
    pixels[5 * 4 + 3] = alpha;
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    ilTexImage(4, 4, 1, 4, IL_RGBA, IL_UNSIGNED_BYTE, pixels.data());
    ilEnable(IL_FILE_OVERWRITE);
    ASSERT_TRUE(ilSave(IL_PNG, path.c_str()));
    ilDeleteImages(1, &image);
}

TEST(Texture, OpaqueOnlyWhenEveryTexelHasFullAlpha)
{
    TempGameDir dir;
    dir.unlinkFolder("Textures");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    {
        Driver driver;
        writeGreyImage("Assets/Textures/grey.png", 5, 3);
        EXPECT_TRUE(Texture("grey.png").opaque); // no alpha in the file: opaque
        const struct {
            unsigned char alpha;
            bool opaque;
        } cases[] = {{255, true}, {254, false}, {0, false}};
        for (const auto& c : cases) {
            writeRgbaImage("Assets/Textures/rgba.png", c.alpha);
            EXPECT_EQ(Texture("rgba.png").opaque, c.opaque) << "alpha " << int(c.alpha);
        }
    }
    std::filesystem::current_path(previous);
}

TEST(Texture, GreyNonPowerOfTwoImageBecomesMipmappedRgba)
{
    TempGameDir dir;
    dir.unlinkFolder("Textures");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    {
        Driver driver;
        writeGreyImage("Assets/Textures/grey.png", 37, 20);

        Texture texture("grey.png");
        ASSERT_NE(texture.id, 0u);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), texture.id); // left bound on unit 0

        GLint width = 0, height = 0, format = 0, alphaBits = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
        EXPECT_EQ(width, 37);
        EXPECT_EQ(height, 20);
        EXPECT_EQ(format, GL_RGBA);
        EXPECT_EQ(alphaBits, 8);

        // The mipmap chain runs down to 1 x 1.
        GLint lastWidth = 0, lastHeight = 0;
        // Level 5 is the last one for 37 x 20: the width halves, rounding down, as 37, 18, 9, 4,
        // 2, 1 and the height as 20, 10, 5, 2, 1, 1.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 5, GL_TEXTURE_WIDTH, &lastWidth);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 5, GL_TEXTURE_HEIGHT, &lastHeight);
        EXPECT_EQ(lastWidth, 1);
        EXPECT_EQ(lastHeight, 1);

        // A grey value lands in red, green and blue alike, with opaque alpha.
        std::vector<unsigned char> texels(37 * 20 * 4);
        // Rows are packed without padding, which is the layout the loop over texels assumes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        for (size_t i = 0; i < texels.size(); i += 4) {
            ASSERT_EQ(texels[i], texels[i + 1]);
            ASSERT_EQ(texels[i], texels[i + 2]);
            ASSERT_EQ(texels[i + 3], 255);
        }

        GLint minFilter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
    }
    std::filesystem::current_path(previous);
}

} // namespace
