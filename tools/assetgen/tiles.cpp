/*
 * Builds each track tile as a ModelScene from hand-placed coordinates. buildTile picks a builder
 * by name; the builder collects quads, boxes and other solids into one Mesh per part and adds each
 * mesh under a part name with a palette colour. Road tiles get their road from tileCentreLine and
 * buildRoad and then add their own details. Flat layers are kept apart by small steps in height,
 * and faces laid on walls by 0.01 or so, because surfaces in one plane would flicker. A new tile
 * needs a name in tileNames, a branch in buildTile and, if it covers more than one cell, an entry
 * in tileCells.
 */
#include "assetgen/tiles.h"

#include "assetgen/palette.h"
#include "assetgen/road.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {

namespace pal = palette;

constexpr float grassTop = 0.05f;
const glm::mat4 identity(1.0f);

glm::mat4 at(float x, float y, float z) { return glm::translate(identity, {x, y, z}); }

// Lays one 10 by 10 quad per cell, all at height top. The y of a cell is its z number, so cell (0,
// 1) covers x 0 to 10 and z 10 to 20.
Mesh ground(const std::vector<glm::ivec2>& cells, float top = grassTop) {
    Mesh m;
    for (glm::ivec2 c : cells) {
        float x = 10.0f * c.x, z = 10.0f * c.y;
        addTopQuad(m, {x, top, z}, {x + 10, top, z}, {x + 10, top, z + 10}, {x, top, z + 10});
    }
    return m;
}

// Asphalt is added in every case, the other parts only when buildRoad put something in them, so a
// scene holds no empty road parts. The order matters: startPositionsTile finds the paint by its
// index.
void addRoadParts(ModelScene& scene, const RoadMeshes& road) {
    scene.add("asphalt", road.asphalt, pal::asphalt);
    if (!road.paint.indices.empty()) scene.add("paint", road.paint, pal::paint);
    if (!road.kerbRed.indices.empty()) scene.add("kerb_red", road.kerbRed, pal::kerbRed);
    if (!road.kerbWhite.indices.empty()) scene.add("kerb_white", road.kerbWhite, pal::paint);
}

// The name is looked up twice, once for the cells under the grass and once for the centre line, so
// both tables must describe the same tile. Only the grass is level by construction; rampTile uses
// this function too.
ModelScene flatRoad(const std::string& name, const RoadStyle& style) {
    ModelScene scene;
    scene.add("grass", ground(tileCells(name)), pal::grass);
    RoadMeshes road;
    buildRoad(tileCentreLine(name), style, road);
    addRoadParts(scene, road);
    return scene;
}

RoadStyle straightStyle() { return RoadStyle{}; }
// Corners swap the painted edge lines for kerbs; everything else keeps the defaults of RoadStyle.
RoadStyle cornerStyle() {
    RoadStyle s;
    s.kerbs = true;
    s.edgeLines = false;
    return s;
}

// Chequered start line across the road with a gantry over it.
ModelScene startTile() {
    const float z0 = 3.0f, square = 0.4f;
    RoadStyle style;
    style.centreDashes = false;
    // The squares lie at the height of the paint: the edge lines stop under
    // them, or the two would fight for every pixel they share.
    style.edgeLineGapFrom = z0;
    style.edgeLineGapTo = z0 + 2 * square;
    ModelScene scene = flatRoad("roadStart", style);
    Mesh white, black;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 15; ++col) {
            // Fifteen squares of 0.4 reach from x = 2 to x = 8, and the two rows from z = 3 to z =
            // 3.8, which is the stretch left free by the edge line gap above.
            float x = 2.0f + square * col, z = z0 + square * row;
            // Neighbours differ by one in row + col, so the colours alternate both along a row and
            // between the rows.
            Mesh& m = (row + col) % 2 == 0 ? white : black;
            addTopQuad(m, {x, 0.112f, z}, {x + square, 0.112f, z}, {x + square, 0.112f, z + square}, {x, 0.112f, z + square});
        }
    scene.add("line_white", white, pal::paint);
    scene.add("line_black", black, pal::black);
    Mesh gantry;
    // The posts are 0.5 wide, so their outer faces stand at x = 0.45 and 9.55, exactly where the
    // beam below ends. They are 0.05 deeper than the beam on either side, which keeps their faces
    // out of its plane.
    for (float x : {0.7f, 9.3f}) gantry.addBox(identity, {x - 0.25f, 0.0f, z0 + 0.15f}, {x + 0.25f, 5.2f, z0 + 0.65f});
    gantry.addBox(identity, {0.45f, 4.4f, z0 + 0.2f}, {9.55f, 5.2f, z0 + 0.6f}, true);
    scene.add("gantry", gantry, pal::steel);
    Mesh banner;
    // The banner encloses the middle of the beam and stands out 0.1 in front of it and behind it,
    // so it shows from both directions.
    banner.addBox(identity, {2.0f, 4.5f, z0 + 0.1f}, {8.0f, 5.1f, z0 + 0.7f}, true);
    scene.add("banner", banner, pal::kerbRed);
    return scene;
}

