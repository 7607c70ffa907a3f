// The key table of a list record "DB.<name>": the files (1120) and the
// directories (1013), each up to 1024 items of up to 260 characters.
#include <cstddef>

#include "core/history.h"

namespace vtl::core {

namespace {

constexpr PARAMKEY list_key(WORD id, WORD offset) {
    return {.id = id, .def = {.text = nullptr}, .minimum = 260, .maximum = 1024, .type = PARAM_STRLIST,
            .offset = offset, .size = 2};
}

}  // namespace

const PARAMKEY kFileListKeys[] = {
    list_key(kKeyListFiles, offsetof(FILELISTBLOCK, files)),
    list_key(kKeyListDirectories, offsetof(FILELISTBLOCK, directories)),
    {.type = PARAM_END},
};

}  // namespace vtl::core
