/*
 * Loads a resource blob into a platform table once, then hands out its entries as raw copies or as
 * parsed dialogs and menus. A failed load, lookup or parse is recorded as a test failure, and the
 * caller still gets a value back.
 */
#include "pure/rc_tables.h"

namespace vtl::test {

LoadedResources::LoadedResources(std::vector<std::uint8_t> blob) : blob_(std::move(blob)) {
    EXPECT_TRUE(table_.load(blob_.data(), blob_.size()));
}

std::vector<std::uint8_t> LoadedResources::data(LPCSTR type, LPCSTR name) const {
    const platform::ResourceEntry* e = table_.find(type, name);
    if (!e) {
        ADD_FAILURE() << "resource not found";
        return {};
    }
    // Copied, so the caller's bytes do not depend on this object's lifetime.
    return std::vector<std::uint8_t>(e->data, e->data + e->size);
}

resfmt::DialogTemplate LoadedResources::dialog(LPCSTR name) const {
    auto d = data(RT_DIALOG, name);
    resfmt::DialogTemplate t;
    EXPECT_TRUE(resfmt::parse_dialog(d.data(), d.size(), t));
    return t;
}

std::vector<resfmt::MenuItem> LoadedResources::menu(LPCSTR name) const {
    auto d = data(RT_MENU, name);
    std::vector<resfmt::MenuItem> items;
    EXPECT_TRUE(resfmt::parse_menu(d.data(), d.size(), items));
    return items;
}

}  // namespace vtl::test
