#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <algorithm>
#include <cstdlib>

#include <glm/gtc/type_ptr.hpp>

#include "app/frame.h"
#include "app/game.h"
#include "app/keys.h"
#include "render/model.h"
#include "render/renderer.h"
#include "render/scene_constants.h"
#include "scene/camera.h"
#include "scene/car.h"
#include "tests/support/driver.h"
#include "track/track.h"

namespace {

const std::string blockFile = "../../tests/render/fixtures/block.dae";

struct Rgb {
    int r, g, b;
    int luminance() const { return (r * 3 + g * 6 + b) / 10; }
};

Rgb rgb(uint32_t pixel) { return {int(pixel >> 24), int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF)}; }

bool near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

const Rgb sky{128, 179, 204}; // the clear colour (0.5, 0.7, 0.8)

// The editor's world with every placed tile removed and one stone block of our
// own (with a small yellow "lamp" on top) standing in the cell at (20, 20),
// the overview camera looking at the block's centre (25, 25).
class FrameTest : public ::testing::Test {
protected:
    Driver driver;
    Model* block = nullptr;

    void SetUp() override
    {
        Track& track = *objects.track;
        track.editorActive = false; // no preview tile under the cursor
        track.placements.clear();
        track.tileTransforms.clear();
        track.tileModels[0] = Model(blockFile, track.tileModels[0].getName());
        block = &track.tileModels[0];
        track.selectedTile = 0;
        track.cursorCell = {20.0f, 0.0f, 20.0f, 0.0f};
        track.placeTile();
        objects.overviewCamera->position_ = glm::vec3(25.0f, 30.0f, 25.0f - 30.0f / 0.7f * 0.5f);
    }

    // The window pixel (origin top-left) where a world point appears.
    glm::ivec2 screenPoint(const glm::vec3& world) const
    {
        const glm::vec4 clip = currentCamera->viewProjection() * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {int((ndc.x * 0.5f + 0.5f) * windowWidth), int((0.5f - ndc.y * 0.5f) * windowHeight)};
    }

    Rgb at(const glm::vec3& world) const
    {
        const glm::ivec2 p = screenPoint(world);
        return rgb(driver.pixel(p.x, p.y));
    }

    // The darkest pixel of a row segment, by luminance.
    int darkestInRow(int y, int x0, int x1) const
    {
        int darkest = 255;
        for (int x = std::max(0, x0); x <= std::min(windowWidth - 1, x1); ++x)
            darkest = std::min(darkest, rgb(driver.pixel(x, y)).luminance());
        return darkest;
    }

    // Number of pixels that differ from other by more than a tolerance per channel.
    int differingPixels(const std::vector<uint8_t>& other, int tolerance) const
    {
        const std::vector<uint8_t> current = driver.pixels();
        int count = 0;
        for (size_t i = 0; i + 3 < current.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(int(current[i + c]) - int(other[i + c])) > tolerance) {
                    ++count;
                    break;
                }
        return count;
    }
};

// Fraction of the frame within a tolerance of a colour.
double shareNear(const Driver& driver, Rgb colour, int tolerance)
{
    const std::vector<uint8_t> pixels = driver.pixels();
    size_t count = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        if (near({pixels[i], pixels[i + 1], pixels[i + 2]}, colour, tolerance))
            ++count;
    return double(count) / double(pixels.size() / 4);
}

TEST_F(FrameTest, GroundWithGridLinesBelowSkyAtTheTop)
{
    ASSERT_TRUE(driver.frames(2));
    // A row near the bottom: green ground crossed by lighter grid lines.
    const int row = 700;
    int lineRuns = 0;
    bool inLine = false;
    const int ground = rgb(driver.pixel(5, row)).luminance();
    for (int x = 0; x < windowWidth; ++x) {
        const Rgb p = rgb(driver.pixel(x, row));
        const bool line = p.luminance() > ground + 25;
        lineRuns += line && !inLine;
        inLine = line;
        if (!line) {
            EXPECT_TRUE(p.g > p.r + 10 && p.g > p.b) << "x " << x;
        }
    }
    EXPECT_GE(lineRuns, 4);

    // Flown 400 m up (E), the camera sees past the ground's far edge: sky above, ground below.
    driver.frameTime = 0.5f;
    driver.hold(GLFW_KEY_E);
    ASSERT_TRUE(driver.frames(20));
    driver.release(GLFW_KEY_E);
    ASSERT_TRUE(driver.frame());
    EXPECT_NEAR(objects.overviewCamera->position().y, 430.0f, 1e-2f);
    for (int x : {0, 640, 1279})
        EXPECT_TRUE(near(rgb(driver.pixel(x, 0)), sky, 2)) << "x " << x;
    const Rgb bottom = rgb(driver.pixel(640, 767));
    EXPECT_GT(bottom.g, bottom.r + 10);
}

