// Regions as sets of disjoint rectangles: what clipping, visible regions
// and the region objects of GDI are made of.
#pragma once

#include <vector>

#include "platform/win.h"

namespace vtl::platform {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& r) { set_rect(r); }

    const std::vector<RECT>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    RECT bounds() const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int kind() const;

    void set_rect(const RECT& r);
    void clear() { rects_.clear(); }
    void intersect(const RECT& r);
    void intersect(const Region& other);
    void subtract(const RECT& r);
    void subtract(const Region& other);
    void unite(const RECT& r);
    void unite(const Region& other);
    void exclusive_or(const Region& other);
    void offset(int dx, int dy);

    bool contains(int x, int y) const;
    bool overlaps(const RECT& r) const;
    bool equals(const Region& other) const;

private:
    void coalesce();
    std::vector<RECT> rects_;  // disjoint and not empty
};

}  // namespace vtl::platform
