// TextOut, ExtTextOut, TabbedTextOut, the text extents and metrics, the
// creation of fonts, and GrayString.
#include "gdi/text.h"

#include <algorithm>
#include <cstring>

#include "gdi/gdi_internal.h"
#include "kernel/ownership.h"

namespace vtl::platform {
namespace {

// Measures and draws text and creates the fonts for it. The output calls get a DrawTarget, work
// out the run's width, turn the position into surface coordinates and hand over to draw_text_run,
// which paints background, glyphs, underline and strikeout in that order. Text positions stay
// logical until to_surface, while clip rectangles are already in surface coordinates. The
// measuring calls use the same advances as the drawing, so extents match what is drawn. GrayString
// instead renders into a temporary bitmap and uses it as a mask.
bool clipped_rect(const RECT& a, const RECT* clip, RECT& out) {
    out = a;
    if (clip) {
        out.left = std::max(out.left, clip->left);
        out.top = std::max(out.top, clip->top);
        out.right = std::min(out.right, clip->right);
        out.bottom = std::min(out.bottom, clip->bottom);
    }
    return out.left < out.right && out.top < out.bottom;
}

void fill_solid(DrawTarget& t, const RECT& r, std::uint32_t color, const RECT* clip) {
    RECT c;
    if (!clipped_rect(r, clip, c)) return;
    Pattern p = solid_pattern(color);
    fill_rect(t, c, &p, rop_index(PATCOPY));
}

void draw_glyph(DrawTarget& t, const Glyph& g, int x, int baseline, std::uint32_t color, const RECT* clip) {
    if (!g.width || !g.height) return;
    // The glyph's top counts upwards from the baseline: baseline 20, top 9 and height 9 cover rows
    // 11 to 19.
    RECT box{x + g.left, baseline - g.top, x + g.left + g.width, baseline - g.top + g.height};
    RECT limited;
    if (!clipped_rect(box, clip, limited)) return;
    for (const RECT& c : t.clip->rects()) {
        int left = std::max(limited.left, c.left), right = std::min(limited.right, c.right);
        int top = std::max(limited.top, c.top), bottom = std::min(limited.bottom, c.bottom);
        for (int y = top; y < bottom; ++y) {
            // Ink is indexed from the unclipped box, so clipping hides part of the glyph instead
            // of shifting it.
            const unsigned char* ink = g.ink.data() + static_cast<size_t>(y - box.top) * static_cast<size_t>(g.width);
            std::uint32_t* row = t.surface->row(y);
            for (int xx = left; xx < right; ++xx)
                if (ink[xx - box.left]) row[xx] = color;
        }
    }
}

// One 24th of the font height but at least one pixel: height 16 gives 1, height 48 gives 2.
int line_thickness(RealFont& font) { return std::max(1, font.metrics().tmHeight / 24); }

// Where a run starts for the DC's text alignment; moves the current
// position when the alignment says so.
POINT aligned_origin(DeviceContext& dc, RealFont& font, int x, int y, int width) {
    UINT align = dc.attr.text_align;
    // With TA_UPDATECP the caller's x and y are ignored in favour of the current position.
    if (align & TA_UPDATECP) {
        x = dc.attr.position.x;
        y = dc.attr.position.y;
    }
    int start = x;
    // TA_CENTER (6) includes the bit of TA_RIGHT (2), so it serves as the mask for the whole
    // horizontal field; testing single bits would confuse the two. TA_BASELINE (24) does the same
    // for TA_BOTTOM (8) below.
    switch (align & TA_CENTER) {
        case TA_CENTER: start = x - width / 2; break;
        case TA_RIGHT: start = x - width; break;
    }
    const TEXTMETRIC& m = font.metrics();
    int top = y;
    switch (align & TA_BASELINE) {
        case TA_BASELINE: top = y - m.tmAscent; break;
        case TA_BOTTOM: top = y - m.tmHeight; break;
    }
    // The position moves to the far end of the run: right for left-aligned text, left for
    // right-aligned text. Centred text leaves it alone, and y does not change.
    if (align & TA_UPDATECP) {
        if ((align & TA_CENTER) == TA_RIGHT) dc.attr.position.x = x - width;
        else if ((align & TA_CENTER) != TA_CENTER) dc.attr.position.x = x + width;
    }
    return POINT{start, top};
}

// Tab stops as TabbedTextOut and GetTabbedTextExtent take them.
int next_tab_stop(int x, int origin, int count, const int* stops, int default_width) {
    int rel = x - origin;
    // The result lies strictly beyond x: with a width of 64, rel 64 goes on to 128, so a tab on a
    // stop still moves.
    if (count <= 0 || !stops) return origin + (rel / default_width + 1) * default_width;
    // A single stop repeats as an interval: 50 takes rel 120 to 150. The minimum of 1 prevents a
    // division by zero.
    if (count == 1) {
        int step = std::max(1, stops[0]);
        return origin + (rel / step + 1) * step;
    }
    // The first stop beyond rel wins, so the stops must be in ascending order. Returning x
    // unchanged tells tabbed() that none is left.
    for (int i = 0; i < count; ++i)
        if (stops[i] > rel) return origin + stops[i];
    return x;
}

// Runs of text between tabs, measured or drawn; returns the end position.
template <class Run>
int tabbed(RealFont& font, const DcAttributes& a, int x, const char* text, int count, int stop_count, const int* stops,
           int origin, Run run) {
    int start = 0;
    // The loop takes one step past the end so that the last run is handled without a closing tab.
    // The test of i comes first, so text[count] is not read, nor a null text with count 0.
    for (int i = 0; i <= count; ++i) {
        if (i < count && text[i] != '\t') continue;
        int w = text_width(font, a, text + start, i - start);
        // The run gets its start position, before its width is added. Its length is 0 between two
        // adjacent tabs.
        run(x, text + start, i - start);
        x += w;
        if (i < count) {
            int next = next_tab_stop(x, origin, stop_count, stops, 8 * font.metrics().tmAveCharWidth);
            // Past the last stop a tab counts as one space, so the position still advances.
            x = next > x ? next : x + font.advance(' ');
        }
        start = i + 1;
    }
    return x;
}

}  // namespace

int text_length(LPCSTR text, int count) {
    if (!text) return 0;
    // A negative count means the text is null-terminated.
    return count < 0 ? static_cast<int>(std::strlen(text)) : count;
}

int text_width(RealFont& font, const DcAttributes& a, const char* text, int count) {
    int w = 0;
    // The cast keeps characters above 127 from turning negative. The extra spacing follows each
    // character, the last one included.
    for (int i = 0; i < count; ++i) w += font.advance(static_cast<BYTE>(text[i])) + a.char_extra;
    return w;
}

void draw_underline(DrawTarget& t, RealFont& font, int x, int y, int width, std::uint32_t color, const RECT* clip) {
    const TEXTMETRIC& m = font.metrics();
    // The line sits halfway down the descent but inside the cell: descent 4 gives 2, descent 1
    // gives 0. A descent of 0 would give -1, which the next line raises to 0.
    int below = std::min(m.tmDescent - 1, std::max(1, m.tmDescent / 2));
    int line = y + m.tmAscent + std::max(0, below);
    fill_solid(t, RECT{x, line, x + width, line + line_thickness(font)}, color, clip);
}

int draw_text_run(DrawTarget& t, RealFont& font, int x, int y, const char* text, int count, const int* dx, bool opaque,
                  const RECT* clip) {
    const TEXTMETRIC& m = font.metrics();
    int width = 0;
    // The full width is needed up front for the background. Values in dx replace the advance and
    // the character extra together.
    for (int i = 0; i < count; ++i)
        width += dx ? dx[i] : font.advance(static_cast<BYTE>(text[i])) + t.dc->attr.char_extra;
    // The background is filled once, before any glyph; filling it cell by cell could erase the
    // part of a glyph that overhangs its neighbour.
    if (opaque) fill_solid(t, RECT{x, y, x + width, y + m.tmHeight}, device_color(*t.dc, t.dc->attr.bk), clip);
    std::uint32_t color = device_color(*t.dc, t.dc->attr.text);
    int baseline = y + m.tmAscent;
    int pen = x;
    for (int i = 0; i < count; ++i) {
        BYTE ch = static_cast<BYTE>(text[i]);
        draw_glyph(t, font.glyph(ch), pen, baseline, color, clip);
        pen += dx ? dx[i] : font.advance(ch) + t.dc->attr.char_extra;
    }
    if (font.underline()) draw_underline(t, font, x, y, width, color, clip);
    if (font.strikeout()) {
        // The strikeout lies a third of the ascent above the baseline, 4 pixels for an ascent of
        // 12.
        int line = baseline - m.tmAscent / 3;
        fill_solid(t, RECT{x, line, x + width, line + line_thickness(font)}, color, clip);
    }
    return width;
}

}  // namespace vtl::platform

