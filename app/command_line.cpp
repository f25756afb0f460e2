/*
 * Turns the arguments into a CommandLine and supplies the help and version texts. readCommandLine
 * walks the arguments once, sorting them into options and sizes, and stops at the first bad option
 * with its message in error; fields set before that keep their values. Nothing is printed and no
 * size is checked here, so a caller has to look at error before it relies on the rest.
 */
#include "app/command_line.h"

#ifndef VONDO_VERSION
#define VONDO_VERSION "0.0.0"
#endif

// An option begins with "-" and a letter, or with "--"; "-800" is a number.
static bool isOption(const std::string& argument)
{
    // A lone "-" is too short for an option and ends up among the sizes.
    if (argument.size() < 2 || argument[0] != '-')
        return false;
    const char next = argument[1];
    return next == '-' || (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
}

CommandLine readCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!isOption(argument)) {
            line.sizes.push_back(argument);
            continue;
        }
        if (argument == "--help" || argument == "-h")
            line.help = true;
        else if (argument == "--version")
            line.version = true;
        else if (argument == "--browse")
            line.browse = true;
        else if (argument == "--track") {
            if (i + 1 >= argc) {
                line.error = "vondo: --track needs the path of a level file";
                return line;
            }
            // Steps past the path, so the loop does not read it again as a size or an option.
            line.track = argv[++i];
        } else if (argument.starts_with("--track=")) {
            line.track = argument.substr(8);
        } else if (argument == "--quality" || argument.starts_with("--quality=")) {
            // --quality=low carries its word after the first 10 characters; --quality low takes
            // the next argument, which ++i consumes.
            const bool joined = argument != "--quality";
            if (!joined && i + 1 >= argc) {
                line.error = "vondo: --quality needs high, medium or low";
                return line;
            }
            const std::string word = joined ? argument.substr(10) : argv[++i];
            if (!parseQuality(word, line.quality)) {
                line.error = "vondo: --quality needs high, medium or low, not \"" + word + "\"";
                return line;
            }
            line.qualityGiven = true;
        } else {
            line.error = "vondo: unknown option " + argument + " (vondo --help lists the options)";
            return line;
        }
        // Catches an empty path from either spelling, --track= or --track followed by an empty
        // argument, since an empty track would otherwise mean the default one.
        if (argument.starts_with("--track") && line.track.empty()) {
            line.error = "vondo: --track needs the path of a level file";
            return line;
        }
    }
    return line;
}

std::string helpText()
{
    // The options are listed by hand, apart from the tests in readCommandLine, so a new one has to
    // be added in both places.
    return "Usage: vondo [options] [width height [fullscreen]]\n"
           "A racing game with a track editor: build a track, race it, keep the sushi.\n"
           "\n"
           "  width height      window size in pixels (default 1280 768)\n"
           "  fullscreen        1 for full screen on the primary monitor, 0 for a window\n"
           "  --track PATH      open the level file PATH instead of the default track\n"
           "  --browse          start in the track browser\n"
           "  --quality WORD    graphics quality for this run: high (the default), medium or low\n"
           "  --help, -h        show this help and exit\n"
           "  --version         show the version and exit\n"
           "\n"
           "Your tracks, records and settings are kept in Assets/ when the game runs from\n"
           "a folder holding a writable Assets/, otherwise in $XDG_DATA_HOME/vondo\n"
           "(~/.local/share/vondo).\n";
}

std::string versionText() { return std::string("vondo ") + VONDO_VERSION; }
