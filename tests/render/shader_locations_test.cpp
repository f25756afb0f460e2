#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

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
    {"../Shader/text.vert", "../Shader/text.frag", "vertex", attribute::position, true},
    {"../Shader/text.vert", "../Shader/text.frag", "colour", uniform::colour, false},
    {"../Shader/text.vert", "../Shader/text.frag", "rectangleMode", uniform::rectangleMode, false},
    {"../Shader/text.vert", "../Shader/text.frag", "projection", uniform::pixelProjection, false},
};

static std::string readSource(const std::string& file)
{
    std::ifstream in("Assets/Shader/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number in "layout(location = n) uniform <type> name;" (or "in" for an
// attribute) in either stage's source, or -1 when neither declares it so.
static GLint declaredLocation(const NamedLocation& n)
{
    const std::regex declaration(std::string("layout\\s*\\(\\s*location\\s*=\\s*([0-9]+)\\s*\\)\\s*") +
                                 (n.isAttribute ? "in" : "uniform") + "\\s+\\w+\\s+" + n.sourceName + "\\s*;");
    for (const char* file : {n.vertexFile, n.fragmentFile}) {
        std::smatch match;
        const std::string source = readSource(file);
        if (std::regex_search(source, match, declaration))
            return std::stoi(match[1]);
    }
    return -1;
}

TEST(ShaderLocations, EveryNamedLocationIsTheOneTheShippedSourceDeclares)
{
    Driver driver; // a context, and the shipped sources in Assets/Shader
    for (const NamedLocation& n : namedLocations) {
        SCOPED_TRACE(std::string(n.vertexFile) + " " + n.sourceName);
        EXPECT_EQ(declaredLocation(n), n.location);
        // The program compiles and links; where the name is in use, the driver agrees.
        const Shader shader(n.vertexFile, n.fragmentFile);
        const GLint linked = n.isAttribute ? glGetAttribLocation(shader.program, n.sourceName)
                                           : glGetUniformLocation(shader.program, n.sourceName);
        if (linked != -1) {
            EXPECT_EQ(linked, n.location);
        }
    }
}

} // namespace
