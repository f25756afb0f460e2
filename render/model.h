#pragma once
// An imported model: a flat list of named meshes in GPU buffers, one optional
// shared diffuse texture and four quarter-turn bounding boxes.
//
// The import is shallow: each direct child of the file's root node gives at
// most one mesh (its first), carrying that node's name and parent × child
// transform. A file that cannot be opened prints "Failed to open model <path>"
// on standard error and ends the process; success prints
// "Successfully opened model <path>" on standard output.
//
// Models are moved, never copied; a moved-from model releases nothing.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/depth_draw.h"
#include "render/gl.h"
#include "render/texture.h"

class Frustum;

// Draw counters of the scene pass: zeroed by the frame, raised by the counted
// draws (draw, drawCulled), shown by the heads-up display.
extern int renderedModels;
extern int renderedTriangles;

// One drawable part. A plain value: copies share GL names, which only the
// owning Model deletes.
struct Mesh {
    glm::vec4 color{0.0f};       // RGBA, uniform 21
    float emission = 0.0f;       // uniform 23; 0 after import
    GLuint vertexArray = 0;
    GLuint positionBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint normalBuffer = 0;
    GLuint texCoordBuffer = 0;   // 0 unless the model has a texture
    std::vector<float> positions; // x, y, z per vertex, mesh coordinates
    std::vector<float> normals;   // x, y, z per vertex
    std::vector<float> texCoords; // u, v per vertex (0, 0 where the file has none)
    std::vector<unsigned> indices; // three per triangle
    std::string name;             // node name
    glm::mat4 transform{1.0f};    // node transform (parent × child)

    // Sets uniforms 4, 8, 21, 23 and draws; returns the index count.
    int draw(const glm::mat4& parent) const;
};

// Entry t is the axis-aligned box of all vertices after t quarter turns about +y
// (mesh coordinates, node transforms not applied). The fourth component is unused.
struct ModelBounds {
    glm::vec4 minCorner[4];
    glm::vec4 maxCorner[4];
};

class Model {
public:
    std::vector<Mesh> meshes;
    std::unique_ptr<Texture> texture;    // shared by all meshes, or empty
    std::unique_ptr<ModelBounds> bounds;
    std::string name;                    // empty unless given (tiles carry their tile name)

    // An empty model: no meshes, texture or bounds, and no GL names. Meshes
    // may be added in memory (headless tests of the car and the chase).
    Model();
    // file is relative to modelFolder.
    explicit Model(const std::string& file);
    Model(const std::string& file, const std::string& name);
    ~Model();

    Model(Model&& other) noexcept;
    Model& operator=(Model&& other) noexcept;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    std::string getName() const { return name; }

    // First mesh whose name equals nodeName exactly, or null. Valid for the model's lifetime.
    Mesh* findMesh(const std::string& nodeName);

    // The caller has made the scene program current.
    void draw(const glm::mat4& parent);
    // Skips (and does not count) a model whose quarter-turn box lies behind a
    // frustum plane; only the translation of parent enters the test.
    void drawCulled(const glm::mat4& parent, const Frustum& frustum, int quarterTurns);
    // True when drawCulled would skip the model.
    bool outside(const glm::mat4& parent, const Frustum& frustum, int quarterTurns) const;
    // True when every fragment it draws has alpha 1: its texture is opaque in
    // every texel, or, untextured, every mesh colour has alpha 1.
    bool opaque() const;
    // Geometry only, with the depth program current; counts nothing.
    void drawDepth(const glm::mat4& parent) const;
    // What drawDepth draws, one entry per mesh, appended to draws.
    void depthDraws(const glm::mat4& parent, std::vector<DepthDraw>& draws) const;

private:
    void importModel(const std::string& file);
    void release();
};
