// Resource blobs as a module file carries them: damaged blobs are refused,
// never read past their end.
#include <vector>

#include "kernel/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<unsigned char> copy(data, data + size);  // exact bounds for the sanitizers
    vtl::platform::ResourceTable table;
    if (table.load(copy.data(), copy.size()))
        for (auto& e : table.entries()) {
            unsigned char sum = 0;
            for (size_t i = 0; i < e.size; ++i) sum = static_cast<unsigned char>(sum ^ e.data[i]);
            volatile unsigned char sink = sum;
            (void)sink;
        }
    return 0;
}