using namespace vtl::platform;

HFONT WINAPI CreateFontIndirect(const LOGFONT* font) {
    VTL_OWNED_BY_CALLER();
    return font ? add_object(FontObject{*font}) : 0;
}

HFONT WINAPI CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                        BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                        BYTE pitchAndFamily, LPCSTR faceName) {
    VTL_OWNED_BY_CALLER();
    // The empty braces zero the face name, so copying at most LF_FACESIZE - 1 characters leaves it
    // terminated, and longer names are cut.
    LOGFONT lf{height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
               outPrecision, clipPrecision, quality, pitchAndFamily, {}};
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL WINAPI GetTextMetrics(HDC hdc, LPTEXTMETRIC tm) {
    if (!tm || !dc_of(hdc)) return FALSE;
    *tm = dc_font(hdc).metrics();
    return TRUE;
}

int WINAPI GetTextFace(HDC hdc, int size, LPSTR faceName) {
    if (!dc_of(hdc)) return 0;
    const std::string& name = dc_font(hdc).face_name();
    // The size query counts the terminator, whereas the copying call returns the characters
    // without it.
    if (!faceName) return static_cast<int>(name.size()) + 1;
    if (size <= 0) return 0;
    int n = std::min(static_cast<int>(name.size()), size - 1);
    std::memcpy(faceName, name.data(), static_cast<size_t>(n));
    faceName[n] = '\0';
    return n;
}

BOOL WINAPI GetCharWidth(HDC hdc, UINT first, UINT last, LPINT widths) {
    // Keeping last at 255 or below makes the cast to BYTE exact. The buffer needs last - first + 1
    // elements.
    if (!widths || !dc_of(hdc) || first > last || last > 255) return FALSE;
    RealFont& f = dc_font(hdc);
    for (UINT c = first; c <= last; ++c) widths[c - first] = f.advance(static_cast<BYTE>(c));
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint(HDC hdc, LPCSTR text, int count, LPSIZE size) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc || !size) return FALSE;
    RealFont& f = dc_font(hdc);
    *size = SIZE{text_width(f, dc->attr, text, text_length(text, count)), f.metrics().tmHeight};
    return TRUE;
}

