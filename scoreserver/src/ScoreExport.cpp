// Text forms of stored scores; names are checked on the way in, but rows put in by other
// means must still come out as sound CSV and JSON.
#include "ScoreExport.h"

#include <cstdio>
#include <ctime>
#include <iomanip>
#include <stdexcept>

namespace scores {

std::string utcTime(std::int64_t seconds)
{
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (!gmtime_r(&time, &parts)) return std::to_string(seconds);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

std::string csvField(const std::string& text)
{
    bool quote = !text.empty() && (text.front() == ' ' || text.back() == ' ');
    for (char c : text) quote = quote || c == ',' || c == '"' || c == '\n' || c == '\r';
    if (!quote) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

namespace {

// The length of the well-formed UTF-8 sequence at `at`, or 0 when it is not one.
std::size_t utf8Length(const std::string& text, std::size_t at)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    std::size_t length = 0;
    if (lead >= 0xc2 && lead <= 0xdf) length = 2;
    if (lead >= 0xe0 && lead <= 0xef) length = 3;
    if (lead >= 0xf0 && lead <= 0xf4) length = 4;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
    }
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
    unsigned char second = byte(at + 1);
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f) || (lead == 0xf0 && second < 0x90) ||
        (lead == 0xf4 && second > 0x8f)) {
        return 0;
    }
    return length;
}

}  // namespace

// JSON must be UTF-8: a byte that is not part of a well-formed sequence (a name an SQLite file
// got by other means) comes out as U+FFFD rather than as a file no reader accepts.
std::string jsonString(const std::string& text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (std::size_t length = utf8Length(text, i)) {
            out.append(text, i, length);
            i += length - 1;
        } else {
            out += "\\ufffd";
        }
    }
    out.push_back('"');
    return out;
}

void ScoreWriter::checkOutput()
{
    if (!output.good()) throw std::runtime_error("cannot write the scores to the output");
}

void ScoreWriter::finish()
{
    output.flush();
    checkOutput();
}

void TableWriter::begin()
{
    output << std::right << std::setw(6) << "rank"
           << "  " << std::setw(10) << "id"
           << "  " << std::left << std::setw(15) << "name"
           << "  " << std::right << std::setw(12) << "score"
           << "  time\n";
}

void TableWriter::row(std::int64_t rank, const StoredScore& score)
{
    output << std::right << std::setw(6) << rank << "  " << std::setw(10) << score.id << "  " << std::left
           << std::setw(15) << score.name << "  " << std::right << std::setw(12) << score.score << "  "
           << utcTime(score.submitted) << '\n';
}

void CsvWriter::begin()
{
    output << "rank,id,name,score,submitted\r\n";
}

// Lines end in CR LF, as RFC 4180 has them; spreadsheets and csv readers take both.
void CsvWriter::row(std::int64_t rank, const StoredScore& score)
{
    output << rank << ',' << score.id << ',' << csvField(score.name) << ',' << score.score << ','
           << utcTime(score.submitted) << "\r\n";
}

void JsonWriter::begin()
{
    output << '[';
}

void JsonWriter::row(std::int64_t rank, const StoredScore& score)
{
    output << (first ? "\n" : ",\n") << "{\"rank\":" << rank << ",\"id\":" << score.id
           << ",\"name\":" << jsonString(score.name) << ",\"score\":" << score.score << ",\"submitted\":\""
           << utcTime(score.submitted) << "\"}";
    first = false;
}

void JsonWriter::end()
{
    output << (first ? "]\n" : "\n]\n");
}

}  // namespace scores
