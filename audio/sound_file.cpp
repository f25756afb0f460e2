/*
 * Decodes sound bytes held in memory into one channel of 16-bit samples. readSoundFile loads the
 * file and hands its bytes to decodeSound, which opens them with libsndfile through the memory
 * callbacks, checks the header's figures before allocating, reads all frames in one call and
 * averages their channels. The callbacks share one MemoryFile, whose offset is the decoder's read
 * position. Both entry points empty the result first and fill it only after a successful read.
 */
#include "audio/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "platform/read_file.h"

namespace {

// libsndfile reads from the bytes in memory through these.
struct MemoryFile {
    // A reference, not a copy: the string must outlive the decoder.
    const std::string& bytes;
    sf_count_t offset = 0;
};

sf_count_t memoryLength(void* data) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(data)->bytes.size()); }

sf_count_t memorySeek(sf_count_t offset, int whence, void* data)
{
    MemoryFile& file = *static_cast<MemoryFile*>(data);
    const sf_count_t size = memoryLength(data);
    sf_count_t target = offset;
    if (whence == SEEK_CUR)
        target += file.offset;
    else if (whence == SEEK_END)
        target += size;
    // Keeps offset within 0 to size, which memoryRead relies on for a count that is not negative
    // and a source pointer inside the string. With 100 bytes, SEEK_END plus 10 lands on 100.
    file.offset = std::clamp<sf_count_t>(target, 0, size);
    return file.offset;
}

sf_count_t memoryRead(void* destination, sf_count_t count, void* data)
{
    MemoryFile& file = *static_cast<MemoryFile*>(data);
    const sf_count_t available = memoryLength(data) - file.offset;
    const sf_count_t taken = std::clamp<sf_count_t>(count, 0, available);
    std::memcpy(destination, file.bytes.data() + file.offset, static_cast<size_t>(taken));
    file.offset += taken;
    return taken;
}

sf_count_t memoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t memoryTell(void* data) { return static_cast<MemoryFile*>(data)->offset; }

// Sounds the game can sensibly play.
constexpr int minRate = 4000, maxRate = 192000; // samples per second
constexpr int maxChannels = 8;
constexpr sf_count_t maxSamples = sf_count_t{16} << 20; // decoded, all channels: a header cannot ask for more memory

} // namespace

bool decodeSound(const std::string& bytes, SoundData& sound, std::string& cause)
{
    sound = SoundData{};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    MemoryFile file{bytes};
    SF_INFO info{};
    SNDFILE* decoder = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (decoder == nullptr) {
        // There is no handle to ask after a failed open, so null fetches the library's own last
        // error.
        cause = sf_strerror(nullptr);
        return false;
    }
    // The channel count is checked before it divides. Dividing the limit, rather than multiplying
    // frames by channels, cannot overflow: stereo may have at most 8388608 frames.
    const bool sensible = info.frames > 0 && info.channels >= 1 && info.channels <= maxChannels &&
                          info.samplerate >= minRate && info.samplerate <= maxRate &&
                          info.frames <= maxSamples / info.channels;
    if (!sensible) {
        sf_close(decoder);
        cause = "it holds no sound the game can play";
        return false;
    }
    std::vector<int16_t> frames(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    // Counts frames, not single samples, and may return fewer than the header promised; only those
    // read are kept below.
    const sf_count_t read = sf_readf_short(decoder, frames.data(), info.frames);
    sf_close(decoder);
    if (read <= 0) {
        cause = "it holds no sound the game can play";
        return false;
    }
    sound.rate = info.samplerate;
    sound.samples.resize(static_cast<size_t>(read));
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        // 32 bits hold the sum of eight 16-bit samples, and their average fits 16 bits again.
        int32_t sum = 0;
        for (int c = 0; c < info.channels; ++c)
            sum += frames[i * static_cast<size_t>(info.channels) + static_cast<size_t>(c)];
        sound.samples[i] = static_cast<int16_t>(sum / info.channels);
    }
    return true;
}

bool readSoundFile(const std::string& path, SoundData& sound, std::string& cause)
{
    sound = SoundData{};
    std::string bytes;
    if (readWholeFile(path, soundFileLimit, bytes, cause) != ReadResult::Read)
        return false;
    return decodeSound(bytes, sound, cause);
}
