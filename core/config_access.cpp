// The global settings for one operation: the attached dialogs' copy, or
// one read for the operation.
#include "core/config_access.h"

#include "core/globals.h"

namespace vtl::core {

SystemConfigAccess::SystemConfigAccess() {
    if (g.systemSettings) {
        settings_ = g.systemSettings;
        config_ = &g.config;
        return;
    }
    if (!g.database) return;
    ownSettings_ = open_system_config(&own_);
    settings_ = ownSettings_;
    config_ = &own_;
}

SystemConfigAccess::~SystemConfigAccess() {
    if (ownSettings_) close_system_config(ownSettings_, &own_);
}

int SystemConfigAccess::write() const { return settings_ ? PARAM_WRITE(settings_) : 0; }

}  // namespace vtl::core
