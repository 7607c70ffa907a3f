// The event bus of VTLLIBS.DLL across the tasks that load it: the
// launcher listens, an application triggers.
#include <memory>
#include <string>
#include <vector>

#include "harness/machine_fixture.h"
#include "support/events.h"
#include "support_task_agent.h"

namespace vtl::test {
namespace {

using RegisterExProc = decltype(&EVENT_REGISTEREX);
using ReleaseProc = decltype(&EVENT_RELEASE);
using TriggerProc = decltype(&EVENT_TRIGGER);

// The values are separate bits, so a registration can combine them: kDeferred | kWindowed is
// 0x0005.
constexpr DWORD kDeferred = 0x0001, kWindowed = 0x0004;

struct Heard {
    std::string who;
    LPARAM parameter;
    HTASK task;
    DWORD time;
};

struct Listener {
    const char* name;
    std::vector<Heard>* log;
};

// The user value carries the address of a Listener, so that object must stay alive while its
// registration can still be called. Task and time are read inside the callback, which lets a test
// tell where and when the delivery ran.
WORD WINAPI hear(WORD, LPARAM user, LPARAM parameter) {
    auto* l = reinterpret_cast<Listener*>(user);
    l->log->push_back(Heard{l->name, parameter, GetCurrentTask(), host::now()});
    return 1;
}

class SupportEventBus : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        install_module(c_drive(), "VTLLIBS.DLL", "C:\\WINDOWS\\SYSTEM");
        boot();
        launcher_ = std::make_unique<TaskAgent>("C:\\VTL\\VTL.EXE");
        app_ = std::make_unique<TaskAgent>("C:\\APPS\\EDITOR.EXE");
        // Each task loads the library for itself. LoadLibrary reports failure by a value of 32 or
        // less, hence the comparison.
        for (TaskAgent* t : {launcher_.get(), app_.get()}) t->run([] { ASSERT_GT(LoadLibrary("VTLLIBS.DLL"), 32); });
        register_ex_ = module_export<decltype(&EVENT_REGISTEREX)>("VTLLIBS", "EVENT_REGISTEREX");
        release_ = module_export<decltype(&EVENT_RELEASE)>("VTLLIBS", "EVENT_RELEASE");
        trigger_ = module_export<decltype(&EVENT_TRIGGER)>("VTLLIBS", "EVENT_TRIGGER");
        ASSERT_TRUE(register_ex_ && release_ && trigger_);
    }
    LPEVENTREG listen(Listener& l, WORD id, DWORD flags) {
        LPEVENTREG reg = nullptr;
        // The registration is made inside the launcher's task with the launcher's window, so the
        // expected receiver is the launcher, whichever task triggers.
        launcher_->run([&] { reg = register_ex_(launcher_->window(), id, hear, flags, reinterpret_cast<LPARAM>(&l)); });
        EXPECT_TRUE(reg);
        return reg;
    }
    // The application triggers from its own message loop.
    void trigger_in_app(WORD id, LPARAM parameter) {
        // The id and parameter are copied into the closure because it is posted, not called
        // directly.
        app_->post([=, this] { trigger_(id, parameter); });
    }

    std::unique_ptr<TaskAgent> launcher_, app_;
    RegisterExProc register_ex_ = nullptr;
    ReleaseProc release_ = nullptr;
    TriggerProc trigger_ = nullptr;
    std::vector<Heard> log_;
};

TEST_F(SupportEventBus, WindowedRegistrationHearsAnotherTasksTriggerInItsOwnTask) {
    Listener windowed{"windowed", &log_}, own_task{"own task", &log_};
    listen(own_task, 17, 0);
    listen(windowed, 17, kWindowed);
    trigger_in_app(17, 0x1234);
    ASSERT_EQ(log_.size(), 1u) << "a listener without a window hears only its own task";
    EXPECT_EQ(log_[0].who, "windowed");
    EXPECT_EQ(log_[0].parameter, 0x1234);
    EXPECT_EQ(log_[0].task, launcher_->task());

    log_.clear();
    launcher_->post([&] { trigger_(17, 5); });
    EXPECT_EQ(log_.size(), 2u) << "in the launcher's own task both hear";
}

TEST_F(SupportEventBus, DeferredDeliveriesCoalesceAndAReleasedRegistrationHearsNothing) {
    Listener deferred{"deferred", &log_};
    LPEVENTREG reg = listen(deferred, 0, kDeferred | kWindowed);
    DWORD last = 0;
    // With the first trigger at t, the others come at t+4 and t+8, and the loop leaves the clock
    // at t+12. Delivery is expected at last + 15, which is t+23 and not t+15: each trigger starts
    // the wait again, and the last parameter replaces the earlier ones.
    for (LPARAM p : {1, 2, 3}) {
        trigger_in_app(0, p);
        last = host::now();
        host::advance_clock(4);
    }
    EXPECT_TRUE(log_.empty());
    host::advance_clock(100);
    ASSERT_EQ(log_.size(), 1u) << "three triggers within 10 ms are one delivery";
    EXPECT_EQ(log_[0].parameter, 3);
    EXPECT_EQ(log_[0].task, launcher_->task());
    EXPECT_EQ(log_[0].time, last + 15);

    launcher_->run([&] { EXPECT_TRUE(release_(reg)); });
    trigger_in_app(0, 4);
    host::advance_clock(100);
    // The count stays at the one delivery from before the release, even after the clock has run
    // far beyond the 15 ms delay.
    EXPECT_EQ(log_.size(), 1u);
}

}  // namespace
}  // namespace vtl::test