// Grid boxes: a bracket per starting slot, staggered across the two lanes.
ModelScene startPositionsTile() {
    RoadStyle style;
    style.centreDashes = false;
    ModelScene scene = flatRoad("roadStartPositions", style);
    // Takes the paint part that flatRoad has already added, counting on the order grass, asphalt,
    // paint. A style that left the road without paint would make index 2 something else, so keep
    // some lines switched on here.
    Mesh& paint = scene.parts[2].mesh;
    const float y = 0.112f, w = 0.15f;
    for (int slot = 0; slot < 4; ++slot) {
        float cx = slot % 2 == 0 ? 3.5f : 6.5f;
        // The fronts lie at z = 18, 13.5, 9 and 4.5, with x alternating between 3.5 and 6.5. The
        // last bracket reaches back to 3.3, so all four fit in the 20 units of the tile.
        float front = 18.0f - 4.5f * slot;
        addTopQuad(paint, {cx - 1.0f, y, front - w}, {cx + 1.0f, y, front - w}, {cx + 1.0f, y, front}, {cx - 1.0f, y, front});
        // The two legs run back 1.2 from the front bar. Each is moved inwards by its own width on
        // the right side, so the bracket stays 2 wide in total.
        for (float sx : {cx - 1.0f, cx + 1.0f - w})
            addTopQuad(paint, {sx, y, front - 1.2f}, {sx + w, y, front - 1.2f}, {sx + w, y, front}, {sx, y, front});
    }
    return scene;
}

// Main road in the middle of the cells and a paler pit lane along its -x side.
ModelScene pitStraightTile() {
    ModelScene scene = flatRoad("roadPitStraightLong", straightStyle());
    Mesh lane, lines;
    // The lane lies at 0.1 and its lines at 0.112, the height also used for the start line, so the
    // paint stays clear of the surface below it.
    const float y = 0.1f, ly = 0.112f;
    addTopQuad(lane, {0.0f, y, 0.0f}, {2.0f, y, 0.0f}, {2.0f, y, 20.0f}, {0.0f, y, 20.0f});
    addTopQuad(lines, {1.75f, ly, 0.0f}, {2.0f, ly, 0.0f}, {2.0f, ly, 20.0f}, {1.75f, ly, 20.0f});
    for (int box = 0; box < 4; ++box) {
        float z = 2.0f + 4.5f * box;
        addTopQuad(lines, {0.2f, ly, z}, {1.75f, ly, z}, {1.75f, ly, z + 0.15f}, {0.2f, ly, z + 0.15f});
        addTopQuad(lines, {0.2f, ly, z + 3.0f}, {1.75f, ly, z + 3.0f}, {1.75f, ly, z + 3.15f}, {0.2f, ly, z + 3.15f});
    }
    scene.add("pit_lane", lane, pal::pitAsphalt);
    scene.add("pit_lines", lines, pal::pitPaint);
    return scene;
}

