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

#include "render/frame_input.h"
#include "render/gl.h"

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

// Draws frame with the game's renderer into an offscreen target of the
// frame's width × height (the window's: the renderer's targets are made for
// it) and reads it back: RGBA rows bottom-up. Leaves the window's framebuffer bound.
std::vector<uint8_t> drawOffscreen(FrameInput frame);
// Writes RGBA rows bottom-up as a PNG through a temporary file renamed into
// place, making its folder when missing; false with cause on failure.
bool writePicture(const std::string& png, std::vector<uint8_t>& rgba, int width, int height, std::string& cause);

// A GL texture of the picture at png (a regular file of at most 4 MB, of the
// thumbnail's size), or 0 when there is none such. The caller owns it.
GLuint loadThumbnail(const std::string& png);
