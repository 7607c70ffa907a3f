// Compiled resources read back through the platform's resource table.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/resource_format.h"
#include "kernel/resources.h"
#include "unit/rc_support.h"

namespace vtl::test {

// The resources of a blob in a platform ResourceTable.
class LoadedResources {
public:
    explicit LoadedResources(std::vector<std::uint8_t> blob);
    LoadedResources(const LoadedResources&) = delete;
    LoadedResources& operator=(const LoadedResources&) = delete;

    const platform::ResourceTable& table() const { return table_; }
    const std::vector<std::uint8_t>& blob() const { return blob_; }
    // The data of a resource, or a test failure and empty data.
    std::vector<std::uint8_t> data(LPCSTR type, LPCSTR name) const;
    resfmt::DialogTemplate dialog(LPCSTR name) const;
    std::vector<resfmt::MenuItem> menu(LPCSTR name) const;

private:
    std::vector<std::uint8_t> blob_;
    platform::ResourceTable table_;
};

}  // namespace vtl::test
