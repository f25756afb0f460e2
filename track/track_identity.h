#pragma once
// Which track is being raced, told from what is built rather than from the
// file it came from: the tiles' names, anchors and turns, taken in a fixed
// order, so that the same track saved twice (in any order, 10 or 10.0) is one
// track and an edited track is a new one.
#include <string>
#include <vector>

#include "track/level.h"

class Track;

// "<hash>-<tiles>": a 64-bit FNV-1a hash, as 16 lower-case hex digits, of
// every placement as (tile name, x, y, z, rotation) sorted by name and then by
// the numbers, followed by the number of placed tiles. The numbers enter as
// their single-precision bits, with -0 taken as 0. names[k] is the name of
// tile index k; an index without a name counts under the empty name.
std::string trackKey(const std::vector<std::string>& names, const Placements& placements);

// The key of the track's current placements under its catalogue's tile names.
std::string trackKey(const Track& track);
