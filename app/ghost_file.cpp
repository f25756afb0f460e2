/*
 * Turns a ghost run into bytes and back, and leaves the disk to the player-file store. saveGhost
 * builds the whole file in memory through ghostBytes; loadGhost hands the store a parser that
 * calls readGhost. The reader takes the fields in the order the writer puts them, so a change of
 * layout has to be made in both.
 */
#include "app/ghost_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/data_folders.h"
#include "platform/player_file.h"

using vondo::scene::GhostPose;
using vondo::scene::GhostRun;

// Spelled as single characters, so no closing zero is added and sizeof gives exactly the 8 bytes
// written and compared.
static const char ghostMark[8] = {'V', 'G', 'H', 'O', 'S', 'T', '\r', '\n'};
static constexpr size_t floatsPerSample = 6;
static_assert(ghostFileLimit == ghostFileKind.limit, "the store reads a ghost file of any length it can have");

std::string ghostPath(const std::string& key)
{
    return playerDataFolder() + "ghosts/" + key + ".ghost";
}

static void putWord(std::string& out, uint32_t word)
{
    // Shifting puts the lowest byte first on any machine: 258 goes out as 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((word >> shift) & 0xFFu));
}

static void putFloat(std::string& out, float value) { putWord(out, std::bit_cast<uint32_t>(value)); }

std::string ghostBytes(const std::string& key, const GhostRun& run)
{
    // A longer run loses its tail, and the clamped count is what gets written. An empty run gives
    // a count of 0, which readGhost refuses.
    const size_t count = std::min(run.samples.size(), vondo::scene::maxGhostSamples);
    std::string out(ghostMark, sizeof ghostMark);
    putWord(out, ghostFileVersion);
    putWord(out, static_cast<uint32_t>(key.size()));
    out += key;
    putFloat(out, vondo::scene::ghostSamplePeriod);
    putWord(out, static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const GhostPose& pose = run.samples[i];
        for (float value : {pose.position.x, pose.position.y, pose.position.z, pose.heading, pose.steer, pose.lift})
            putFloat(out, value);
    }
    return out;
}

// Reads the file's fields in order, each only where enough bytes remain.
struct ByteReader {
    const std::string& bytes;
    size_t at = 0;

    bool word(uint32_t& value)
    {
        // at never passes the end, so this subtraction cannot wrap below zero.
        if (bytes.size() - at < 4)
            return false;
        value = 0;
        // Goes from the highest byte down, undoing putWord. The unsigned cast keeps bytes of 128
        // and up from turning negative and spilling into the higher bits.
        for (int k = 3; k >= 0; --k)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(k)]);
        at += 4;
        return true;
    }
    bool number(float& value)
    {
        uint32_t bits = 0;
        if (!word(bits))
            return false;
        value = std::bit_cast<float>(bits);
        return true;
    }
};

// Returns false so that each check can leave in one statement, and drops samples already read.
static bool fail(GhostRun& run, std::string& cause, const std::string& text)
{
    run.samples.clear();
    cause = text;
    return false;
}

bool readGhost(const std::string& bytes, const std::string& key, GhostRun& run, std::string& cause)
{
    run.samples.clear();
    const char* const cutShort = "it ends before its samples do";
    // The size is tested first, so memcmp never reads past a short file.
    if (bytes.size() < sizeof ghostMark || std::memcmp(bytes.data(), ghostMark, sizeof ghostMark) != 0)
        return fail(run, cause, "it is not a ghost file");
    ByteReader in{bytes, sizeof ghostMark};
    uint32_t version = 0, keyLength = 0, count = 0;
    float period = 0.0f;
    if (!in.word(version))
        return fail(run, cause, cutShort);
    if (version != ghostFileVersion)
        return fail(run, cause, "its version " + std::to_string(version) + " is not one this game reads");
    if (!in.word(keyLength))
        return fail(run, cause, cutShort);
    if (keyLength > maxGhostKeyLength || bytes.size() - in.at < keyLength)
        return fail(run, cause, cutShort);
    const std::string fileKey = bytes.substr(in.at, keyLength);
    in.at += keyLength;
    // The key inside the file decides, not its name: a ghost copied to another track's path is
    // refused.
    if (fileKey != key)
        return fail(run, cause, "it is the ghost of another track");
    if (!in.number(period) || !in.word(count))
        return fail(run, cause, cutShort);
    if (period != vondo::scene::ghostSamplePeriod)
        return fail(run, cause, "its samples are not 20 a second");
    if (count == 0 || count > vondo::scene::maxGhostSamples)
        return fail(run, cause, "it counts " + std::to_string(count) + " samples");
    // Each sample takes 24 bytes, so 100 samples need exactly 2400 after the header.
    const size_t due = static_cast<size_t>(count) * floatsPerSample * 4;
    if (bytes.size() - in.at < due)
        return fail(run, cause, cutShort);
    if (bytes.size() - in.at > due)
        return fail(run, cause, "it runs on after its samples");
    // By now count is within its limit and its bytes are present, so a damaged count cannot ask
    // for a huge allocation.
    run.samples.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        GhostPose& pose = run.samples[i];
        for (float* value : {&pose.position.x, &pose.position.y, &pose.position.z, &pose.heading, &pose.steer, &pose.lift}) {
            // The result can be ignored because the length check covered each of these reads.
            in.number(*value);
            if (!std::isfinite(*value))
                return fail(run, cause, "sample " + std::to_string(i) + " is not a finite number");
        }
    }
    return true;
}

PlayerFileState loadGhost(const std::string& path, const std::string& key, GhostRun& run)
{
    // Emptied here too, since a missing file leaves nothing to parse.
    run.samples.clear();
    const auto parse = [&](const std::string& bytes, std::string& cause) { return readGhost(bytes, key, run, cause); };
    return readPlayerFile(ghostFileKind, path, parse, [] { return std::string(ghostFileKind.without); });
}

bool saveGhost(const std::string& path, const std::string& key, const GhostRun& run, PlayerFileState& state)
{
    return writePlayerFile(ghostFileKind, path, ghostBytes(key, run), state);
}
