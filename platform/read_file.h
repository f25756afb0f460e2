#pragma once
// Reading a whole file that comes from outside the game (a level, the
// catalogue, the records, a shader) without hanging or running out of
// memory: only a regular file is read (never a FIFO, a device or a folder,
// whatever a link points at), at most a given number of bytes, in time
// linear in its size.
#include <cstddef>
#include <string>

// Byte limits for the game's own files.
inline constexpr size_t levelFileLimit = 64u << 20;   // levels and the catalogue
inline constexpr size_t recordsFileLimit = 4u << 20;  // records and settings
inline constexpr size_t shaderFileLimit = 1u << 20;
inline constexpr size_t soundFileLimit = 4u << 20;

enum class ReadResult {
    Read,
    CannotOpen,  // missing, or not permitted: cause is "cannot open the file"
    NotRegular,  // cause "it is not a regular file"
    TooLarge,    // cause "it is larger than <limit> bytes"
    ReadError,   // cause is the system's text
};

// Reads the file at path into content. On anything but Read, content is
// empty and cause says why in a few words.
ReadResult readWholeFile(const std::string& path, size_t limit, std::string& content, std::string& cause);

// Whether path names a regular file (following links), without opening it.
bool isRegularFile(const std::string& path);
