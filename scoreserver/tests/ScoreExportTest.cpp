// Text forms of scores for operators: CSV fields, JSON strings and times, at their awkward edges.
#include <gtest/gtest.h>

#include "ScoreExport.h"

namespace scores {
namespace {

// Each pair is the input and the expected field. Plain text, inner spaces and the empty string
// pass unchanged. A comma, a quote, CR, LF, or a leading or trailing space forces quotes, and each
// inner quote is doubled.
TEST(ScoreExport, CsvFieldsAreQuotedOnlyWhenTheyMustBe)
{
    const std::pair<std::string, std::string> cases[] = {
        {"anna", "anna"},     {"two words", "two words"},           {"", ""},
        {"a,b", "\"a,b\""},   {"say \"hi\"", "\"say \"\"hi\"\"\""}, {"line\nbreak", "\"line\nbreak\""},
        {"cr\r", "\"cr\r\""}, {" padded", "\" padded\""},           {"padded ", "\"padded \""},
    };
    // Streaming the input into the failure message names the case that broke.
    for (const auto& [text, field] : cases) EXPECT_EQ(csvField(text), field) << text;
}

TEST(ScoreExport, JsonStringsAreValidWhateverTheBytes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"anna", "\"anna\""},
        {"q\"b\\", "\"q\\\"b\\\\\""},
        {std::string("tab\tnul\0del\x7f", 12), "\"tab\\u0009nul\\u0000del\\u007f\""},
        {"M\xc3\xa4ki \xf0\x9f\x8e\xbf", "\"M\xc3\xa4ki \xf0\x9f\x8e\xbf\""},  // two and four bytes, kept
        {"bad\xff", "\"bad\\ufffd\""},
        {"cut\xc3", "\"cut\\ufffd\""},
        {"cut\xe2\x82 x", "\"cut\\ufffd\\ufffd x\""},
        {"overlong\xc0\xaf", "\"overlong\\ufffd\\ufffd\""},
        {"surrogate\xed\xa0\x80", "\"surrogate\\ufffd\\ufffd\\ufffd\""},
        {"too high\xf4\x90\x80\x80", "\"too high\\ufffd\\ufffd\\ufffd\\ufffd\""},
        {"\xf5\x80\x80", "\"\\ufffd\\ufffd\\ufffd\""},
    };
    for (const auto& [text, literal] : cases) EXPECT_EQ(jsonString(text), literal) << text;
}

TEST(ScoreExport, TimesAreUtc)
{
    EXPECT_EQ(utcTime(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(utcTime(1700000000), "2023-11-14T22:13:20Z");
    // 4102444800 is above 2147483647, so this case fails if the seconds pass through a 32-bit
    // signed count.
    EXPECT_EQ(utcTime(4102444800), "2100-01-01T00:00:00Z");
}

}  // namespace
}  // namespace scores
