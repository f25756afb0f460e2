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

#include "platform/player_file.h"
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

// Reads the ghost of track key from path as the player-file store reads
// (platform/player_file.h). A missing file gives no ghost, silently; any
// other that does not read cleanly gives no ghost and one warning line on
// standard error, and stays on disk as it is.
PlayerFileState loadGhost(const std::string& path, const std::string& key, vondo::scene::GhostRun& run);

// Writes key's run to path as the store writes, as state allows: a damaged
// file is kept aside as "<key>.damaged.ghost" first, an unopenable one is
// never replaced.
bool saveGhost(const std::string& path, const std::string& key, const vondo::scene::GhostRun& run,
               PlayerFileState& state);
