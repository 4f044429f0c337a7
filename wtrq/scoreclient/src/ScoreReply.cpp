// Reading the rows out of a score server's reply.
#include "wtrq/scoreclient/ScoreReply.h"

namespace wtrq {

// Cuts the text at each separator into at most maxParts pieces, and once the cap is reached the
// rest of the text is dropped rather than joined onto the last piece. With '|' and 2, "a|1|x"
// gives "a" and "1". An empty text, or one ending in a separator, adds one empty piece.
std::vector<std::string> splitAtMost(std::string_view text, char separator, std::size_t maxParts)
{
    std::vector<std::string> parts;
    while (parts.size() < maxParts) {
        std::size_t end = text.find(separator);
        if (end == std::string_view::npos) {
            parts.emplace_back(text);
            break;
        }
        parts.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return parts;
}

std::vector<ScoreRow> parseScoreReply(std::string_view reply)
{
    std::vector<ScoreRow> rows;
    // Records past maxScoreRows are never split off, so unusable records still use up slots.
    for (const std::string& record : splitAtMost(reply, '&', maxScoreRows)) {
        std::vector<std::string> fields = splitAtMost(record, '|', 2);
        // Skips records without a '|', such as the empty piece after a trailing '&'.
        if (fields.size() < 2) continue;
        for (char& c : fields[0]) {
            if (c == '+') c = ' ';
        }
        rows.push_back(ScoreRow{std::move(fields[0]), std::move(fields[1])});
    }
    return rows;
}

}  // namespace wtrq
