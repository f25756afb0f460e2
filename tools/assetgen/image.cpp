/*
 * Paints into a top-down, 8-bit RGBA buffer and hands it to DevIL to be saved as PNG. Pixel writes
 * go through one clipping setter, while the save step turns the rows over for DevIL.
 */
#include "assetgen/image.h"

#include <IL/il.h>

#include <algorithm>
#include <cstdio>

namespace assetgen {

// The cast comes first so that the product is worked out in size_t and not in int.
Image::Image(int w, int h, glm::vec4 fill) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
    fillRect(0, 0, w, h, fill);
}

// Pixels outside the image are dropped, so shapes may run over the edge.
void Image::set(int x, int y, glm::vec4 colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    // Adding 0.5 rounds to the nearest byte: 0.36 * 255 + 0.5 = 92.3 is stored as 92.
    for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(std::clamp(colour[k], 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Has no clipping: x and y must lie inside the image.
glm::vec4 Image::get(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Image::fillRect(int x0, int y0, int x1, int y1, glm::vec4 colour) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) set(x, y, colour);
}

glm::vec2 uvOf(float x, float y, int width, int height) {
    // Flips y: in a 256 pixel high image, y = 64 gives v = 0.75.
    return glm::vec2(x / static_cast<float>(width), 1.0f - y / static_cast<float>(height));
}

bool writePng(const Image& image, const std::string& path, std::string& error) {
    static bool initialised = false;
    if (!initialised) {
        ilInit();
        // Without this DevIL refuses to save over an existing file, and a rerun would fail.
        ilEnable(IL_FILE_OVERWRITE);
        initialised = true;
    }
    ILuint id = 0;
    ilGenImages(1, &id);
    ilBindImage(id);
    // DevIL takes rows bottom-up, so the picture goes in last row first.
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> bottomUp(image.rgba.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.rgba[static_cast<size_t>(image.height - 1 - y) * rowBytes], rowBytes, &bottomUp[y * rowBytes]);
    bool ok = ilTexImage(image.width, image.height, 1, 4, IL_RGBA, IL_UNSIGNED_BYTE, bottomUp.data()) &&
              ilSave(IL_PNG, path.c_str());
    if (!ok) error = "DevIL error " + std::to_string(ilGetError()) + " writing " + path;
    ilBindImage(0);
    ilDeleteImages(1, &id);
    return ok;
}

}  // namespace assetgen
