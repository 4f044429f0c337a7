// DrawText: mnemonic prefixes, line breaks and word wrapping, alignment, clipping and DT_CALCRECT.
#include "glyphs.h"

#include <algorithm>
#include <cstring>

using namespace win32;

namespace {

// The source indices let underline marks, recorded as positions in the prefix-free text, be found
// on each line after wrapping.
struct Line {
    std::string text;
    std::vector<size_t> source;  // index of each byte in the prefix-free text
};

// Removes mnemonic markers: "&x" shows x (underlined), "&&" shows "&", a final "&" shows nothing.
std::string stripPrefixes(const std::string& in, std::vector<size_t>* underlined)
{
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '&') {
            out += in[i];
            continue;
        }
        // A lone final "&" is dropped. For example, "a&&b&" becomes "a&b" with nothing underlined.
        if (i + 1 >= in.size()) break;
        ++i;
        // Underline positions refer to the output text, so "&File" marks index 0.
        if (in[i] != '&') underlined->push_back(out.size());
        out += in[i];
    }
    return out;
}

// Tab stops are every 8 cells of the font.
std::vector<int> advancesOf(const std::string& text, bool expandTabs, int cellWidth)
{
    std::vector<int> adv;
    const int tabWidth = 8 * cellWidth;
    int x = 0;
    for (char c : text) {
        int a = cellWidth;
        // A tab advances to the next stop. With a cell width of 8 the stops are 64 apart, so a tab
        // at x = 10 advances 54.
        if (c == '\t' && expandTabs) a = tabWidth - x % tabWidth;
        adv.push_back(a);
        x += a;
    }
    return adv;
}

int widthOf(const std::string& text, bool expandTabs, int cellWidth)
{
    int w = 0;
    for (int a : advancesOf(text, expandTabs, cellWidth)) w += a;
    return w;
}

Line slice(const std::string& text, size_t from, size_t to)
{
    Line l;
    for (size_t i = from; i < to; ++i) {
        l.text += text[i];
        l.source.push_back(i);
    }
    return l;
}

// Greedy wrapping at spaces; a word wider than the line stays whole on a line of its own.
void wrap(const std::string& text, size_t from, size_t to, int maxWidth, bool expandTabs, int cellWidth,
          std::vector<Line>* out)
{
    size_t lineStart = from;
    while (true) {
        while (lineStart < to && text[lineStart] == ' ') ++lineStart;
        size_t end = lineStart;  // end of the accepted line text (exclusive)
        size_t i = lineStart;
        while (i < to) {
            size_t wordEnd = i;
            while (wordEnd < to && text[wordEnd] == ' ') ++wordEnd;
            while (wordEnd < to && text[wordEnd] != ' ') ++wordEnd;
            // Measures everything from the line start through the next word, including the spaces
            // before that word.
            int w = widthOf(text.substr(lineStart, wordEnd - lineStart), expandTabs, cellWidth);
            // An overflowing word ends the line only if the line already holds text; otherwise the
            // word is taken alone, however wide.
            if (w > maxWidth && end > lineStart) break;
            end = wordEnd;
            i = wordEnd;
        }
        out->push_back(slice(text, lineStart, end));
        if (end >= to) return;
        // The next line starts at the spaces after the accepted text, and the loop above skips
        // them.
        lineStart = end;
    }
}

std::vector<Line> layout(const std::string& text, UINT format, int maxWidth, int cellWidth)
{
    std::vector<Line> lines;
    // Single-line text keeps CR and LF as ordinary characters.
    if (format & DT_SINGLELINE) {
        lines.push_back(slice(text, 0, text.size()));
        return lines;
    }
    size_t start = 0;
    // Running i up to text.size() flushes the last segment, so a trailing newline yields a final
    // empty line.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
        if (format & DT_WORDBREAK)
            wrap(text, start, i, maxWidth, (format & DT_EXPANDTABS) != 0, cellWidth, &lines);
        else
            lines.push_back(slice(text, start, i));
        // CR followed by LF is one break, while a lone CR or a lone LF each break on their own.
        if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

}  // namespace

extern "C" {

int WINAPI DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format)
{
    DeviceContext* dc = findDC(hdc);
    if (!dc || !text || !rect) return 0;
    // A negative count means the text is NUL-terminated.
    if (count < 0) count = (int)std::strlen(text);
    const CellMetric m = cellMetric(dc->state);
    if (count == 0) {
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            // For empty text, DT_CALCRECT gives zero width, and a single-line format still
            // reserves one line of height.
            rect->bottom = rect->top + ((format & DT_SINGLELINE) ? m.height : 0);
        }
        return 0;
    }
    std::string raw(text, (size_t)count);
    std::vector<size_t> underlined;
    std::string shown = (format & DT_NOPREFIX) ? raw : stripPrefixes(raw, &underlined);
    // DT_HIDEPREFIX still removes the markers but draws no underlines.
    if (format & DT_HIDEPREFIX) underlined.clear();
    const bool expandTabs = (format & DT_EXPANDTABS) != 0;

    std::vector<Line> lines = layout(shown, format, rect->right - rect->left, m.width);
    int maxWidth = 0;
    for (const Line& l : lines) maxWidth = std::max(maxWidth, widthOf(l.text, expandTabs, m.width));
    const int totalHeight = (int)lines.size() * m.height;

    int y = rect->top;
    // Vertical alignment applies only to single-line text.
    if (format & DT_SINGLELINE) {
        // Centring rounds toward zero: top + (height - line height) / 2.
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - m.height) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - m.height;
    }
    // DT_CALCRECT only measures. Its height is the line count times the line height, and the
    // vertical offset is not included.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + maxWidth;
        rect->bottom = rect->top + totalHeight;
        return totalHeight;
    }

    Surface s = surfaceOf(*dc);
    if (s.valid()) {
        if (!(format & DT_NOCLIP)) {
            // The rectangle is in DC coordinates, so it is shifted by the origin before being
            // intersected with the visible area.
            Region clip(*rect);
            clip.offset(s.origin.x, s.origin.y);
            s.visible.intersectRegion(clip);
        }
        int lineY = y;
        for (const Line& l : lines) {
            const int w = widthOf(l.text, expandTabs, m.width);
            int x = rect->left;
            // Centring rounds toward zero. For example, a 100-pixel rectangle holding a 30-pixel
            // line starts 35 pixels in.
            if (format & DT_CENTER)
                x = rect->left + (rect->right - rect->left - w) / 2;
            else if (format & DT_RIGHT)
                x = rect->right - w;
            std::vector<size_t> marks;
            for (size_t i = 0; i < l.source.size(); ++i)
                if (std::find(underlined.begin(), underlined.end(), l.source[i]) != underlined.end())
                    marks.push_back(i);
            // DT_PREFIXONLY draws spaces in transparent mode, so only the underline marks appear.
            if (format & DT_PREFIXONLY) {
                DCState inkless = dc->state;
                inkless.bkMode = TRANSPARENT;
                drawCells(s, inkless, x, lineY, std::string(l.text.size(), ' '),
                          advancesOf(l.text, expandTabs, m.width), marks);
            } else {
                drawCells(s, dc->state, x, lineY, l.text, advancesOf(l.text, expandTabs, m.width), marks);
            }
            lineY += m.height;
        }
    }
    // The single-line result includes the vertical offset. For example, with top 0, bottom 40 and
    // a line height of 16, DT_VCENTER gives y = 12 and returns 28.
    return (format & DT_SINGLELINE) ? (y - rect->top) + m.height : totalHeight;
}

}  // extern "C"
