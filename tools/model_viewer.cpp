// Renders models the way the game imports them into a PNG, for looking at the
// assets without the game. Runs with a hidden window (use Xvfb without a display).
//   model_viewer <asset folder> <out.png> model <file under Models/> [yaw pitch distance]
//   model_viewer <asset folder> <out.png> grab <cart file> <sushi file>
//   model_viewer <asset folder> <out.png> level [height]
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <IL/il.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <json/json.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/model_import.h"

namespace {

// One mesh on the GPU. Here count is the number of indices, not of vertices, and transform takes
// the mesh into its model's space. The colour shows only where the model has no texture.
struct ViewMesh {
    GLuint vao = 0;
    GLsizei count = 0;
    glm::vec4 colour{1.0f};
    glm::mat4 transform{1.0f};
    std::string name;
};

// All meshes of a model share the one texture; 0 means none and makes draw use the colours of the
// meshes.
struct ViewModel {
    std::vector<ViewMesh> meshes;
    GLuint texture = 0;
    size_t triangles = 0;
};

// Set from the command line before anything is loaded; both loaders build their paths from it.
std::string assetRoot;

// Needs a current GL context and a started DevIL. A picture that cannot be loaded or converted
// ends the program, so callers get a usable texture name.
GLuint loadTexture(const std::string& name) {
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    std::string path = assetRoot + "/Textures/" + name;
    if (!ilLoadImage(path.c_str()) || !ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE)) {
        std::fprintf(stderr, "cannot load %s\n", path.c_str());
        std::exit(1);
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // The conversion above makes the pixels four bytes each, which is what this call declares.
    // Rows are then a multiple of four bytes long and fit GL's default unpack alignment.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ilGetInteger(IL_IMAGE_WIDTH), ilGetInteger(IL_IMAGE_HEIGHT), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, ilGetData());
    // The minifying filter below reads the smaller levels; without them the texture would be
    // incomplete and not sample properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // GL took its own copy of the pixels, so DevIL's can go.
    ilDeleteImages(1, &image);
    return id;
}

// Read by the game's own importer; only the upload is the viewer's.
ViewModel loadModel(const std::string& file) {
    std::string path = assetRoot + "/Models/" + file;
    ModelFile read;
    std::string why;
    if (!readModelFile(path, read, why)) {
        std::fprintf(stderr, "cannot import %s: %s\n", path.c_str(), why.c_str());
        std::exit(1);
    }
    ViewModel model;
    for (const ::Mesh& src : read.meshes) {
        std::vector<float> data;
        // Interleaves the three arrays into 8 floats a vertex: position, normal, texture
        // coordinates. The positions set the count, so the normals must be as many and the
        // coordinates two floats for each vertex.
        for (size_t v = 0; v * 3 < src.positions.size(); ++v) {
            const float* p = &src.positions[v * 3];
            const float* n = &src.normals[v * 3];
            const float* t = &src.texCoords[v * 2];
            data.insert(data.end(), {p[0], p[1], p[2], n[0], n[1], n[2], t[0], t[1]});
        }
        ViewMesh mesh;
        mesh.name = src.name;
        mesh.transform = src.transform;
        mesh.colour = src.color;
        mesh.count = static_cast<GLsizei>(src.indices.size());
        // Three indices make a triangle, so 36 indices add 12.
        model.triangles += src.indices.size() / 3;
        GLuint buffers[2];
        glGenVertexArrays(1, &mesh.vao);
        glBindVertexArray(mesh.vao);
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, data.size() * 4, data.data(), GL_STATIC_DRAW);
        // The vertex array remembers this binding, so it has to be made while the array is bound;
        // draw then binds only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, src.indices.size() * 4, src.indices.data(), GL_STATIC_DRAW);
        for (GLuint a = 0; a < 3; ++a) {
            glEnableVertexAttribArray(a);
            // A vertex is 32 bytes: position at 0, normal at 12, coordinates at 24, which is a *
            // 12 for each. Only the last has two components.
            glVertexAttribPointer(a, a == 2 ? 2 : 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(a * 12));
        }
        // Unbound so that later buffer bindings cannot change this mesh's array.
        glBindVertexArray(0);
        model.meshes.push_back(mesh);
    }
    if (read.hasTexture)
        model.texture = loadTexture(read.texture);
    return model;
}

