// Making and freeing tabbed dialogs, and what callers ask of a running one.
#include <cstdint>

#include "support/memory.h"
#include "support/tabdlg/tabdlg_object.h"
#include "support/tabdlg/tabdlg_start.h"

namespace vtl::support::tabdlg {

namespace {

constexpr const char* kMessageNames[] = {"TabDlgValidate", "TabDlgSelChange", "TabDlgShowHelp", "TabDlgApply"};
UINT g_messages[4] = {};
HINSTANCE g_frame_instance = 0;

void free_controls(TABRECORD& tab) {
    for (TABCONTROL* c = tab.controls; c;) {
        TABCONTROL* next = c->next;
        pool_free(c);
        c = next;
    }
    tab.controls = nullptr;
}

void free_tabs(TABRECORD* tab) {
    while (tab) {
        TABRECORD* next = tab->next;
        if (tab->page && IsWindow(tab->page)) DestroyWindow(tab->page);
        free_controls(*tab);
        pool_free(tab->title);
        if (reinterpret_cast<std::uintptr_t>(tab->templateName) > 0xFFFF)
            pool_free(const_cast<LPSTR>(tab->templateName));
        pool_free(tab);
        tab = next;
    }
}

}  // namespace

void register_messages() {
    for (int i = 0; i < 4; ++i)
        if (!g_messages[i]) g_messages[i] = RegisterWindowMessage(kMessageNames[i]);
}

UINT registered_message(WORD command) { return command >= 1 && command <= 4 ? g_messages[command - 1] : 0; }

HINSTANCE frame_instance() { return g_frame_instance; }

void start_tab_dialogs(HINSTANCE resources) {
    for (UINT& m : g_messages) m = 0;
    g_frame_instance = resources;
}

TABDLG* object_of(HWND frame) { return frame ? reinterpret_cast<TABDLG*>(DIALOGGETPARAM3D(frame)) : nullptr; }

bool wizard(const TABDLG& d) { return (d.flags & TABDLG_WIZARD) != 0; }

TABRECORD* tab_by_id(const TABDLG& d, WORD id) {
    for (TABRECORD* t = d.first; t; t = t->next)
        if (t->id == id) return t;
    return nullptr;
}

TABRECORD* tab_by_button(const TABDLG& d, HWND button) {
    if (!button) return nullptr;
    for (TABRECORD* t = d.first; t; t = t->next)
        if (t->button == button) return t;
    return nullptr;
}

TABRECORD* next_enabled(TABRECORD* tab) {
    for (TABRECORD* t = tab ? tab->next : nullptr; t; t = t->next)
        if (t->enabled) return t;
    return nullptr;
}

TABRECORD* previous_enabled(TABRECORD* tab) {
    for (TABRECORD* t = tab ? tab->previous : nullptr; t; t = t->previous)
        if (t->enabled) return t;
    return nullptr;
}

}  // namespace vtl::support::tabdlg

using namespace vtl::support;
using namespace vtl::support::tabdlg;

WINEXPORT LPTABDLG WINAPI TABDLG_CREATE(LPCSTR caption, DLGPROC proc, WORD flags, LPARAM init) {
    register_messages();
    auto* d = static_cast<TABDLG*>(pool_alloc(sizeof(TABDLG)));
    if (!d) return nullptr;
    d->flags = flags;
    d->proc = proc;
    d->init = init;
    d->caption = pool_strdup(caption ? caption : "");
    if (!d->caption) {
        pool_free(d);
        return nullptr;
    }
    return d;
}

