#pragma once
// The game's readers of outside data, fed raw bytes: each parses the bytes as
// the game parses the file and reads the document with the game's own
// function; where the game writes the same data back (levels, records) it
// also checks that what it writes reads back the same, and aborts when not.
// Used by the fuzzing targets (one per reader) and by the test that replays
// their kept corpus.
#include <cstddef>
#include <cstdint>
#include <vector>

// One reader: its name (the corpus folder tests/fuzz/corpus/<name>/) and its feed.
struct FuzzReader {
    const char* name;
    void (*feed)(const uint8_t* data, size_t size);
};

const std::vector<FuzzReader>& fuzzReaders();

void feedLevel(const uint8_t* data, size_t size);
void feedCatalogue(const uint8_t* data, size_t size);
void feedRecords(const uint8_t* data, size_t size);
void feedExits(const uint8_t* data, size_t size);
