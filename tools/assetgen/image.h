#pragma once
// RGBA images painted by the generator and written as PNG through DevIL.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // row 0 is the top row of the picture

    Image(int w, int h, glm::vec4 fill);
    void set(int x, int y, glm::vec4 colour);           // colour components 0..1, clamped
    glm::vec4 get(int x, int y) const;
    void fillRect(int x0, int y0, int x1, int y1, glm::vec4 colour);  // [x0, x1) x [y0, y1)
};

// Texture coordinate of pixel position (x, y) in an image of the given size, in
// the scene file's convention (v = 0 at the bottom row).
glm::vec2 uvOf(float x, float y, int width, int height);

// Initialises DevIL on first use. Returns false and fills error when DevIL refuses.
bool writePng(const Image& image, const std::string& path, std::string& error);

}  // namespace assetgen
