#pragma once
// The command line: options mixed freely with the window's size arguments.
//
//   vondo [options] [width height [fullscreen]]
//
//   --help, -h        what this says, on standard output; exit status 0
//   --version         "vondo <version>" on standard output; exit status 0
//   --track PATH      open the level file PATH instead of the default track
//   --browse          start in the track browser
//   --quality WORD    draw at graphics quality high, medium or low for this run
//
// Everything that does not begin with "-" followed by a letter or another
// "-" is a size argument, read as parseArguments reads it ("-800" is a
// width). An option the game does not know, --track without its path or
// --quality without one of its words ends the game with one line on
// standard error and exit status 1.
#include <string>
#include <vector>

#include "render/quality.h"

struct CommandLine {
    bool help = false;
    bool version = false;
    bool browse = false;
    std::string track;                  // "" for the default track
    bool qualityGiven = false;          // --quality was given: it wins over the settings file for this run
    Quality quality = Quality::High;
    std::vector<std::string> sizes;     // the size arguments, in order
    std::string error;                  // the line for a bad option; "" when the options read
};

CommandLine readCommandLine(int argc, const char* const* argv);

// The text --help prints, ending in a line end.
std::string helpText();
// "vondo 1.0.0".
std::string versionText();