// Ramp rising from road level to the bridge deck over two cells, between walls.
ModelScene rampTile() {
    ModelScene scene = flatRoad("roadRampLongWall", straightStyle());
    Mesh walls;
    const float wallHeight = 0.9f;
    // Height of the ramp at z: roadTop at 0, deckTop at 20 and halfway between them at 10. The
    // walls follow this line and not the road mesh, so a change to the slope of the centre line
    // must be repeated here.
    auto surface = [](float z) { return roadTop + (deckTop - roadTop) * z / 20.0f; };
    for (auto [x0, x1] : {std::pair{1.4f, 2.0f}, std::pair{8.0f, 8.6f}}) {
        // Each wall is made of four stretches of 5, and each stretch gets an outer side, an inner
        // side and a sloping top. A stretch ends at the height where the next begins, so no gap
        // opens between them.
        for (int k = 0; k < 4; ++k) {
            float za = 5.0f * k, zb = 5.0f * (k + 1);
            float ta = surface(za) + wallHeight, tb = surface(zb) + wallHeight;
            walls.addQuadFacing({x0, 0, za}, {x0, 0, zb}, {x0, tb, zb}, {x0, ta, za}, {-1, 0, 0});
            walls.addQuadFacing({x1, 0, za}, {x1, 0, zb}, {x1, tb, zb}, {x1, ta, za}, {1, 0, 0});
            walls.addQuadFacing({x0, ta, za}, {x1, ta, za}, {x1, tb, zb}, {x0, tb, zb}, {0, 1, 0});
        }
        // Closes the low end of this wall, from the ground to 0.9 above roadTop, where the first
        // stretch starts.
        walls.addQuadFacing({x0, 0, 0}, {x1, 0, 0}, {x1, roadTop + wallHeight, 0}, {x0, roadTop + wallHeight, 0}, {0, 0, -1});
    }
    // The high end closes the body under the road.
    walls.addQuadFacing({8.6f, 0, 20}, {1.4f, 0, 20}, {1.4f, deckTop, 20}, {8.6f, deckTop, 20}, {0, 0, 1});
    scene.add("walls", walls, pal::concrete);
    return scene;
}

// Bridge deck at height 5 on a pier, with parapets.
ModelScene bridgeTile() {
    RoadStyle style;
    style.bevels = false;
    ModelScene scene;
    scene.add("grass", ground(tileCells("roadBridge")), pal::grass);
    RoadMeshes road;
    buildRoad(tileCentreLine("roadBridge"), style, road);
    addRoadParts(scene, road);
    Mesh deck;
    // The top of the deck stays 0.01 below deckTop, so that it does not share a plane with a road
    // surface at that height.
    deck.addBox(identity, {1.4f, 4.4f, 0.0f}, {8.6f, deckTop - 0.01f, 10.0f}, true);
    // The parapets take the same x ranges as the walls of rampTile, 1.4 to 2 and 8 to 8.6, so the
    // two line up when a ramp meets the bridge. Change them together.
    for (float x : {1.4f, 8.0f}) deck.addBox(identity, {x, deckTop - 0.01f, 0.0f}, {x + 0.6f, deckTop + 0.8f, 10.0f});
    scene.add("deck", deck, pal::concrete);
    Mesh pier;
    // The column ends at 3.9, where the wider head begins, and the head ends at 4.4, the underside
    // of the deck.
    pier.addBox(identity, {3.8f, 0.0f, 4.0f}, {6.2f, 3.9f, 6.0f});
    pier.addBox(identity, {1.6f, 3.9f, 3.8f}, {8.4f, 4.4f, 6.2f});
    scene.add("pier", pier, pal::darkConcrete);
    return scene;
}

// Does not use flatRoad, because that would put grass on all the cells of the tile. Here cell (1,
// 1) gets gravel and the other three get grass; together they must match the cells that tileCells
// lists for this name.
ModelScene halfCircleTile() {
    ModelScene scene;
    scene.add("grass", ground({{0, 0}, {1, 0}, {2, 0}}), pal::grass);
    scene.add("gravel", ground({{1, 1}}, 0.06f), pal::gravel);
    RoadMeshes road;
    buildRoad(tileCentreLine("roadHalfCircle"), cornerStyle(), road);
    addRoadParts(scene, road);
    return scene;
}

