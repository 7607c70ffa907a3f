// Scenario tests of the popup menu and the toolbar commands of an attached
// dialog: the editor's File Open with a remembered history, the menu
// opened by a right click, the system menu or the toolbar's arrows, and
// its items read as the user sees them (owner-drawn or not).
#pragma once

#include <string>
#include <vector>

#include "controls/vtlctrl.h"
#include "core/menu_bookkeeping.h"
#include "harness/screen_probe.h"
#include "scenario/core_dialog_fixture.h"

namespace vtl::test {

using Texts = std::vector<std::string>;

inline constexpr char kEditorList[] = "DB.Letter Writer";
inline constexpr char kEditorProfile[] = "PROF.EDITOR.Open.Main";

class CorePopupMenuTest : public CoreDialogTest {
protected:
    // The editor configured, its list holding files and directories, more
    // lists registered (their records among the records given); a "System
    // Config" given replaces the one made here. Without a profile record
    // given, the files are listed flat (key 104 off).
    void start_with(const Texts& files, const Texts& directories,
                    std::map<std::string, std::vector<std::uint8_t>> records = {}, Texts moreLists = {}) {
        records[kEditorList] = RecordBuilder().list(1120, files).list(1013, directories).bytes();
        if (!records.count(kEditorProfile)) records[kEditorProfile] = RecordBuilder().flag(104, 0).bytes();
        moreLists.insert(moreLists.begin(), "Letter Writer");
        if (!records.count("System Config"))
            records["System Config"] = RecordBuilder().list(124, {"EDITOR\tLetter Writer"}).list(203, moreLists).bytes();
        start(records);
    }
    // The editor's File Open, in initial, waiting for the user.
    HWND open_dialog(DialogRun& run, const char* initial = "C:\\DOCS") {
        prepare(run);
        run.ofn.lpstrInitialDir = initial;
        HWND dialog = open(run);
        if (dialog) context_ = dialog_context(context_of(dialog));
        return dialog;
    }
    // A point of the dialog's client area that no window covers, near its
    // top-left corner (the menu opens to the right and below it, so the
    // release of the click lands on no item).
    static POINT blank_point(HWND dialog) {
        RECT r;
        GetClientRect(dialog, &r);
        for (int y = 3; y < r.bottom; y += 4)
            for (int x = 3; x < r.right; x += 4) {
                POINT p{x, y};
                if (ChildWindowFromPoint(dialog, p) != dialog) continue;
                ClientToScreen(dialog, &p);
                // No other window (a floating toolbar) lies over it.
                if (WindowFromPoint(p) == dialog) return p;
            }
        return POINT{0, 0};
    }
    static void right_click_dialog(HWND dialog) { click_at(blank_point(dialog), 1); }

    // The text of a menu item as the user reads it: an owner-drawn item's
    // from the core's record of it.
    static std::string text_of(const MenuItemInfo& item) {
        if (item.owner_draw && item.data) return reinterpret_cast<const core::MenuItemRecord*>(item.data)->text;
        return item.text;
    }
    static Texts texts_of(const std::vector<MenuItemInfo>& items) {
        Texts out;
        for (const MenuItemInfo& i : items) out.push_back(i.separator ? "-" : text_of(i));
        return out;
    }
    static Texts popup_texts() { return texts_of(open_popup_items()); }
    static Texts submenu_texts(const std::string& title) {
        for (const MenuItemInfo& i : open_popup_items())
            if (text_of(i) == title && i.submenu) return texts_of(menu_items(i.submenu));
        return {"<no submenu " + title + ">"};
    }
    // Clicks the item of the open menu shown as text, owner-drawn or not.
    static bool choose_entry(const std::string& text) {
        for (const MenuItemInfo& i : open_popup_items())
            if (!i.separator && !i.submenu && text_of(i) == text) return choose_popup_id(i.id);
        return false;
    }
    // Moves down the open menu with the arrow keys to the item shown as
    // text and presses Enter (Right opens a submenu on the way: path
    // parts joined by '>'). A menu opens with nothing highlighted, a
    // submenu opened by Right with its first item.
    static bool choose_by_keyboard(const std::string& path) {
        size_t start = 0;
        for (int level = 0;; ++level) {
            size_t sep = path.find('>', start);
            std::string part = path.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
            auto items = open_popup_items();
            int target = -1, selectable = 0;
            for (size_t i = 0; i < items.size(); ++i) {
                if (items[i].separator) continue;
                if (text_of(items[i]) == part) {
                    target = selectable;
                    break;
                }
                ++selectable;
            }
            if (target < 0) return false;
            for (int i = level ? 1 : 0; i <= target; ++i) press_key(VK_DOWN);
            if (sep == std::string::npos) {
                press_key(VK_RETURN);
                return true;
            }
            press_key(VK_RIGHT);
            start = sep + 1;
        }
    }
    void click_button(WORD id) {
        RECT r{};
        module_export<BOOL(WINAPI*)(HWND, WORD, LPRECT)>("VTLCTRL", "TOOLBAR_RECTFROMID")(context_->toolbar, id, &r);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(context_->toolbar, &p);
        click_at(p);
    }
    DLGCONTEXT* context_ = nullptr;
};

}  // namespace vtl::test
