#include "assetgen/road.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr float grassTop = 0.05f;
constexpr float paintLift = 0.012f;   // paint sits just above the asphalt
constexpr float kerbLift = 0.03f;
constexpr float kerbWidth = 0.6f;
constexpr float kerbPiece = 1.5f;     // length of one red or white kerb block
constexpr float dashPeriod = 5.0f;    // a dash and a gap
constexpr float dashWidth = 0.2f;
constexpr float edgeLineInset = 0.25f;
constexpr float edgeLineWidth = 0.2f;
// Width of the bevel in which each edge slopes down to the grass, inside the
// paved width so that no tile reaches past its cells. A vertical side only
// 5 cm high is thinner than a pixel from the editor's height: it was drawn at
// intervals along the edge and outlined there as a row of dark ticks. A bevel
// this wide is drawn whole, and turns so little from the road's top that the
// edge pass sees no crease. The edge lines and kerbs lie on the flat, inboard of it.
constexpr float bevelWidth = 0.2f;

// Point at arc length s along the path, interpolated between its samples.
PathPoint sampleAt(const RoadPath& path, float s) {
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const PathPoint& a = path[i];
        const PathPoint& b = path[i + 1];
        float len = glm::length(glm::vec2(b.position.x - a.position.x, b.position.z - a.position.z));
        if (s <= len || i + 2 == path.size()) {
            float t = len > 0.0f ? glm::clamp(s / len, 0.0f, 1.0f) : 0.0f;
            PathPoint p;
            p.position = glm::mix(a.position, b.position, t);
            p.heading = glm::normalize(glm::mix(a.heading, b.heading, t));
            p.leftWidth = glm::mix(a.leftWidth, b.leftWidth, t);
            p.rightWidth = glm::mix(a.rightWidth, b.rightWidth, t);
            return p;
        }
        s -= len;
    }
    return path.back();
}

// Point offset sideways from the centre: positive to the left.
glm::vec3 offset(const PathPoint& p, float side, float lift) {
    glm::vec2 l = leftOf(p.heading);
    return p.position + glm::vec3(l.x * side, lift, l.y * side);
}

// A band between two sideways offsets (measured inwards from an edge) from s0 to s1.
void addBand(Mesh& mesh, const RoadPath& path, float s0, float s1, float sideSign, float inner, float outer,
             float lift, bool fromEdge) {
    const int pieces = std::max(1, static_cast<int>(std::ceil((s1 - s0) / 2.0f)));
    for (int k = 0; k < pieces; ++k) {
        PathPoint a = sampleAt(path, s0 + (s1 - s0) * static_cast<float>(k) / pieces);
        PathPoint b = sampleAt(path, s0 + (s1 - s0) * static_cast<float>(k + 1) / pieces);
        auto at = [&](const PathPoint& p, float d) {
            float edge = sideSign > 0.0f ? p.leftWidth : p.rightWidth;
            float side = fromEdge ? edge - d : d;
            return offset(p, sideSign * side, lift);
        };
        addTopQuad(mesh, at(a, inner), at(b, inner), at(b, outer), at(a, outer));
    }
}

}  // namespace

void addTopQuad(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    mesh.addQuadFacing(a, b, c, d, {0.0f, 1.0f, 0.0f});
}

RoadPath straightPath(glm::vec2 from, glm::vec2 to, float y0, float y1, int segments) {
    RoadPath path;
    glm::vec2 heading = glm::normalize(to - from);
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        glm::vec2 p = glm::mix(from, to, t);
        path.push_back({{p.x, glm::mix(y0, y1, t), p.y}, heading});
    }
    return path;
}

RoadPath arcPath(glm::vec2 centre, float radius, float a0, float a1, float y, int segments) {
    RoadPath path;
    const float turn = a1 > a0 ? 1.0f : -1.0f;
    for (int i = 0; i <= segments; ++i) {
        float a = glm::mix(a0, a1, static_cast<float>(i) / static_cast<float>(segments));
        glm::vec2 p = centre + radius * glm::vec2(std::cos(a), std::sin(a));
        path.push_back({{p.x, y, p.y}, turn * glm::vec2(-std::sin(a), std::cos(a))});
    }
    return path;
}

RoadPath joinPaths(const std::vector<RoadPath>& paths) {
    RoadPath out;
    for (const RoadPath& p : paths)
        for (size_t i = 0; i < p.size(); ++i)
            if (out.empty() || i > 0) out.push_back(p[i]);
    return out;
}

float pathLength(const RoadPath& path) {
    float s = 0.0f;
    for (size_t i = 0; i + 1 < path.size(); ++i)
        s += glm::length(glm::vec2(path[i + 1].position.x - path[i].position.x,
                                   path[i + 1].position.z - path[i].position.z));
    return s;
}

