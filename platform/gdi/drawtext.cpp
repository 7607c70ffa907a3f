// DrawText: lines broken at line ends and, with DT_WORDBREAK, between
// words; mnemonic prefixes; tabs; alignment in the rectangle; and
// DT_CALCRECT, which measures what the same call would draw.
#include <algorithm>
#include <string>
#include <vector>

#include "gdi/gdi_internal.h"
#include "gdi/text.h"

namespace vtl::platform {
namespace {

struct Line {
    std::string text;    // as shown: prefixes taken out, tabs expanded to spaces
    int mnemonic = -1;   // index of the character to underline
    int width = 0;
};

struct Layout {
    std::vector<Line> lines;
    int line_height = 0;
    int widest = 0;
};

// Measures strings under one font and the DC's character spacing. It holds references, so the font
// and the attributes must outlive it; tab_width must be at least 1, since shape_line divides by
// it.
class Measure {
public:
    Measure(RealFont& font, const DcAttributes& a, int tab_width) : font_(font), attr_(a), tab_width_(tab_width) {}
    int width(const std::string& s) const { return text_width(font_, attr_, s.data(), static_cast<int>(s.size())); }
    int tab_width() const { return tab_width_; }
    int space() const { return font_.advance(' ') + attr_.char_extra; }

private:
    RealFont& font_;
    const DcAttributes& attr_;
    int tab_width_;
};

// Takes out mnemonic prefixes ("&&" stays one "&") and expands tabs to
// spaces up to the next tab stop; notes which character to underline.
Line shape_line(const std::string& raw, UINT format, const Measure& m) {
    Line line;
    bool prefixes = !(format & DT_NOPREFIX);
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (prefixes && c == '&') {
            if (i + 1 < raw.size() && raw[i + 1] == '&') {
                line.text.push_back('&');
                ++i;
            } else if (i + 1 < raw.size()) {
                // The position counts characters already shown, so "Sa&ve" becomes "Save" with 2.
                // A later prefix replaces an earlier one, and a lone "&" at the very end is just
                // dropped.
                line.mnemonic = static_cast<int>(line.text.size());
            }
            continue;
        }
        if (c == '\t' && (format & DT_EXPANDTABS)) {
            // With tab stops every 40 and 50 used so far, next is (50 / 40 + 1) * 40 = 80. Text
            // that ends exactly on a stop moves to the one after, and whole spaces may overshoot
            // it.
            int w = m.width(line.text);
            int next = (w / m.tab_width() + 1) * m.tab_width();
            do line.text.push_back(' ');
            while (m.width(line.text) < next);
            continue;
        }
        line.text.push_back(c);
    }
    line.width = m.width(line.text);
    return line;
}

// A "\r\n" pair counts as one break, and with DT_SINGLELINE the break characters vanish without
// leaving a space. The result has at least one paragraph, so empty text still takes up a line, and
// a final line break adds an empty one.
std::vector<std::string> paragraphs_of(const std::string& text, UINT format) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (format & DT_SINGLELINE) continue;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.push_back(cur);
            cur.clear();
            continue;
        }
        cur.push_back(c);
    }
    out.push_back(cur);
    return out;
}

// Breaks a paragraph between words so that each line fits the width; a
// word wider than the width keeps a line of its own.
std::vector<std::string> break_words(const std::string& p, UINT format, int width, const Measure& m) {
    std::vector<std::string> out;
    std::string line;
    size_t i = 0;
    while (i < p.size()) {
        size_t word_end = p.find(' ', i);
        if (word_end == std::string::npos) word_end = p.size();
        // line still carries the spaces after its last word, so the gap between words is part of
        // the measured width.
        std::string candidate = line + p.substr(i, word_end - i);
        // Measured through shape_line, so prefixes and tabs count as they will be drawn. The test
        // needs a non-empty line: after a break the same word is accepted whatever its width,
        // which keeps the loop moving when a word is too wide.
        if (!line.empty() && shape_line(candidate, format, m).width > width) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            out.push_back(line);
            line.clear();
            continue;  // the same word starts the next line
        }
        line = candidate;
        size_t next = word_end;
        while (next < p.size() && p[next] == ' ') {
            line.push_back(' ');
            ++next;
        }
        i = next;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.push_back(line);
    return out;
}

