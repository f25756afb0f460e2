#pragma once
// The scene's depth once every opaque item has drawn its own, kept as the
// farthest depth of each small square of pixels: enough to tell that a box
// lies wholly behind what is already drawn, so that nothing inside it can
// win a pixel in the colour step. Only ever says "hidden" when it is.
#include <vector>

#include <glm/glm.hpp>

class DepthTiles {
public:
    static constexpr int tileSide = 8; // pixels

    // Keeps the farthest of depth (width x height window depths from 0 to 1,
    // rows from the bottom) in each tile.
    void keep(const std::vector<float>& depth, int width, int height);
    // Reads the depth of the framebuffer bound for reading (width x height) and keeps it.
    void read(int width, int height);

    // False when no point of the box (world metres) can pass a less-or-equal
    // depth test anywhere on the screen seen through viewProjection: it lies
    // off the screen or behind the kept depth everywhere it falls. True for a
    // box reaching behind the camera and for one that is not finite.
    bool mayShow(const glm::vec3& boxMin, const glm::vec3& boxMax, const glm::mat4& viewProjection) const;

private:
    int width = 0, height = 0;       // pixels
    int columns = 0, rows = 0;       // tiles
    std::vector<float> farthest;     // per tile, rows from the bottom
    std::vector<float> pixels;       // read back, reused
};
