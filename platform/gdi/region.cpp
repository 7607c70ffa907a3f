/*
 * Does set arithmetic on areas of pixels, each held as a list of rectangles that don't overlap.
 * The work rests on two helpers, one that intersects two rectangles and one that cuts one out of
 * another. Operations that can split or add rectangles end in coalesce, which restores the banded
 * form that kind relies on when it counts them. Right and bottom edges lie outside a rectangle
 * throughout, and empty rectangles are kept out of the list.
 */
#include "gdi/region.h"

#include <algorithm>

namespace vtl::platform {
namespace {

bool empty_rect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Writes out even when it returns false. Spans 0 to 10 and 10 to 20 only touch: left and right
// both come out as 10, which is empty.
bool intersection(const RECT& a, const RECT& b, RECT& out) {
    out = RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return !empty_rect(out);
}

// Appends the parts of r outside cut (up to four bands).
void append_difference(const RECT& r, const RECT& cut, std::vector<RECT>& out) {
    RECT i;
    if (!intersection(r, cut, i)) {
        out.push_back(r);
        return;
    }
    // The bands above and below take the full width, and the side pieces just the rows between, so
    // no two overlap. Cutting (2,2,4,4) from (0,0,6,6) leaves (0,0,6,2), (0,4,6,6), (0,2,2,4) and
    // (4,2,6,4).
    if (r.top < i.top) out.push_back(RECT{r.left, r.top, r.right, i.top});
    if (i.bottom < r.bottom) out.push_back(RECT{r.left, i.bottom, r.right, r.bottom});
    if (r.left < i.left) out.push_back(RECT{r.left, i.top, i.left, i.bottom});
    if (i.right < r.right) out.push_back(RECT{i.right, i.top, r.right, i.bottom});
}

}  // namespace

RECT Region::bounds() const {
    if (rects_.empty()) return RECT{};
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

int Region::kind() const {
    if (rects_.empty()) return NULLREGION;
    return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void Region::set_rect(const RECT& r) {
    rects_.clear();
    if (!empty_rect(r)) rects_.push_back(r);
}

void Region::intersect(const RECT& clip) {
    std::vector<RECT> out;
    out.reserve(rects_.size());
    RECT i;
    for (const RECT& r : rects_)
        if (intersection(r, clip, i)) out.push_back(i);
    rects_.swap(out);
    // Clipping can make neighbouring bands equal, which then have to be joined.
    coalesce();
}

void Region::intersect(const Region& other) {
    std::vector<RECT> out;
    RECT i;
    // Both lists are free of overlaps, so the intersections of their pairs are too.
    for (const RECT& a : rects_)
        for (const RECT& b : other.rects_)
            if (intersection(a, b, i)) out.push_back(i);
    rects_.swap(out);
    coalesce();
}

void Region::subtract(const RECT& cut) {
    if (empty_rect(cut)) return;
    std::vector<RECT> out;
    out.reserve(rects_.size() + 4);
    for (const RECT& r : rects_) append_difference(r, cut, out);
    rects_.swap(out);
    coalesce();
}

void Region::subtract(const Region& other) {
    for (const RECT& r : other.rects_) {
        if (rects_.empty()) return;
        subtract(r);
    }
}

void Region::unite(const RECT& r) {
    if (empty_rect(r)) return;
    // Only the part of r not yet covered is added, which keeps the list free of overlaps.
    Region piece(r);
    for (const RECT& mine : rects_) piece.subtract(mine);
    rects_.insert(rects_.end(), piece.rects_.begin(), piece.rects_.end());
    coalesce();
}

void Region::unite(const Region& other) {
    for (const RECT& r : other.rects_) unite(r);
}

void Region::exclusive_or(const Region& other) {
    // The other region's remainder must be taken before this one changes. The two remainders share
    // no pixels, so they can simply be put together.
    Region only_other = other;
    only_other.subtract(*this);
    subtract(other);
    rects_.insert(rects_.end(), only_other.rects_.begin(), only_other.rects_.end());
    coalesce();
}

void Region::offset(int dx, int dy) {
    // Moving all rectangles alike keeps the bands intact, so no coalesce is needed.
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

bool Region::contains(int x, int y) const {
    for (const RECT& r : rects_)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

bool Region::overlaps(const RECT& probe) const {
    RECT i;
    for (const RECT& r : rects_)
        if (intersection(r, probe, i)) return true;
    return false;
}

bool Region::equals(const Region& other) const {
    // Equal means that neither region has a pixel outside the other.
    Region a = *this;
    a.subtract(other);
    if (!a.empty()) return false;
    Region b = other;
    b.subtract(*this);
    return b.empty();
}

// Brings the rectangles into one canonical form: horizontal bands, each a
// row of disjoint spans, with equal neighbouring bands joined. Two regions
// of the same pixels then have the same rectangles, and a region that is a
// rectangle is one.
void Region::coalesce() {
    if (rects_.size() < 2) return;
    // Cuts the plane at each top and bottom edge. No rectangle starts or ends inside a strip
    // between neighbouring cuts, so it covers the strip's full height or none of it.
    std::vector<int> ys;
    for (const RECT& r : rects_) {
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<RECT> out;
    std::vector<std::pair<int, int>> spans, previous;
    size_t previous_start = 0;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        int top = ys[i], bottom = ys[i + 1];
        spans.clear();
        for (const RECT& r : rects_)
            if (r.top <= top && r.bottom >= bottom) spans.emplace_back(r.left, r.right);
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<int, int>> merged;
        for (auto& s : spans) {
            // Sorted spans that overlap or touch become one: 0 to 5 and 5 to 9 give 0 to 9.
            if (!merged.empty() && s.first <= merged.back().second) merged.back().second = std::max(merged.back().second, s.second);
            else merged.push_back(s);
        }
        // A band grows only if its spans match and no empty strip lies between. (0,0,4,2) and
        // (0,2,4,5) thus become (0,0,4,5).
        bool continues = !out.empty() && merged == previous && !merged.empty() && out.back().bottom == top;
        if (continues) {
            // The last band's rectangles run from previous_start to the end of out, and all of
            // them must grow together.
            for (size_t k = previous_start; k < out.size(); ++k) out[k].bottom = bottom;
            continue;
        }
        previous_start = out.size();
        for (auto& s : merged) out.push_back(RECT{s.first, top, s.second, bottom});
        previous = merged;
    }
    rects_.swap(out);
}

}  // namespace vtl::platform
