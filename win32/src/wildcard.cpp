// The search pattern is first rewritten as the platform does: '?' becomes a DOS '?' that may match
// nothing at a dot or the end, '*' before a dot becomes a DOS '*' that stops at the last dot, and a
// dot before a wildcard or at the end becomes a DOS dot that may also match the end of the name.
// So "*.*" matches every name, with or without a dot, and "*." matches names without a dot.
#include "wildcard.h"

#include <cctype>
#include <vector>

namespace win32 {

namespace {

constexpr char dosStar = '<';
constexpr char dosQm = '>';
constexpr char dosDot = '"';

std::string translate(const std::string& p)
{
    std::string out = p;
    for (size_t i = 0; i < p.size(); ++i) {
        char next = i + 1 < p.size() ? p[i + 1] : 0;
        if (p[i] == '?')
            out[i] = dosQm;
        else if (p[i] == '*' && next == '.')
            out[i] = dosStar;
        else if (p[i] == '.' && (next == '?' || next == '*' || next == 0))
            out[i] = dosDot;
    }
    return out;
}

class Matcher {
public:
    Matcher(const std::string& pattern, const std::string& name)
        : patternText(pattern), nameText(name), memo((patternText.size() + 1) * (nameText.size() + 1), -1)
    {
        size_t dot = nameText.rfind('.');
        lastDot = dot == std::string::npos ? nameText.size() : dot;
    }

    bool match(size_t pi, size_t ni)
    {
        signed char& m = memo[pi * (nameText.size() + 1) + ni];
        if (m < 0) m = compute(pi, ni) ? 1 : 0;
        return m == 1;
    }

private:
    bool compute(size_t pi, size_t ni)
    {
        if (pi == patternText.size()) return ni == nameText.size();
        const char c = patternText[pi];
        const bool atEnd = ni == nameText.size();
        switch (c) {
        case '*':
            for (size_t k = ni; k <= nameText.size(); ++k)
                if (match(pi + 1, k)) return true;
            return false;
        case dosStar: {
            size_t limit = (lastDot < ni) ? nameText.size() : lastDot;
            for (size_t k = ni; k <= limit; ++k)
                if (match(pi + 1, k)) return true;
            return false;
        }
        case dosQm:
            if (atEnd || nameText[ni] == '.') return match(pi + 1, ni);
            return match(pi + 1, ni + 1);
        case dosDot:
            if (atEnd) return match(pi + 1, ni);
            return nameText[ni] == '.' && match(pi + 1, ni + 1);
        default:
            return !atEnd && std::tolower((unsigned char)c) == std::tolower((unsigned char)nameText[ni]) &&
                   match(pi + 1, ni + 1);
        }
    }

    const std::string& patternText;
    const std::string& nameText;
    std::vector<signed char> memo;
    size_t lastDot;
};

}  // namespace

bool matchesWildcard(const std::string& pattern, const std::string& name)
{
    std::string translated = translate(pattern);
    Matcher m(translated, name);
    return m.match(0, 0);
}

}  // namespace win32
