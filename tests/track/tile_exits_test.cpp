// The exits table: read by tile name for the catalogue's kinds, refused whole
// when damaged (one warning line naming the file and the cause), and turned
// as the tile's transform and the grid's rules turn its tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/json_text.h"
#include "track/grid.h"
#include "track/tile_exits.h"
#include "track/track_check.h"

namespace {

// Roads refer to exits by their position in this list, so 0 is the -z side and 1 the +z side; both
// lie in cell (0, 0) at ground height.
const std::string goodExits =
    R"([{"cell": [0, 0], "edge": "-z", "height": 0}, {"cell": [0, 0], "edge": "+z", "height": 0}])";
const std::string goodRoads = R"([{"exits": [0, 1], "length": 10, "cells": [[0, 0]]}])";

// A table of one straight with the exits and roads given as JSON text.
std::string straightWith(const std::string& exits, const std::string& roads)
{
    return R"({"tiles": {"roadStraight": {"exits": )" + exits + R"(, "roads": )" + roads + "}}}";
}

// The straight's first exit with one member's text replaced.
std::string firstExitWith(const std::string& member, const std::string& value)
{
    // The value is JSON text and brings its own quotes, so a string edge is passed with them and a
    // cell as [0]. A member other than cell or edge falls through to the height.
    std::string cell = "[0, 0]", edge = "\"-z\"", height = "0";
    (member == "cell" ? cell : member == "edge" ? edge : height) = value;
    return straightWith(R"([{"cell": )" + cell + R"(, "edge": )" + edge + R"(, "height": )" + height +
                            R"(}, {"cell": [0, 0], "edge": "+z", "height": 0}])",
                        goodRoads);
}

std::string roadWith(const std::string& exits, const std::string& length, const std::string& cells)
{
    return straightWith(goodExits, R"([{"exits": )" + exits + R"(, "length": )" + length + R"(, "cells": )" +
                                       cells + "}]");
}

TEST(TileExits, EachCatalogueKindTakesItsEntryByNameAndAKindNotListedCarriesNoRoad)
{
    const std::string text = R"({"tiles": {
        "roadCornerLarge": {
            "exits": [{"cell": [0, 0], "edge": "-z", "height": 0.0}, {"cell": [1, 1], "edge": "+x", "height": 0.0}],
            "roads": [{"exits": [0, 1], "length": 25.92, "cells": [[0, 0], [0, 1], [1, 1]]}]},
        "roadRampLongWall": {
            "exits": [{"cell": [0, 0], "edge": "-z", "height": 0}, {"cell": [0, 1], "edge": "+z", "height": 5}],
            "roads": [{"exits": [1, 0], "length": 20.59, "cells": [[0, 1], [0, 0]]}]},
        "kindNotInTheCatalogue": {"exits": [], "roads": []}}})";
    TileExitTable table;
    std::string error;
    // A name's position in this list is its kind, and the table is indexed by it: roadCornerLarge
    // comes first in the text but lands at index 1. treePine has no entry, yet it takes its slot
    // so that the kinds after it keep their numbers.
    ASSERT_TRUE(readTileExits(parsed(text), {"treePine", "roadCornerLarge", "roadRampLongWall"}, table, error))
        << error;
    EXPECT_TRUE(table.read);
    ASSERT_EQ(table.tiles.size(), 3u);
    EXPECT_EQ(table.tiles[0], TileRoads{});
    EXPECT_EQ(table.tiles[1], (TileRoads{{{{0, 0}, Edge::MinusZ, 0.0f}, {{1, 1}, Edge::PlusX, 0.0f}},
                                         {{0, 1, 25.92f, {{0, 0}, {0, 1}, {1, 1}}}}}));
    // The road keeps the direction it is written in: it starts at exit 1 in cell (0, 1) and ends
    // at exit 0 in cell (0, 0).
    EXPECT_EQ(table.tiles[2], (TileRoads{{{{0, 0}, Edge::MinusZ, 0.0f}, {{0, 1}, Edge::PlusZ, 5.0f}},
                                         {{1, 0, 20.59f, {{0, 1}, {0, 0}}}}}));
}

