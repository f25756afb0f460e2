/*
 * Runs the real executable against game folders with one asset removed or replaced, and checks
 * that start-up ends with status 1 and one exact kind of message. The table holds the damage and
 * the expected text; the single test at the end walks it. Each row gets a temporary game folder of
 * its own, in which links are first turned into changeable folders, then files are removed, then a
 * replacement is written, and only then the program runs. That order matters, since some rows put
 * a folder where the removed file was.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_dir.h"

namespace {

// Which of the program's two streams the expected pattern is matched against.
enum class Stream { Out, Err };

// One damaged shipped asset and what start-up must say about it. The expected
// text is a pattern for the whole stream; the game must end with status 1.
struct DamagedAsset {
    const char* what;
    const char* folder;                 // Assets/<folder> (and each folder above it) holds links, so single
                                        // files can change; null for files directly in Assets/
    std::vector<const char*> removed;   // files under Assets/ taken away
    // Null when the row only removes files. With a path here and content left empty, an empty file
    // is written, which is how the empty shader source is made.
    const char* replacedFile = nullptr; // a file under Assets/ rewritten with content
    const char* content = "";
    Stream stream = Stream::Err;
    // Has to match from the first character to the last, final newline included, so a second
    // message fails the row. Dots in paths are escaped, and [^\n]+ stands for library or driver
    // text that may vary but must stay on one line.
    const char* expected = "";
    // The empty default is found in any output, so rows without such a line pass this check.
    const char* alsoOnStdout = "";      // a line start-up printed before it failed
    // The default cannot be empty, because an empty text is found everywhere and the check would
    // fail for every row. A control character that start-up does not print stands for "nothing
    // forbidden".
    const char* neverOnStdout = "\x01"; // text that must not appear on standard output
    // When set it takes the place of content, which such rows leave empty.
    const char* fixture = nullptr;      // a file of tests/render/fixtures/ as the replacement's content
};

// Reads from the source tree, not from the row's temporary folder. Binary mode keeps the bytes as
// they are, and a file that cannot be opened gives an empty string.
std::string fixture(const std::string& name)
{
    std::ifstream file(sourceDir() + "/tests/render/fixtures/" + name, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Fields are filled by position, so a row that names a fixture must also give the two standard
// output texts before it; an empty alsoOnStdout asks for nothing. The first row removes two files
// and expects one message, which pins down that the vertex file is read first and that start-up
// stops there.
const DamagedAsset damagedAssets[] = {
    {"missing vertex file, reported before the fragment file", "Shader",
     {"Assets/Shader/shadow.vert", "Assets/Shader/shadow.frag"}, nullptr, "", Stream::Err,
     "Failed to read shader file Assets/Shader/shadow\\.vert\n"},
    {"missing fragment file", "Shader", {"Assets/Shader/edge.frag"}, nullptr, "", Stream::Err,
     "Failed to read shader file Assets/Shader/edge\\.frag\n"},
    {"compile error: the path, then the driver's log naming an error", "Shader", {}, "Assets/Shader/depth.frag",
     "#version 410 core\nvoid main() { this is not glsl; }\n", Stream::Err,
     "Failed to compile shader: Assets/Shader/depth\\.frag: [^\n]*error[^\n]*\n"},
    {"empty source handed to the compiler", "Shader", {}, "Assets/Shader/blur.vert", "", Stream::Err,
     "Failed to compile shader: Assets/Shader/blur\\.vert: [^\n]*\n"},
    {"link error: the log on the next line", "Shader", {}, "Assets/Shader/ss.frag",
     "#version 410 core\nout vec4 fragColor;\nvec4 nowhere();\nvoid main() { fragColor = nowhere(); }\n",
     Stream::Err, "Failed to link shader Assets/Shader/ss\\.vert with Assets/Shader/ss\\.frag: [^\n]+\n"},
    {"missing grid image, named without its folder", "Textures", {"Assets/Textures/grid.png"}, nullptr, "",
     Stream::Err, "Failed to load texture grid\\.png: [0-9]+ - [^\n]+\n"},
    {"undecodable grid image", "Textures", {}, "Assets/Textures/grid.png", "this is not an image", Stream::Err,
     "Failed to load texture grid\\.png: [0-9]+ - [^\n]+\n"},
    {"missing model, named with its path", "Models", {"Assets/Models/shrimp_sushi.dae"}, nullptr, "", Stream::Err,
     "Failed to open model Assets/Models/shrimp_sushi\\.dae: [^\n]+\n",
     "Successfully opened model Assets/Models/salmon_maki.dae\n", "shrimp"},
    {"grid image that is a folder", "Textures", {"Assets/Textures/grid.png"}, "Assets/Textures/grid.png/inside",
     "a folder where a file should be", Stream::Err, "Failed to load texture grid\\.png: it is not a regular file\n"},
    {"shader path that is a folder", "Shader", {"Assets/Shader/shadow.vert"}, "Assets/Shader/shadow.vert/inside",
     "a folder where a file should be", Stream::Err, "Failed to read shader file Assets/Shader/shadow\\.vert\n"},
    {"Collada polygon without corners (a check of the model library)", "Models", {}, "Assets/Models/cart1.dae", "",
     Stream::Err, "Failed to open model Assets/Models/cart1\\.dae: [^\n]+\n", "", "Successfully opened model Assets/Models/cart1",
     "polygon_without_corners.dae"},
    {"Collada polygon without corners before a quad (would crash the processing)", "Models", {},
     "Assets/Models/cart1.dae", "", Stream::Err, "Failed to open model Assets/Models/cart1\\.dae: a face has no corners\n", "",
     "Successfully opened model Assets/Models/cart1", "polygon_without_corners_before_quad.dae"},
    {"Collada image reference naming no file", "Models", {}, "Assets/Models/chopstick.dae", "", Stream::Err,
     "Failed to open model Assets/Models/chopstick\\.dae: [^\n]+\n", "", "Successfully opened model Assets/Models/chopstick",
     "image_without_file.dae"},
    // The model library releases a scene whose processing failed itself: it must not be released again.
    {"tile model without meshes", "Models/tiles", {}, "Assets/Models/tiles/roadStraight.dae", "", Stream::Err,
     "Failed to open model Assets/Models/tiles/roadStraight\\.dae: [^\n]+\n", "", "Successfully opened model Assets/Models/tiles/roadStraight.dae",
     "no_meshes.dae"},
    {"tile model with coordinates that are not numbers", "Models/tiles", {}, "Assets/Models/tiles/roadBridge.dae", "",
     Stream::Err, "Failed to open model Assets/Models/tiles/roadBridge\\.dae: [^\n]+\n", "",
     "Successfully opened model Assets/Models/tiles/roadBridge.dae", "nan_coordinates.dae"},
    {"cart model without meshes", "Models", {}, "Assets/Models/cart2.dae", "", Stream::Err,
     "Failed to open model Assets/Models/cart2\\.dae: [^\n]+\n", "", "Successfully opened model Assets/Models/cart2",
     "no_meshes.dae"},
    {"an image listed as a tile model", nullptr, {}, "Assets/tracks.json",
     R"({"folder": "tiles/", "levels": ["level_default.json"], "models": ["../../Textures/grid.png"]})", Stream::Err,
     "Failed to open model Assets/Models/tiles/\\.\\./\\.\\./Textures/grid\\.png: [^\n]+\n"},
    {"a folder listed as a tile model", nullptr, {}, "Assets/tracks.json",
     R"({"folder": "", "levels": ["level_default.json"], "models": ["tiles"]})", Stream::Err,
     "Failed to open model Assets/Models/tiles: it is not a regular file\n"},
};

TEST(DamagedAssets, EachEndsStartUpWithItsOneMessage)
{
    for (const DamagedAsset& asset : damagedAssets) {
        SCOPED_TRACE(asset.what);
        TempGameDir dir;
        // A null folder means the file lies directly in Assets/, as tracks.json does, and no
        // folder below it needs unlinking.
        if (asset.folder) {
            const std::string folder = asset.folder;
            // Goes from the outermost folder inwards: for "Models/tiles" the slash at 6 gives
            // "Models", and the call after the loop unlinks "Models/tiles" itself. The inner
            // folder is reached through the outer one, so the outer one must be a real folder
            // first.
            for (size_t slash = folder.find('/'); slash != std::string::npos; slash = folder.find('/', slash + 1))
                dir.unlinkFolder(folder.substr(0, slash));
            dir.unlinkFolder(folder);
        }
        // Removal comes before writing: grid.png has to be gone as a file before grid.png/inside
        // can be written beneath it.
        for (const char* file : asset.removed)
            dir.remove(file);
        if (asset.replacedFile)
            dir.write(asset.replacedFile, asset.fixture ? fixture(asset.fixture) : std::string(asset.content));

        // No arguments, so this is an ordinary start, with the temporary folder as the game's
        // directory.
        const RunResult result = runExecutable({}, dir.path(), 60.0);
        EXPECT_EQ(result.status, 1);
        const std::string& stream = asset.stream == Stream::Err ? result.err : result.out;
        // regex_match wants the whole stream, unlike regex_search. The two checks after it look at
        // standard output whichever stream the row names, since progress lines are printed there
        // before the failure.
        EXPECT_TRUE(std::regex_match(stream, std::regex(asset.expected))) << stream;
        EXPECT_NE(result.out.find(asset.alsoOnStdout), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find(asset.neverOnStdout), std::string::npos) << result.out;
    }
}

} // namespace
