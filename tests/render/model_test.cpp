#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include <assimp/Exporter.hpp>
#include <assimp/scene.h>
#include <glm/gtc/matrix_transform.hpp>

#include "app/game.h"
#include "render/frustum.h"
#include "render/model.h"
#include "render/renderer.h"
#include "render/shader.h"
#include "scene/camera.h"
#include "tests/support/driver.h"
#include "tests/support/game_dir.h"

namespace {

// Fixture files, named relative to the model folder.
const std::string partsFile = "../../tests/render/fixtures/parts.dae";
const std::string texturedFile = "../../tests/render/fixtures/textured.dae";

// A scene the Collada and OBJ importers cannot express: a material without a
// diffuse colour ("bare") and a child whose mesh is made of lines ("wire").
// Written in Assimp's own binary format; returns its name relative to the model folder.
std::string writeBareScene()
{
    aiScene scene;
    scene.mRootNode = new aiNode("root");
    aiNode* children[] = {new aiNode("bare"), new aiNode("wire")};
    scene.mRootNode->addChildren(2, children);
    for (unsigned i = 0; i < 2; ++i) {
        children[i]->mNumMeshes = 1;
        children[i]->mMeshes = new unsigned[1]{i};
    }

    aiMesh* triangle = new aiMesh;
    triangle->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    triangle->mNumVertices = 3;
    triangle->mVertices = new aiVector3D[3]{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    triangle->mNumFaces = 1;
    triangle->mFaces = new aiFace[1];
    triangle->mFaces[0].mNumIndices = 3;
    triangle->mFaces[0].mIndices = new unsigned[3]{0, 1, 2};

    aiMesh* lines = new aiMesh;
    lines->mPrimitiveTypes = aiPrimitiveType_LINE;
    lines->mNumVertices = 3;
    lines->mVertices = new aiVector3D[3]{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}};
    lines->mNumFaces = 2;
    lines->mFaces = new aiFace[2];
    for (unsigned f = 0; f < 2; ++f) {
        lines->mFaces[f].mNumIndices = 2;
        lines->mFaces[f].mIndices = new unsigned[2]{f, f + 1};
    }

    scene.mMeshes = new aiMesh*[2]{triangle, lines};
    scene.mNumMeshes = 2;
    scene.mMaterials = new aiMaterial*[1]{new aiMaterial};
    scene.mNumMaterials = 1;

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vondo_bare_" + std::to_string(getpid()) + ".assbin");
    Assimp::Exporter exporter;
    EXPECT_EQ(exporter.Export(&scene, "assbin", file.string()), aiReturn_SUCCESS) << exporter.GetErrorString();
    return std::filesystem::relative(file, std::filesystem::absolute("Assets/Models")).string();
}

bool attributeEnabled(GLuint vertexArray, GLuint location)
{
    GLint enabled = 0;
    glBindVertexArray(vertexArray);
    glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    glBindVertexArray(0);
    return enabled != 0;
}

void expectVec(const glm::vec4& actual, const glm::vec4& expected)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

class ModelTest : public ::testing::Test {
protected:
    Driver driver;
    void SetUp() override { glUseProgram(objects.renderer->sceneShader->program); }
};

TEST_F(ModelTest, OneMeshPerChildWithMeshesInChildOrder)
{
    testing::internal::CaptureStdout();
    Model model(partsFile);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Successfully opened model Assets/Models/" + partsFile + "\n");

    // "empty" has no mesh and "holder" only a grandchild: both skipped.
    ASSERT_EQ(model.meshes.size(), 3u);
    EXPECT_EQ(model.meshes[0].name, "chassis");
    EXPECT_EQ(model.meshes[1].name, "pair");
    EXPECT_EQ(model.meshes[2].name, "chassis");
    EXPECT_EQ(model.getName(), "");
    EXPECT_EQ(Model(partsFile, "tileName").getName(), "tileName");

    // "pair" holds two triangles: only the first (green, at x = -2..-1, z = 3) counts.
    const Mesh& pair = model.meshes[1];
    EXPECT_EQ(pair.indices.size(), 3u);
    ASSERT_EQ(pair.positions.size(), 9u);
    for (size_t i = 0; i < 9; i += 3)
        EXPECT_FLOAT_EQ(pair.positions[i + 2], 3.0f);

    // The file's alpha (0.25) is not used.
    expectVec(model.meshes[0].color, {0.8f, 0.1f, 0.1f, 1.0f});
    expectVec(pair.color, {0.1f, 0.7f, 0.2f, 1.0f});
    expectVec(model.meshes[2].color, {0.9f, 0.8f, 0.1f, 1.0f});
    for (const Mesh& mesh : model.meshes) {
        EXPECT_EQ(mesh.emission, 0.0f);
        EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
        EXPECT_NE(mesh.vertexArray, 0u);
    }
    EXPECT_EQ(model.meshes[0].indices.size(), 36u);
}

TEST_F(ModelTest, TransformIsRootTimesChildInColumnMajor)
{
    Model model(partsFile);
    // The root carries the file's unit, a scale by 2.
    const glm::mat4& chassis = model.meshes[0].transform;
    expectVec(chassis[0], {2, 0, 0, 0});
    expectVec(chassis[3], {2, 0, 0, 1});

    // "pair": rows (0 0 1 10) (0 1 0 20) (-1 0 0 30) in the file, then scaled by the root.
    const glm::mat4& pair = model.meshes[1].transform;
    expectVec(pair[0], {0, 0, -2, 0});
    expectVec(pair[2], {2, 0, 0, 0});
    expectVec(pair[3], {20, 40, 60, 1});
    expectVec(pair * glm::vec4(1, 0, 0, 1), {20, 40, 58, 1});
}

TEST_F(ModelTest, UntexturedModelHasZeroTexCoordsAndNoTexCoordBuffer)
{
    Model model(partsFile);
    EXPECT_EQ(model.texture, nullptr);
    for (const Mesh& mesh : model.meshes) {
        ASSERT_EQ(mesh.texCoords.size(), mesh.positions.size() / 3 * 2);
        for (float t : mesh.texCoords)
            EXPECT_EQ(t, 0.0f);
        EXPECT_EQ(mesh.texCoordBuffer, 0u);
        EXPECT_TRUE(attributeEnabled(mesh.vertexArray, 0));
        EXPECT_TRUE(attributeEnabled(mesh.vertexArray, 1));
        EXPECT_FALSE(attributeEnabled(mesh.vertexArray, 2));
    }
}

TEST_F(ModelTest, TexturedModelSharesMaterialZerosTextureAcrossMeshes)
{
    Model model(texturedFile);
    ASSERT_NE(model.texture, nullptr);
    EXPECT_TRUE(glIsTexture(model.texture->id));
    ASSERT_EQ(model.meshes.size(), 2u);
    const Mesh* top = model.findMesh("top");
    const Mesh* plain = model.findMesh("plain");
    ASSERT_TRUE(top && plain);

    // v is flipped on import: the file's v = 0.25 arrives as 0.75.
    ASSERT_EQ(top->texCoords.size(), 8u);
    for (size_t i = 0; i < 8; i += 2) {
        const float x = top->positions[i / 2 * 3];
        const float z = top->positions[i / 2 * 3 + 2];
        EXPECT_FLOAT_EQ(top->texCoords[i], x) << "vertex " << i / 2;
        EXPECT_FLOAT_EQ(top->texCoords[i + 1], z == 0.0f ? 0.75f : 0.0f) << "vertex " << i / 2;
    }
    // The plain mesh has no coordinates of its own but still gets a buffer of zeros.
    for (float t : plain->texCoords)
        EXPECT_EQ(t, 0.0f);
    for (const Mesh& mesh : model.meshes) {
        EXPECT_NE(mesh.texCoordBuffer, 0u);
        EXPECT_TRUE(attributeEnabled(mesh.vertexArray, 2));
    }
    expectVec(plain->color, {1.0f, 0.5f, 0.0f, 1.0f});
}

TEST_F(ModelTest, MissingDiffuseColourIsOpaqueBlackAndLineMeshesDrawNothing)
{
    const std::string file = writeBareScene();
    Model model(file);
    std::filesystem::remove(std::filesystem::path("Assets/Models") / file);
    ASSERT_EQ(model.meshes.size(), 2u);
    expectVec(model.meshes[0].color, {0, 0, 0, 1});
    EXPECT_EQ(model.meshes[0].indices.size(), 3u);

    // Faces of two indices are not triangles: no indices, and no normals in the file.
    const Mesh& wire = model.meshes[1];
    EXPECT_EQ(wire.name, "wire");
    EXPECT_TRUE(wire.indices.empty());
    EXPECT_EQ(wire.normals, std::vector<float>(9, 0.0f));
}

TEST_F(ModelTest, QuarterTurnBoxes)
{
    Model model(partsFile);
    // All vertices in mesh coordinates span x -2..1, y 0..2, z 0..3; R turns (x, z) to (z, -x).
    struct Box {
        glm::vec4 min, max;
    };
    const Box expected[4] = {
        {{-2, 0, 0, 0}, {1, 2, 3, 0}},
        {{0, 0, -1, 0}, {3, 2, 2, 0}},
        {{-1, 0, -3, 0}, {2, 2, 0, 0}},
        {{-3, 0, -2, 0}, {0, 2, 1, 0}},
    };
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE("quarter turns " + std::to_string(t));
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(model.bounds->minCorner[t][i], expected[t].min[i], 1e-5f);
            EXPECT_NEAR(model.bounds->maxCorner[t][i], expected[t].max[i], 1e-5f);
        }
    }
    // The float quarter turn leaves cos slightly negative: the vertex (1, y, 0)
    // turned once lands a hair left of x = 0, not on it.
    EXPECT_LT(model.bounds->minCorner[1].x, 0.0f);
    EXPECT_GT(model.bounds->minCorner[1].x, -1e-6f);
}

