// Request head parser: the simple form ends at the target's line end, HTTP/1.x at an empty line.
#include "RequestParser.h"

namespace scores {

namespace {

// The method is kept to at most this many upper-case letters; a longer one fails as a bad request
// at the seventeenth letter, with no separate status.
constexpr std::size_t maxMethodLength = 16;
constexpr std::size_t maxVersionLength = 16;

// Only A to Z may form a method, so "get" or "M-SEARCH" is refused at its first byte other than
// one of these.
bool isUpperLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}
// Visible ASCII only: a target with control bytes or bytes above 127 is refused outright.
bool isTargetByte(char c)
{
    return c > ' ' && c < 127;
}
// Header names must consist of these bytes only; a space before the colon, or a colon at the start
// of a line, fails the request.
bool isTokenByte(char c)
{
    if (c >= 'a' && c <= 'z') return true;
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    switch (c) {
    case '!':
    case '#':
    case '$':
    case '%':
    case '&':
    case '\'':
    case '*':
    case '+':
    case '-':
    case '.':
    case '^':
    case '_':
    case '`':
    case '|':
    case '~': return true;
    default: return false;
    }
}
// Tab and every byte from space upward except DEL; the unsigned cast lets bytes above 127 through,
// since a signed char would make them negative.
bool isValueByte(char c)
{
    auto u = static_cast<unsigned char>(c);
    return c == '\t' || (u >= ' ' && u != 127);
}

}  // namespace

RequestParser::RequestParser(ParserLimits limits) : parserLimits(limits)
{
}

// One byte goes to step() at a time, and the loop stops as soon as the status leaves incomplete,
// so the count includes the byte that completed or failed the head. For example, feeding "GET
// /x\nrest" returns 7 and leaves "rest" unused.
std::size_t RequestParser::feed(std::string_view bytes)
{
    std::size_t used = 0;
    while (used < bytes.size() && parseStatus == ParseStatus::incomplete) {
        step(bytes[used]);
        ++used;
    }
    return used;
}

// Called at the line end after the target or the version. No version means the game's simple form,
// whose head ends right here with no header lines. A version shaped like HTTP/digit.digit but
// other than 1.0 or 1.1, such as "HTTP/2.0", gives versionNotSupported; any other text gives
// badRequest.
void RequestParser::finishRequestLine()
{
    if (httpVersion.empty()) {
        parsedRequest.form = RequestForm::simple;
        parseStatus = ParseStatus::complete;
        return;
    }
    if (httpVersion == "HTTP/1.1") {
        parsedRequest.form = RequestForm::http11;
    } else if (httpVersion == "HTTP/1.0") {
        parsedRequest.form = RequestForm::http10;
    } else if (httpVersion.size() == 8 && httpVersion.compare(0, 5, "HTTP/") == 0 && httpVersion[5] >= '0' &&
               httpVersion[5] <= '9' && httpVersion[6] == '.' && httpVersion[7] >= '0' && httpVersion[7] <= '9') {
        fail(ParseStatus::versionNotSupported);
        return;
    } else {
        fail(ParseStatus::badRequest);
        return;
    }
    state = State::headerLineStart;
}

void RequestParser::step(char c)
{
    bool inRequestLine =
        state == State::method || state == State::beforeTarget || state == State::target || state == State::version;
    // The count includes the byte being checked, so with the default 2048 the 2049th byte fails.
    // The LF after a CR is read in requestLineEnd and is not counted.
    if (inRequestLine && ++lineBytes > parserLimits.maxRequestLine) {
        fail(ParseStatus::lineTooLong);
        return;
    }
    bool inHeaders = state == State::headerLineStart || state == State::headerName || state == State::headerValue ||
                     state == State::headerLineEnd || state == State::finalLineEnd;
    // Every byte from the first header byte through the empty line's LF counts toward this limit,
    // including the bytes of header values.
    if (inHeaders && ++headerBytes > parserLimits.maxHeaderBytes) {
        fail(ParseStatus::headersTooLarge);
        return;
    }

    switch (state) {
    case State::method:
        if (isUpperLetter(c) && parsedRequest.method.size() < maxMethodLength) {
            parsedRequest.method.push_back(c);
        } else if (c == ' ' && !parsedRequest.method.empty()) {
            // Exactly one space separates method and target; a second space fails in beforeTarget,
            // because space is not a target byte.
            state = State::beforeTarget;
        } else {
            fail(ParseStatus::badRequest);
        }
        return;
    case State::beforeTarget:
        if (isTargetByte(c)) {
            parsedRequest.target.push_back(c);
            state = State::target;
        } else {
            fail(ParseStatus::badRequest);
        }
        return;
    case State::target:
        if (isTargetByte(c)) {
            parsedRequest.target.push_back(c);
        } else if (c == ' ') {
            state = State::version;
        } else if (c == '\r') {
            state = State::requestLineEnd;
        } else if (c == '\n') {
            // A bare LF ends the line as well as CR LF does.
            finishRequestLine();
        } else {
            fail(ParseStatus::badRequest);
        }
        return;
    case State::version:
        // The version may not be empty, so "GET / \r\n" with a trailing space is refused.
        if (c == '\r' && !httpVersion.empty()) {
            state = State::requestLineEnd;
        } else if (c == '\n' && !httpVersion.empty()) {
            finishRequestLine();
        } else if (isTargetByte(c) && httpVersion.size() < maxVersionLength) {
            httpVersion.push_back(c);
        } else {
            fail(ParseStatus::badRequest);
        }
        return;
    case State::requestLineEnd:
        if (c == '\n') {
            finishRequestLine();
        } else {
            fail(ParseStatus::badRequest);
        }
        return;
    case State::headerLineStart:
        if (c == '\r') {
            state = State::finalLineEnd;
        } else if (c == '\n') {
            parseStatus = ParseStatus::complete;
        } else if (isTokenByte(c)) {
            // Counted when a line's first name byte is seen; with the default 64, the 65th header
            // line fails.
            if (++headerLines > parserLimits.maxHeaderLines) {
                fail(ParseStatus::headersTooLarge);
                return;
            }
            state = State::headerName;
        } else {
            // Leading white space would be an obsolete line folding; nobody needs it here.
            fail(ParseStatus::badRequest);
        }
        return;
    case State::headerName:
        // Names and values are only checked, never stored; the request carries nothing from its
        // headers.
        if (c == ':') {
            state = State::headerValue;
        } else if (!isTokenByte(c)) {
            fail(ParseStatus::badRequest);
        }
        return;
    case State::headerValue:
        if (c == '\r') {
            state = State::headerLineEnd;
        } else if (c == '\n') {
            state = State::headerLineStart;
        } else if (!isValueByte(c)) {
            fail(ParseStatus::badRequest);
        }
        return;
    case State::headerLineEnd:
        if (c == '\n') {
            state = State::headerLineStart;
        } else {
            fail(ParseStatus::badRequest);
        }
        return;
    case State::finalLineEnd:
        if (c == '\n') {
            parseStatus = ParseStatus::complete;
        } else {
            fail(ParseStatus::badRequest);
        }
        return;
    }
}

}  // namespace scores
