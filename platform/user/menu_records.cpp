// The items of a menu as the host reads them (platform/host_probe.h).
#include "platform/host_probe.h"
#include "user/menu_internal.h"

namespace vtl::host {

std::vector<MenuItemRecord> menu_item_records(HMENU menu) {
    std::vector<MenuItemRecord> out;
    const platform::Menu* m = platform::find_menu(menu);
    if (!m) return out;
    for (const platform::MenuItem& item : m->items) {
        MenuItemRecord r;
        r.id = item.popup ? 0 : item.id;
        r.text = item.text;
        r.popup = item.popup;
        r.flags = item.flags;
        r.data = item.data;
        r.separator = platform::is_separator(item);
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace vtl::host
