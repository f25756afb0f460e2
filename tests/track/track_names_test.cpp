// Names the player types for "save as".
#include <gtest/gtest.h>

#include "track/track_names.h"

namespace {

struct NameCase {
    std::string name;
    NameProblem problem;
};

TEST(TrackNames, WhatANameMayHold)
{
    // Names are judged once the spaces at their ends are gone, so three blanks count as Empty and
    // not as Refused. The limit is inclusive: 40 letters pass, 41 do not. The last entry gives its
    // length because the plain literal would end at the nul byte and leave the acceptable name
    // "nul".
    const std::vector<NameCase> cases = {
        {"my circuit", NameProblem::None},
        {"Loop_2-b", NameProblem::None},
        {"  padded  ", NameProblem::None}, // the spaces at the ends are dropped
        {std::string(40, 'a'), NameProblem::None},
        {std::string(41, 'a'), NameProblem::TooLong},
        {"", NameProblem::Empty},
        {"   ", NameProblem::Empty},
        {"../escape", NameProblem::Refused},
        {"a/b", NameProblem::Refused},
        {"dot.json", NameProblem::Refused},
        {"tab\there", NameProblem::Refused},
        {"caf\xc3\xa9", NameProblem::Refused},
        {std::string("nul\0x", 5), NameProblem::Refused},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkTrackName(c.name), c.problem);
    }
    EXPECT_EQ(tidyTrackName("  my circuit "), "my circuit");
    EXPECT_EQ(nameProblemText(NameProblem::TooLong), "at most 40 characters");
    EXPECT_EQ(nameProblemText(NameProblem::Refused), "only letters, digits, space, - and _");
}

TEST(TrackNames, ATrackIsCalledAfterItsFile)
{
    EXPECT_EQ(trackNameOf("Assets/tracks/my circuit.json"), "my circuit");
    EXPECT_EQ(trackNameOf("level_default.json"), "level_default");
    EXPECT_EQ(trackNameOf("/x/y.z/plain"), "plain");
    // A dot that opens the file name starts no extension, so nothing is cut off; nor did the dot
    // in the directory y.z count as one.
    EXPECT_EQ(trackNameOf("/x/.hidden"), ".hidden");
    EXPECT_EQ(trackFile("Assets/tracks/", "my circuit"), "Assets/tracks/my circuit.json");
}

} // namespace
