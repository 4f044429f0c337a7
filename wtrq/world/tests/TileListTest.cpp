// Reading "tiles.dat": exact "no" and "nonbg" matching, and every malformed list refused by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jwe/Exceptions.h"
#include "world/TileList.h"

namespace wtrq {
namespace {

// The second field makes a tile an obstacle only when it is exactly "no", and the third makes it
// transparent only when it is exactly "nonbg". So "No", "no " and a trailing space after "nonbg"
// all fall back to ground or opaque. An empty second field counts as ground, fields past the third
// are ignored, an empty third field is opaque, and a last line without a line break is still read.
TEST(TileList, FieldsAreMatchedExactly)
{
    const std::string text = "snow.png|yes|x\n"
                             "fir.png|no|nonbg\n"
                             "ice.png|No|nonbg \n"
                             "rock.png|no |NONBG\n"
                             "drift.png||nonbg|extra|fields\n"
                             "stone.png|no|";
    const std::vector<TileListEntry> expected = {
        {"snow.png", true, false}, {"fir.png", false, true},  {"ice.png", true, false},
        {"rock.png", true, false}, {"drift.png", true, true}, {"stone.png", false, false},
    };
    const auto entries = parseTileList(text);
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].imageMember);
        EXPECT_EQ(entries[i].imageMember, expected[i].imageMember);
        EXPECT_EQ(entries[i].isGround, expected[i].isGround);
        EXPECT_EQ(entries[i].transparent, expected[i].transparent);
    }
}

TEST(TileList, WindowsLineEndsReadLikeUnixOnes)
{
    // A CR at a line's end is no part of the third field, so "nonbg" still makes a tile
    // transparent; a CR inside a field stays part of it.
    const struct {
        const char* text;
        std::vector<TileListEntry> expected;
    } cases[] = {
        {"snow.png|yes|x\r\nfir.png|no|nonbg\r\nrock.png|no|bg",
         {{"snow.png", true, false}, {"fir.png", false, true}, {"rock.png", false, false}}},
        {"snow.png|yes|x\r\nfir.png|no|nonbg\r", {{"snow.png", true, false}, {"fir.png", false, true}}},
        {"snow.png|yes|x\nfir.png|no|non\rbg", {{"snow.png", true, false}, {"fir.png", false, false}}},
    };
    // In the third case the CR sits inside "non\rbg", so the field is not "nonbg" and the fir
    // stays opaque.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto entries = parseTileList(c.text);
        ASSERT_EQ(entries.size(), c.expected.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].imageMember, c.expected[i].imageMember);
            EXPECT_EQ(entries[i].isGround, c.expected[i].isGround);
            EXPECT_EQ(entries[i].transparent, c.expected[i].transparent);
        }
    }
    // An empty line stays an error whatever its line end.
    try {
        // The second line holds only a CR, so the CR is stripped before the empty-line check and
        // the line reports as empty.
        parseTileList("a.png|yes|x\r\n\r\nb.png|no|x\r\n");
        FAIL() << "accepted";
    } catch (const FileLoadingFailed& e) {
        EXPECT_EQ(e.getDetail(), "Line 2 is empty.");
    }
}

TEST(TileList, MalformedListsAreRefusedNamingTheList)
{
    struct Case {
        const char* text;
        const char* detail;
    };
    // A final line break leaves an empty last line, which is refused like any other empty line.
    // Errors within a line are reported before the whole-list checks for a ground and an obstacle
    // type. "grass" is not "no", so it counts as ground and leaves the list without an obstacle.
    const Case cases[] = {
        {"", "Line 1 is empty."},
        {"a.png|yes|x\nb.png|no|x\n", "Line 3 is empty."},  // a final line break
        {"a.png|yes|x\n\nb.png|no|x", "Line 2 is empty."},
        {"a.png|yes|x\nb.png|no", "Line 2 has fewer than three fields separated by \"|\"."},
        {"a.png\nb.png|no|x", "Line 1 has fewer than three fields separated by \"|\"."},
        {"a.png|yes|x\n|no|nonbg", "Line 2 names no image member."},
        {"a.png|yes|x\nb.png|grass|nonbg", "The list has no obstacle tile type (second field \"no\")."},
        {"a.png|no|x\nb.png|no|nonbg", "The list has no ground tile type."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parseTileList(c.text);
            FAIL() << "accepted";
        } catch (const FileLoadingFailed& e) {
            // Every refusal names the list in what() and gives the reason only through
            // getDetail().
            EXPECT_STREQ(e.what(), "Failed to load file \"tiles.dat\".");
            EXPECT_EQ(e.getDetail(), c.detail);
        }
    }
}

}  // namespace
}  // namespace wtrq
