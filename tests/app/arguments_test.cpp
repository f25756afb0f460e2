/*
 * Checks command-line handling at two levels, each driven by a table. The first test calls
 * parseArguments in this process and compares the error and the parsed options. The second starts
 * the real executable with arguments that must make it fail, and compares its exit status and both
 * output streams. A new rule for the arguments usually needs a row in the first table, and one in
 * the second if the user sees a message.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/main_loop.h"
#include "tests/support/game_dir.h"

namespace {

// One call of parseArguments and what it must give. In rows that expect an error, the size and the
// flag are only fillers: the loop moves on before comparing them.
struct ArgumentCase {
    std::vector<const char*> arguments; // without the program name
    ArgumentError error;
    int32_t width;
    int32_t height;
    bool fullScreen;
};

TEST(Arguments, TableOfCases)
{
    // The rows fix how lenient the parsing is. A size may have leading blanks, a plus sign and
    // trailing text, so "800abc" gives 800, but it must start with a number that fits 32 bits:
    // 2147483647 passes and 2147483648 is an error. The third argument is stricter, with "true",
    // "2", "-1" and an empty string all refused, and a fourth is ignored.
    const std::vector<ArgumentCase> cases = {
        {{}, ArgumentError::None, 1280, 768, false},
        {{"640"}, ArgumentError::None, 1280, 768, false}, // a lone width is ignored
        {{"800", "600"}, ArgumentError::None, 800, 600, false},
        {{"800abc", "600"}, ArgumentError::None, 800, 600, false},
        {{"  \t800", " 600px"}, ArgumentError::None, 800, 600, false},
        {{"-5", "0"}, ArgumentError::None, -5, 0, false}, // the window creation rejects these later
        {{"+2147483647", "600"}, ArgumentError::None, 2147483647, 600, false},
        {{"800", "600", "1"}, ArgumentError::None, 800, 600, true},
        {{"800", "600", "0"}, ArgumentError::None, 800, 600, false},
        {{"800", "600", "1", "extra"}, ArgumentError::None, 800, 600, true},
        {{"abc", "600"}, ArgumentError::Integer, 0, 0, false},
        {{"800", "x600"}, ArgumentError::Integer, 0, 0, false},
        {{"", "600"}, ArgumentError::Integer, 0, 0, false},
        {{"2147483648", "600"}, ArgumentError::Integer, 0, 0, false},
        {{"800", "-2147483649"}, ArgumentError::Integer, 0, 0, false},
        {{"800", "600", "true"}, ArgumentError::Bool, 0, 0, false},
        {{"800", "600", "2"}, ArgumentError::Bool, 0, 0, false},
        {{"800", "600", ""}, ArgumentError::Bool, 0, 0, false},
        {{"800", "600", "-1"}, ArgumentError::Bool, 0, 0, false},
    };
    for (const ArgumentCase& c : cases) {
        // The program name takes index 0 as in a real start, so two arguments make a count of 3.
        std::vector<const char*> argv = {"vondo"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // Brackets keep empty and blank arguments visible in a failure message: an empty width
        // with 600 shows as [][600].
        std::string shown;
        for (const char* a : c.arguments)
            shown += std::string("[") + a + "]";
        SCOPED_TRACE(shown);

        // Fresh for each row, so no value parsed for one case can satisfy the next.
        LaunchOptions options;
        // A wrong error code ends the whole test here, leaving the later rows unrun; the EXPECT
        // checks below let the loop go on.
        ASSERT_EQ(parseArguments(static_cast<int>(argv.size()), argv.data(), options), c.error);
        if (c.error != ArgumentError::None)
            continue;
        EXPECT_EQ(options.width, c.width);
        EXPECT_EQ(options.height, c.height);
        EXPECT_EQ(options.fullScreen, c.fullScreen);
    }
}

// One run of the executable. Both texts are compared whole, line ends included, so an empty one
// means that stream must stay silent.
struct FailureCase {
    std::vector<std::string> arguments;
    std::string standardOutput;
    std::string standardError;
};

// The real executable, with standard input closed: the message on its stream,
// nothing else, status 1 and no wait for a key.
TEST(Arguments, ExecutableFailures)
{
    // Unparsable arguments write to standard error alone, while a refused size writes to both
    // streams. The rows 0 and 16385 sit just outside the accepted range at either end. 99999999999
    // fails as an integer, but 2147483647 parses and is refused as a size.
    const std::vector<FailureCase> cases = {
        {{"abc", "600"}, "", "Could not parse command-line-argument as integer\n"},
        {{"800", "99999999999"}, "", "Could not parse command-line-argument as integer\n"},
        {{"800", "600", "true"}, "", "Could not parse third command-line-argument as bool\n"},
        {{"800", "600", "2"}, "", "Could not parse third command-line-argument as bool\n"},
        {{"0", "600"}, "Failed to open window\n", "Failed to open window: 0 x 600 is not a window size from 1 to 16384\n"},
        // Sizes the window library cannot open are refused before it is asked; standard error says why.
        {{"-800", "600"}, "Failed to open window\n", "Failed to open window: -800 x 600 is not a window size from 1 to 16384\n"},
        {{"600", "-1"}, "Failed to open window\n", "Failed to open window: 600 x -1 is not a window size from 1 to 16384\n"},
        {{"0", "0"}, "Failed to open window\n", "Failed to open window: 0 x 0 is not a window size from 1 to 16384\n"},
        {{"16385", "600"}, "Failed to open window\n", "Failed to open window: 16385 x 600 is not a window size from 1 to 16384\n"},
        {{"600", "16385"}, "Failed to open window\n", "Failed to open window: 600 x 16385 is not a window size from 1 to 16384\n"},
        {{"65536", "600"}, "Failed to open window\n", "Failed to open window: 65536 x 600 is not a window size from 1 to 16384\n"},
        {{"32768", "32768"}, "Failed to open window\n", "Failed to open window: 32768 x 32768 is not a window size from 1 to 16384\n"},
        {{"2147483647", "2147483647"}, "Failed to open window\n", "Failed to open window: 2147483647 x 2147483647 is not a window size from 1 to 16384\n"},
        {{"100000", "100000"}, "Failed to open window\n", "Failed to open window: 100000 x 100000 is not a window size from 1 to 16384\n"},
    };
    for (const FailureCase& c : cases) {
        // Reads the first two arguments unconditionally, so every row needs at least two.
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        const RunResult result = runExecutable(c.arguments, sourceDir(), 30.0);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, c.standardOutput);
        EXPECT_EQ(result.err, c.standardError);
    }
}

} // namespace