WINEXPORT BOOL WINAPI TABDLG_ADDTAB(LPTABDLG d, HINSTANCE instance, LPCSTR templateName, WORD id, WORD flags,
                                    LPCSTR title) {
    if (!d) return FALSE;
    auto* tab = static_cast<TABRECORD*>(pool_alloc(sizeof(TABRECORD)));
    if (!tab) return FALSE;
    tab->title = pool_strdup(title ? title : "");
    bool integer_id = reinterpret_cast<std::uintptr_t>(templateName) <= 0xFFFF;
    tab->templateName = integer_id ? templateName : pool_strdup(templateName);
    if (!tab->title || !tab->templateName) {
        pool_free(tab->title);
        if (!integer_id) pool_free(const_cast<LPSTR>(tab->templateName));
        pool_free(tab);
        return FALSE;
    }
    tab->instance = instance;
    tab->id = id;
    tab->flags = flags;
    tab->enabled = 1;
    tab->previous = d->last;
    if (d->last) d->last->next = tab;
    else d->first = tab;
    d->last = tab;
    ++d->count;
    return TRUE;
}

WINEXPORT void WINAPI TABDLG_DESTROY(LPTABDLG d) {
    if (!d) return;
    free_tabs(d->first);
    free_tabs(d->common);
    pool_free(d->caption);
    pool_free(d);
}

WINEXPORT int WINAPI TABDLG_GETCURTAB(HWND frame) {
    TABDLG* d = object_of(frame);
    return d && d->current ? d->current->id : -1;
}

WINEXPORT BOOL WINAPI TABDLG_SETCURTAB(HWND frame, WORD id) {
    TABDLG* d = object_of(frame);
    TABRECORD* tab = d ? tab_by_id(*d, id) : nullptr;
    if (!tab) return FALSE;
    select_tab(*d, tab);
    return TRUE;
}

WINEXPORT BOOL WINAPI TABDLG_ENABLETAB(HWND frame, WORD id, BOOL enable) {
    TABDLG* d = object_of(frame);
    TABRECORD* tab = d ? tab_by_id(*d, id) : nullptr;
    if (!tab) return FALSE;
    tab->enabled = enable ? 1 : 0;
    // A disabled tab's button is disabled too, so that the arrow keys pass
    // over it and a click on it does nothing.
    if (tab->button) EnableWindow(tab->button, enable);
    invalidate_tab(*d, *tab);
    if (wizard(*d)) update_wizard_buttons(*d);
    return TRUE;
}

WINEXPORT WORD WINAPI TABDLG_GETMODIFIEDFLAG(HWND frame) {
    TABDLG* d = object_of(frame);
    return d ? d->modified : 0;
}

WINEXPORT void WINAPI TABDLG_SETMODIFIEDFLAG(HWND frame, WORD modified) {
    if (TABDLG* d = object_of(frame)) d->modified = modified;
}

WINEXPORT HWND WINAPI TABDLG_GETHELPBUTTON(HWND frame) { return GetDlgItem(frame, IDC_TABDLG_HELP); }

WINEXPORT WORD WINAPI TABDLG_MSGTOCMND(UINT msg) {
    if (!msg) return 0;
    for (WORD command = 1; command <= 4; ++command)
        if (registered_message(command) == msg) return command;
    return 0;
}

WINEXPORT BOOL WINAPI TABDLG_ISSELCHANGEMSG(UINT msg) { return TABDLG_MSGTOCMND(msg) == TABDLG_CMD_SELCHANGE; }

namespace {

void enable_wizard_buttons(HWND frame, WORD buttons, BOOL enable) {
    static const struct {
        WORD bit;
        int id;
    } kButtons[] = {{WIZDLG_CANCEL, IDCANCEL}, {WIZDLG_NEXT, IDC_TABDLG_NEXT}, {WIZDLG_BACK, IDC_TABDLG_BACK},
                    {WIZDLG_FINISH, IDC_TABDLG_FINISH}};
    for (const auto& b : kButtons)
        if (buttons & b.bit) EnableWindow(GetDlgItem(frame, b.id), enable);
}

}  // namespace

WINEXPORT void WINAPI WIZDLG_ENABLE(HWND frame, WORD buttons) { enable_wizard_buttons(frame, buttons, TRUE); }
WINEXPORT void WINAPI WIZDLG_DISABLE(HWND frame, WORD buttons) { enable_wizard_buttons(frame, buttons, FALSE); }
