// name MENU [options] BEGIN
//     POPUP "text" [, options] BEGIN ... END
//     MENUITEM "text", id [, options]
//     MENUITEM SEPARATOR
// END
#include "parser.h"

namespace vtl::rc {

namespace {

struct MenuOption {
    const char* keyword;
    std::uint16_t flag;
};

// Flags must not be 0, because option_flag returns 0 for a token that is no option.
const MenuOption kOptions[] = {
    {"GRAYED", resfmt::kMfGrayed},       {"INACTIVE", resfmt::kMfDisabled}, {"CHECKED", resfmt::kMfChecked},
    {"MENUBARBREAK", resfmt::kMfMenuBarBreak}, {"MENUBREAK", resfmt::kMfMenuBreak}, {"HELP", resfmt::kMfHelp},
};

std::uint16_t option_flag(const Token& t) {
    for (const auto& o : kOptions)
        if (t.is_keyword(o.keyword)) return o.flag;
    return 0;
}

// Options follow the item, separated by commas or spaces.
std::uint16_t parse_options(TokenCursor& c) {
    // Options are combined with OR, so their order does not matter and a repeated one changes
    // nothing.
    std::uint16_t flags = 0;
    for (;;) {
        // Looks past a comma without consuming it, so that "100, GRAYED CHECKED" and "100 GRAYED,
        // CHECKED" read alike.
        bool comma = c.peek().is_punct(",");
        std::uint16_t flag = option_flag(c.peek(comma ? 1 : 0));
        // No option follows. Without a comma the list has ended and the token is left to the
        // caller; after a comma an option is required, so the comma is skipped to make the message
        // point at the token behind it.
        if (!flag) {
            if (comma) {
                c.next();
                c.unexpected("a menu item option (GRAYED, INACTIVE, CHECKED, MENUBARBREAK, MENUBREAK, HELP)");
            }
            return flags;
        }
        if (comma) c.next();
        c.next();
        flags |= flag;
    }
}

// Bounds the recursion of parse_items. The menu itself is depth 0, so 16 popups inside one another
// are accepted and the 17th fails.
constexpr int kMaxPopupDepth = 16;

// Reads items up to and including the matching END, calling itself for each popup. opener is the
// token blamed when the list is empty or too deep.
std::vector<resfmt::MenuItem> parse_items(ScriptParser& p, const Token& opener, int depth) {
    auto& c = p.cursor();
    if (depth > kMaxPopupDepth) fail_at(opener, "popups nested too deeply");
    std::vector<resfmt::MenuItem> items;
    while (!p.accept_end()) {
        resfmt::MenuItem item;
        if (c.accept_keyword("MENUITEM")) {
            // A separator leaves the item as constructed, without reading text, id or options.
            if (!c.accept_keyword("SEPARATOR")) {
                item.text = c.expect_string("the item's text or SEPARATOR").text;
                p.expect_comma("the item's id");
                item.id = p.parse_word("the item's id");
                item.flags = parse_options(c);
            }
        } else if (c.peek().is_keyword("POPUP")) {
            const Token& popup = c.next();
            item.text = c.expect_string("the popup's text").text;
            // The popup bit is added here, as it comes from the statement and not from an option
            // keyword.
            item.flags = static_cast<std::uint16_t>(parse_options(c) | resfmt::kMfPopup);
            p.expect_begin("to start the popup's items");
            item.items = parse_items(p, popup, depth + 1);
        } else {
            c.unexpected("MENUITEM, POPUP or END");
        }
        items.push_back(std::move(item));
    }
    if (items.empty()) fail_at(opener, opener.is_keyword("POPUP") ? "popup has no items" : "menu has no items");
    return items;
}

}  // namespace

void parse_menu(ScriptParser& p, const resfmt::Id& name, const Location& where) {
    // Must be taken before skip_load_options moves the cursor. It is the token consumed last, and
    // errors about the whole menu point at it.
    const Token& keyword = p.cursor().previous();
    p.skip_load_options();
    p.expect_begin("to start the menu");
    auto items = parse_items(p, keyword, 0);
    p.resources().add(resfmt::Id::of(resfmt::kTypeMenu), name, resfmt::encode_menu(items), where);
}

}  // namespace vtl::rc
