// Which file dialog a window is, and the dialogs about to open.
#include "commdlg/file_dialog.h"

#include <algorithm>
#include <map>

#include "kernel/component.h"

namespace vtl::platform::commdlg {
namespace {

// Hands a dialog's state from the caller to the window it creates. The state waits under its task
// in "expected" until take_expected_dialog removes it, and bind_dialog then files it under the
// window handle for later messages. Both maps share ownership, so a bound state lives at least
// until it is unbound.
struct Registry {
    std::map<HTASK, std::vector<std::shared_ptr<FileDialog>>> expected;
    std::map<HWND, std::shared_ptr<FileDialog>> open;
};

Registry& registry() {
    // Built on first use, so it is ready even for callers that run during static initialisation.
    static Registry r;
    return r;
}

void clear_registry() {
    registry().expected.clear();
    registry().open.clear();
}

ComponentRegistration g_component(kOrderCommdlg, "file dialogs", clear_registry, clear_registry);

}  // namespace

void expect_dialog(const std::shared_ptr<FileDialog>& d) { registry().expected[GetCurrentTask()].push_back(d); }

// Does nothing when the dialog has already been taken.
void forget_expected(const std::shared_ptr<FileDialog>& d) {
    auto it = registry().expected.find(GetCurrentTask());
    if (it == registry().expected.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), d), list.end());
    if (list.empty()) registry().expected.erase(it);
}

std::shared_ptr<FileDialog> take_expected_dialog() {
    auto it = registry().expected.find(GetCurrentTask());
    if (it == registry().expected.end() || it->second.empty()) return nullptr;
    // The newest entry goes first, so a dialog opened while another is waiting gets its own state.
    auto d = it->second.back();
    it->second.pop_back();
    if (it->second.empty()) registry().expected.erase(it);
    return d;
}

void bind_dialog(HWND dialog, const std::shared_ptr<FileDialog>& d) {
    d->dialog = dialog;
    registry().open[dialog] = d;
}

FileDialog* file_dialog_of(HWND dialog) {
    auto it = registry().open.find(dialog);
    return it == registry().open.end() ? nullptr : it->second.get();
}

void unbind_dialog(HWND dialog, const FileDialog* d) {
    auto it = registry().open.find(dialog);
    // The pointer is compared so that a handle since bound to another dialog keeps its entry.
    if (it != registry().open.end() && it->second.get() == d) registry().open.erase(it);
}

bool is_save_dialog(const FileDialog& d) { return d.kind == DialogKind::Save; }

}  // namespace vtl::platform::commdlg