DWORD WINAPI GetTextExtent(HDC hdc, LPCSTR text, int count) {
    SIZE s{};
    if (!GetTextExtentPoint(hdc, text, count, &s)) return 0;
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(s.cx), static_cast<WORD>(s.cy)));
}

BOOL WINAPI ExtTextOut(HDC hdc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count, const int* dx) {
    DrawTarget t;
    if (!draw_target(hdc, t)) return FALSE;
    // Null text counts as no characters, so a call can still fill its rectangle with ETO_OPAQUE.
    int n = text ? static_cast<int>(count) : 0;
    RealFont& f = dc_font(hdc);
    RECT surface_rect{};
    if (rect) surface_rect = rect_to_surface(*t.dc, *rect);
    if (rect && (options & ETO_OPAQUE)) {
        Pattern bk = solid_pattern(device_color(*t.dc, t.dc->attr.bk));
        fill_rect(t, surface_rect, &bk, rop_index(PATCOPY));
    }
    int width = 0;
    // Alignment needs the width before anything is drawn; the sum must match the one in
    // draw_text_run.
    for (int i = 0; i < n; ++i) width += dx ? dx[i] : f.advance(static_cast<BYTE>(text[i])) + t.dc->attr.char_extra;
    POINT at = aligned_origin(*t.dc, f, x, y, width);
    note_drawing(hdc, "ExtTextOut", RECT{at.x, at.y, at.x + width, at.y + f.metrics().tmHeight},
                 std::string(text ? text : "", static_cast<size_t>(n)));
    POINT s = to_surface(*t.dc, at.x, at.y);
    bool clipped = rect && (options & ETO_CLIPPED);
    // Once ETO_OPAQUE has filled the rectangle, the run paints no background of its own, whatever
    // the background mode. ETO_CLIPPED limits the text to the rectangle on top of the DC's own
    // clipping.
    draw_text_run(t, f, s.x, s.y, text, n, dx, t.dc->attr.bk_mode == OPAQUE && !(rect && (options & ETO_OPAQUE)),
                  clipped ? &surface_rect : nullptr);
    return TRUE;
}

BOOL WINAPI TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    DrawTarget t;
    if (!draw_target(hdc, t)) return FALSE;
    int n = text_length(text, count);
    RealFont& f = dc_font(hdc);
    int width = text_width(f, t.dc->attr, text, n);
    POINT at = aligned_origin(*t.dc, f, x, y, width);
    note_drawing(hdc, "TextOut", RECT{at.x, at.y, at.x + width, at.y + f.metrics().tmHeight},
                 std::string(text ? text : "", static_cast<size_t>(n)));
    POINT s = to_surface(*t.dc, at.x, at.y);
    draw_text_run(t, f, s.x, s.y, text, n, nullptr, t.dc->attr.bk_mode == OPAQUE, nullptr);
    return TRUE;
}