Layout lay_out(const std::string& text, UINT format, int width, RealFont& font, const Measure& m) {
    Layout l;
    const TEXTMETRIC& tm = font.metrics();
    l.line_height = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    for (const std::string& p : paragraphs_of(text, format)) {
        if (!wrap) {
            l.lines.push_back(shape_line(p, format, m));
            continue;
        }
        for (const std::string& piece : break_words(p, format, width, m)) l.lines.push_back(shape_line(piece, format, m));
    }
    for (const Line& line : l.lines) l.widest = std::max(l.widest, line.width);
    return l;
}

}  // namespace
}  // namespace vtl::platform

using namespace vtl::platform;

int WINAPI DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc || !rect) return 0;
    RealFont& font = dc_font(hdc);
    int tab_chars = 8;
    // The tab size sits in bits 8 to 15, where other flags live. They are masked off afterwards,
    // or a size of 4 (0x400) would be taken for DT_CALCRECT.
    if (format & DT_TABSTOP) {
        tab_chars = static_cast<int>((format >> 8) & 0xFF);
        format &= 0xFF;
    }
    Measure measure(font, dc->attr, std::max(1, tab_chars * font.metrics().tmAveCharWidth));
    std::string s(text ? text : "", static_cast<size_t>(text_length(text, count)));
    Layout layout = lay_out(s, format, rect->right - rect->left, font, measure);
    int height = static_cast<int>(layout.lines.size()) * layout.line_height;
    // Only right and bottom change, and nothing is drawn or noted. The width is that of the widest
    // line, so it may exceed the one passed in.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + layout.widest;
        rect->bottom = rect->top + height;
        return height;
    }
    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - layout.line_height) / 2;
        else if (format & DT_BOTTOM) y = rect->bottom - layout.line_height;
    }
    auto line_x = [&](const Line& line) {
        if (format & DT_CENTER) return rect->left + (rect->right - rect->left - line.width) / 2;
        if (format & DT_RIGHT) return rect->right - line.width;
        return static_cast<int>(rect->left);
    };
    std::string shown;
    int first_x = rect->left;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        if (i) shown.push_back('\n');
        shown += layout.lines[i].text;
        first_x = i ? std::min(first_x, line_x(layout.lines[i])) : line_x(layout.lines[i]);
    }
    // Noted before draw_target is tried, so the call is recorded even when that fails. first_x is
    // the leftmost start of the lines.
    note_drawing(hdc, "DrawText", RECT{first_x, y, first_x + layout.widest, y + height}, shown);
    DrawTarget t;
    if (!draw_target(hdc, t)) return height;
    RECT clip = rect_to_surface(*t.dc, *rect);
    const RECT* limit = (format & DT_NOCLIP) ? nullptr : &clip;
    bool opaque = t.dc->attr.bk_mode == OPAQUE;
    std::uint32_t color = device_color(*t.dc, t.dc->attr.text);
    int line_y = y;
    for (const Line& line : layout.lines) {
        // The layout stays in the rectangle's logical units; the start of each line is converted
        // on its own.
        POINT at = to_surface(*t.dc, line_x(line), line_y);
        draw_text_run(t, font, at.x, at.y, line.text.data(), static_cast<int>(line.text.size()), nullptr, opaque, limit);
        if (line.mnemonic >= 0 && line.mnemonic < static_cast<int>(line.text.size())) {
            int before = measure.width(line.text.substr(0, static_cast<size_t>(line.mnemonic)));
            int w = font.advance(static_cast<BYTE>(line.text[static_cast<size_t>(line.mnemonic)]));
            draw_underline(t, font, at.x + before, at.y, w, color, limit);
        }
        line_y += layout.line_height;
    }
    // Counts from the top of the rectangle to the bottom of the text: an offset of 12 and a height
    // of 16 return 28.
    if (format & (DT_VCENTER | DT_BOTTOM) && (format & DT_SINGLELINE)) return y - rect->top + height;
    return height;
}