TEST_F(FrameTest, BlockCastsASoftShadowAwayFromTheLight)
{
    ASSERT_TRUE(driver.frames(2));
    // The sun stands at (-50, 100, 50): the block's shadow falls towards +x and -z.
    const Rgb shaded = at({28.0f, -0.1f, 24.0f});
    const Rgb lit = at({21.5f, -0.1f, 24.0f});
    EXPECT_LT(shaded.luminance(), lit.luminance() * 7 / 10);
    EXPECT_GT(shaded.g, 25); // shadowed ground is dim, not black
    EXPECT_GT(shaded.g, shaded.r);

    // The top of the block is lit, without acne: one even colour around its middle.
    const glm::ivec2 top = screenPoint({24.0f, 4.0f, 25.5f});
    const Rgb centre = rgb(driver.pixel(top.x, top.y));
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            EXPECT_TRUE(near(rgb(driver.pixel(top.x + dx, top.y + dy)), centre, 3)) << dx << ", " << dy;
}

TEST_F(FrameTest, EdgePassOutlinesTheSilhouetteAndF6TurnsItOff)
{
    ASSERT_TRUE(driver.frames(2));
    // The front face's edge at x = 23 against the lit ground, and the middle of that face.
    const glm::ivec2 edge = screenPoint({23.0f, 2.0f, 23.0f});
    const glm::ivec2 face = screenPoint({25.0f, 2.0f, 23.0f});
    const int outlined = darkestInRow(edge.y, edge.x - 3, edge.x + 3);
    const Rgb faceOutlined = rgb(driver.pixel(face.x, face.y));

    driver.press(GLFW_KEY_F6);
    EXPECT_TRUE(renderSetting(RenderSwitch::skipEdge));
    const int plain = darkestInRow(edge.y, edge.x - 3, edge.x + 3);
    EXPECT_LT(outlined, plain - 20);
    EXPECT_LT(outlined, 25);
    EXPECT_TRUE(near(rgb(driver.pixel(face.x, face.y)), faceOutlined, 1));

    driver.press(GLFW_KEY_F6);
    EXPECT_EQ(darkestInRow(edge.y, edge.x - 3, edge.x + 3), outlined);
}

TEST_F(FrameTest, EmissiveLampBloomsAndF7TurnsTheBloomOff)
{
    ASSERT_TRUE(driver.frames(2));
    const std::vector<uint8_t> unlit = driver.pixels();
    block->findMesh("lamp")->emission = 1.0f;
    ASSERT_TRUE(driver.frame());

    // Beside the lamp, on the block's top, the glow spills over; far away nothing changes.
    const glm::ivec2 lamp = screenPoint({25.0f, 5.5f, 25.0f});
    const glm::ivec2 beside = lamp + glm::ivec2(-22, 0);
    const int withBloom = rgb(driver.pixel(beside.x, beside.y)).luminance();
    const glm::ivec2 far = screenPoint({10.0f, -0.1f, 45.0f});
    const uint32_t farPixel = driver.pixel(far.x, far.y);

    driver.press(GLFW_KEY_F7);
    EXPECT_TRUE(renderSetting(RenderSwitch::skipBloom));
    EXPECT_GT(withBloom, rgb(driver.pixel(beside.x, beside.y)).luminance() + 8);
    EXPECT_EQ(driver.pixel(far.x, far.y), farPixel);

    // Without the bloom only the lamp itself differs from the unlit frame: the
    // ground drawn after the lamp does not take over its emission.
    EXPECT_LT(differingPixels(unlit, 2), 3000);
}

