// The launcher's items in its system menu, above the system's own.
#include "core/vtllib.h"
#include "launcher.h"
#include "vtl.h"

namespace vtl::launcher {
namespace {

// Each item goes in at the top, so they are listed here from the bottom
// up; a zero command is a separator.
struct MenuItem {
    UINT command;
    UINT text_id;
};
constexpr MenuItem kItemsBottomUp[] = {
    {0, 0},
    {kCmdAbout, IDS_ABOUT},
    {kCmdWeb, IDS_GO_TO},
    {kCmdHide, IDS_HIDE},
    {0, 0},
    {kCmdConfigure, IDS_CONFIGURE_VTL},
    {0, 0},
    {kCmdConfigureTransdial, IDS_CONFIGURE_TRANSDIAL},
    {kCmdTransdialWizard, IDS_TRANSDIAL_WIZARD},
    {0, 0},
    {kCmdRun, IDS_RUN},
};

// "Go to " and the web address of the settings, cut to the text buffer.
const char* web_item_text() {
    Launcher& l = launcher();
    load_text(IDS_GO_TO);
    int used = lstrlen(l.text);
    VTL_GETWEBADDRESS(l.text + used, static_cast<int>(sizeof l.text) - used);
    return l.text;
}

}  // namespace

void extend_system_menu(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE);
    for (const MenuItem& item : kItemsBottomUp) {
        if (!item.command) {
            InsertMenu(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const char* text = item.command == kCmdWeb ? web_item_text() : load_text(item.text_id);
        InsertMenu(menu, 0, MF_BYPOSITION | MF_STRING, item.command, text);
    }
}

}  // namespace vtl::launcher
