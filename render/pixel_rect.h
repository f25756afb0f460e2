#pragma once
// Rectangles of pixels or texels, for passes that shade only where their
// result can differ from black. Counted from the bottom left, as glScissor
// counts them.
#include <vector>

struct PixelRect {
    int x0 = 0, y0 = 0; // first column and row
    int x1 = 0, y1 = 0; // one past the last

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelRect&) const = default;
};

// The cells of a grid of columns × rows cells of cellSize pixels (the last
// ones cut at width and height) whose flag in open is set, row by row from the
// bottom, as rectangles: each run of open cells in a row is one rectangle.
std::vector<PixelRect> openCells(const std::vector<bool>& open, int columns, int rows, int cellSize, int width,
                                 int height);

// Each rectangle grown by margin on every side and cut to width × height; then
// any two that overlap replaced by the rectangle around both, until none do.
std::vector<PixelRect> grown(const std::vector<PixelRect>& rects, int margin, int width, int height);

// Each rectangle at half the size, rounded outwards: the texels of a half-size
// target that cover its pixels.
std::vector<PixelRect> halved(const std::vector<PixelRect>& rects);

// The pixels of width × height that no rectangle covers, as rectangles that
// do not overlap: the view cut into bands at every rectangle's top and
// bottom, each band's uncovered runs.
std::vector<PixelRect> uncovered(const std::vector<PixelRect>& rects, int width, int height);