TEST(TileExits, ADamagedTableIsRefusedWholeSayingWhere)
{
    const std::string tooMany = [] {
        std::string exits = "[";
        for (int i = 0; i < 33; ++i)
            exits += std::string(i ? ", " : "") + R"({"cell": [0, 0], "edge": "+z", "height": 0})";
        return straightWith(exits + "]", goodRoads);
    }();
    const std::string exit0 = "tiles.roadStraight.exits[0]", road0 = "tiles.roadStraight.roads[0]";
    // The cases built by firstExitWith and roadWith spoil one member each. A length of 0 lies
    // within 0 to 1000 and is caught by a second rule, hence its own message, while -3 already
    // fails the range. The three bad cell lists share one message: no cells, a diagonal step from
    // (0, 0) to (1, 1), and an end in (0, 1) though exit 1 lies in (0, 0).
    const struct Case {
        const char* what;
        std::string text;
        std::string error;
    } cases[] = {
        {"a root that is an array", "[]", "the table is not a JSON object"},
        {"no tiles", "{}", "\"tiles\" is not an object"},
        {"tiles as an array", R"({"tiles": []})", "\"tiles\" is not an object"},
        {"a tile that is a number", R"({"tiles": {"roadStraight": 3}})", "tiles.roadStraight is not an object"},
        {"exits that are an object", straightWith("{}", goodRoads), "tiles.roadStraight.exits is not an array"},
        {"more exits than a tile can have", tooMany, "tiles.roadStraight.exits has more than 32 elements"},
        {"an exit that is a string", straightWith(R"(["+z"])", "[]"), exit0 + " is not an object"},
        {"a cell of one number", firstExitWith("cell", "[0]"), exit0 + ".cell is not an array of two numbers"},
        {"a cell far out", firstExitWith("cell", "[1e12, 0]"), exit0 + ".cell[0] is not a whole number from -4 to 4"},
        {"a cell between cells", firstExitWith("cell", "[0, 0.5]"),
         exit0 + ".cell[1] is not a whole number from -4 to 4"},
        {"an edge that is no side", firstExitWith("edge", "\"up\""),
         exit0 + ".edge is not one of \"+x\", \"-x\", \"+z\", \"-z\""},
        {"an edge in capitals", firstExitWith("edge", "\"+Z\""),
         exit0 + ".edge is not one of \"+x\", \"-x\", \"+z\", \"-z\""},
        {"a height as text", firstExitWith("height", "\"5\""), exit0 + ".height is not a finite number"},
        {"a height far up", firstExitWith("height", "500"), exit0 + ".height is outside -100 to 100"},
        {"a road of one exit", roadWith("[0]", "10", "[[0, 0]]"),
         road0 + ".exits is not an array of two exit numbers"},
        {"a road to an exit the tile lacks", roadWith("[0, 2]", "10", "[[0, 0]]"),
         road0 + ".exits[1] names no exit of the tile"},
        {"a road from a negative exit", roadWith("[-1, 1]", "10", "[[0, 0]]"),
         road0 + ".exits[0] names no exit of the tile"},
        {"a road from an exit to itself", roadWith("[1, 1]", "10", "[[0, 0]]"),
         road0 + ".exits joins an exit to itself"},
        {"a road of no length", roadWith("[0, 1]", "0", "[[0, 0]]"), road0 + ".length is not above 0"},
        {"a road of negative length", roadWith("[0, 1]", "-3", "[[0, 0]]"), road0 + ".length is outside 0 to 1000"},
        {"a road of huge length", roadWith("[0, 1]", "1e30", "[[0, 0]]"), road0 + ".length is outside 0 to 1000"},
        {"a road through no cells", roadWith("[0, 1]", "10", "[]"),
         road0 + ".cells do not lead from its first exit's cell to its second's, one step at a time"},
        {"a road that jumps a cell", roadWith("[0, 1]", "10", "[[0, 0], [1, 1], [0, 0]]"),
         road0 + ".cells do not lead from its first exit's cell to its second's, one step at a time"},
        {"a road ending in another cell", roadWith("[0, 1]", "10", "[[0, 0], [0, 1]]"),
         road0 + ".cells do not lead from its first exit's cell to its second's, one step at a time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileExitTable table;
        // Set beforehand so that the check below proves the reader clears the flag; one that
        // merely started out false would prove nothing.
        table.read = true;
        std::string error;
        EXPECT_FALSE(readTileExits(parsed(c.text), {"roadStraight"}, table, error));
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(table.read);
        // Several cases are wrong only in the road, past two good exits, and even then no
        // half-read tile may stay behind.
        EXPECT_TRUE(table.tiles.empty());
    }
}

class TableFile : public testing::Test {
protected:
    std::filesystem::path folder;
    std::string path;

    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() / ("vondo_exits_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / tileExitsFile).string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The temporary stream closes at the end of the statement, so the text is in the file before
    // loadTileExits opens it. Binary mode keeps the file's size equal to the text's length, which
    // the case of the too large file counts on.
    void write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
};

TEST_F(TableFile, AFileThatCannotServeWarnsOnceNamingItAndTheCause)
{
    const std::string tail = "; the editor checks no track\n";
    const std::string head = "Warning: tile exits " + path + ": ";
    // Opening a FIFO for reading normally blocks until a writer comes, so the file's type has to
    // be found out before the open. The too large file is a good table followed by as many spaces
    // as the limit, which JSON permits, so only its size is wrong. The text that is not JSON
    // breaks off after 11 characters, so the parser reports column 12.
    const struct Case {
        const char* what;
        // Runs in the loop, not while the array is built, because the cases share one path and
        // each needs it in a state of its own.
        std::function<void()> make;
        std::string warning; // the whole line, or its start when it ends with the reader's own words
        bool whole;
    } cases[] = {
        {"missing", [] {}, head + "cannot open the file" + tail, true},
        {"a folder", [&] { std::filesystem::create_directory(path); }, head + "it is not a regular file" + tail, true},
        {"a FIFO with no writer", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         head + "it is not a regular file" + tail, true},
        {"too large", [&] { write(straightWith(goodExits, goodRoads) + std::string(tileExitsFileLimit, ' ')); },
         head + "it is larger than 1048576 bytes" + tail, true},
        {"not JSON", [&] { write("{\"tiles\": {"); }, head + "* Line 1, Column 12", false},
        {"NaN for a height", [&] { write(firstExitWith("height", "NaN")); }, head + "* Line 1, Column ", false},
        {"a height past any number", [&] { write(firstExitWith("height", "1e999")); }, head + "* Line 1, Column ",
         false},
        {"the wrong shape", [&] { write(firstExitWith("edge", "4")); },
         head + "tiles.roadStraight.exits[0].edge is not one of \"+x\", \"-x\", \"+z\", \"-z\"" + tail, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes a folder or a FIFO as well as a plain file, so each case starts with nothing at
        // the path; the missing file's case relies on that alone.
        std::filesystem::remove_all(path);
        c.make();
        std::ostringstream warnings;
        const TileExitTable table = loadTileExits(path, {"roadStraight"}, warnings);
        EXPECT_FALSE(table.read);
        const std::string line = warnings.str();
        if (c.whole)
            EXPECT_EQ(line, c.warning);
        else {
            EXPECT_EQ(line.rfind(c.warning, 0), 0u) << line;
            // The min keeps the start position from wrapping below zero when the line is shorter
            // than the tail; the comparison then fails instead of substr throwing.
            EXPECT_EQ(line.substr(line.size() - std::min(line.size(), tail.size())), tail) << line;
        }
        // The JSON parser's own message spans several lines, so loadTileExits has to fold it into
        // one.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    }
}

TEST_F(TableFile, AGoodFileReadsSilently)
{
    write(straightWith(goodExits, goodRoads));
    std::ostringstream warnings;
    // roadBridge has no entry in the file, which is no reason for a warning: its slot 0 stays
    // empty and roadStraight fills slot 1.
    const TileExitTable table = loadTileExits(path, {"roadBridge", "roadStraight"}, warnings);
    EXPECT_EQ(warnings.str(), "");
    ASSERT_TRUE(table.read);
    ASSERT_EQ(table.tiles.size(), 2u);
    EXPECT_TRUE(table.tiles[0].exits.empty());
    EXPECT_EQ(table.tiles[1].roads, (std::vector<TileRoad>{{0, 1, 10.0f, {{0, 0}}}}));
}

// A tile's cells and edges turn with its quarter turns exactly as the grid
// marks its cells and as its transform turns its model.
TEST(TileExits, TurnedAsTheGridMarksAndTheTransformDraws)
{
    // These are the cells at rotation 0, without the anchor cell (0, 0), which a turn leaves in
    // place. One quarter turn takes +z to +x and +x to -z, so (0, 1) becomes (1, 0) and (1, 2)
    // becomes (2, -1).
    const CellOffset cornerLargerCells[] = {{0, 1}, {1, 1}, {1, 2}, {2, 2}};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        const TilePlacement placement{0.0f, 0.0f, 0.0f, static_cast<float>(r)};
        const TileCells marked = tileCells("roadCornerLarger", placement);
        for (CellOffset cell : cornerLargerCells) {
            const CellOffset turned = turnedCell(cell, r);
            EXPECT_TRUE(marked.contains({static_cast<float>(turned.x), static_cast<float>(turned.y)}))
                << cell.x << "," << cell.y;
        }
        for (Edge edge : {Edge::PlusZ, Edge::PlusX, Edge::MinusZ, Edge::MinusX}) {
            SCOPED_TRACE(edgeName(edge));
            // Turning a side and then stepping over it must reach the same neighbour as turning
            // the step itself; otherwise a road would leave a turned tile into the wrong cell.
            EXPECT_EQ(edgeStep(turnedEdge(edge, r)), turnedCell(edgeStep(edge), r));
            EXPECT_EQ(edgeStep(oppositeEdge(edge)), -edgeStep(edge));
            // The middle of the edge in the model's own space, at the deck's height.
            const glm::vec4 own(roadEndPoint({{0, 0}, edge, 5.0f}), 1.0f);
            // With r = 1 the middle of the +z side, (5, 5, 10), turns about the cell's centre to
            // (10, 5, 5). That is the middle of the +x side, the one turnedEdge has to name.
            const glm::vec3 drawn(tileTransform(placement) * own);
            const glm::vec3 turned = roadEndPoint({{0, 0}, turnedEdge(edge, r), 5.0f});
            EXPECT_NEAR(glm::distance(drawn, turned), 0.0f, 1e-4f);
        }
    }
}

} // namespace