// A solid block: thick concrete walls round the cell with red bands, capped flush.
ModelScene barrierWallTile() {
    ModelScene scene;
    Mesh walls, bands, fill;
    const float h = 1.4f, t = 0.8f;
    walls.addBox(identity, {0, 0, 0}, {10, h, t});
    walls.addBox(identity, {0, 0, 10 - t}, {10, h, 10});
    // The walls along z fit between the two along x, from t to 10 - t, so the corners are not
    // built twice.
    walls.addBox(identity, {0, 0, t}, {t, h, 10 - t});
    walls.addBox(identity, {10 - t, 0, t}, {10, h, 10 - t});
    // Red bands on the outer faces, every other 1.25 m.
    const float e = 0.01f;
    for (int k = 0; k < 8; k += 2) {
        // k takes 0, 2, 4 and 6, so the bands start at 0.625, 3.125, 5.625 and 8.125. The last
        // ends at 9.375, which leaves 0.625 free at both ends of a side.
        float a = 1.25f * k + 0.625f, b = a + 1.25f;
        // The four calls put the same band on the four outer faces, each pushed out by e so that
        // it lies in front of the concrete. The last argument names the side the face looks to.
        bands.addQuadFacing({a, 0.3f, -e}, {b, 0.3f, -e}, {b, h, -e}, {a, h, -e}, {0, 0, -1});
        bands.addQuadFacing({a, 0.3f, 10 + e}, {b, 0.3f, 10 + e}, {b, h, 10 + e}, {a, h, 10 + e}, {0, 0, 1});
        bands.addQuadFacing({-e, 0.3f, a}, {-e, 0.3f, b}, {-e, h, b}, {-e, h, a}, {-1, 0, 0});
        bands.addQuadFacing({10 + e, 0.3f, a}, {10 + e, 0.3f, b}, {10 + e, h, b}, {10 + e, h, a}, {1, 0, 0});
    }
    addTopQuad(fill, {t, h, t}, {10 - t, h, t}, {10 - t, h, 10 - t}, {t, h, 10 - t});
    scene.add("walls", walls, pal::concrete);
    scene.add("bands", bands, pal::kerbRed);
    scene.add("cap", fill, pal::darkConcrete);
    return scene;
}

// Steel guard rails on posts round the cell, around a gravel bed.
ModelScene railTile() {
    ModelScene scene;
    Mesh posts, rails;
    const float inset = 0.3f;
    for (int k = 0; k <= 4; ++k) {
        // Along a side the posts stand at 0.3, 2.65, 5, 7.35 and 9.7.
        float p = inset + (10.0f - 2 * inset) * k / 4.0f;
        for (glm::vec2 c : {glm::vec2(p, inset), glm::vec2(p, 10 - inset), glm::vec2(inset, p), glm::vec2(10 - inset, p)})
            if (c.x == p || k % 4 != 0) posts.addBox(identity, {c.x - 0.1f, 0, c.y - 0.1f}, {c.x + 0.1f, 1.0f, c.y + 0.1f});
    }
    // Two rails, from 0.38 to 0.62 and from 0.73 to 0.97, just below the tops of the posts at 1.
    // They are 0.2 thick and the posts begin 0.2 from the edge, so the posts touch them from the
    // inside.
    for (float y : {0.5f, 0.85f}) {
        rails.addBox(identity, {0.0f, y - 0.12f, 0.0f}, {10.0f, y + 0.12f, 0.2f}, true);
        rails.addBox(identity, {0.0f, y - 0.12f, 9.8f}, {10.0f, y + 0.12f, 10.0f}, true);
        rails.addBox(identity, {0.0f, y - 0.12f, 0.2f}, {0.2f, y + 0.12f, 9.8f}, true);
        rails.addBox(identity, {9.8f, y - 0.12f, 0.2f}, {10.0f, y + 0.12f, 9.8f}, true);
    }
    scene.add("gravel", ground({{0, 0}}, 0.06f), pal::gravel);
    scene.add("posts", posts, pal::darkConcrete);
    scene.add("rails", rails, pal::steel);
    return scene;
}