TEST_F(FrameTest, BloomLeavesTheSkyAndUnlitSceneAlone)
{
    driver.frameTime = 0.5f;
    driver.hold(GLFW_KEY_E);
    ASSERT_TRUE(driver.frames(20));
    driver.release(GLFW_KEY_E);
    ASSERT_TRUE(driver.frame());
    const std::vector<uint8_t> withBloom = driver.pixels();
    driver.press(GLFW_KEY_F7);
    EXPECT_EQ(differingPixels(withBloom, 2), 0);
}

TEST_F(FrameTest, F3DrawsTheSceneAsLinesOverTheSkyAndBack)
{
    ASSERT_TRUE(driver.frames(2));
    const std::vector<uint8_t> filled = driver.pixels();
    EXPECT_LT(shareNear(driver, sky, 4), 0.01);

    driver.press(GLFW_KEY_F3);
    EXPECT_TRUE(renderSetting(RenderSwitch::wireframe));
    EXPECT_TRUE(renderSetting(RenderSwitch::skipEdge));
    EXPECT_GT(shareNear(driver, sky, 4), 0.9);

    driver.press(GLFW_KEY_F3);
    EXPECT_FALSE(renderSetting(RenderSwitch::skipEdge));
    EXPECT_EQ(differingPixels(filled, 0), 0);
}

TEST_F(FrameTest, F9DrawsTranslucentColoursOpaque)
{
    Mesh* lamp = block->findMesh("lamp");
    lamp->color.a = 0.4f;
    ASSERT_TRUE(driver.frames(2));
    const glm::ivec2 top = screenPoint({25.0f, 5.5f, 25.3f});
    const Rgb blended = rgb(driver.pixel(top.x, top.y));
    const glm::ivec2 far = screenPoint({10.0f, -0.1f, 45.0f});
    const uint32_t farPixel = driver.pixel(far.x, far.y);

    driver.press(GLFW_KEY_F9);
    EXPECT_TRUE(renderSetting(RenderSwitch::blendingOff));
    const Rgb opaque = rgb(driver.pixel(top.x, top.y));
    EXPECT_GT(std::abs(opaque.b - blended.b), 30); // the yellow no longer lets the grey top through
    EXPECT_EQ(driver.pixel(far.x, far.y), farPixel);

    driver.press(GLFW_KEY_F9);
    EXPECT_TRUE(near(rgb(driver.pixel(top.x, top.y)), blended, 1));
}

int trianglesOf(const Model& model)
{
    int triangles = 0;
    for (const Mesh& mesh : model.meshes)
        triangles += static_cast<int>(mesh.indices.size()) / 3;
    return triangles;
}

// The cart and its sushi are drawn in every mode and never culled: two models.
int cartTriangles() { return trianglesOf(*objects.car->cartModel) + trianglesOf(*objects.car->cargoModel); }

TEST_F(FrameTest, CountersCountTheSceneOncePerFrameAndCullingSkipsUnseenTiles)
{
    ASSERT_TRUE(driver.frames(2));
    EXPECT_EQ(objects.renderer->renderedModels, 1 + 2);
    EXPECT_EQ(objects.renderer->renderedTriangles, 24 + cartTriangles()); // block and lamp, 12 each; the ground is not counted

    driver.press(GLFW_KEY_F8);
    EXPECT_EQ(objects.renderer->renderedModels, 1 + 2);
    objects.overviewCamera->position_.z = 80.0f; // the block is behind the camera now
    ASSERT_TRUE(driver.frame());
    EXPECT_EQ(objects.renderer->renderedModels, 2);
    EXPECT_EQ(objects.renderer->renderedTriangles, cartTriangles());
}

} // namespace

namespace {

// Depth in [0, 1] that the shadow map holds where a world point falls, and the
// depth of that point itself, both through the light of the last frame.
struct ShadowSample {
    float stored, point;
};

ShadowSample shadowAt(const glm::vec3& world)
{
    const glm::vec4 clip = objects.renderer->lightSpaceMatrix * glm::vec4(world, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const int x = int((ndc.x * 0.5f + 0.5f) * sceneConstants::shadowMapSize);
    const int y = int((ndc.y * 0.5f + 0.5f) * sceneConstants::shadowMapSize);
    float stored = 0.0f;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, objects.renderer->shadowMap.framebuffer);
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &stored);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return {stored, ndc.z * 0.5f + 0.5f};
}

} // namespace

