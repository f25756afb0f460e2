#pragma once
// The game's sounds, synthesised: the loops the race plays all the time
// (engine, off-road rumble, the chopsticks' whoosh) and the short sounds of
// its events and of the editor. Written to Assets/Sounds/ as 16-bit mono WAV.
#include "assetgen/synth.h"

#include <string>
#include <vector>

namespace assetgen {

inline constexpr const char* soundSubfolder = "Sounds/";

// The engine loop's fundamental at a pitch of 1, Hz: its strongest partial.
inline constexpr double engineFundamental = 80.0;

// File names relative to Assets/Sounds/, in a fixed order.
std::vector<std::string> soundFiles();
// The sound written to that file; an empty sound for a name not listed.
Sound buildSound(const std::string& soundFile);

}  // namespace assetgen