// Stepped seating rising away from the track (front at +x), under a roof.
ModelScene grandStandTile() {
    ModelScene scene;
    Mesh steps, seatsA, seatsB, roof;
    const int tiers = 5;
    for (int k = 0; k < tiers; ++k) {
        // Fronts step back through 10, 8.3, 6.6, 4.9 and 3.2 while the tops climb from 0.6 to 3.8.
        // Every step reaches back to x = 0, so each higher one stands over the rear of those
        // below.
        float front = 10.0f - 1.7f * k, top = 0.6f + 0.8f * k;
        steps.addBox(identity, {0.0f, 0.0f, 0.0f}, {front, top, 10.0f});
        Mesh& seats = k % 2 == 0 ? seatsA : seatsB;
        // A seat row is 0.6 deep and starts 0.3 behind the edge of its step, which leaves 0.8 free
        // in front of the next riser.
        seats.addBox(identity, {front - 0.9f, top, 0.6f}, {front - 0.3f, top + 0.45f, 9.4f});
    }
    // The roof: a slab whose underside falls from 7 m at the back (x = 0) by
    // 3 m in every 9.6 m towards the track, reaching past the front pillars.
    const float roofBack = 7.0f, roofRise = 3.0f, roofRun = 9.6f, roofThickness = 0.2f, roofDepth = 5.8f;
    auto underRoof = [&](float x) { return roofBack - roofRise / roofRun * x; };
    // Each pillar's top is level with the underside above its back face, so it
    // ends inside the slab: the slab is thicker than the fall across a pillar,
    // and no pillar top shows through the roof.
    for (float z : {0.2f, 9.5f})
        for (auto [back, front] : {std::pair{0.3f, 0.8f}, std::pair{5.1f, 5.4f}})
            steps.addBox(identity, {back, 0.0f, z}, {front, underRoof(back), z + 0.3f});
    roof.addPrism(identity, {{0.0f, 0.0f}, {roofDepth, 0.0f}, {roofDepth, 10.0f}, {0.0f, 10.0f}}, 0.0f, roofThickness,
                  true);
    scene.add("steps", steps, pal::concrete);
    scene.add("seats_blue", seatsA, pal::blue);
    scene.add("seats_yellow", seatsB, pal::yellow);
    // The slab is modelled flat with its back edge at the origin, so it has to be tilted first and
    // raised to roofBack second; the other order would swing it away from the pillars. Tilted, its
    // 5.8 cover about 5.54 in x, just past the front pillars at 5.4.
    glm::mat4 slope = glm::translate(identity, {0.0f, roofBack, 0.0f}) *
                      glm::rotate(identity, std::atan2(-roofRise, roofRun), {0.0f, 0.0f, 1.0f});
    scene.add("roof", roof, pal::kerbRed, slope);
    return scene;
}

// Garage block with three doors opening onto the pit lane at +x.
ModelScene pitsTile() {
    ModelScene scene;
    Mesh walls, doors, roof, stripe;
    walls.addBox(identity, {0.3f, 0.0f, 0.3f}, {9.3f, 4.0f, 9.7f});
    roof.addBox(identity, {0.0f, 4.0f, 0.0f}, {10.0f, 4.4f, 10.0f}, true);
    roof.addBox(identity, {1.0f, 4.4f, 3.0f}, {4.0f, 6.0f, 7.0f});   // control room
    for (int k = 0; k < 3; ++k) {
        // The doors are 2.4 wide and start at 0.9, 3.9 and 6.9. That leaves 0.6 of wall between
        // them and also at both ends, since the wall runs from 0.3 to 9.7.
        float z = 0.9f + 3.0f * k;
        doors.addQuadFacing({9.31f, 0.0f, z}, {9.31f, 0.0f, z + 2.4f}, {9.31f, 3.0f, z + 2.4f}, {9.31f, 3.0f, z}, {1, 0, 0});
    }
    // The long stripe sits between the door tops at 3 and the roof at 4. The short one below it is
    // on the control room, 0.01 in front of its +z face at z = 7.
    stripe.addQuadFacing({9.32f, 3.3f, 0.3f}, {9.32f, 3.3f, 9.7f}, {9.32f, 3.7f, 9.7f}, {9.32f, 3.7f, 0.3f}, {1, 0, 0});
    stripe.addQuadFacing({2.0f, 5.0f, 7.01f}, {3.0f, 5.0f, 7.01f}, {3.0f, 5.6f, 7.01f}, {2.0f, 5.6f, 7.01f}, {0, 0, 1});
    scene.add("walls", walls, pal::white);
    scene.add("doors", doors, pal::darkConcrete);
    scene.add("roof", roof, pal::blue);
    scene.add("stripe", stripe, pal::kerbRed);
    return scene;
}

// Ground for the one-cell decorations, a little lower than the grass of the road tiles.
Mesh lawn() { return ground({{0, 0}}, 0.02f); }

