/*
 * Runs the game's executable against a folder with one asset broken or missing, and checks that it
 * ends with status 1 and the right message on stderr. Each test has its own temporary folder, in
 * which the asset folder concerned is unlinked first, then a file is removed or overwritten, and
 * then the game is run.
 */
#include <gtest/gtest.h>

#include <regex>

#include "tests/support/game_dir.h"

namespace {

// A game folder whose Shader/ holds links to the real sources, so that single
// files can be replaced or removed.
class ShaderFailure : public ::testing::Test {
protected:
    TempGameDir dir;
    // Runs before each test body on a new fixture, so one test's broken file never reaches the
    // next.
    void SetUp() override { dir.unlinkFolder("Shader"); }
    RunResult run() { return runExecutable({}, dir.path(), 30.0); }
};

TEST_F(ShaderFailure, MissingVertexFileIsReportedWithItsFullPathBeforeTheFragmentFile)
{
    dir.remove("Assets/Shader/shadow.vert");
    dir.remove("Assets/Shader/shadow.frag");
    const RunResult result = run();
    EXPECT_EQ(result.status, 1);
    // Both files are gone, yet this one line is the whole of stderr: loading stops at the first
    // file that cannot be read.
    EXPECT_EQ(result.err, "Failed to read shader file Assets/Shader/shadow.vert\n");
}

TEST_F(ShaderFailure, MissingFragmentFile)
{
    dir.remove("Assets/Shader/edge.frag");
    const RunResult result = run();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Failed to read shader file Assets/Shader/edge.frag\n");
}

TEST_F(ShaderFailure, CompileErrorPrintsThePathThenTheDriverLog)
{
    dir.write("Assets/Shader/depth.frag", "#version 410 core\nvoid main() { this is not glsl; }\n");
    const RunResult result = run();
    EXPECT_EQ(result.status, 1);
    const std::string header = "Failed to compile shader: Assets/Shader/depth.frag\n";
    // Must be an ASSERT: on output shorter than the header, the substr below would throw.
    ASSERT_EQ(result.err.substr(0, header.size()), header);
    const std::string log = result.err.substr(header.size());
    EXPECT_GT(log.size(), 1u);                 // the driver's own words
    EXPECT_EQ(log.back(), '\n');
    EXPECT_NE(log.find("error"), std::string::npos);
}

TEST_F(ShaderFailure, EmptySourceIsHandedToTheCompiler)
{
    // An empty file can still be read, so the failure has to come from compiling it and not from
    // reading.
    dir.write("Assets/Shader/blur.vert", "");
    const RunResult result = run();
    EXPECT_EQ(result.status, 1);
    // rfind from position 0 finds the text at the very start or not at all, which leaves the
    // driver's log after it open.
    EXPECT_EQ(result.err.rfind("Failed to compile shader: Assets/Shader/blur.vert\n", 0), 0u) << result.err;
}

TEST_F(ShaderFailure, LinkErrorPrintsTheLogOnTheNextLine)
{
    // The fragment stage compiles, but calls a function that no stage defines.
    dir.write("Assets/Shader/ss.frag",
              "#version 410 core\nout vec4 fragColor;\nvec4 nowhere();\n"
              "void main() { fragColor = nowhere(); }\n");
    const RunResult result = run();
    EXPECT_EQ(result.status, 1);
    ASSERT_EQ(result.err.rfind("Failed to link shader\n", 0), 0u) << result.err;
    // The extra 1 means that a lone newline after the header does not count as a log.
    EXPECT_GT(result.err.size(), std::string("Failed to link shader\n").size() + 1);
}

TEST(TextureFailure, MissingGridImageNamesTheFileWithoutItsFolder)
{
    TempGameDir dir;
    dir.unlinkFolder("Textures");
    dir.remove("Assets/Textures/grid.png");
    const RunResult result = runExecutable({}, dir.path(), 60.0);
    EXPECT_EQ(result.status, 1);
    // regex_match has to cover all of stderr, so this is its single line. The number and the
    // reason are checked by form only.
    EXPECT_TRUE(std::regex_match(result.err, std::regex("Failed to load texture grid\\.png: [0-9]+ - [^\n]+\n")))
        << result.err;
}

TEST(TextureFailure, UndecodableImage)
{
    TempGameDir dir;
    dir.unlinkFolder("Textures");
    // The file exists and is readable but cannot be decoded, and the message has the same form as
    // for a missing one.
    dir.write("Assets/Textures/grid.png", "this is not an image");
    const RunResult result = runExecutable({}, dir.path(), 60.0);
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(std::regex_match(result.err, std::regex("Failed to load texture grid\\.png: [0-9]+ - [^\n]+\n")))
        << result.err;
}

} // namespace
