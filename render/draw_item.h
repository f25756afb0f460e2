#pragma once
// What a scene object draws, as plain data: one mesh with its matrix and its
// material for this frame. Objects append their items to a list; the renderer
// draws the list's depth, colour and shadow from the same items, and nothing
// but the renderer issues GL for the scene.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl.h"

struct Mesh;

struct DrawItem {
    GLuint vertexArray = 0;
    GLsizei indexCount = 0;     // unsigned 32-bit indices, triangles
    glm::mat4 model{1.0f};      // world from mesh coordinates
    glm::vec4 colour{0.0f};     // RGBA where untextured; the paint, the preview's tint and the lamp included
    float emission = 0.0f;      // glow: the bloom brings out only items with emission
    GLuint texture = 0;         // diffuse texture giving colour and alpha, or 0 for the colour
    bool opaque = true;         // alpha 1 in every fragment it draws
    bool counted = false;       // its triangles count in the frame statistics
    // Drawn into the lit colour alone, leaving the glow and the outline's
    // input as they were: a see-through overlay (the ghost, the catch heat)
    // that neither blooms nor outlines, nor hides the outline of what lies behind it.
    bool colourOnly = false;
    const Mesh* mesh = nullptr; // its vertices on the CPU bound what it covers; null when unknown
    bool bounded = false;       // every vertex it draws lies in the box below (world metres)
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};

    // Same geometry under the same matrix: the same depth wherever it is drawn.
    bool sameDepth(const DrawItem& other) const
    {
        return vertexArray == other.vertexArray && indexCount == other.indexCount && model == other.model;
    }
};

// Items in drawing order and the models they came from (for the statistics).
struct DrawList {
    std::vector<DrawItem> items;
    int models = 0; // whole models appended, each counted once, and models counted though left out
    // Triangles counted in the statistics though not among the items: of
    // models left out because nothing of them can show.
    int64_t hiddenTriangles = 0;

    void clear()
    {
        items.clear();
        models = 0;
        hiddenTriangles = 0;
    }
};