TEST_F(FrameTest, TrackIsDrawnInTheEditorAndTheRaceOnlyAndCulledOnlyInTheEditor)
{
    driver.press(GLFW_KEY_F8);
    ASSERT_TRUE(renderSetting(RenderSwitch::frustumCulling));
    // The overview camera turned away from the block: culling would skip it.
    objects.overviewCamera->position_.z = 80.0f;

    struct Case {
        int32_t mode;
        glm::vec3 light; // the sun's position for this mode
        int models;      // blocks counted in the scene pass
        bool casts;      // the block's top is in the shadow map
        bool chopsticks; // the two sticks are drawn (and counted) too
    } cases[] = {
        {Editor, {-50, 100, 50}, 0, true, false}, // culled in the scene, never in the shadow pass
        {CarSelection, {50, 100, 50}, 0, false, false},
        {Race, {-50, 100, 50}, 1, true, true}, // the frustum follows the overview camera: no culling in a race
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        if (GameMode != c.mode)
            driver.press(GLFW_KEY_SPACE);
        ASSERT_EQ(GameMode, c.mode);
        objects.overviewCamera->position_.z = 80.0f;
        ASSERT_TRUE(driver.frame());
        const int sticks = c.chopsticks ? 2 : 0;
        EXPECT_EQ(objects.renderer->renderedModels, c.models + 2 + sticks);
        EXPECT_EQ(objects.renderer->renderedTriangles,
                  c.models * 24 + cartTriangles() + sticks * trianglesOf(*objects.chopstickModel));

        // The light looks at the origin from its position: that point lies on the map's centre.
        const glm::vec4 sun = objects.renderer->lightSpaceMatrix * glm::vec4(c.light * 0.5f, 1.0f);
        EXPECT_NEAR(sun.x / sun.w, 0.0f, 1e-5f);
        EXPECT_NEAR(sun.y / sun.w, 0.0f, 1e-5f);

        const ShadowSample top = shadowAt({25.0f, 5.0f, 25.0f});
        if (c.casts)
            EXPECT_NEAR(top.stored, top.point, 0.01f);
        else
            EXPECT_GT(top.stored, top.point + 0.01f); // only the ground below
    }
}

TEST_F(FrameTest, FrameEndsOnTheWindowWithThePostSamplerRepeating)
{
    struct Case {
        bool nearest;
        GLuint sampler;
    } cases[] = {{false, objects.renderer->samplers.samplerLinear}, {true, objects.renderer->samplers.samplerNearest}};
    for (const Case& c : cases) {
        if (renderSetting(RenderSwitch::nearestSampling) != c.nearest)
            driver.press(GLFW_KEY_F4);
        ASSERT_TRUE(driver.frame());
        GLint framebuffer = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        EXPECT_EQ(framebuffer, 0);
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        GLint polygonMode[2] = {};
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
        EXPECT_EQ(polygonMode[0], GL_FILL);
        for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1}) {
            glActiveTexture(unit);
            GLint bound = 0, wrapS = 0, wrapT = 0;
            glGetIntegerv(GL_SAMPLER_BINDING, &bound);
            EXPECT_EQ(static_cast<GLuint>(bound), c.sampler) << "unit " << unit - GL_TEXTURE0;
            glGetSamplerParameteriv(c.sampler, GL_TEXTURE_WRAP_S, &wrapS);
            glGetSamplerParameteriv(c.sampler, GL_TEXTURE_WRAP_T, &wrapT);
            EXPECT_EQ(wrapS, GL_REPEAT);
            EXPECT_EQ(wrapT, GL_REPEAT);
        }
        // The next frame's window and scene target clear to the sky.
        float clear[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        EXPECT_EQ(glm::make_vec4(clear), glm::vec4(0.5f, 0.7f, 0.8f, 0.35f));
    }
}
