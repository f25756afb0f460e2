#pragma once
// The scene pass's glowing draws: meshes drawn with emission, the only
// geometry the bloom brings out. The frame empties the list before the
// pass; Mesh::draw adds to it.
#include <vector>

#include <glm/glm.hpp>

struct Mesh;

struct GlowDraw {
    const Mesh* mesh = nullptr; // lives at least until the frame's bloom
    glm::mat4 model{1.0f};      // as drawn: parent × node transform
};

extern std::vector<GlowDraw> glowDraws;

// False only when every vertex of every draw lies beyond one and the same
// clip plane of viewProjection, so that none of it can reach a pixel.
bool glowInView(const std::vector<GlowDraw>& draws, const glm::mat4& viewProjection);
