#pragma once
// A track's ghost on disk: "<track key>.ghost" in the "ghosts" folder beside
// the records file, written whole when a race sets the track's record.
// Little-endian binary:
//   "VGHOST\r\n"            8 bytes, the mark of a ghost file
//   version                 uint32, ghostFileVersion
//   key length, key bytes   uint32 (at most maxGhostKeyLength), the track key (track/track_identity.h)
//   sample period           float32 seconds, ghostSamplePeriod
//   sample count            uint32, 1 to maxGhostSamples
//   samples                 6 float32 each: x, y, z (metres), heading, steer (radians), lift (metres)
// and nothing after them.
#include <string>

#include "scene/ghost.h"

inline constexpr uint32_t ghostFileVersion = 1;
inline constexpr size_t maxGhostKeyLength = 256;
// The largest file a ghost can be: a file larger than this is not read.
inline constexpr size_t ghostFileLimit =
    8 + 4 + 4 + maxGhostKeyLength + 4 + 4 + vondo::scene::maxGhostSamples * 6 * 4;

// "Assets/ghosts/<key>.ghost", beside recordsPath().
std::string ghostPath(const std::string& key);

// The file's bytes for key's run (at most maxGhostSamples of it).
std::string ghostBytes(const std::string& key, const vondo::scene::GhostRun& run);

// Reads a ghost file's bytes as the ghost of track key. False, with run
// empty and cause naming the fault in a few words, for bytes that are not a
// ghost file of this version, that belong to another track, that are cut
// short or run on, that count no samples or more than maxGhostSamples, or
// that hold a number that is not finite.
bool readGhost(const std::string& bytes, const std::string& key, vondo::scene::GhostRun& run, std::string& cause);

// What a ghost file was found to be.
enum class GhostFile {
    Missing,    // none: the track has no ghost yet
    Read,
    Damaged,    // not the ghost of this track: kept aside before a new one replaces it
    Unopenable, // cannot be opened (no permission, not a regular file): never replaced
};

// Reads the ghost of track key from path (a regular file of at most
// ghostFileLimit bytes). A missing file gives no ghost, silently; any other
// that does not read cleanly gives no ghost and one warning line on standard
// error, and stays on disk as it is.
GhostFile loadGhost(const std::string& path, const std::string& key, vondo::scene::GhostRun& run);

// Where a damaged ghost is kept: "<key>.damaged.ghost" beside it.
std::string damagedGhostPath(const std::string& path);

// Writes key's run to path (making its folder if needed) through a temporary
// file renamed into place, as state allows: a Damaged file is first copied to
// damagedGhostPath (one line says so; if the copy fails nothing is
// replaced), an Unopenable one is never replaced. After a replacement state
// is Read. On failure one line on standard error says why and the previous
// file stays as it was.
bool saveGhost(const std::string& path, const std::string& key, const vondo::scene::GhostRun& run, GhostFile& state);