ModelScene treePineTile() {
    ModelScene scene;
    Mesh trunks, crowns;
    for (glm::vec3 t : {glm::vec3(3.0f, 0, 3.0f), glm::vec3(7.0f, 0, 4.5f), glm::vec3(4.5f, 0, 7.5f)}) {
        // The size grows with x so that the trees differ: x = 3 gives 0.9, 4.5 gives 0.95 and 7
        // gives about 1.03. Scaling comes before moving, so each trunk still starts at height 0.
        float s = 0.8f + 0.1f * t.x / 3.0f;
        glm::mat4 m = glm::translate(identity, t) * glm::scale(identity, glm::vec3(s));
        trunks.addCylinder(m, 0.25f, 0.2f, 0.0f, 1.5f, 6, false, false);
        // Three stacked cones, each narrower than the last. Before scaling they span 1.2 to 3.4,
        // 2.5 to 4.8 and 3.8 to 6.2, so each base hides the tip below it, and the lowest covers
        // the trunk's top at 1.5.
        for (int k = 0; k < 3; ++k)
            crowns.addCylinder(m, 1.8f - 0.45f * k, 0.0f, 1.2f + 1.3f * k, 3.4f + 1.4f * k, 8, true, false, false);
    }
    scene.add("lawn", lawn(), pal::grass);
    scene.add("trunks", trunks, pal::bark);
    scene.add("crowns", crowns, pal::pine);
    return scene;
}

ModelScene treeRoundTile() {
    ModelScene scene;
    Mesh trunks, crowns;
    for (glm::vec3 t : {glm::vec3(3.5f, 0, 6.0f), glm::vec3(6.8f, 0, 3.2f)}) {
        glm::mat4 m = glm::translate(identity, t);
        trunks.addCylinder(m, 0.3f, 0.22f, 0.0f, 2.4f, 6, false, false);
        // The ball reaches down to 1.6 and the trunk up to 2.4, so the trunk ends inside the
        // crown.
        crowns.addSphere(glm::translate(m, {0.0f, 3.6f, 0.0f}), 2.0f, 8, 6);
    }
    scene.add("lawn", lawn(), pal::grass);
    scene.add("trunks", trunks, pal::bark);
    scene.add("crowns", crowns, pal::leaves);
    return scene;
}

ModelScene flagPolesTile() {
    ModelScene scene;
    Mesh poles;
    Mesh flags[3];
    const glm::vec3 colours[3] = {pal::kerbRed, pal::yellow, pal::blue};
    for (int k = 0; k < 3; ++k) {
        float x = 2.5f + 2.5f * k;
        poles.addCylinder(at(x, 0.0f, 5.0f), 0.08f, 0.06f, 0.0f, 6.0f, 6, false, true);
        // A flag waving towards +z, thick enough to be seen from both sides.
        for (int i = 0; i < 3; ++i) {
            float z0 = 5.0f + 0.8f * i, z1 = z0 + 0.8f;
            // The end offset of one piece is the start offset of the next, which keeps the three
            // pieces joined along the wave.
            float x0 = x + 0.15f * std::sin(1.7f * i), x1 = x + 0.15f * std::sin(1.7f * (i + 1));
            // The wave swings both ways, so either end may have the smaller x; min and max put the
            // box corners in order, and 0.03 on each side gives the cloth its thickness.
            flags[k].addBox(identity, {std::min(x0, x1) - 0.03f, 4.6f, z0}, {std::max(x0, x1) + 0.03f, 5.8f, z1});
        }
    }
    scene.add("lawn", lawn(), pal::grass);
    scene.add("poles", poles, pal::steel);
    scene.add("flag_red", flags[0], colours[0]);
    scene.add("flag_yellow", flags[1], colours[1]);
    scene.add("flag_blue", flags[2], colours[2]);
    return scene;
}

