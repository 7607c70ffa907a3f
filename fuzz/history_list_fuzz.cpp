// History list records as any copy or damage leaves them (any texts,
// pattern "$(...)" and separator entries, over-long items, more items
// than the limits): read, grown by the adding rule, shown with their
// pattern entries expanded, and written; nothing crashes, a new entry
// never leaves a list above its limit, and what is written reads back
// equal.
//
// Input: a byte choosing the limit (1, 20, 1024, none) and to-top, then
// the record's block.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/history.h"
#include "database_fuzz_machine.h"
#include "support/strlist.h"

namespace {

std::vector<std::string> texts(HANDLE h) {
    std::vector<std::string> out;
    for (LPSTR item = MSTR_FIRST(h); item; item = MSTR_NEXT(item)) out.emplace_back(item);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vtl::fuzz;
    using namespace vtl::core;
    if (size < 1) return 0;
    auto& machine = DatabaseMachine::get();
    machine.clear();
    const WORD limits[] = {1, 20, 1024, kNoLimit};
    WORD most = limits[data[0] & 3];
    BOOL toTop = (data[0] & 4) != 0;
    ++data, --size;
    size_t block = (size + 128) / 128 * 128;
    std::string contents(reinterpret_cast<const char*>(data), size);
    contents.resize(block, '\0');
    machine.write("H.DB", reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
    BYTE index[2 + 136] = {1, 0, 0, 0, 0, 0};
    index[6] = static_cast<BYTE>(block);
    index[7] = static_cast<BYTE>(block >> 8);
    index[8] = static_cast<BYTE>(block >> 16);
    std::memcpy(index + 10, "DB.R", 5);
    machine.write("H.IDX", index, sizeof index);

    HANDLE db = DB_CREATE("C:\\H.IDX", "C:\\H.DB", 0, 0);
    FILELIST list{};
    lstrcpy(list.name, "R");
    list.settings = PARAM_CREATE(db, kFileListKeys, &list.lists, list.name, kListPrefix);
    list.mostFiles = list.mostDirectories = most;
    PARAM_READ(list.settings);

    // Every stored entry is added again, and so are entries of its own
    // making: the rule keeps the limit whatever the list held.
    std::vector<std::string> stored = texts(list.lists.files);
    for (const std::string& t : texts(list.lists.directories)) stored.push_back(t);
    stored.push_back(std::string(400, 'x'));
    stored.push_back("$(c:\\*.*)");
    // A list read with more entries than its limit shrinks to it with the
    // first new entry and never grows past the larger of the two.
    auto within = [most](HANDLE h, int before) {
        return most == kNoLimit || MSTR_GETCOUNT(h) <= std::max<int>(most, before);
    };
    for (const std::string& t : stored) {
        int files = MSTR_GETCOUNT(list.lists.files), dirs = MSTR_GETCOUNT(list.lists.directories);
        add_file(&list, t.c_str(), toTop, TRUE);
        add_directory(&list, t.c_str(), !toTop);
        if (!within(list.lists.files, files) || !within(list.lists.directories, dirs)) std::abort();
    }
    HANDLE shown = displayed_files(&list);
    MSTR_DESTROY(shown);

    if (PARAM_WRITE(list.settings) == 0) std::abort();
    FILELIST again{};
    again.settings = PARAM_CREATE(db, kFileListKeys, &again.lists, "R", kListPrefix);
    if (PARAM_READ(again.settings) != 2) std::abort();
    if (texts(again.lists.files) != texts(list.lists.files) ||
        texts(again.lists.directories) != texts(list.lists.directories))
        std::abort();
    PARAM_DESTROY(again.settings);
    PARAM_DESTROY(list.settings);
    DB_DESTROY(db);
    return 0;
}
