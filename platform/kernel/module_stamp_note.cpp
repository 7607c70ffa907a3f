// The room for the build's stamp in a module (module_stamp.h): a note the
// linker puts into the module's note segment, filled in after linking.
#include <cstdint>

namespace {

struct StampNote {
    std::uint32_t namesz, descsz, type;
    char name[8];
    std::uint32_t sum[2];
};

__attribute__((section(".note.vantrel"), used, aligned(4))) const StampNote kStampNote = {
    8, 8, 0x314C5456, "Vantrel", {0, 0}};

}  // namespace
