#pragma once
// Triangle meshes built in memory by the asset generator.
// Every shape is added in the caller's coordinates through a placement matrix
// (rotations, translations and positive scales only: a mirror would turn faces
// inside out); faces wind counter-clockwise seen from outside, normals are flat
// unless a shape says otherwise.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace assetgen {

struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;  // empty, or one per vertex; v = 0 is the image's bottom row
    std::vector<uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }

    // One flat triangle / quad (a, b, c, d counter-clockwise seen from the front).
    void addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    void addQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    // The same quad, wound so that its face looks along outward.
    void addQuadFacing(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward);
    void addQuadUV(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                   glm::vec2 ta, glm::vec2 tb, glm::vec2 tc, glm::vec2 td);

    // Axis-aligned box [lo, hi] placed by m; bottom face left out when withBottom is false.
    void addBox(const glm::mat4& m, glm::vec3 lo, glm::vec3 hi, bool withBottom = false);

    // Frustum of a regular prism along +y from y0 to y1 with smooth sides when
    // smooth is true; caps as asked. A radius of 0 closes that end in a point.
    void addCylinder(const glm::mat4& m, float r0, float r1, float y0, float y1, int sides,
                     bool bottomCap, bool topCap, bool smooth = true);

    // Lower half of a sphere is left out when dome is true.
    void addSphere(const glm::mat4& m, float radius, int slices, int stacks, bool dome = false);

    // Vertical prism over a convex outline given counter-clockwise in (x, z), i.e.
    // turning from +x towards +z.
    void addPrism(const glm::mat4& m, const std::vector<glm::vec2>& outlineXZ, float y0, float y1,
                  bool withBottom = false);

    // Copies another mesh's triangles in, placed by m.
    void append(const Mesh& other, const glm::mat4& m = glm::mat4(1.0f));

    uint32_t addVertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv = glm::vec2(0.0f));
};

// Axis-aligned bounds of all vertices after m.
struct Bounds {
    glm::vec3 lo{1e30f}, hi{-1e30f};
    void add(glm::vec3 p) { lo = glm::min(lo, p); hi = glm::max(hi, p); }
};

}  // namespace assetgen
