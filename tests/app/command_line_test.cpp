// The command line: options before or after the window's size, each read once.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"
#include "tests/support/game_dir.h"

namespace {

// One row of the table below: the words after the program name and what readCommandLine must make
// of them. When error is not empty the test compares only the error, so the other expectations of
// such a row are not checked and stay at false and empty.
struct LineCase {
    std::vector<const char*> arguments; // without the program name
    bool help, version, browse;
    std::string track;
    std::vector<std::string> sizes;
    std::string error;
};

TEST(CommandLine, OptionsAsATable)
{
    // Words that are not options end up in sizes in the order given: "800", "--browse", "600" sets
    // browse and leaves "800", "600". A dash alone does not make an option, as "-800" and "-" stay
    // sizes while "-x" is refused. An option at the end without its value and one joined to an
    // empty value give the same message.
    const std::vector<LineCase> cases = {
        {{}, false, false, false, "", {}, ""},
        {{"--help"}, true, false, false, "", {}, ""},
        {{"-h"}, true, false, false, "", {}, ""},
        {{"--version"}, false, true, false, "", {}, ""},
        {{"--browse"}, false, false, true, "", {}, ""},
        {{"--track", "my circuit.json"}, false, false, false, "my circuit.json", {}, ""},
        {{"--track=a.json"}, false, false, false, "a.json", {}, ""},
        // Sizes keep their places and their reading, before or after the options.
        {{"800", "600", "--browse"}, false, false, true, "", {"800", "600"}, ""},
        {{"--track", "t.json", "800", "600", "1"}, false, false, false, "t.json", {"800", "600", "1"}, ""},
        {{"800", "--browse", "600"}, false, false, true, "", {"800", "600"}, ""},
        {{"-800", "600"}, false, false, false, "", {"-800", "600"}, ""}, // a negative width, not an option
        {{"-"}, false, false, false, "", {"-"}, ""},
        {{"--bogus"}, false, false, false, "", {}, "vondo: unknown option --bogus (vondo --help lists the options)"},
        {{"-x", "800"}, false, false, false, "", {}, "vondo: unknown option -x (vondo --help lists the options)"},
        {{"--track"}, false, false, false, "", {}, "vondo: --track needs the path of a level file"},
        {{"--track="}, false, false, false, "", {}, "vondo: --track needs the path of a level file"},
    };
    for (const LineCase& c : cases) {
        // The program name takes the first place, as in main. Unlike main's own array this one has
        // no null pointer after its last word, so the reader has to go by the count: for "--track"
        // alone the count is 2 and there is no third entry to look at.
        std::vector<const char*> argv = {"vondo"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::string shown;
        // Brackets keep the words apart in a failure's trace: a path with a space shows as
        // [--track][my circuit.json].
        for (const char* a : c.arguments)
            shown += std::string("[") + a + "]";
        SCOPED_TRACE(shown);
        const CommandLine line = readCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.error, c.error);
        // A refused line promises nothing about its other fields, so they are compared only where
        // no error is expected.
        if (!c.error.empty())
            continue;
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.version, c.version);
        EXPECT_EQ(line.browse, c.browse);
        EXPECT_EQ(line.track, c.track);
        EXPECT_EQ(line.sizes, c.sizes);
    }
}

// One run of the built program. Both streams are compared whole, so an extra line on either one
// fails the row.
struct RunCase {
    std::vector<std::string> arguments;
    int status;
    std::string standardOutput;
    std::string standardError;
};

// The real executable: what it prints, where, and how it ends; no window for any of these.
TEST(CommandLine, ExecutableAnswers)
{
    // An answer goes to standard output with status 0, a refusal to standard error with status 1,
    // and the other stream stays empty. "abc" before "--version" still gets the version, so sizes
    // are not judged before that answer, while an unknown option wins over "--help".
    const std::vector<RunCase> cases = {
        {{"--help"}, 0, helpText(), ""},
        {{"800", "600", "--help"}, 0, helpText(), ""},
        {{"--version"}, 0, "vondo 1.0.0\n", ""},
        {{"abc", "--version"}, 0, "vondo 1.0.0\n", ""},
        {{"--bogus", "--help"}, 1, "", "vondo: unknown option --bogus (vondo --help lists the options)\n"},
        {{"--track"}, 1, "", "vondo: --track needs the path of a level file\n"},
        {{"--quality", "best"}, 1, "", "vondo: --quality needs high, medium or low, not \"best\"\n"},
        // Sizes after an option are read as before: the same message for a bad one.
        {{"--browse", "abc", "600"}, 1, "", "Could not parse command-line-argument as integer\n"},
        {{"800", "600", "--browse", "2"}, 1, "", "Could not parse third command-line-argument as bool\n"},
    };
    for (const RunCase& c : cases) {
        std::string shown;
        for (const std::string& a : c.arguments)
            shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        const RunResult result = runExecutable(c.arguments, sourceDir(), 30.0);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.standardOutput);
        EXPECT_EQ(result.err, c.standardError);
    }
    // The rows above compare the program with helpText() itself, so they hold whatever it says;
    // this looks into the text for the option.
    EXPECT_NE(helpText().find("--track PATH"), std::string::npos);
}

// --quality: its word, joined or apart, anywhere among the sizes; nothing else.
TEST(CommandLine, QualityOption)
{
    // The field given tells a default from a choice: no words at all and "--quality high" both end
    // at Quality::High, but only the second sets qualityGiven.
    const struct {
        std::vector<const char*> arguments;
        bool given;
        Quality quality;
        std::vector<std::string> sizes;
        std::string error;
    } cases[] = {
        {{}, false, Quality::High, {}, ""},
        {{"--quality", "low"}, true, Quality::Low, {}, ""},
        {{"--quality=medium"}, true, Quality::Medium, {}, ""},
        {{"800", "600", "--quality", "high"}, true, Quality::High, {"800", "600"}, ""},
        {{"--quality", "low", "800", "600"}, true, Quality::Low, {"800", "600"}, ""},
        {{"--quality"}, false, Quality::High, {}, "vondo: --quality needs high, medium or low"},
        {{"--quality", "Low"}, false, Quality::High, {}, "vondo: --quality needs high, medium or low, not \"Low\""},
        {{"--quality=ultra"}, false, Quality::High, {}, "vondo: --quality needs high, medium or low, not \"ultra\""},
        {{"--quality="}, false, Quality::High, {}, "vondo: --quality needs high, medium or low, not \"\""},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"vondo"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const CommandLine line = readCommandLine(static_cast<int>(argv.size()), argv.data());
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.back());
        EXPECT_EQ(line.error, c.error);
        if (!c.error.empty())
            continue;
        EXPECT_EQ(line.qualityGiven, c.given);
        EXPECT_EQ(line.quality, c.quality);
        EXPECT_EQ(line.sizes, c.sizes);
    }
    EXPECT_NE(helpText().find("--quality WORD"), std::string::npos);
}

} // namespace
