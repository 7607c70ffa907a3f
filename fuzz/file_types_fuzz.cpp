// The file types as applications and users hand them to the core: any
// filter (as an application passes it), typed name, filter index and
// default extension give an extension plan that keeps its promises, the
// prompt's list holds each extension once, in lower case, never an empty
// one or one with wildcards; and the type cascade puts every entry of any
// list of files into a submenu under a "*." label.
//
// Input: a flags byte (bit 0 prompting), the filter index, then the
// filter, the name, the default extension and the files, separated by
// 0xFF bytes; the files are one per line.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/file_types.h"
#include "database_fuzz_machine.h"
#include "support/strlist.h"

namespace {

// Says which promise was broken, then stops.
[[noreturn]] void fail(const char* check) {
    std::fprintf(stderr, "file types: check %s failed\n", check);
    std::abort();
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

bool has_any(const std::string& text, const char* characters) { return text.find_first_of(characters) != std::string::npos; }

bool is_separator(const std::string& entry) {
    return lstrcmpi(entry.c_str(), "{{SEP}}") == 0 || lstrcmpi(entry.c_str(), "{{SEP2}}") == 0;
}

void check_plan(const std::string& name, const std::string& filter, int index, const std::string& defaultExtension,
                bool prompt) {
    using vtl::core::ExtensionPlan;
    LPCSTR def = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
    ExtensionPlan plan = vtl::core::plan_extension(name, filter.c_str(), index, def, prompt);
    bool asksForNone = name.empty() || has_any(name, "*?") || name.front() == '.' ||
                       std::strchr(".\\:", name.back()) != nullptr;
    if (asksForNone && plan.step != ExtensionPlan::Keep) fail("1");
    if (plan.step == ExtensionPlan::Ask && (!prompt || vtl::core::extension_of(name).empty())) fail("2");
    if (plan.step == ExtensionPlan::Append && (plan.extension.empty() || has_any(plan.extension, "*?")))
        fail("3");
    if (plan.step != ExtensionPlan::Append && !plan.extension.empty()) fail("4");
}

void check_prompt_list(const std::string& filter, const std::string& defaultExtension) {
    std::vector<std::string> listed =
        vtl::core::prompt_extensions(filter.c_str(), defaultExtension.empty() ? nullptr : defaultExtension.c_str());
    for (size_t i = 0; i < listed.size(); ++i) {
        const std::string& e = listed[i];
        if (e.empty() || has_any(e, "*?")) fail("5");
        std::string lower = e;
        AnsiLower(lower.data());
        if (lower != e) fail("6");
        if (std::find(listed.begin() + static_cast<std::ptrdiff_t>(i) + 1, listed.end(), e) != listed.end())
            fail("7");
    }
}

void check_cascade(const std::vector<std::string>& files) {
    HANDLE list = MSTR_CREATE(nullptr);
    for (const std::string& f : files) MSTR_ADD(list, f.c_str());
    HANDLE cascade = TYPES_CREATE();
    HMENU menu = CreatePopupMenu();
    if (!TYPES_UPDATE(cascade, menu, list, MAKELONG(files.size() & 1 ? MF_OWNERDRAW : 0, 0x1000))) fail("8");
    // Every entry lands in a submenu, and so does every separator after
    // the first entry.
    int expected = 0;
    bool anyEntry = false;
    for (LPSTR item = MSTR_FIRST(list); item; item = MSTR_NEXT(item)) {
        bool separator = is_separator(item);
        anyEntry = anyEntry || !separator;
        if (!separator || anyEntry) ++expected;
    }
    int labels = MSTR_GETCOUNT(cascade);
    if (GetMenuItemCount(menu) != labels) fail("9");
    int placed = 0;
    for (int i = 0; i < labels; ++i) {
        LPSTR label = MSTR_GETINDEX(cascade, i);
        if (std::strncmp(label, "*.", 2) != 0) fail("10");
        HMENU submenu = GetSubMenu(menu, i);
        if (!submenu || static_cast<LPARAM>(submenu) != MSTR_GETDATA(label)) fail("11");
        placed += GetMenuItemCount(submenu);
    }
    if (placed != expected) fail("12");
    DestroyMenu(menu);
    TYPES_DESTROY(cascade);
    MSTR_DESTROY(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    vtl::fuzz::DatabaseMachine::get();
    bool prompt = data[0] & 1;
    int index = static_cast<signed char>(data[1]);
    std::vector<std::string> parts = split(std::string(reinterpret_cast<const char*>(data + 2), size - 2), '\xFF');
    parts.resize(std::max<size_t>(parts.size(), 4));
    // An application's filter ends with an empty text; whatever it holds
    // before, the core reads no further.
    std::string filter = parts[0] + std::string(2, '\0');
    std::string name = parts[1].c_str(), defaultExtension = parts[2].c_str();
    check_plan(name, filter, index, defaultExtension, prompt);
    check_prompt_list(filter, defaultExtension);
    std::vector<std::string> files;
    for (const std::string& line : split(parts[3], '\n')) files.push_back(line.c_str());
    check_cascade(files);
    return 0;
}
