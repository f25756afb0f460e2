#pragma once
// Pictures of tracks for the track browser: the placed tiles seen from
// straight above on the grid, drawn by the game's own renderer into an
// offscreen target and kept as a PNG beside the level file ("my circuit.png"
// beside "my circuit.json"); the shipped tracks' pictures go to the player's
// "thumbnails/" folder unless the game's data is the player's folder (a
// checkout), so an installed game's data is never written to. A picture older than its level file is drawn again.
#include <cstdint>
#include <string>
#include <vector>

#include "render/overlay_list.h"

struct TrackEntry;
class Track;

inline constexpr int thumbnailWidth = 256;  // pixels
inline constexpr int thumbnailHeight = 160;

// Where the picture of the track in entry is kept.
std::string thumbnailFile(const TrackEntry& entry);

// Whether the picture at png exists and is at least as new as the level at level.
bool thumbnailFresh(const std::string& png, const std::string& level);

// Draws the placed tiles of the level at entry.path with track's tile models
// and writes the picture to png (through a temporary file renamed into
// place). Needs the game's renderer and GL context; leaves the window's
// framebuffer bound. False with cause when the level does not read or the
// picture cannot be written.
bool drawThumbnail(const Track& track, const TrackEntry& entry, const std::string& png, std::string& cause);

// Writes RGBA rows bottom-up as a PNG through a temporary file renamed into
// place, making its folder when missing; false with cause on failure.
bool writePicture(const std::string& png, std::vector<uint8_t>& rgba, int width, int height, std::string& cause);

// The pixels of the picture at png (a regular file of at most 4 MB, of the
// thumbnail's size), rows bottom-up, for the renderer to take
// (Renderer::addPicture); a picture without pixels when there is none such.
Picture loadThumbnail(const std::string& png);
