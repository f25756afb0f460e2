/*
 * Builds shapes out of triangles and quads, moving the corners through the placement matrix before
 * they are stored. Vertices all go in through one method that grows positions, normals and texture
 * coordinates together, so the three stay the same length and one index serves them all. Flat
 * faces take their normal from the placed corners, so corner order decides both the winding and
 * the lighting; smooth shapes work out their normals separately and transform them.
 */
#include "assetgen/mesh.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace assetgen {

static glm::vec3 transformPoint(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

static glm::vec3 transformNormal(const glm::mat4& m, glm::vec3 n) {
    // The inverse transpose keeps normals at right angles to the surface under uneven scales. With
    // a scale of (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised. The
    // matrix must be invertible.
    return glm::normalize(glm::transpose(glm::inverse(glm::mat3(m))) * n);
}

uint32_t Mesh::addVertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
}

void Mesh::addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // The corners must not lie on one line, or the cross product is zero and has no direction to
    // normalise.
    glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    uint32_t i = addVertex(a, n);
    addVertex(b, n);
    addVertex(c, n);
    indices.insert(indices.end(), {i, i + 1, i + 2});
}

void Mesh::addQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    addQuadUV(a, b, c, d, {0, 0}, {1, 0}, {1, 1}, {0, 1});
}

void Mesh::addQuadFacing(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward) {
    // The cross product of the diagonals is the normal the quad would get; listing the corners
    // backwards turns it round. A dot product of 0 keeps the given order.
    if (glm::dot(glm::cross(c - a, d - b), outward) < 0.0f) addQuad(d, c, b, a);
    else addQuad(a, b, c, d);
}

