// The committed assets are exactly what the generator writes today.
#include "assetgen/generator.h"
#include "game_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// cannot be opened reads as an empty string.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Regeneration : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder;
        // clearing it first removes what an earlier run with the same id may have left.
        folder = fs::temp_directory_path() / ("vondo_assets_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // Runs even when an ASSERT ends the test early, so the folder does not stay behind.
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(Regeneration, WritesEveryListedFileIdenticalToTheCommittedOne) {
    std::vector<assetgen::GeneratedFile> written;
    std::string error;
    ASSERT_TRUE(assetgen::generateAssets(folder.string(), written, error)) << error;

    std::set<std::string> writtenPaths;
    for (const auto& file : written) writtenPaths.insert(file.path);
    const std::vector<std::string> listed = assetgen::generatedFiles();
    EXPECT_EQ(writtenPaths, std::set<std::string>(listed.begin(), listed.end()));

    for (const std::string& path : listed) {
        const std::string fresh = readAll(folder / path);
        // Without this, a file missing on both sides would read as empty twice and pass as
        // identical.
        ASSERT_FALSE(fresh.empty()) << path;
        // Comparing inside EXPECT_TRUE keeps whole file contents out of the failure message.
        EXPECT_TRUE(fresh == readAll(fs::path(content::assetRoot()) / path))
            << path << " differs from the committed file; run the assets target and commit";
    }
}

TEST_F(Regeneration, ModelFilesCarryNoDateOrPathOfTheMachine) {
    std::vector<assetgen::GeneratedFile> written;
    std::string error;
    ASSERT_TRUE(assetgen::generateAssets(folder.string(), written, error)) << error;
    for (const auto& file : written) {
        if (fs::path(file.path).extension() != ".dae") continue;
        const std::string text = readAll(folder / file.path);
        // Fixed time stamps are what lets the byte comparison above hold from one run to the next.
        EXPECT_NE(text.find("<created>2026-01-01T00:00:00</created>"), std::string::npos) << file.path;
        EXPECT_NE(text.find("<modified>2026-01-01T00:00:00</modified>"), std::string::npos) << file.path;
        EXPECT_EQ(text.find(folder.string()), std::string::npos) << file.path;
        EXPECT_NE(text.find("<up_axis>Y_UP</up_axis>"), std::string::npos) << file.path;
    }
}

}  // namespace
