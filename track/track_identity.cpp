#include "track/track_identity.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <tuple>

#include "track/track.h"

namespace {

// One placed tile as the key sees it.
struct Tile {
    std::string name;
    std::array<uint32_t, 4> numbers; // bits of x, y, z, rotation

    bool operator<(const Tile& other) const
    {
        return std::tie(name, numbers) < std::tie(other.name, other.numbers);
    }
};

// -0 and 0 are the same place; the bits give the sort a total order even for
// the infinities a level file may hold.
uint32_t bitsOf(float value) { return std::bit_cast<uint32_t>(value == 0.0f ? 0.0f : value); }

constexpr uint64_t fnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t fnvPrime = 0x100000001b3ull;

void mix(uint64_t& hash, uint8_t byte)
{
    hash ^= byte;
    hash *= fnvPrime;
}

// The name and a zero byte (names hold none), then each number's four bytes, low first.
void mix(uint64_t& hash, const Tile& tile)
{
    for (char c : tile.name)
        mix(hash, static_cast<uint8_t>(c));
    mix(hash, 0);
    for (uint32_t number : tile.numbers)
        for (int shift = 0; shift < 32; shift += 8)
            mix(hash, static_cast<uint8_t>(number >> shift));
}

} // namespace

std::string trackKey(const std::vector<std::string>& names, const Placements& placements)
{
    std::vector<Tile> tiles;
    for (const auto& [tileIndex, list] : placements) {
        const bool named = tileIndex >= 0 && static_cast<size_t>(tileIndex) < names.size();
        for (const TilePlacement& p : list)
            tiles.push_back({named ? names[tileIndex] : std::string(),
                             {bitsOf(p.x), bitsOf(p.y), bitsOf(p.z), bitsOf(p.rotation)}});
    }
    std::sort(tiles.begin(), tiles.end());

    uint64_t hash = fnvOffset;
    for (const Tile& tile : tiles)
        mix(hash, tile);
    char key[48];
    std::snprintf(key, sizeof key, "%016llx-%zu", static_cast<unsigned long long>(hash), tiles.size());
    return key;
}

std::string trackKey(const Track& track)
{
    std::vector<std::string> names;
    for (const Model& model : track.tileModels)
        names.push_back(model.getName());
    return trackKey(names, track.placements);
}
