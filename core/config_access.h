// The global settings for one operation outside the attached dialogs'
// keeping: while a dialog is attached the library holds "System Config"
// open and every task uses that copy; otherwise the operation reads the
// record for itself and frees it when done. Nothing here yields, so the
// copy cannot change under the operation.
#pragma once

#include "core/system_config.h"

namespace vtl::core {

class SystemConfigAccess {
public:
    SystemConfigAccess();
    ~SystemConfigAccess();
    SystemConfigAccess(const SystemConfigAccess&) = delete;
    SystemConfigAccess& operator=(const SystemConfigAccess&) = delete;

    explicit operator bool() const { return settings_ != 0; }
    HANDLE settings() const { return settings_; }
    SystemConfig& config() const { return *config_; }
    // Writes the global settings record; the number of keys written.
    int write() const;

private:
    SystemConfig own_{};
    HANDLE ownSettings_ = 0;
    HANDLE settings_ = 0;
    SystemConfig* config_ = nullptr;
};

}  // namespace vtl::core
