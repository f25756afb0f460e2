#pragma once
// The names of the key table's actions: the word the settings file keeps a
// binding under, and the title the settings screen shows beside its key.
#include <string>

#include "platform/key_table.h"

// "next_mode", "struggle", ...; "" for Action::Count.
const char* actionWord(Action action);
// "Next mode", "Struggle (tap)", ...; "" for Action::Count.
const char* actionTitle(Action action);
// The action a word of actionWord names; false for any other text.
bool parseActionWord(const std::string& word, Action& action);
