// Request parser: the game's simple line, HTTP/1.x heads, and every way a head is refused.
#include <gtest/gtest.h>

#include <string>

#include "RequestParser.h"

namespace scores {
namespace {

// One row of the table; form and method are checked only for complete and incomplete results, and
// target only for complete ones.
struct ParseCase {
    const char* name;
    std::string bytes;
    ParseStatus status;
    RequestForm form;
    const char* method;
    const char* target;
};

// The byte strings with an embedded NUL carry an explicit length of 26 (16 for the request line, 8
// for the header line, 2 for the empty line), since a literal read up to its NUL would stop at
// "b".
const ParseCase parseCases[] = {
    {"game line", "GET /teamweb/wtrq/save.php?name=anna&score=1&checksum=314&fetch=1\n", ParseStatus::complete,
     RequestForm::simple, "GET", "/teamweb/wtrq/save.php?name=anna&score=1&checksum=314&fetch=1"},
    {"simple with CR LF", "GET /a\r\n", ParseStatus::complete, RequestForm::simple, "GET", "/a"},
    {"HTTP/1.1 with headers", "GET /teamweb/wtrq/ HTTP/1.1\r\nHost: x\r\nAccept: */*\r\n\r\n", ParseStatus::complete,
     RequestForm::http11, "GET", "/teamweb/wtrq/"},
    {"HTTP/1.0 without headers", "HEAD / HTTP/1.0\r\n\r\n", ParseStatus::complete, RequestForm::http10, "HEAD", "/"},
    {"bare line feeds", "GET /x HTTP/1.1\nHost: y\n\n", ParseStatus::complete, RequestForm::http11, "GET", "/x"},
    {"empty header value", "GET /x HTTP/1.1\r\nX-Empty:\r\n\r\n", ParseStatus::complete, RequestForm::http11, "GET",
     "/x"},
    {"line not ended yet", "GET /teamweb/wtrq/save.php?name=a", ParseStatus::incomplete, RequestForm::simple, "GET",
     ""},
    {"headers not ended yet", "GET / HTTP/1.1\r\nHost: x\r\n", ParseStatus::incomplete, RequestForm::http11, "GET",
     "/"},
    {"lower-case method", "get /\n", ParseStatus::badRequest, RequestForm::simple, "", ""},
    {"no target", "GET \n", ParseStatus::badRequest, RequestForm::simple, "GET", ""},
    {"two spaces before target", "GET  /\n", ParseStatus::badRequest, RequestForm::simple, "GET", ""},
    {"control byte in target",
     std::string("GET /a\x01"
                 "b\n"),
     ParseStatus::badRequest, RequestForm::simple, "GET", ""},
    {"byte above 127 in target", "GET /\xc3\xa4\n", ParseStatus::badRequest, RequestForm::simple, "GET", ""},
    {"CR without LF", "GET /a\rX", ParseStatus::badRequest, RequestForm::simple, "GET", ""},
    {"not a version", "GET / HTTQ/1.1\r\n\r\n", ParseStatus::badRequest, RequestForm::simple, "GET", ""},
    {"version 2.0", "GET / HTTP/2.0\r\n\r\n", ParseStatus::versionNotSupported, RequestForm::simple, "GET", ""},
    {"version 0.9", "GET / HTTP/0.9\r\n\r\n", ParseStatus::versionNotSupported, RequestForm::simple, "GET", ""},
    {"header without colon", "GET / HTTP/1.1\r\nHost x\r\n\r\n", ParseStatus::badRequest, RequestForm::http11, "GET",
     ""},
    {"folded header line", "GET / HTTP/1.1\r\nA: b\r\n c\r\n\r\n", ParseStatus::badRequest, RequestForm::http11, "GET",
     ""},
    {"NUL in header value", std::string("GET / HTTP/1.1\r\nA: b\0c\r\n\r\n", 26), ParseStatus::badRequest,
     RequestForm::http11, "GET", ""},
    {"method too long", "ABCDEFGHIJKLMNOPQ /\n", ParseStatus::badRequest, RequestForm::simple, "", ""},
};

class RequestParserCases : public ::testing::TestWithParam<ParseCase> {};

// Feeding the whole request at once and feeding it one byte per call must end in the same status
// and target, so state that spans calls, such as a CR awaiting its LF, is tested by every case.
TEST_P(RequestParserCases, WholeAndByteByByteAgree)
{
    const ParseCase& c = GetParam();
    RequestParser whole;
    whole.feed(c.bytes);
    EXPECT_EQ(whole.status(), c.status);
    // After a refusal the request's fields are not compared, since the table does not fix what a
    // refused parse leaves in them.
    if (c.status == ParseStatus::complete || c.status == ParseStatus::incomplete) {
        EXPECT_EQ(whole.request().form, c.form);
        EXPECT_EQ(whole.request().method, c.method);
    }
    if (c.status == ParseStatus::complete) {
        EXPECT_EQ(whole.request().target, c.target);
    }

    RequestParser bytes;
    // Each call gets a view of a single char, and calls after the parser has finished return 0 and
    // change nothing.
    for (char b : c.bytes) bytes.feed(std::string_view(&b, 1));
    EXPECT_EQ(bytes.status(), whole.status());
    EXPECT_EQ(bytes.request().target, whole.request().target);
}

// gtest accepts only letters, digits and underscores in test names, so "version 2.0" becomes
// "version_2_0"; the case names in the table must therefore stay unique after this mapping.
INSTANTIATE_TEST_SUITE_P(RequestParser, RequestParserCases, ::testing::ValuesIn(parseCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(RequestParser, StopsAtTheEndOfTheHeadAndLeavesTheRest)
{
    RequestParser parser;
    std::string bytes = "GET /a\nGET /b\n";
    // feed returns the bytes it used: "GET /a\n" is 7 bytes, so the second request stays with the
    // caller, to be handed to a new parser.
    EXPECT_EQ(parser.feed(bytes), 7u);
    EXPECT_EQ(parser.request().target, "/a");
    // Once finished it takes nothing more.
    EXPECT_EQ(parser.feed("more"), 0u);
}

struct LimitCase {
    const char* name;
    std::string bytes;
    ParseStatus status;
};

// The limits are small enough that each case can be written out by hand.
ParserLimits smallLimits()
{
    ParserLimits limits;
    limits.maxRequestLine = 20;
    limits.maxHeaderBytes = 30;
    limits.maxHeaderLines = 2;
    return limits;
}

// The one-over case is 21 bytes; the long header line "A: " plus 40 bytes plus CR LF is 45, over
// 30; three header lines exceed the limit of 2; unended input is refused once it passes a limit
// instead of waiting for more.
TEST(RequestParser, Limits)
{
    const LimitCase cases[] = {
        // "GET /" + 14 bytes + "\n": the line end counts, 20 bytes fit exactly.
        {"line at the limit", "GET /" + std::string(14, 'a') + "\n", ParseStatus::complete},
        {"line one over", "GET /" + std::string(15, 'a') + "\n", ParseStatus::lineTooLong},
        {"endless line", "GET /" + std::string(1000, 'a'), ParseStatus::lineTooLong},
        {"two header lines", "GET / HTTP/1.1\r\nA: 1\r\nB: 2\r\n\r\n", ParseStatus::complete},
        {"three header lines", "GET / HTTP/1.1\r\nA: 1\r\nB: 2\r\nC: 3\r\n\r\n", ParseStatus::headersTooLarge},
        {"one long header", "GET / HTTP/1.1\r\nA: " + std::string(40, 'x') + "\r\n\r\n", ParseStatus::headersTooLarge},
        {"endless header name", "GET / HTTP/1.1\r\n" + std::string(100, 'A'), ParseStatus::headersTooLarge},
    };
    for (const LimitCase& c : cases) {
        // Each case gets a fresh parser, because one that has finished or refused takes no more
        // input.
        RequestParser parser(smallLimits());
        parser.feed(c.bytes);
        EXPECT_EQ(parser.status(), c.status) << c.name;
    }
}

}  // namespace
}  // namespace scores
