/*
 * Works out with integer rectangles which parts of a target need shading. The upper edges are
 * exclusive, so a width is x1 - x0 and neighbours may share an edge without sharing a pixel. The
 * bloom chains these functions: openCells and grown give its sources, halved and grown carry them
 * through the blur passes, and uncovered gives what is left of the window.
 */
#include "render/pixel_rect.h"

#include <algorithm>

// open holds rows × columns flags, row by row. With cells of 32 pixels, a width of 100 and the
// flags 0 1 1 1, the run starts at column 1 and ends at 4, giving x from 32 to min(128, 100) =
// 100.
std::vector<PixelRect> openCells(const std::vector<bool>& open, int columns, int rows, int cellSize, int width,
                                 int height)
{
    std::vector<PixelRect> rects;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns;) {
            if (!open[static_cast<size_t>(row * columns + column)]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && open[static_cast<size_t>(row * columns + column)])
                ++column;
            rects.push_back({first * cellSize, row * cellSize, std::min(column * cellSize, width),
                             std::min((row + 1) * cellSize, height)});
        }
    }
    return rects;
}

static bool overlap(const PixelRect& a, const PixelRect& b)
{
    // Strict comparisons: rectangles that only touch, such as 0 to 10 and 10 to 20, stay separate.
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

std::vector<PixelRect> grown(const std::vector<PixelRect>& rects, int margin, int width, int height)
{
    std::vector<PixelRect> result;
    for (const PixelRect& r : rects) {
        PixelRect g{std::max(r.x0 - margin, 0), std::max(r.y0 - margin, 0), std::min(r.x1 + margin, width),
                    std::min(r.y1 + margin, height)};
        // Drops what lies wholly outside the view. An empty input can still survive, as the margin
        // gives it area.
        if (g.empty())
            continue;
        // Swallow every rectangle it overlaps; the larger one may now reach others.
        for (size_t i = 0; i < result.size();) {
            if (overlap(g, result[i])) {
                g = {std::min(g.x0, result[i].x0), std::min(g.y0, result[i].y0), std::max(g.x1, result[i].x1),
                     std::max(g.y1, result[i].y1)};
                result.erase(result.begin() + static_cast<std::ptrdiff_t>(i));
                // Each restart follows an erase, so the list shrinks and the loop ends.
                i = 0;
            } else {
                ++i;
            }
        }
        result.push_back(g);
    }
    return result;
}

std::vector<PixelRect> halved(const std::vector<PixelRect>& rects)
{
    std::vector<PixelRect> result;
    // The low edge rounds down and the high edge up: 3 to 5 becomes 1 to 3. This relies on
    // coordinates not being negative, as division rounds towards zero.
    for (const PixelRect& r : rects)
        result.push_back({r.x0 / 2, r.y0 / 2, (r.x1 + 1) / 2, (r.y1 + 1) / 2});
    return result;
}

std::vector<PixelRect> uncovered(const std::vector<PixelRect>& rects, int width, int height)
{
    // Starting with both edges of the view makes an empty list yield the whole view as one band.
    std::vector<int> cuts = {0, height};
    for (const PixelRect& r : rects)
        cuts.insert(cuts.end(), {std::clamp(r.y0, 0, height), std::clamp(r.y1, 0, height)});
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    std::vector<PixelRect> result;
    for (size_t band = 0; band + 1 < cuts.size(); ++band) {
        const int y0 = cuts[band], y1 = cuts[band + 1];
        std::vector<std::pair<int, int>> covered; // column runs of rectangles across the whole band
        // No rectangle starts or ends inside a band, so each spans its full height or misses it.
        for (const PixelRect& r : rects)
            if (!r.empty() && r.y0 <= y0 && r.y1 >= y1)
                covered.emplace_back(r.x0, r.x1);
        std::sort(covered.begin(), covered.end());
        int x = 0;
        for (const auto& [x0, x1] : covered) {
            if (x0 > x)
                result.push_back({x, y0, std::min(x0, width), y1});
            // The maximum matters when one run lies inside another: after 0 to 8, a run of 2 to 4
            // must leave x at 8.
            x = std::max(x, x1);
        }
        if (x < width)
            result.push_back({x, y0, width, y1});
    }
    return result;
}
