// Writing stored scores as text for operators: a table, CSV and JSON.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "ScoreStore.h"

namespace scores {

// Seconds since 1970 as "2024-05-01T12:00:00Z".
std::string utcTime(std::int64_t seconds);

// A CSV field, quoted (and its quotes doubled) when it holds a comma, a quote, a line break or
// a leading or trailing space.
std::string csvField(const std::string& text);

// A JSON string literal, quotes included.
std::string jsonString(const std::string& text);

// Ranked scores written one at a time, so that an export never holds every row.
class ScoreWriter {
public:
    explicit ScoreWriter(std::ostream& out) : output(out) {}
    virtual ~ScoreWriter() = default;
    virtual void begin() {}
    virtual void row(std::int64_t rank, const StoredScore& score) = 0;
    virtual void end() {}
    // Throws std::runtime_error once the output fails (a closed pipe, a full disk), so that a
    // long export stops instead of reading every remaining row for nobody.
    void checkOutput();
    // Flushes, then checks: a failed write may show only when the buffer goes out.
    void finish();

protected:
    std::ostream& output;
};

class TableWriter : public ScoreWriter {
public:
    explicit TableWriter(std::ostream& out) : ScoreWriter(out) {}
    void begin() override;
    void row(std::int64_t rank, const StoredScore& score) override;
};

class CsvWriter : public ScoreWriter {
public:
    explicit CsvWriter(std::ostream& out) : ScoreWriter(out) {}
    void begin() override;
    void row(std::int64_t rank, const StoredScore& score) override;
};

class JsonWriter : public ScoreWriter {
public:
    explicit JsonWriter(std::ostream& out) : ScoreWriter(out) {}
    void begin() override;
    void row(std::int64_t rank, const StoredScore& score) override;
    void end() override;

private:
    bool first = true;
};

}  // namespace scores
