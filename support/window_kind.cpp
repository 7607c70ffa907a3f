// Control kinds by class name.
#include "support/detail/window_kind.h"

namespace vtl::support::detail {

WindowKind window_kind_of(HWND window) {
    struct Row {
        const char* class_name;
        WindowKind kind;
    };
    static constexpr Row kRows[] = {
        {"edit", WindowKind::Edit},         {"button", WindowKind::Button},     {"static", WindowKind::Static},
        {"listbox", WindowKind::ListBox},   {"combobox", WindowKind::ComboBox},
    };
    // GetClassName cuts a longer name to 24 characters, which still cannot match a row, as the
    // longest has eight.
    char name[25];
    if (!window || !GetClassName(window, name, sizeof name)) return WindowKind::Other;
    // The comparison ignores case, so "Edit" matches; a class registered under a name of its own
    // gives Other.
    for (const auto& row : kRows)
        if (lstrcmpi(name, row.class_name) == 0) return row.kind;
    return WindowKind::Other;
}

}  // namespace vtl::support::detail
