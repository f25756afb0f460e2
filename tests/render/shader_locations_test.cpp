#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "render/shader.h"
#include "render/shader_locations.h"
#include "tests/support/driver.h"

namespace {

// Every shipped program, each location the code names, and the name the
// source gives it: the linked program must report the same number.
struct NamedLocation {
    const char* vertexFile;
    const char* fragmentFile;
    const char* sourceName;
    GLint location;
    bool isAttribute;
    std::vector<std::string> defines = {}; // the program's variant
};

const NamedLocation namedLocations[] = {
    {"shadow.vert", "shadow.frag", "position", attribute::position, true},
    {"shadow.vert", "shadow.frag", "normal", attribute::normal, true},
    {"shadow.vert", "shadow.frag", "texCoord", attribute::texCoord, true},
    {"shadow.vert", "shadow.frag", "viewProjection", uniform::viewProjection, false},
    {"shadow.vert", "shadow.frag", "model", uniform::model, false},
    {"shadow.vert", "shadow.frag", "normalMatrix", uniform::normalMatrix, false},
    {"shadow.vert", "shadow.frag", "colour", uniform::colour, false},
    {"shadow.vert", "shadow.frag", "textured", uniform::textured, false},
    {"shadow.vert", "shadow.frag", "emission", uniform::emission, false},
    {"shadow.vert", "shadow.frag", "lightDirection", uniform::lightDirection, false},
    {"shadow.vert", "shadow.frag", "lightColour", uniform::lightColour, false},
    {"shadow.vert", "shadow.frag", "cameraPosition", uniform::cameraPosition, false},
    {"depth.vert", "depth.frag", "position", attribute::position, true},
    {"depth.vert", "depth.frag", "model", uniform::model, false},
    {"edge.vert", "edge.frag", "vertex", attribute::position, true},
    {"edge.vert", "edge.frag", "sceneImage", uniform::sourceImage, false},
    {"edge.vert", "edge.frag", "edgeInput", uniform::edgeInput, false},
    {"blur.vert", "blur.frag", "vertex", attribute::position, true},
    {"blur.vert", "blur.frag", "source", uniform::sourceImage, false},
    {"blur.vert", "blur.frag", "offset", uniform::blurOffset, false},
    {"ss.vert", "ss.frag", "vertex", attribute::position, true},
    {"ss.vert", "ss.frag", "colourDivisor", uniform::colourDivisor, false},
    {"ss.vert", "ss.frag", "sceneImage", uniform::sourceImage, false},
    {"ss.vert", "ss.frag", "bloomImage", uniform::bloomImage, false},
    {"ss.vert", "edge.frag", "vertex", attribute::position, true, {"COMPOSITE"}},
    {"ss.vert", "edge.frag", "colourDivisor", uniform::colourDivisor, false, {"COMPOSITE"}},
    {"ss.vert", "edge.frag", "sceneImage", uniform::sourceImage, false, {"COMPOSITE"}},
    {"ss.vert", "edge.frag", "edgeInput", uniform::edgeInput, false, {"COMPOSITE"}},
    {"ss.vert", "edge.frag", "bloomImage", uniform::bloomImage, false, {"COMPOSITE"}},
    {"ss.vert", "edge.frag", "colourDivisor", uniform::colourDivisor, false, {"COMPOSITE", "NO_BLOOM"}},
    {"ss.vert", "edge.frag", "sceneImage", uniform::sourceImage, false, {"COMPOSITE", "NO_BLOOM"}},
    {"ss.vert", "edge.frag", "edgeInput", uniform::edgeInput, false, {"COMPOSITE", "NO_BLOOM"}},
    {"../Shader/text.vert", "../Shader/text.frag", "vertex", attribute::position, true},
    {"../Shader/text.vert", "../Shader/text.frag", "colour", uniform::colour, false},
    {"../Shader/text.vert", "../Shader/text.frag", "rectangleMode", uniform::rectangleMode, false},
    {"../Shader/text.vert", "../Shader/text.frag", "outlineReach", uniform::outlineReach, false},
    {"../Shader/text.vert", "../Shader/text.frag", "projection", uniform::pixelProjection, false},
};

static std::string readSource(const std::string& file)
{
    std::ifstream in("Assets/Shader/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

static std::string preprocessed(const std::string& source, const std::vector<std::string>& defines);

// The number in "layout(location = n) uniform <type> name;" (or "in" for an
// attribute) in either stage's source, or -1 when neither declares it so.
static GLint declaredLocation(const NamedLocation& n)
{
    const std::regex declaration(std::string("layout\\s*\\(\\s*location\\s*=\\s*([0-9]+)\\s*\\)\\s*") +
                                 (n.isAttribute ? "in" : "uniform") + "\\s+\\w+\\s+" + n.sourceName + "\\s*;");
    for (const char* file : {n.vertexFile, n.fragmentFile}) {
        std::smatch match;
        const std::string source = preprocessed(readSource(file), n.defines);
        if (std::regex_search(source, match, declaration))
            return std::stoi(match[1]);
    }
    return -1;
}

// The source with the lines that #ifdef, #ifndef, #else and #endif leave
// out under defines taken away: what the compiler sees of its declarations.
static std::string preprocessed(const std::string& source, const std::vector<std::string>& defines)
{
    std::istringstream lines(source);
    std::vector<bool> kept{true};
    std::string out, line;
    const std::regex conditional("^\\s*#(ifdef|ifndef)\\s+(\\w+)");
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_search(line, match, conditional)) {
            const bool defined = std::find(defines.begin(), defines.end(), match[2].str()) != defines.end();
            kept.push_back(kept.back() && defined == (match[1] == "ifdef"));
        } else if (line.rfind("#else", 0) == 0) {
            const bool outer = kept[kept.size() - 2];
            kept.back() = outer && !kept.back();
        } else if (line.rfind("#endif", 0) == 0 && kept.size() > 1) {
            kept.pop_back();
        } else if (kept.back()) {
            out += line + "\n";
        }
    }
    return out;
}

// Every declaration "layout(location = n) uniform|in <type> name;" of the
// source as its variant compiles it, with the pieces it includes.
struct Declaration {
    std::string name;
    GLint location;
    bool isAttribute;
};

static std::vector<Declaration> declarations(const std::string& file, const std::vector<std::string>& defines)
{
    std::string source = readSource(file);
    for (size_t at = source.find("#include \""); at != std::string::npos; at = source.find("#include \"")) {
        const size_t nameEnd = source.find('"', at + 10);
        const std::string piece = readSource(source.substr(at + 10, nameEnd - at - 10));
        source.replace(at, source.find('\n', at) - at, piece);
    }
    source = preprocessed(source, defines);
    const std::regex declaration("layout\\s*\\(\\s*location\\s*=\\s*([0-9]+)\\s*\\)\\s*(in|uniform)\\s+\\w+\\s+(\\w+)\\s*;");
    std::vector<Declaration> found;
    for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end; ++it)
        found.push_back({(*it)[3].str(), std::stoi((*it)[1].str()), (*it)[2] == "in"});
    return found;
}