TEST_F(ModelTest, FindMeshReturnsFirstMatchOrNull)
{
    Model model(partsFile);
    EXPECT_EQ(model.findMesh("chassis"), &model.meshes[0]);
    EXPECT_EQ(model.findMesh("pair"), &model.meshes[1]);
    EXPECT_EQ(model.findMesh("light"), nullptr);
    EXPECT_EQ(model.findMesh("Chassis"), nullptr);
    EXPECT_EQ(model.findMesh("empty"), nullptr);
    EXPECT_EQ(model.findMesh("deep"), nullptr);
    model.findMesh("chassis")->color = glm::vec4(0.5f);
    EXPECT_EQ(model.meshes[0].color, glm::vec4(0.5f));
}

TEST_F(ModelTest, ItemsAreOneCountedDrawPerMeshUnderTheParent)
{
    Model model(partsFile);
    const glm::mat4 parent = glm::translate(glm::mat4(1.0f), glm::vec3(5.0f, 0.0f, -2.0f));
    DrawList list;
    model.appendItems(parent, list);
    model.appendItems(parent, list);
    EXPECT_EQ(list.models, 2);
    ASSERT_EQ(list.items.size(), 2 * model.meshes.size());
    for (size_t i = 0; i < model.meshes.size(); ++i) {
        const Mesh& mesh = model.meshes[i];
        const DrawItem& item = list.items[i];
        EXPECT_EQ(item.mesh, &mesh);
        EXPECT_EQ(item.vertexArray, mesh.vertexArray);
        EXPECT_EQ(item.indexCount, static_cast<GLsizei>(mesh.indices.size()));
        EXPECT_EQ(item.model, parent * mesh.transform);
        EXPECT_EQ(item.colour, mesh.color);
        EXPECT_EQ(item.emission, mesh.emission);
        EXPECT_EQ(item.texture, 0u);
        EXPECT_EQ(item.opaque, mesh.color.a == 1.0f);
        EXPECT_TRUE(item.counted);
    }
    // 36 indices make 12 triangles, per cube; the pair's first mesh is one triangle.
    int triangles = 0;
    for (size_t i = 0; i < model.meshes.size(); ++i)
        triangles += list.items[i].indexCount / 3;
    EXPECT_EQ(triangles, 12 + 1 + 12);

    // As casters: the same items, no model counted anywhere.
    std::vector<DrawItem> casters;
    model.appendItems(parent, casters);
    ASSERT_EQ(casters.size(), model.meshes.size());
    EXPECT_TRUE(casters[0].sameDepth(list.items[0]));
}

