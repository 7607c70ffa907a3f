// The log of drawing calls that the controls' tests read: the GDI notes
// each text, line, frame and icon call here as it draws it.
#include "gdi/gdi_stubs_user.h"

#include "gdi/gdi_internal.h"
#include "kernel/component.h"

namespace vtl::platform {
namespace {

constexpr size_t kRecordLimit = 4096;

struct StubState {
    std::vector<DrawRecord> record;
};

StubState* g_stub = nullptr;

ComponentRegistration g_component(kOrderGdi + 1, "gdi-user-stubs", [] {
    delete g_stub;
    g_stub = new StubState();
}, [] {
    delete g_stub;
    g_stub = nullptr;
});

}  // namespace

void note_drawing(HDC hdc, const char* op, const RECT& r, std::string text) {
    if (!g_stub) return;
    auto& rec = g_stub->record;
    if (rec.size() >= kRecordLimit) rec.erase(rec.begin(), rec.begin() + kRecordLimit / 4);
    rec.push_back(DrawRecord{dc_window(hdc), op, r, std::move(text)});
}

}  // namespace vtl::platform

namespace vtl::host {

using namespace vtl::platform;

const std::vector<DrawRecord>& drawing_record() {
    static const std::vector<DrawRecord> empty;
    return g_stub ? g_stub->record : empty;
}

void clear_drawing_record() {
    if (g_stub) g_stub->record.clear();
}

}  // namespace vtl::host