// Every program the game builds, in each of its variants.
struct Program {
    const char* vertexFile;
    const char* fragmentFile;
    std::vector<std::string> defines;
    // The scene's depth-only program shares the scene's vertex stage, whose
    // lighting outputs its fragment stage leaves unread.
    bool vertexOutputsRead = true;
};

const Program programs[] = {
    {"shadow.vert", "shadow.frag", {}},
    {"shadow.vert", "shadow.frag", {"OPAQUE_DRAWS"}},
    {"shadow.vert", "depth.frag", {}, false},
    {"depth.vert", "depth.frag", {}},
    {"edge.vert", "edge.frag", {}},
    {"ss.vert", "edge.frag", {"COMPOSITE"}},
    {"ss.vert", "edge.frag", {"COMPOSITE", "NO_BLOOM"}},
    {"ss.vert", "ss.frag", {}},
    {"blur.vert", "blur.frag", {}},
    {"../Shader/text.vert", "../Shader/text.frag", {}},
};

// A location a program declares but never reads is a setting the game makes
// for nothing, or one it forgot to use: every declared location is in use
// in every variant that declares it, and the code names it.
TEST(ShaderLocations, EveryDeclaredLocationIsInUseAndNamedByTheCode)
{
    Driver driver;
    for (const Program& p : programs) {
        const Shader shader(p.vertexFile, p.fragmentFile, p.defines);
        for (const char* file : {p.vertexFile, p.fragmentFile}) {
            if (!p.vertexOutputsRead && file == p.vertexFile)
                continue;
            for (const Declaration& d : declarations(file, file == p.fragmentFile ? p.defines : std::vector<std::string>{})) {
                SCOPED_TRACE(std::string(file) + " " + d.name);
                const GLint linked = d.isAttribute ? glGetAttribLocation(shader.program, d.name.c_str())
                                                   : glGetUniformLocation(shader.program, d.name.c_str());
                EXPECT_EQ(linked, d.location) << "declared but unused";
                const bool named = std::any_of(std::begin(namedLocations), std::end(namedLocations), [&](const NamedLocation& n) {
                    return d.name == n.sourceName && d.location == n.location && d.isAttribute == n.isAttribute;
                });
                EXPECT_TRUE(named) << "no name in render/shader_locations.h";
            }
        }
    }
}

TEST(ShaderLocations, EveryNamedLocationIsTheOneTheShippedSourceDeclares)
{
    Driver driver; // a context, and the shipped sources in Assets/Shader
    for (const NamedLocation& n : namedLocations) {
        SCOPED_TRACE(std::string(n.vertexFile) + " " + n.sourceName);
        EXPECT_EQ(declaredLocation(n), n.location);
        // The program compiles and links; where the name is in use, the driver agrees.
        const Shader shader(n.vertexFile, n.fragmentFile, n.defines);
        const GLint linked = n.isAttribute ? glGetAttribLocation(shader.program, n.sourceName)
                                           : glGetUniformLocation(shader.program, n.sourceName);
        if (linked != -1) {
            EXPECT_EQ(linked, n.location);
        }
    }
}

} // namespace
