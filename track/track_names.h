#pragma once
// Track names: a track is called after its level file, "my circuit" for
// "my circuit.json". A name the player types for "save as" may hold letters,
// digits, spaces, dashes and underscores, at most 40 of them, so that it
// makes a plain file name on every system.
#include <string>

inline constexpr size_t trackNameLimit = 40; // characters

// The file name of path without its folder and its last extension.
std::string trackNameOf(const std::string& path);

// Whether a character may stand in a track name.
bool trackNameCharacter(unsigned codepoint);

enum class NameProblem {
    None,
    Empty,          // nothing but spaces
    TooLong,        // more than trackNameLimit characters
    Refused,        // a character other than those allowed
};

// The problem with name, if any; spaces at either end do not count (see tidyTrackName).
NameProblem checkTrackName(const std::string& name);
// The name with the spaces at either end taken off.
std::string tidyTrackName(const std::string& name);
// What the player reads about a problem: "type a name",
// "at most 40 characters", "only letters, digits, space, - and _".
std::string nameProblemText(NameProblem problem);

// folder (ending in "/") + name + ".json".
std::string trackFile(const std::string& folder, const std::string& name);
