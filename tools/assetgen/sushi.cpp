#include "assetgen/vehicles.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

// The texture is split into four 128-pixel squares: nori, rice, salmon, shrimp.
constexpr int textureSize = 256;
struct Region {
    int x, y;  // top-left pixel
    glm::vec2 uv(float u, float v) const {   // u, v in 0..1 within the square, v = 0 at its top
        const float inset = 4.0f, span = 120.0f;
        return uvOf(static_cast<float>(x) + inset + u * span, static_cast<float>(y) + inset + v * span,
                    textureSize, textureSize);
    }
};
constexpr Region nori{0, 0}, rice{128, 0}, salmon{0, 128}, shrimp{128, 128};

// Deterministic pixel noise in 0..1.
float noise(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Ring of quads around +y from y0 to y1 at radius r, textured around the circumference.
void addTexturedWall(Mesh& m, const Region& region, float r, float y0, float y1, int sides) {
    for (int i = 0; i < sides; ++i) {
        float a0 = glm::two_pi<float>() * i / sides, a1 = glm::two_pi<float>() * (i + 1) / sides;
        glm::vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
        float u0 = static_cast<float>(i) / sides, u1 = static_cast<float>(i + 1) / sides;
        uint32_t v = m.addVertex(d0 * r + glm::vec3(0, y0, 0), d0, region.uv(u0, 1));
        m.addVertex(d1 * r + glm::vec3(0, y0, 0), d1, region.uv(u1, 1));
        m.addVertex(d1 * r + glm::vec3(0, y1, 0), d1, region.uv(u1, 0));
        m.addVertex(d0 * r + glm::vec3(0, y1, 0), d0, region.uv(u0, 0));
        m.indices.insert(m.indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
}

// Flat ring (or disc when inner is 0) at height y facing up (or down), textured by position.
void addTexturedRing(Mesh& m, const Region& region, float inner, float outer, float y, bool up, int sides) {
    const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    auto uvAt = [&](glm::vec3 p) { return region.uv(0.5f + p.x / (2 * outer), 0.5f + p.z / (2 * outer)); };
    for (int i = 0; i < sides; ++i) {
        float a0 = glm::two_pi<float>() * i / sides, a1 = glm::two_pi<float>() * (i + 1) / sides;
        glm::vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
        uint32_t v = static_cast<uint32_t>(m.positions.size());
        if (inner <= 0.0f) {  // a disc: one triangle from the centre per side
            for (glm::vec3 q : {glm::vec3(0.0f), d0 * outer, d1 * outer}) m.addVertex(q + glm::vec3(0, y, 0), n, uvAt(q));
            if (up) m.indices.insert(m.indices.end(), {v, v + 1, v + 2});
            else m.indices.insert(m.indices.end(), {v, v + 2, v + 1});
            continue;
        }
        glm::vec3 p[4] = {d0 * inner, d0 * outer, d1 * outer, d1 * inner};
        for (glm::vec3& q : p) m.addVertex(q + glm::vec3(0, y, 0), n, uvAt(q));
        if (up) m.indices.insert(m.indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        else m.indices.insert(m.indices.end(), {v, v + 2, v + 1, v, v + 3, v + 2});
    }
}

// A cross-section in (z, y) swept along x from x0 to x1 with flat ends, for the
// nigiri's rice and topping. A convex section's ends are fans; a crescent
// (crescent = true) lists its outer rail then its inner rail back, and its ends
// are strips between the two rails.
void addSweep(Mesh& m, const Region& region, std::vector<glm::vec2> section, float x0, float x1, bool crescent) {
    const size_t n = section.size();
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 a = section[i], b = section[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    // Walk the section clockwise in (z, y), which is counter-clockwise seen from
    // +x; a fan keeps its first point, a crescent keeps its rails paired.
    if (area > 0) std::reverse(section.begin() + (crescent ? 0 : 1), section.end());
    float perimeter = 0;
    for (size_t i = 0; i < n; ++i) perimeter += glm::length(section[(i + 1) % n] - section[i]);
    float s = 0;
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 a = section[i], b = section[(i + 1) % n];
        float s1 = s + glm::length(b - a);
        glm::vec2 edge = b - a;
        glm::vec3 normal = glm::normalize(glm::vec3(0, edge.x, -edge.y));
        uint32_t v = m.addVertex({x0, a.y, a.x}, normal, region.uv(0, s / perimeter));
        m.addVertex({x1, a.y, a.x}, normal, region.uv(1, s / perimeter));
        m.addVertex({x1, b.y, b.x}, normal, region.uv(1, s1 / perimeter));
        m.addVertex({x0, b.y, b.x}, normal, region.uv(0, s1 / perimeter));
        m.indices.insert(m.indices.end(), {v, v + 2, v + 1, v, v + 3, v + 2});
        s = s1;
    }
    std::vector<std::array<size_t, 3>> cap;
    if (crescent) {
        for (size_t k = 0; k + 1 < n / 2; ++k) {
            cap.push_back({k, k + 1, n - 2 - k});
            cap.push_back({k, n - 2 - k, n - 1 - k});
        }
    } else {
        for (size_t i = 1; i + 1 < n; ++i) cap.push_back({0, i, i + 1});
    }
    for (float x : {x0, x1}) {
        const glm::vec3 normal(x == x1 ? 1.0f : -1.0f, 0, 0);
        for (const auto& t : cap) {
            glm::vec3 p[3];
            for (int k = 0; k < 3; ++k) p[k] = {x, section[t[k]].y, section[t[k]].x};
            const bool flip = glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), normal) < 0.0f;
            uint32_t v = static_cast<uint32_t>(m.positions.size());
            for (int k = 0; k < 3; ++k) m.addVertex(p[k], normal, region.uv(0.5f + p[k].z, 0.5f - p[k].y));
            if (flip) m.indices.insert(m.indices.end(), {v, v + 2, v + 1});
            else m.indices.insert(m.indices.end(), {v, v + 1, v + 2});
        }
    }
}

}  // namespace

ModelScene buildSalmonMaki() {
    ModelScene scene;
    scene.texture = sushiTextureName;
    const float radius = 0.31f, height = 0.32f, fill = 0.12f, wrap = 0.018f;
    const int sides = 16;
    Mesh noriMesh, riceMesh, salmonMesh;
    addTexturedWall(noriMesh, nori, radius, 0.0f, height, sides);
    for (bool up : {true, false}) {
        float y = up ? height : 0.0f;
        addTexturedRing(noriMesh, nori, radius - wrap, radius, y, up, sides);
        addTexturedRing(riceMesh, rice, fill, radius - wrap, y, up, sides);
        addTexturedRing(salmonMesh, salmon, 0.0f, fill, up ? y + 0.012f : y, up, 8);
    }
    addTexturedWall(salmonMesh, salmon, fill, height, height + 0.012f, 8);
    scene.add("nori", noriMesh, glm::vec3(1.0f));
    scene.add("rice", riceMesh, glm::vec3(1.0f));
    scene.add("salmon", salmonMesh, glm::vec3(1.0f));
    return scene;
}

ModelScene buildShrimpSushi() {
    ModelScene scene;
    scene.texture = sushiTextureName;
    // Rice loaf lying across the cart, rounded on top (section in z, y).
    const std::vector<glm::vec2> loaf = {{-0.15f, 0.0f}, {0.15f, 0.0f}, {0.17f, 0.08f}, {0.14f, 0.16f},
                                         {0.06f, 0.20f}, {-0.06f, 0.20f}, {-0.14f, 0.16f}, {-0.17f, 0.08f}};
    Mesh riceMesh;
    addSweep(riceMesh, rice, loaf, -0.30f, 0.30f, false);
    // Shrimp draped over the top: a thin curved slab a little longer than the rice.
    const std::vector<glm::vec2> slab = {{-0.20f, 0.13f}, {-0.15f, 0.20f}, {-0.06f, 0.245f}, {0.06f, 0.245f},
                                         {0.15f, 0.20f}, {0.20f, 0.13f}, {0.17f, 0.12f}, {0.12f, 0.17f},
                                         {0.05f, 0.20f}, {-0.05f, 0.20f}, {-0.12f, 0.17f}, {-0.17f, 0.12f}};
    Mesh shrimpMesh;
    addSweep(shrimpMesh, shrimp, slab, -0.26f, 0.32f, true);
    // Tail fan rising at the -x end.
    const std::vector<glm::vec2> tail = {{-0.13f, 0.22f}, {0.13f, 0.22f}, {0.16f, 0.40f}, {0.0f, 0.33f}, {-0.16f, 0.40f}};
    Mesh tailMesh;
    addSweep(tailMesh, salmon, tail, -0.33f, -0.25f, false);
    scene.add("rice", riceMesh, glm::vec3(1.0f));
    scene.add("shrimp", shrimpMesh, glm::vec3(1.0f));
    scene.add("tail", tailMesh, glm::vec3(1.0f));
    return scene;
}

Image paintSushiTexture() {
    Image image(textureSize, textureSize, {1, 1, 1, 1});
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Nori: near-black green with a faint fibrous grain.
            float g = 0.8f + 0.4f * noise(x / 2, y, 1);
            image.set(x, y, {0.07f * g, 0.16f * g, 0.09f * g, 1});
            // Rice: off-white with grains.
            float grain = noise(x / 3, y / 2, 2) > 0.82f ? 0.88f : 1.0f;
            image.set(128 + x, y, glm::vec4(glm::vec3(0.97f, 0.96f, 0.90f) * grain, 1));
            // Salmon: orange with diagonal white fat lines.
            float stripe = std::fmod(static_cast<float>(x + y) * 0.11f, 1.0f) < 0.18f ? 1.0f : 0.0f;
            glm::vec3 flesh = glm::mix(glm::vec3(0.98f, 0.50f, 0.24f), glm::vec3(1.0f, 0.86f, 0.76f), stripe);
            image.set(x, 128 + y, glm::vec4(flesh * (0.95f + 0.05f * noise(x, y, 3)), 1));
            // Shrimp: pale pink with red-orange bands across.
            float band = 0.5f + 0.5f * std::sin(static_cast<float>(x) * 0.42f);
            glm::vec3 shell = glm::mix(glm::vec3(1.0f, 0.90f, 0.86f), glm::vec3(0.95f, 0.38f, 0.22f), band * band);
            image.set(128 + x, 128 + y, glm::vec4(shell, 1));
        }
    return image;
}

}  // namespace assetgen