void Mesh::addQuadUV(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                     glm::vec2 ta, glm::vec2 tb, glm::vec2 tc, glm::vec2 td) {
    // Using the diagonals takes all four corners into account, so a slightly bent quad gets an
    // averaged normal.
    glm::vec3 n = glm::normalize(glm::cross(c - a, d - b));
    uint32_t i = addVertex(a, n, ta);
    addVertex(b, n, tb);
    addVertex(c, n, tc);
    addVertex(d, n, td);
    indices.insert(indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

void Mesh::addBox(const glm::mat4& m, glm::vec3 lo, glm::vec3 hi, bool withBottom) {
    auto P = [&](float x, float y, float z) { return transformPoint(m, {x, y, z}); };
    glm::vec3 l = lo, h = hi;
    addQuad(P(l.x, h.y, l.z), P(l.x, h.y, h.z), P(h.x, h.y, h.z), P(h.x, h.y, l.z));  // top
    addQuad(P(l.x, l.y, h.z), P(h.x, l.y, h.z), P(h.x, h.y, h.z), P(l.x, h.y, h.z));  // +z
    addQuad(P(h.x, l.y, l.z), P(l.x, l.y, l.z), P(l.x, h.y, l.z), P(h.x, h.y, l.z));  // -z
    addQuad(P(h.x, l.y, h.z), P(h.x, l.y, l.z), P(h.x, h.y, l.z), P(h.x, h.y, h.z));  // +x
    addQuad(P(l.x, l.y, l.z), P(l.x, l.y, h.z), P(l.x, h.y, h.z), P(l.x, h.y, l.z));  // -x
    if (withBottom) addQuad(P(l.x, l.y, l.z), P(h.x, l.y, l.z), P(h.x, l.y, h.z), P(l.x, l.y, h.z));
}

// Needs y1 above y0: the side slope divides by the height, and the winding relies on that order.
// Each side has its own vertices, so the flat and smooth variants differ in their normals and not
// in their outline.
void Mesh::addCylinder(const glm::mat4& m, float r0, float r1, float y0, float y1, int sides,
                       bool bottomCap, bool topCap, bool smooth) {
    const float step = glm::two_pi<float>() / static_cast<float>(sides);
    auto ring = [&](int i, float r, float y) {
        // The modulo brings the last side back to exactly angle 0, so the seam closes without a
        // rounding gap.
        float a = step * static_cast<float>(i % sides);
        return glm::vec3(r * std::sin(a), y, r * std::cos(a));
    };
    // Side normal of a frustum: radial, tilted by the slope of the side.
    const float slope = (r0 - r1) / (y1 - y0);
    for (int i = 0; i < sides; ++i) {
        glm::vec3 a0 = ring(i, r0, y0), b0 = ring(i + 1, r0, y0);
        glm::vec3 a1 = ring(i, r1, y1), b1 = ring(i + 1, r1, y1);
        glm::vec3 pa = transformPoint(m, a0), pb = transformPoint(m, b0);
        glm::vec3 qa = transformPoint(m, a1), qb = transformPoint(m, b1);
        if (!smooth) {
            // At a pointed end two corners of the quad coincide; a single triangle avoids a second
            // one with no area.
            if (r1 <= 0.0f) addTriangle(pa, pb, qa);
            else if (r0 <= 0.0f) addTriangle(pa, qb, qa);
            else addQuad(pa, pb, qb, qa);
            continue;
        }
        auto sideNormal = [&](int k) {
            glm::vec3 dir = ring(k, 1.0f, 0.0f);
            // For r0 = 2, r1 = 1 and height 1 the slope is 1, so the normal leans 45 degrees
            // upwards; equal radii give 0 and a level normal.
            return transformNormal(m, glm::normalize(glm::vec3(dir.x, slope, dir.z)));
        };
        glm::vec3 na = sideNormal(i), nb = sideNormal(i + 1);
        if (r1 <= 0.0f) {
            // The tip has no single normal, so each side gives it the one halfway between its two
            // edges.
            glm::vec3 nt = glm::normalize(na + nb);
            uint32_t v = addVertex(pa, na); addVertex(pb, nb); addVertex(qa, nt);
            indices.insert(indices.end(), {v, v + 1, v + 2});
        } else if (r0 <= 0.0f) {
            glm::vec3 nt = glm::normalize(na + nb);
            uint32_t v = addVertex(pa, nt); addVertex(qb, nb); addVertex(qa, na);
            indices.insert(indices.end(), {v, v + 1, v + 2});
        } else {
            uint32_t v = addVertex(pa, na); addVertex(pb, nb); addVertex(qb, nb); addVertex(qa, na);
            indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        }
    }
    glm::vec3 c0 = transformPoint(m, {0, y0, 0}), c1 = transformPoint(m, {0, y1, 0});
    for (int i = 0; i < sides; ++i) {
        // The two fans run round in opposite directions, so the bottom cap faces down and the top
        // cap up. An end of radius 0 has no cap to draw.
        if (bottomCap && r0 > 0.0f) addTriangle(c0, transformPoint(m, ring(i + 1, r0, y0)), transformPoint(m, ring(i, r0, y0)));
        if (topCap && r1 > 0.0f) addTriangle(c1, transformPoint(m, ring(i, r1, y1)), transformPoint(m, ring(i + 1, r1, y1)));
    }
}

void Mesh::addSphere(const glm::mat4& m, float radius, int slices, int stacks, bool dome) {
    auto point = [&](int i, int j) {
        float theta = glm::pi<float>() * static_cast<float>(j) / static_cast<float>(stacks);  // from +y down
        float phi = glm::two_pi<float>() * static_cast<float>(i % slices) / static_cast<float>(slices);
        return glm::vec3(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
    };
    // Whole-number division: 8 stacks stop at the equator after 4, but 5 stop after 2, at 72
    // degrees from the top, so a dome needs an even count.
    int lastStack = dome ? stacks / 2 : stacks;
    for (int j = 0; j < lastStack; ++j) {
        for (int i = 0; i < slices; ++i) {
            glm::vec3 d[4] = {point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i + 1, j)};
            uint32_t v[4];
            // On a unit sphere the direction to a point is also its normal, so d serves for both.
            for (int k = 0; k < 4; ++k) v[k] = addVertex(transformPoint(m, d[k] * radius), transformNormal(m, d[k]));
            // At the top pole v[0] and v[3] coincide, at the bottom pole v[1] and v[2], so the
            // triangle without area is left out. The second test uses stacks and not lastStack,
            // which keeps a dome's lowest row whole.
            if (j > 0) indices.insert(indices.end(), {v[0], v[1], v[3]});
            if (j + 1 < stacks) indices.insert(indices.end(), {v[1], v[2], v[3]});
        }
    }
}

void Mesh::addPrism(const glm::mat4& m, const std::vector<glm::vec2>& outline, float y0, float y1, bool withBottom) {
    auto P = [&](glm::vec2 p, float y) { return transformPoint(m, {p.x, y, p.y}); };
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        addQuad(P(b, y0), P(a, y0), P(a, y1), P(b, y1));
    }
    for (size_t i = 1; i + 1 < n; ++i) {
        // The outline runs clockwise seen from above, so the top takes i + 1 before i to face up.
        // Fanning from outline[0] is why the outline must be convex.
        addTriangle(P(outline[0], y1), P(outline[i + 1], y1), P(outline[i], y1));
        if (withBottom) addTriangle(P(outline[0], y0), P(outline[i], y0), P(outline[i + 1], y0));
    }
}

void Mesh::append(const Mesh& other, const glm::mat4& m) {
    // Taken before any vertex is added, as it shifts the copied indices: with 8 vertices present,
    // index 2 becomes 10. The other mesh must not be this one, since the loop would chase its own
    // growing size.
    const uint32_t base = static_cast<uint32_t>(positions.size());
    for (size_t i = 0; i < other.positions.size(); ++i)
        addVertex(transformPoint(m, other.positions[i]), transformNormal(m, other.normals[i]), other.uvs[i]);
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace assetgen