// The locations 0 to 2 are the attribute numbers loadModel sets up. Normals go through the inverse
// transpose, which keeps them at right angles to the surface under uneven scaling.
const char* vertexSource = R"(#version 410 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 viewProjection;
uniform mat4 model;
out vec3 worldNormal;
out vec2 texCoord;
void main() {
    worldNormal = mat3(transpose(inverse(model))) * normal;
    texCoord = uv;
    gl_Position = viewProjection * model * vec4(position, 1.0);
})";

// The light runs from 0.35 on faces turned away from the fixed direction to 1.0 on those facing
// it, so no side goes black. The colour's alpha is dropped and the picture is opaque.
const char* fragmentSource = R"(#version 410 core
in vec3 worldNormal;
in vec2 texCoord;
uniform vec4 colour;
uniform float textured;
uniform sampler2D image;
out vec4 fragColour;
void main() {
    vec3 base = textured > 0.5 ? texture(image, texCoord).rgb : colour.rgb;
    float light = 0.35 + 0.65 * max(dot(normalize(worldNormal), normalize(vec3(0.4, 1.0, 0.25))), 0.0);
    fragColour = vec4(base * light, 1.0);
})";

// A shader that does not compile prints its log and ends the program.
GLuint compileProgram() {
    auto compile = [](GLenum type, const char* source) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024];
            glGetShaderInfoLog(shader, sizeof log, nullptr, log);
            std::fprintf(stderr, "%s\n", log);
            std::exit(1);
        }
        return shader;
    };
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vertexSource));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragmentSource));
    glLinkProgram(program);
    return program;
}

// Made once in main and put in use there; draw and the camera code set uniforms on it, which works
// only while it is the current program.
GLuint program = 0;

// Draws every mesh at parent * its own transform, so parent places the whole model in the world.
// The viewProjection uniform must be set before, as it is not touched here.
void draw(const ViewModel& model, const glm::mat4& parent, bool forceTexture = false) {
    glUniform1f(glGetUniformLocation(program, "textured"), model.texture || forceTexture ? 1.0f : 0.0f);
    glBindTexture(GL_TEXTURE_2D, model.texture);
    for (const ViewMesh& mesh : model.meshes) {
        glUniformMatrix4fv(glGetUniformLocation(program, "model"), 1, GL_FALSE, glm::value_ptr(parent * mesh.transform));
        glUniform4fv(glGetUniformLocation(program, "colour"), 1, glm::value_ptr(mesh.colour));
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    }
}

glm::mat4 rotateX(float a) { return glm::rotate(glm::mat4(1.0f), a, {1.0f, 0.0f, 0.0f}); }
glm::mat4 rotateZ(float a) { return glm::rotate(glm::mat4(1.0f), a, {0.0f, 0.0f, 1.0f}); }
glm::mat4 translate(glm::vec3 v) { return glm::translate(glm::mat4(1.0f), v); }

}  // namespace

