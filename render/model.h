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

#include "render/draw_item.h"
#include "render/gl.h"
#include "render/texture.h"

class Frustum;

// One drawable part. A plain value: copies share GL names, which only the
// owning Model deletes.
struct Mesh {
    glm::vec4 color{0.0f};       // RGBA as the file gives it
    float emission = 0.0f;       // glow; 0 after import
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
};

// Uploads the mesh's arrays into new GL buffers and a vertex array, the
// texture coordinates only when withTexCoords.
void uploadMesh(Mesh& mesh, bool withTexCoords);
// Deletes what uploadMesh made; nothing for a mesh without GL names.
void releaseMesh(Mesh& mesh);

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
    const Mesh* findMesh(const std::string& nodeName) const;

    // One item per mesh, in its file colour and transform under parent, its
    // triangles counted; appended to items. The caller may change the
    // colours of what it appended (the cart's paint, the preview's tint)
    // before the frame is drawn; opaque follows the colour where untextured.
    void appendItems(const glm::mat4& parent, std::vector<DrawItem>& items) const;
    // The same, counted as one model drawn.
    void appendItems(const glm::mat4& parent, DrawList& list) const;
    // True when the model's quarter-turn box lies behind a plane of the
    // frustum: nothing of it can be seen. Only the translation of parent
    // enters the test.
    bool outside(const glm::mat4& parent, const Frustum& frustum, int quarterTurns) const;
    // True when every fragment it draws has alpha 1: its texture is opaque in
    // every texel, or, untextured, every mesh colour has alpha 1.
    bool opaque() const;

private:
    void importModel(const std::string& file);
    void release();
};
