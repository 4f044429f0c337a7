// A byte-at-a-time state machine that reads one request head, with size limits, and no socket.
#pragma once

#include <cstddef>
#include <string_view>

#include "Request.h"

namespace scores {

enum class ParseStatus {
    incomplete,
    complete,
    badRequest,       // not a request line, or a broken header line
    lineTooLong,      // request line over the limit
    headersTooLarge,  // header section over the limit, or too many header lines
    versionNotSupported,
};

struct ParserLimits {
    std::size_t maxRequestLine = 2048;
    std::size_t maxHeaderBytes = 8192;
    std::size_t maxHeaderLines = 64;
};

class RequestParser {
public:
    explicit RequestParser(ParserLimits limits = {});

    // Feeds bytes; returns how many were used. Parsing stops at the end of the head or at
    // the first error, so bytes after it (a body, a second request) are left unused.
    std::size_t feed(std::string_view bytes);

    ParseStatus status() const { return parseStatus; }
    // Meaningful once status() is complete; the form is known as soon as the version is read.
    const Request& request() const { return parsedRequest; }
    bool finished() const { return parseStatus != ParseStatus::incomplete; }

private:
    enum class State {
        method,
        beforeTarget,
        target,
        version,
        requestLineEnd,  // a CR was seen at the end of the request line
        headerLineStart,
        headerName,
        headerValue,
        headerLineEnd,
        finalLineEnd,
    };

    void step(char c);
    void finishRequestLine();
    void fail(ParseStatus why) { parseStatus = why; }

    ParserLimits parserLimits;
    State state = State::method;
    ParseStatus parseStatus = ParseStatus::incomplete;
    Request parsedRequest;
    std::string httpVersion;
    std::size_t lineBytes = 0;
    std::size_t headerBytes = 0;
    std::size_t headerLines = 0;
};

}  // namespace scores