// Marquee tent with striped walls and a pyramid roof.
ModelScene tentTile() {
    ModelScene scene;
    Mesh wallsWhite, wallsRed, roof;
    const float lo = 1.5f, hi = 8.5f, h = 2.2f;
    const int panels = 4;
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < panels; ++k) {
            float a = lo + (hi - lo) * k / panels, b = lo + (hi - lo) * (k + 1) / panels;
            Mesh& m = k % 2 == 0 ? wallsWhite : wallsRed;
            glm::vec3 p, q;
            // From p to q the sides run round the tent in one direction, which is why cases 2 and
            // 3 take b before a.
            switch (side) {
                case 0: p = {a, 0, lo}; q = {b, 0, lo}; break;
                case 1: p = {hi, 0, a}; q = {hi, 0, b}; break;
                case 2: p = {b, 0, hi}; q = {a, 0, hi}; break;
                default: p = {lo, 0, b}; q = {lo, 0, a}; break;
            }
            // Points from the tent's centre to the middle of the panel. For panels off the middle
            // of a side it also leans sideways: the first gives (-2.625, 0, -3.5), which still
            // points out through the wall at z = lo.
            glm::vec3 outward = (p + q) * 0.5f - glm::vec3(5.0f, 0.0f, 5.0f);
            m.addQuadFacing(q, p, p + glm::vec3(0, h, 0), q + glm::vec3(0, h, 0), outward);
        }
    const glm::vec3 apex(5.0f, 4.2f, 5.0f);
    // The eaves reach 0.4 beyond the walls on every side, at the height where the walls end.
    const glm::vec3 eave[4] = {{lo - 0.4f, h, lo - 0.4f}, {lo - 0.4f, h, hi + 0.4f}, {hi + 0.4f, h, hi + 0.4f}, {hi + 0.4f, h, lo - 0.4f}};
    // The modulo joins the last corner to the first. The corner order makes the normals point up
    // and outwards by the right-hand rule, so reversing it would turn the roof inside out.
    for (int k = 0; k < 4; ++k) roof.addTriangle(eave[k], eave[(k + 1) % 4], apex);
    scene.add("lawn", lawn(), pal::grass);
    scene.add("walls_white", wallsWhite, pal::white);
    scene.add("walls_red", wallsRed, pal::kerbRed);
    scene.add("roof", roof, pal::white);
    return scene;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Every name here has a branch in buildTile, and the spelling must match exactly.
const std::vector<std::string>& tileNames() {
    static const std::vector<std::string> names = {
        "roadStraight", "roadStraightLong", "roadStart", "roadStartPositions", "roadPitStraightLong",
        "roadCornerSmall", "roadCornerLarge", "roadCornerLarger", "roadHalfCircle", "roadRampLongWall",
        "roadBridge", "barrierWall", "rail", "grandStand", "pitsGarage",
        "treePine", "treeRound", "flagPoles", "tent"};
    return names;
}

// A name without an entry, even an unknown one, gets the single cell (0, 0) and no error, so a
// larger tile left out here would pass unnoticed. flatRoad and bridgeTile lay their grass from
// this list.
std::vector<glm::ivec2> tileCells(const std::string& name) {
    if (name == "roadStraightLong" || name == "roadStart" || name == "roadStartPositions" ||
        name == "roadPitStraightLong" || name == "roadRampLongWall")
        return {{0, 0}, {0, 1}};
    if (name == "roadCornerLarge") return {{0, 0}, {0, 1}, {1, 1}};
    if (name == "roadCornerLarger") return {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}};
    if (name == "roadHalfCircle") return {{0, 0}, {1, 0}, {1, 1}, {2, 0}};
    return {{0, 0}};
}

ModelScene buildTile(const std::string& name) {
    if (name == "roadStraight" || name == "roadStraightLong") return flatRoad(name, straightStyle());
    if (name == "roadStart") return startTile();
    if (name == "roadStartPositions") return startPositionsTile();
    if (name == "roadPitStraightLong") return pitStraightTile();
    if (name == "roadCornerSmall" || name == "roadCornerLarge" || name == "roadCornerLarger")
        return flatRoad(name, cornerStyle());
    if (name == "roadHalfCircle") return halfCircleTile();
    if (name == "roadRampLongWall") return rampTile();
    if (name == "roadBridge") return bridgeTile();
    if (name == "barrierWall") return barrierWallTile();
    if (name == "rail") return railTile();
    if (name == "grandStand") return grandStandTile();
    if (name == "pitsGarage") return pitsTile();
    if (name == "treePine") return treePineTile();
    if (name == "treeRound") return treeRoundTile();
    if (name == "flagPoles") return flagPolesTile();
    if (name == "tent") return tentTile();
    // Reached only when no branch above matched, so a misspelt name stops here and does not yield
    // an empty scene.
    throw std::invalid_argument("no tile named " + name);
}

}  // namespace assetgen
