// Every model file survives the trip through Assimp's exporter and the game's
// import: one part per root child, the right names, meshes, placements,
// colours and texture.
#include "assetgen/generator.h"
#include "game_import.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

// glm indexes by column first, so a failure's "[3][1]" means the y part of the translation.
void expectNear(const glm::mat4& a, const glm::mat4& b, float tolerance, const std::string& what) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], tolerance) << what << " [" << c << "][" << r << "]";
}

// Models the game loads: the fixed ones and every catalogue tile.
std::vector<std::string> gameModels() {
    std::vector<std::string> files = {"cart1.dae", "cart2.dae", "salmon_maki.dae", "shrimp_sushi.dae", "chopstick.dae",
                                      "open_end.dae"};
    // Tiles come from the catalogue, so a tile added there is tested without a change here. Their
    // names carry the catalogue's folder in front, which importModel() and buildModel() both
    // receive as part of the path.
    Json::Value catalogue;
    std::ifstream(content::assetRoot() + "tracks.json") >> catalogue;
    for (const Json::Value& model : catalogue["models"])
        files.push_back(catalogue["folder"].asString() + model.asString());
    return files;
}

class EveryModel : public ::testing::TestWithParam<std::string> {};

// Equal counts of meshes and root children, with nothing deeper, show that the file is flat. The
// root must be the identity, since importModel() keeps its transform apart and placedVertices()
// does not apply it.
TEST_P(EveryModel, ImportsAsOneNamedPartPerRootChild) {
    const content::ImportedModel model = content::importModel(GetParam());
    ASSERT_TRUE(model.opened);
    EXPECT_EQ(model.rootTransform, glm::mat4(1.0f));
    EXPECT_EQ(model.deeperNodes, 0u);
    EXPECT_EQ(model.meshes.size(), model.rootChildren) << "every root child holds a mesh";
    std::set<std::string> names;
    for (const auto& mesh : model.meshes) {
        EXPECT_FALSE(mesh.name.empty());
        EXPECT_TRUE(names.insert(mesh.name).second) << "duplicate part " << mesh.name;
        EXPECT_GT(mesh.triangles, 0u) << mesh.name;
    }
}

// Builds the same model in memory and compares it with the file part by part. Parts are paired by
// index, so their order counts too, and the counts must agree before the loop may index both
// lists.
TEST_P(EveryModel, PartsMatchTheSceneTheGeneratorBuilt) {
    const content::ImportedModel model = content::importModel(GetParam());
    const assetgen::ModelScene scene = assetgen::buildModel(GetParam());
    ASSERT_EQ(model.meshes.size(), scene.parts.size());
    for (size_t i = 0; i < scene.parts.size(); ++i) {
        const assetgen::Part& part = scene.parts[i];
        const content::ImportedMesh& mesh = model.meshes[i];
        SCOPED_TRACE(part.name);
        EXPECT_EQ(mesh.name, part.name);
        EXPECT_EQ(mesh.triangles, part.mesh.triangleCount());
        expectNear(mesh.transform, part.transform, 1e-5f, "transform");
        // Same geometry in the same place: the mesh under each node is its own.
        const content::Box imported = content::boundsOf(mesh.positions);
        const content::Box built = content::boundsOf(part.mesh.positions);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(imported.lo[k], built.lo[k], 1e-4f);
            EXPECT_NEAR(imported.hi[k], built.hi[k], 1e-4f);
        }
        // Colours are compared only for models without a texture, and only in red, green and blue;
        // alpha is left out.
        if (scene.texture.empty()) {
            ASSERT_TRUE(mesh.hasColour);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(mesh.colour[k], part.colour[k], 1e-6f);
        }
    }
    EXPECT_EQ(model.texture, scene.texture);
}

TEST_P(EveryModel, FacesWindTheWayTheirNormalsPoint) {
    // Counter-clockwise seen from the side the normals face, so that culling
    // or two-sided lighting agree with the shading.
    const assetgen::ModelScene scene = assetgen::buildModel(GetParam());
    for (const assetgen::Part& part : scene.parts) {
        const assetgen::Mesh& m = part.mesh;
        int wrong = 0;
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
            // The cross product points to the side from which a, b, c run counter-clockwise. For
            // (0,0,0), (1,0,0), (0,1,0) it is (0,0,1), so the three normals together must lean
            // towards +z.
            const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
            // A triangle with practically no area has no direction to compare, so it is passed
            // over.
            if (glm::length(face) < 1e-9f) continue;
            // A sum of normals at right angles to the face counts as wrong too. Counting first
            // gives one message per part instead of one per triangle.
            wrong += glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) <= 0.0f;
        }
        EXPECT_EQ(wrong, 0) << part.name;
    }
}

TEST_P(EveryModel, NamesOnlyTexturesThatExist) {
    const content::ImportedModel model = content::importModel(GetParam());
    if (model.texture.empty()) return;
    EXPECT_TRUE(std::filesystem::is_regular_file(content::assetRoot() + "Textures/" + model.texture)) << model.texture;
    // A textured model needs one coordinate pair per vertex in each mesh; a mesh without a set has
    // none and fails here.
    for (const auto& mesh : model.meshes) EXPECT_EQ(mesh.texCoords.size(), mesh.positions.size()) << mesh.name;
}

// Keeps the part between the last slash and the first dot. Without a slash find_last_of gives
// npos, and npos + 1 wraps to 0, so the whole name is kept. Two models with the same bare name
// would clash as test names.
INSTANTIATE_TEST_SUITE_P(Assets, EveryModel, ::testing::ValuesIn(gameModels()), [](const auto& info) {
    std::string name = info.param.substr(info.param.find_last_of('/') + 1);
    return name.substr(0, name.find('.'));
});

// Checked in one direction only: the generator may list models beyond those in gameModels().
TEST(ModelList, GeneratorWritesEveryModelTheGameLoads) {
    const std::vector<std::string> generated = assetgen::modelFiles();
    for (const std::string& file : gameModels())
        EXPECT_NE(std::find(generated.begin(), generated.end(), file), generated.end()) << file;
}

TEST(SushiModels, AreTexturedWithTheSushiImageOnEveryMaterial) {
    struct Case { std::string file; std::set<std::string> parts; };
    const Case cases[] = {{"salmon_maki.dae", {"nori", "rice", "salmon"}},
                          {"shrimp_sushi.dae", {"rice", "shrimp", "tail"}}};
    for (const Case& c : cases) {
        const content::ImportedModel model = content::importModel(c.file);
        EXPECT_EQ(model.texture, "sushi.png") << c.file;
        std::set<std::string> names;
        for (const auto& mesh : model.meshes) names.insert(mesh.name);
        EXPECT_EQ(names, c.parts) << c.file;
    }
}

}  // namespace
