// The fuzzers' kept corpus (seeds and every crash they found) replayed
// through the game's readers, so that a fixed crash stays fixed. A reader
// that meets a case it cannot survive, or writes what does not read back,
// ends this test (under the sanitizers in the sanitizer build).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "readers.h"
#include "tests/support/game_dir.h"

namespace {

TEST(FuzzCorpus, EveryKeptInputPassesThroughItsReader)
{
    ASSERT_EQ(fuzzReaders().size(), 4u);
    for (const FuzzReader& reader : fuzzReaders()) {
        SCOPED_TRACE(reader.name);
        const std::filesystem::path folder = std::filesystem::path(sourceDir()) / "tests/fuzz/corpus" / reader.name;
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        size_t replayed = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            reader.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            replayed += 1;
        }
        EXPECT_GE(replayed, 2u) << "the corpus holds at least the seeds";
    }
}

} // namespace