LONG WINAPI TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int count, int tabPositions, const int* tabStops,
                          int tabOrigin) {
    DrawTarget t;
    if (!draw_target(hdc, t)) return 0;
    int n = text_length(text, count);
    RealFont& f = dc_font(hdc);
    bool opaque = t.dc->attr.bk_mode == OPAQUE;
    note_drawing(hdc, "TabbedTextOut", RECT{x, y, x, y + f.metrics().tmHeight}, std::string(text ? text : "", static_cast<size_t>(n)));
    // tabbed() works in logical x, and each run is converted to the surface separately just before
    // it is drawn.
    int end = tabbed(f, t.dc->attr, x, text, n, tabPositions, tabStops, tabOrigin, [&](int at, const char* run, int len) {
        POINT s = to_surface(*t.dc, at, y);
        draw_text_run(t, f, s.x, s.y, run, len, nullptr, opaque, nullptr);
    });
    return MAKELONG(static_cast<WORD>(end - x), static_cast<WORD>(f.metrics().tmHeight));
}

DWORD WINAPI GetTabbedTextExtent(HDC hdc, LPCSTR text, int count, int tabPositions, const int* tabStops) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc) return 0;
    RealFont& f = dc_font(hdc);
    // The empty callback leaves only the arithmetic, with both the start and the tab origin at 0,
    // so the end position is the width.
    int end = tabbed(f, dc->attr, 0, text, text_length(text, count), tabPositions, tabStops, 0, [](int, const char*, int) {});
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(end), static_cast<WORD>(f.metrics().tmHeight)));
}

// Draws into a monochrome bitmap first (the text, or what the callback
// draws), then shows every other one of its black pixels in the brush's
// colour.
BOOL WINAPI GrayString(HDC hdc, HBRUSH brush, GRAYSTRINGPROC proc, LPARAM data, int count, int x, int y, int cx, int cy) {
    DeviceContext* dc = dc_of(hdc);
    if (!dc) return FALSE;
    // Without a callback, data is itself the pointer to the text; with one, it is passed through
    // untouched.
    const char* text = proc ? nullptr : reinterpret_cast<const char*>(data);
    if (!proc && !text) return FALSE;
    // For text, a count of 0 becomes -1, which makes text_length measure the string.
    int n = proc ? count : text_length(text, count ? count : -1);
    if (cx == 0 || cy == 0) {
        SIZE s{};
        // Only text can be measured. A callback with cx or cy of 0 therefore ends in the early
        // return below, with nothing drawn.
        if (text) GetTextExtentPoint(hdc, text, n, &s);
        if (cx == 0) cx = s.cx;
        if (cy == 0) cy = s.cy;
    }
    if (cx <= 0 || cy <= 0) return TRUE;
    note_drawing(hdc, "GrayString", RECT{x, y, x + cx, y + cy}, text ? std::string(text, static_cast<size_t>(n)) : std::string());
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP bits = CreateBitmap(cx, cy, 1, 1, nullptr);
    HGDIOBJ old_bitmap = SelectObject(mem, bits);
    HGDIOBJ old_font = SelectObject(mem, dc->attr.font);
    // White paper, black ink and a transparent background make the bitmap a mask in which black
    // marks the pixels to show.
    PatBlt(mem, 0, 0, cx, cy, WHITENESS);
    SetTextColor(mem, RGB(0, 0, 0));
    SetBkMode(mem, TRANSPARENT);
    BOOL ok = proc ? proc(mem, data, n) : TextOut(mem, 0, 0, text, n);
    COLORREF color = dc->attr.text;
    // A system-colour brush is looked up at the time of the call. A handle that is not a brush
    // leaves the DC's text colour in use.
    if (auto* b = object_as<BrushObject>(brush)) color = b->sys_color >= 0 ? GetSysColor(b->sys_color) : b->color;
    DrawTarget t;
    Surface* mask = object_as<BitmapObject>(bits)->surface.get();
    // A callback that returns FALSE skips the drawing, but the cleanup below still runs.
    if (ok && draw_target(hdc, t)) {
        std::uint32_t pixel = device_color(*t.dc, color);
        // The checkerboard counts from the string's own corner: (0, 0), (2, 0) and (1, 1) can
        // show, (1, 0) cannot.
        for (int j = 0; j < cy; ++j)
            for (int i = 0; i < cx; ++i)
                if (mask->at(i, j) == kBlack && ((i + j) & 1) == 0) {
                    POINT s = to_surface(*t.dc, x + i, y + j);
                    // Pixels are written directly here, so each one has to be tested against the
                    // clip region first.
                    if (t.clip->contains(s.x, s.y)) t.surface->row(s.y)[s.x] = pixel;
                }
    }
    // The old objects go back before the deletions, because a bitmap must not be deleted while
    // selected into a DC. The mask belongs to that bitmap and is no longer used from here on.
    SelectObject(mem, old_font);
    SelectObject(mem, old_bitmap);
    DeleteObject(bits);
    DeleteDC(mem);
    return ok;
}