// The order matters: the context comes first, then GLEW, then the GL objects, and the camera is
// set before anything is drawn. One frame is drawn, read back and saved. Bad usage returns 2; a
// failed start or load ends with 1.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: model_viewer <asset folder> <out.png> model|grab|level ...\n");
        return 2;
    }
    assetRoot = argv[1];
    const std::string out = argv[2], mode = argv[3];
    const int width = 1024, height = 768;
    if (!glfwInit()) return 1;
    // Version 4.1 core matches the shaders' #version 410. macOS gives such a context only when it
    // is also forward compatible.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GL_TRUE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(width, height, "model_viewer", nullptr, nullptr);
    if (!window) return 1;
    glfwMakeContextCurrent(window);
    // Lets GLEW fetch entry points in a core profile, where its older way of asking for extensions
    // does not work. glewInit needs the context made current above.
    glewExperimental = GL_TRUE;
    glewInit();
    ilInit();

    // Drawing goes to a framebuffer of its own, because the pixels of a hidden window are not
    // guaranteed to exist. It stays bound until glReadPixels takes the picture from it.
    GLuint framebuffer, renderbuffers[2];
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(2, renderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0.55f, 0.70f, 0.90f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    program = compileProgram();
    glUseProgram(program);

    const float aspect = static_cast<float>(width) / height;
    glm::mat4 viewProjection(1.0f);
    // Sets the camera with +y up, so the eye must not be straight above or below the target: view
    // and up would be parallel. The program has to be in use for the upload.
    auto setCamera = [&](glm::vec3 eye, glm::vec3 target, float near, float far) {
        viewProjection = glm::perspective(glm::radians(45.0f), aspect, near, far) *
                         glm::lookAt(eye, target, glm::vec3(0.0f, 1.0f, 0.0f));
        glUniformMatrix4fv(glGetUniformLocation(program, "viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    };

    if (mode == "model" && argc >= 5) {
        ViewModel model = loadModel(argv[4]);
        // Frame the model from its reported size.
        float yaw = argc > 5 ? std::stof(argv[5]) : 35.0f, pitch = argc > 6 ? std::stof(argv[6]) : 25.0f;
        float distance = argc > 7 ? std::stof(argv[7]) : 4.0f;
        // A target counts only when all three of its coordinates are given; otherwise the camera
        // looks slightly above the origin.
        glm::vec3 target = argc > 10 ? glm::vec3(std::stof(argv[8]), std::stof(argv[9]), std::stof(argv[10])) : glm::vec3(0, 0.3f, 0);
        // A unit vector from target to eye: yaw 0 looks from +z, yaw 90 from +x, and pitch lifts
        // the eye. With the defaults 35, 25 and 4 it is about (0.52, 0.42, 0.74), which puts the
        // eye near (2.08, 1.99, 2.97).
        glm::vec3 dir(std::cos(glm::radians(pitch)) * std::sin(glm::radians(yaw)), std::sin(glm::radians(pitch)),
                      std::cos(glm::radians(pitch)) * std::cos(glm::radians(yaw)));
        setCamera(target + dir * distance, target, 0.05f, 500.0f);
        draw(model, glm::mat4(1.0f));
        std::printf("%s: %zu meshes, %zu triangles\n", argv[4], model.meshes.size(), model.triangles);
        for (const ViewMesh& mesh : model.meshes) std::printf("  %s\n", mesh.name.c_str());
    } else if (mode == "grab" && argc >= 6) {
        // The chase at the bottom of a grab: h = 5, spread -0.007853982, car on the road at y = 0.1.
        ViewModel cart = loadModel(argv[4]), sushi = loadModel(argv[5]), stick = loadModel("chopstick.dae");
        glm::vec3 car(0.0f, 0.1f, 0.0f);
        float yaw = argc > 6 ? std::stof(argv[6]) : 60.0f, distance = argc > 7 ? std::stof(argv[7]) : 3.5f;
        float pitch = argc > 8 ? std::stof(argv[8]) : 20.0f;
        glm::vec3 target = car + glm::vec3(0.0f, 0.5f, 0.3f);
        glm::vec3 dir(std::cos(glm::radians(pitch)) * std::sin(glm::radians(yaw)), std::sin(glm::radians(pitch)),
                      std::cos(glm::radians(pitch)) * std::cos(glm::radians(yaw)));
        setCamera(target + dir * distance, target, 0.05f, 200.0f);
        draw(cart, translate(car));
        // Read from right to left: the sushi is tilted 18 degrees about its own origin, then moved
        // up and forward. The car's translation is applied last, so both move together.
        glm::mat4 mount = translate({0.0f, 0.25f, 0.3f}) * rotateX(-0.31415927f);
        draw(sushi, translate(car) * mount);
        const float a = -0.007853982f;
        // The sticks mirror each other: x is -0.37 and 0.37, and the spread a turns them opposite
        // ways about z. That turn comes first, then the shared lean of 0.45 radians, then the move
        // to their place above the car.
        draw(stick, translate(car) * translate({-0.37f, 5.0f, 2.2f}) * rotateX(0.45f) * rotateZ(-a));
        draw(stick, translate(car) * translate({0.37f, 5.0f, 2.2f}) * rotateX(0.45f) * rotateZ(a));
    } else if (mode == "level") {
        Json::Value catalogue, level;
        // The catalogue has to be read first, as it names the level; the first of its levels is
        // the one drawn.
        std::ifstream(assetRoot + "/tracks.json") >> catalogue;
        std::ifstream(assetRoot + "/" + catalogue["levels"][0].asString()) >> level;
        std::map<std::string, ViewModel> tiles;
        for (const Json::Value& file : catalogue["models"]) {
            // The name is the file's up to the first dot, so roadStraight.dae is kept as
            // roadStraight, the form the level's objects are looked up by. A name without a dot
            // stays whole.
            std::string name = file.asString().substr(0, file.asString().find('.'));
            tiles[name] = loadModel(catalogue["folder"].asString() + file.asString());
        }
        // Seen from above with +x to the right and +z up the picture, or from an
        // oblique eye when one is given.
        float h = argc > 4 ? std::stof(argv[4]) : 330.0f;
        // The centre needs both x and z, and the oblique eye both of its offsets as well; h is the
        // eye's height in either case.
        glm::vec3 centre = argc > 6 ? glm::vec3(std::stof(argv[5]), 0.0f, std::stof(argv[6])) : glm::vec3(45.0f, 0.0f, 25.0f);
        glm::vec3 eye = centre + (argc > 8 ? glm::vec3(std::stof(argv[7]), h, std::stof(argv[8])) : glm::vec3(0.0f, h, 0.0f));
        // Looking straight down, +y would be parallel to the view, so +z serves as up there.
        viewProjection = glm::perspective(glm::radians(45.0f), aspect, 1.0f, 1000.0f) *
                         glm::lookAt(eye, centre, argc > 8 ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1));
        // A mirror in x keeps +x to the right when looking straight down with +z up.
        if (argc <= 8) viewProjection = glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f}) * viewProjection;
        // Uploaded here and not through setCamera, which knows neither the other up vector nor the
        // mirror. The mirror reverses the triangles' winding, but face culling is not enabled, so
        // none are lost.
        glUniformMatrix4fv(glGetUniformLocation(program, "viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        size_t triangles = 0;
        for (const Json::Value& object : level["objects"]) {
            // A name that is not in the catalogue gives an empty model, which draws nothing and
            // adds no triangles.
            const ViewModel& model = tiles[object["name"].asString()];
            for (const Json::Value& p : object["positions"]) {
                // Positions count tiles of 10 units and p[3] quarter turns. The tile is turned
                // about its middle, (5, 0, 5), so that it stays on its own square: at position (2,
                // 0, 1) with one turn, its corner (0, 0, 0) lands on (20, 0, 20) instead of (20,
                // 0, 10).
                glm::mat4 m = translate(glm::vec3(p[0].asFloat(), p[1].asFloat(), p[2].asFloat()) * 10.0f) *
                              translate({5, 0, 5}) *
                              glm::rotate(glm::mat4(1.0f), p[3].asFloat() * 1.5707964f, {0.0f, 1.0f, 0.0f}) *
                              translate({-5, 0, -5});
                draw(model, m);
                // Counted per placement, so a model of 200 triangles placed three times adds 600.
                triangles += model.triangles;
            }
        }
        std::printf("level: %zu triangles\n", triangles);
    } else {
        std::fprintf(stderr, "unknown mode\n");
        return 2;
    }

    // Four bytes a pixel, 3145728 in all; at this width the rows need no padding under GL's
    // default pack alignment.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows start at the bottom, which is the order DevIL takes them in.
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    // Without this DevIL refuses to save over a file that already exists.
    ilEnable(IL_FILE_OVERWRITE);
    ilTexImage(width, height, 1, 4, IL_RGBA, IL_UNSIGNED_BYTE, pixels.data());
    ilSave(IL_PNG, out.c_str());
    // Takes the window and its context along, so it comes after the pixels have been read.
    glfwTerminate();
    return 0;
}