RoadPath tileCentreLine(const std::string& name) {
    const float pi = glm::pi<float>();
    if (name == "roadStraight") return straightPath({5, 0}, {5, 10}, roadTop, roadTop, 1);
    if (name == "roadStraightLong" || name == "roadStart" || name == "roadStartPositions" ||
        name == "roadPitStraightLong")
        return straightPath({5, 0}, {5, 20}, roadTop, roadTop, 2);
    if (name == "roadRampLongWall") return straightPath({5, 0}, {5, 20}, roadTop, deckTop, 8);
    if (name == "roadBridge") return straightPath({5, 0}, {5, 10}, deckTop, deckTop, 1);
    if (name == "roadCornerSmall") return arcPath({10, 0}, 5.0f, pi, pi / 2, roadTop, 10);
    if (name == "roadCornerLarge") {
        // Radius 9.5 is the widest arc whose inner edge stays clear of the
        // unmarked cell in the L's elbow.
        return joinPaths({straightPath({5, 0}, {5, 5.5f}, roadTop, roadTop, 1),
                          arcPath({14.5f, 5.5f}, 9.5f, pi, pi / 2, roadTop, 16),
                          straightPath({14.5f, 15}, {20, 15}, roadTop, roadTop, 1)});
    }
    if (name == "roadCornerLarger") {
        // The inner edge narrows a little mid-corner to stay on the staircase of
        // marked cells around the inner corners at (10, 10) and (20, 20).
        RoadPath path = arcPath({30, 0}, 25.0f, pi, pi / 2, roadTop, 32);
        for (size_t i = 0; i < path.size(); ++i) {
            float u = static_cast<float>(i) / static_cast<float>(path.size() - 1);
            path[i].leftWidth = roadHalfWidth - 0.5f * std::sin(pi * u);
        }
        return path;
    }
    if (name == "roadHalfCircle") {
        // A flattened half circle (half ellipse 10 by 7.5): a rounder one would
        // cut the unmarked cells beside the bulge of the T.
        RoadPath path;
        const int segments = 28;
        for (int i = 0; i <= segments; ++i) {
            float t = pi * static_cast<float>(i) / segments;
            glm::vec2 p(15.0f - 10.0f * std::cos(t), 7.5f * std::sin(t));
            glm::vec2 d = glm::normalize(glm::vec2(10.0f * std::sin(t), 7.5f * std::cos(t)));
            path.push_back({{p.x, roadTop, p.y}, d});
        }
        return path;
    }
    return {};
}

void buildRoad(const RoadPath& path, const RoadStyle& style, RoadMeshes& out) {
    const float bevel = style.bevels ? bevelWidth : 0.0f;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const PathPoint& a = path[i];
        const PathPoint& b = path[i + 1];
        glm::vec3 la = offset(a, a.leftWidth - bevel, 0), lb = offset(b, b.leftWidth - bevel, 0);
        glm::vec3 ra = offset(a, bevel - a.rightWidth, 0), rb = offset(b, bevel - b.rightWidth, 0);
        addTopQuad(out.asphalt, la, lb, rb, ra);
        if (!style.bevels)
            continue;
        // From the flat top down to the grass at the edge, so the slab looks solid from low angles.
        auto addBevel = [&](glm::vec3 p, glm::vec3 q, float side) {
            glm::vec3 footP = offset(a, side * (side > 0 ? a.leftWidth : a.rightWidth), 0);
            glm::vec3 footQ = offset(b, side * (side > 0 ? b.leftWidth : b.rightWidth), 0);
            footP.y = std::min(grassTop, p.y);
            footQ.y = std::min(grassTop, q.y);
            glm::vec3 outward = (footP + footQ - p - q) * 0.5f;
            out.asphalt.addQuadFacing(p, q, footQ, footP, {outward.x, 1.0f, outward.z});
        };
        addBevel(la, lb, 1.0f);
        addBevel(ra, rb, -1.0f);
    }
    const float length = pathLength(path);
    if (style.centreDashes) {
        const int dashes = std::max(1, static_cast<int>(std::lround(length / dashPeriod)));
        const float period = length / static_cast<float>(dashes);
        for (int k = 0; k < dashes; ++k) {
            float s0 = period * (static_cast<float>(k) + 0.25f), s1 = period * (static_cast<float>(k) + 0.75f);
            addBand(out.paint, path, s0, s1, 1.0f, -dashWidth / 2, dashWidth / 2, paintLift, false);
        }
    }
    for (float side : {1.0f, -1.0f}) {
        if (style.edgeLines) {
            const bool gap = style.edgeLineGapTo > style.edgeLineGapFrom;
            const float firstEnd = gap ? style.edgeLineGapFrom : length;
            addBand(out.paint, path, 0.0f, firstEnd, side, edgeLineInset + edgeLineWidth, edgeLineInset, paintLift, true);
            if (gap)
                addBand(out.paint, path, style.edgeLineGapTo, length, side, edgeLineInset + edgeLineWidth, edgeLineInset,
                        paintLift, true);
        }
        if (style.kerbs) {
            const int pieces = std::max(2, static_cast<int>(std::lround(length / kerbPiece)));
            for (int k = 0; k < pieces; ++k) {
                float s0 = length * static_cast<float>(k) / pieces, s1 = length * static_cast<float>(k + 1) / pieces;
                addBand(k % 2 == 0 ? out.kerbRed : out.kerbWhite, path, s0, s1, side, bevel + kerbWidth, bevel, kerbLift,
                        true);
            }
        }
    }
}

}  // namespace assetgen