TEST_F(ModelTest, TexturedItemsTakeTheTexturesNameAndOpacity)
{
    Model textured(texturedFile, "tiled");
    std::vector<DrawItem> items;
    textured.appendItems(glm::mat4(1.0f), items);
    ASSERT_FALSE(items.empty());
    for (const DrawItem& item : items) {
        EXPECT_EQ(item.texture, textured.texture->id);
        EXPECT_EQ(item.opaque, textured.texture->opaque);
    }
}

TEST_F(ModelTest, OutsideTestsTheTurnedBoxAtTheParentsTranslation)
{
    Model model(partsFile);
    vondo::scene::OverviewCamera camera(nullptr, 1280, 768, false);
    camera.position_ = glm::vec3(0.0f);
    camera.direction = glm::vec3(0.0f, 0.0f, -1.0f);
    Frustum frustum;
    frustum.update(camera.projection() * camera.view());

    // The box at rotation 0 spans x -2..1, z 0..3; at rotation 2, x -1..2, z -3..0.
    // At z = -10 the left plane lies at x = -9.62.
    struct Case {
        const char* what;
        glm::vec3 at;
        int quarterTurns;
        bool drawn;
    } cases[] = {
        {"ahead", {0, 0, -20}, 0, true},
        {"behind", {0, 0, 20}, 0, false},
        {"far beyond the far plane", {0, 0, -1010}, 0, false},
        {"straddling the left plane", {-9.0f, 0, -11.5f}, 0, true},
        {"just outside the left plane", {-14.0f, 0, -11.5f}, 0, false},
        {"behind the near plane at rotation 0", {0, 0, 0}, 0, false},
        {"reaching past the near plane at rotation 2", {0, 0, 0}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A rotation in the parent does not enter the test; only its translation does.
        const glm::mat4 parent = glm::rotate(glm::translate(glm::mat4(1.0f), c.at), 1.0f, glm::vec3(0, 1, 0));
        EXPECT_EQ(model.outside(parent, frustum, c.quarterTurns), !c.drawn);
    }
}

TEST_F(ModelTest, MovedFromModelReleasesNothing)
{
    std::vector<Model> models;
    Model textured(texturedFile, "tiled");
    const GLuint buffer = textured.meshes[0].positionBuffer;
    const GLuint texture = textured.texture->id;
    models.push_back(std::move(textured));
    models.push_back(Model(partsFile)); // the list grows and moves its first element again

    EXPECT_TRUE(textured.meshes.empty());
    EXPECT_EQ(textured.texture, nullptr);
    EXPECT_EQ(textured.bounds, nullptr);
    EXPECT_EQ(textured.getName(), "tiled"); // the name is copied
    EXPECT_EQ(models[0].getName(), "tiled");
    EXPECT_TRUE(glIsBuffer(buffer));
    EXPECT_TRUE(glIsTexture(texture));
    EXPECT_EQ(models[0].meshes[0].positionBuffer, buffer);

    models.clear();
    EXPECT_FALSE(glIsBuffer(buffer));
    EXPECT_FALSE(glIsTexture(texture));
}

} // namespace
