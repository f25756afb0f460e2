/*
 * Feeds randomly damaged copies of the catalogue's level through the reader and, when one is
 * accepted, through the writer and the reader again. The catalogue is read first, as it supplies
 * the level's file name, the name table for reading and the name list for saving. A refused level
 * just ends its round; an accepted one must come back with the same tile counts and nearly the
 * same coordinates.
 */
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/game_dir.h"
#include "track/catalogue.h"
#include "track/json_file.h"
#include "track/level.h"

namespace {

// A file that cannot be opened gives an empty string and no error, so the caller has to check for
// that.
std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Pieces a damaged or hand-edited level might hold in the wrong place.
const char* const fragments[] = {"null", "true", "\"x\"", "[]", "{}", "1e999", "-1e999", "-", ",", "]", "[", "{", "}",
                                 ":", "\"name\"", "\"positions\"", "\"objects\"", "7", "-3.5", "4294967296", "\"\\u0000\""};

// One random edit: a byte changed, removed or doubled, or a fragment inserted.
std::string mutated(std::string text, std::mt19937& random)
{
    // The distribution includes both ends, so the text must not be empty: size() - 1 would wrap to
    // the largest size_t.
    const size_t at = std::uniform_int_distribution<size_t>(0, text.size() - 1)(random);
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0: text[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random)); break;
    case 1: text.erase(at, 1); break;
    case 2: text.insert(at, 1, text[at]); break;
    default: text.insert(at, fragments[std::uniform_int_distribution<size_t>(0, std::size(fragments) - 1)(random)]);
    }
    return text;
}

bool sameCoordinate(float a, float b)
{
    // Infinity minus infinity is NaN, which fails the tolerance test below, so infinite values are
    // compared directly.
    if (std::isinf(a) || std::isinf(b))
        return a == b;
    // The tolerance is relative above 1 and fixed below it: 0.0005 at 500, 0.000001 at 0.5.
    return std::fabs(a - b) <= 1e-6f * std::max(1.0f, std::fabs(a));
}

// An empty list counts the same as no entry, since writeLevel leaves out tiles without placements
// and they do not come back.
size_t count(const Placements& placements, int32_t index)
{
    const auto found = placements.find(index);
    return found == placements.end() ? 0 : found->second.size();
}

// Damaged levels never crash the reader; whatever it accepts, the editor can
// save, and the saved file reads back to the same tiles.
TEST(LevelMutations, AcceptedLevelsSaveAndReadBack)
{
    Json::Value catalogueRoot;
    std::string error;
    std::istringstream catalogueText(fileText(sourceDir() + "/Assets/tracks.json"));
    ASSERT_TRUE(parseJson(catalogueText, catalogueRoot, error)) << error;
    Catalogue catalogue;
    ASSERT_TRUE(readCatalogue(catalogueRoot, catalogue, error)) << error;
    const std::string original = fileText(sourceDir() + "/Assets/" + catalogue.levelFile);
    ASSERT_FALSE(original.empty());

    // The fixed seed repeats the same edits on each run with the same standard library.
    std::mt19937 random(20261215);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = original;
        const int edits = std::uniform_int_distribution<int>(1, 4)(random);
        for (int i = 0; i < edits; ++i)
            text = mutated(text, random);

        std::istringstream in(text);
        Json::Value root;
        // readLevel adds unknown names to the table it is given, so each round needs its own copy;
        // a shared one would carry names from one damaged level into the next.
        NameTable names = catalogue.nameTable;
        Placements placements;
        if (!parseJson(in, root, error) || !readLevel(root, names, placements, error))
            continue;
        ++accepted;

        std::ostringstream saved;
        writeLevel(saved, catalogue.names, placements);
        std::istringstream savedIn(saved.str());
        Json::Value savedRoot;
        NameTable savedNames = catalogue.nameTable;
        Placements reread;
        ASSERT_TRUE(parseJson(savedIn, savedRoot, error)) << error << "\n" << saved.str();
        ASSERT_TRUE(readLevel(savedRoot, savedNames, reread, error)) << error << "\n" << saved.str();
        for (int32_t index = 0; index < static_cast<int32_t>(catalogue.names.size()); ++index) {
            ASSERT_EQ(count(reread, index), count(placements, index)) << catalogue.names[index];
            for (size_t i = 0; i < count(placements, index); ++i) {
                const TilePlacement& a = placements.at(index)[i];
                const TilePlacement& b = reread.at(index)[i];
                ASSERT_TRUE(sameCoordinate(a.x, b.x) && sameCoordinate(a.y, b.y) && sameCoordinate(a.z, b.z) &&
                            sameCoordinate(a.rotation, b.rotation))
                    << catalogue.names[index] << " " << i << ": " << a.x << "," << a.y << "," << a.z << ","
                    << a.rotation << " came back as " << b.x << "," << b.y << "," << b.z << "," << b.rotation;
            }
        }
    }
    // Some edits (white space, digits) leave a readable level: the round trip was exercised.
    EXPECT_GT(accepted, 100);
}

} // namespace
