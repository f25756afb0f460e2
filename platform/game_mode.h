#pragma once
// The game's modes, named here so that every layer can tell them apart; the
// shell holds the current one.
#include <cstdint>

// 0 only while the game sets up.
enum GameModeValue : int32_t { CarSelection = 1, Race = 2, Editor = 3 };
