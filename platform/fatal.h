#pragma once
// Fatal start-up errors: one line on the named stream, a wait for the player
// when a console is attached, then exit status 1. There is no recovery.
#include <ostream>
#include <string>

// Prints message and a line end (flushed), waits for Enter only when standard
// input is a terminal, and ends the process with status 1.
[[noreturn]] void fatalExit(std::ostream& stream, const std::string& message);

// text on one line: each run of line ends, tabs and spaces becomes one
// space, none at either end (a driver's or a library's log in a message).
std::string oneLine(const std::string& text);

// The console wait before a fatal exit: a short prompt and a read of one line
// when standard input is a terminal; returns at once otherwise (CI, launchers).
void consoleWait();
