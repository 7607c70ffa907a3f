// The event bus: who hears a trigger, in which order and task, deferred
// deliveries and their timer, and registrations that go while deliveries
// are under way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scenario/support_task_agent.h"
#include "support/detail/events_impl.h"
#include "support/events.h"
#include "support_fixture.h"

namespace vtl::test {
namespace {

// What a registration heard.
struct Call {
    std::string who;
    LPARAM parameter;
    // The task current inside the callback, which for a windowed registration is the one that
    // registered it, not the one that triggered.
    HTASK task;
    // Host clock in milliseconds when the callback ran; the deferral tests subtract these to
    // measure delays.
    DWORD time;
};

// The user data behind a registration. The bus is handed only its address, so it has to stay alive
// and in place for as long as a delivery can still reach that registration.
struct Listener {
    Listener(std::string n, std::vector<Call>* l, std::vector<WORD> r = {}) : name(std::move(n)), log(l), results(std::move(r)) {}
    std::string name;
    std::vector<Call>* log;
    std::vector<WORD> results;       // returned in turn; 1 once they run out
    std::function<void()> on_call;  // runs inside the callback
};

// The callback shared by all registrations; the user parameter tells them apart. It logs before
// running on_call, so whatever on_call sets off is logged after its cause. A script of {0, 0, 1}
// returns 0, 0, 1 and from then on 1.
WORD WINAPI record(WORD /*id*/, LPARAM user, LPARAM parameter) {
    auto* l = reinterpret_cast<Listener*>(user);
    l->log->push_back(Call{l->name, parameter, GetCurrentTask(), host::now()});
    if (l->on_call) l->on_call();
    if (l->results.empty()) return 1;
    WORD r = l->results.front();
    l->results.erase(l->results.begin());
    return r;
}

LPARAM user_of(Listener& l) { return reinterpret_cast<LPARAM>(&l); }

// Flattens the log to "who:parameter" strings, such as "l:3", so that one comparison checks
// listeners, parameters and order together.
std::vector<std::string> names(const std::vector<Call>& calls) {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.who + ":" + std::to_string(c.parameter));
    return out;
}

// The timer window is the bus's window that carries no registration.
bool timer_window_exists() {
    bool found = false;
    EnumWindows(
        [](HWND w, LPARAM found) -> BOOL {
            char name[32];
            GetClassName(w, name, sizeof name);
            // Delivery windows share this class, so the name alone is not enough: a zero long in
            // the window's extra bytes marks the timer window. The lambda captures nothing, as a
            // Windows callback must, and gets the result's address through its parameter.
            if (lstrcmp(name, "VTLEventTimerClass") == 0 && !GetWindowLong(w, 0)) *reinterpret_cast<bool*>(found) = true;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

class SupportEvents : public SupportTest {
protected:
    void SetUp() override {
        SupportTest::SetUp();
        // Several tests end with registrations still in place, pointing at listeners that died
        // with the test body. The bus has to start empty, or a later trigger could call into them.
        vtl::support::reset_event_bus();
    }
    // One log for all listeners of a test, so the order between them shows.
    std::vector<Call> log_;
};

TEST_F(SupportEvents, NewestRegistrationFirstAndOnlyInItsOwnTaskUnlessWindowed) {
    TaskAgent a("C:\\A.EXE"), b("C:\\B.EXE");
    Listener older{"older", &log_}, newer{"newer", &log_}, windowed{"windowed", &log_};
    a.run([&] {
        EXPECT_TRUE(EVENT_REGISTER(3, record, 0, user_of(older)));
        EXPECT_TRUE(EVENT_REGISTER(3, record, EVENT_CALLERFLAG, user_of(newer)));
        EXPECT_TRUE(EVENT_REGISTER(3, record, EVENT_WINDOWED, user_of(windowed)));
        EXPECT_TRUE(EVENT_TRIGGER(3, 7));
    });
    EXPECT_EQ(names(log_), (std::vector<std::string>{"windowed:7", "newer:7", "older:7"}));

    log_.clear();
    // The two plain registrations belong to the other task and are skipped, while the windowed one
    // is reached through its window.
    b.run([] { EVENT_TRIGGER(3, 8); });
    ASSERT_EQ(names(log_), std::vector<std::string>{"windowed:8"}) << "other task: only the windowed one hears";
    EXPECT_EQ(log_[0].task, a.task()) << "and it runs in the task that registered it";

    log_.clear();
    // EVENT_ANYTASK lifts the task restriction: the plain callbacks now run in the triggering
    // task, the windowed one still in its own. This call takes the head of the registration list
    // instead of an event number.
    b.run([] { EVENT_TRIGGEREX(vtl::support::detail::event_bus().heads[3], 9, 0, EVENT_ANYTASK); });
    EXPECT_EQ(names(log_), (std::vector<std::string>{"windowed:9", "newer:9", "older:9"}));
    for (const Call& c : log_) EXPECT_EQ(c.task, c.who == "windowed" ? a.task() : b.task());
}

TEST_F(SupportEvents, DeferredTriggersCoalesceIntoOneCallFifteenMillisecondsAfterTheLast) {
    TaskAgent a("C:\\A.EXE");
    Listener l{"l", &log_};
    a.run([&] { EVENT_REGISTER(16, record, EVENT_DEFERRED, user_of(l)); });
    DWORD last = 0;
    // Triggers fall at 0, 4 and 8 ms and the loop ends at 12. Ten more make 22, which is 14 after
    // the last trigger and already past the first one's 15, so silence there proves that each
    // trigger restarts the wait. The call comes at 23.
    for (LPARAM p : {1, 2, 3}) {
        a.post([&, p] {
            EVENT_TRIGGER(16, p);
            last = host::now();
        });
        host::advance_clock(4);
    }
    host::advance_clock(10);
    EXPECT_TRUE(log_.empty()) << "14 ms after the last trigger";
    EXPECT_TRUE(timer_window_exists());
    host::advance_clock(1);
    ASSERT_EQ(names(log_), std::vector<std::string>{"l:3"});
    EXPECT_EQ(log_[0].time, last + 15);
    EXPECT_FALSE(timer_window_exists()) << "the timer window goes when nothing is pending";
    host::advance_clock(100);
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(SupportEvents, PendingEntriesKeepTheirPlaceAndTakeTheLastParameter) {
    TaskAgent a("C:\\A.EXE");
    Listener first{"first", &log_}, second{"second", &log_};
    a.run([&] {
        EVENT_REGISTER(1, record, EVENT_DEFERRED, user_of(first));
        EVENT_REGISTER(2, record, EVENT_DEFERRED, user_of(second));
        EVENT_TRIGGER(1, 10);
        EVENT_TRIGGER(2, 20);
        // Replaces the pending 10 with 11 but does not move event 1 behind event 2.
        EVENT_TRIGGER(1, 11);
    });
    host::advance_clock(15);
    EXPECT_EQ(names(log_), (std::vector<std::string>{"first:11", "second:20"}));
}

TEST_F(SupportEvents, DeferredWindowedCallbackIsCalledAgainUntilItReturnsNonZero) {
    TaskAgent a("C:\\A.EXE"), b("C:\\B.EXE");
    // Zero keeps the delivery pending for another 15 ms and the third result ends it. The 200 ms
    // wait leaves ample room for a fourth call to show up.
    Listener l{"l", &log_, {0, 0, 1}};
    a.run([&] { EVENT_REGISTEREX(a.window(), 4, record, EVENT_DEFERRED | EVENT_WINDOWED, user_of(l)); });
    b.run([] { EVENT_TRIGGER(4, 5); });
    host::advance_clock(200);
    ASSERT_EQ(names(log_), (std::vector<std::string>{"l:5", "l:5", "l:5"}));
    for (const Call& c : log_) EXPECT_EQ(c.task, a.task());
    EXPECT_EQ(log_[1].time - log_[0].time, 15u);
    EXPECT_EQ(log_[2].time - log_[1].time, 15u);
    EXPECT_FALSE(timer_window_exists());
}

// Releasing a registration delivers what is pending for it once, before
// it is freed, whichever way it is delivered.
class SupportEventsRelease : public SupportEvents, public ::testing::WithParamInterface<DWORD> {};

TEST_P(SupportEventsRelease, DeliversThePendingTriggerOnceAndThenNothing) {
    TaskAgent a("C:\\A.EXE");
    Listener l{"l", &log_};
    a.run([&] {
        LPEVENTREG reg = EVENT_REGISTEREX(a.window(), 6, record, GetParam(), user_of(l));
        ASSERT_TRUE(reg);
        EVENT_TRIGGER(6, 42);
        // Still empty because both flag sets defer. The clock does not move before the release, so
        // the call logged next comes from the release itself, not from the timer.
        EXPECT_TRUE(log_.empty());
        EXPECT_TRUE(EVENT_RELEASE(reg));
        EXPECT_EQ(names(log_), std::vector<std::string>{"l:42"});
        EXPECT_TRUE(EVENT_RELEASE(reg)) << "a second release finds nothing to do";
        EXPECT_TRUE(EVENT_RELEASE(nullptr));
        EVENT_TRIGGER(6, 43);
    });
    host::advance_clock(100);
    EXPECT_EQ(log_.size(), 1u);
    EXPECT_FALSE(timer_window_exists());
    // Matches any window of the class, including delivery windows, which timer_window_exists
    // passes over.
    EXPECT_EQ(FindWindow("VTLEventTimerClass", nullptr), 0) << "the delivery window is closed";
}

INSTANTIATE_TEST_SUITE_P(Flags, SupportEventsRelease,
                         ::testing::Values(EVENT_DEFERRED, EVENT_DEFERRED | EVENT_WINDOWED));

TEST_F(SupportEvents, CallbackThatTriggersItsOwnEventIsNotEnteredAgain) {
    TaskAgent a("C:\\A.EXE");
    Listener immediate{"immediate", &log_}, deferred{"deferred", &log_};
    // The nested trigger is dropped, not queued: a 99 appears neither at once nor within the 100
    // ms that follow, for the immediate and the deferred registration alike.
    immediate.on_call = [] { EVENT_TRIGGER(8, 99); };
    deferred.on_call = [] { EVENT_TRIGGER(9, 99); };
    a.run([&] {
        EVENT_REGISTER(8, record, 0, user_of(immediate));
        EVENT_REGISTER(9, record, EVENT_DEFERRED, user_of(deferred));
        EVENT_TRIGGER(8, 1);
        EVENT_TRIGGER(9, 2);
    });
    host::advance_clock(100);
    EXPECT_EQ(names(log_), (std::vector<std::string>{"immediate:1", "deferred:2"}));
}

TEST_F(SupportEvents, RegistrationsReleasedDuringADeliveryAreNotReachedAndFreedSafely) {
    TaskAgent a("C:\\A.EXE");
    Listener first{"first", &log_}, second{"second", &log_}, third{"third", &log_};
    LPEVENTREG second_reg = nullptr, third_reg = nullptr;
    // Served newest first: third releases itself, then second.
    third.on_call = [&] {
        EVENT_RELEASE(third_reg);
        EVENT_RELEASE(second_reg);
    };
    a.run([&] {
        EVENT_REGISTER(5, record, 0, user_of(first));
        second_reg = EVENT_REGISTER(5, record, 0, user_of(second));
        third_reg = EVENT_REGISTER(5, record, 0, user_of(third));
        EVENT_TRIGGER(5, 1);
        EVENT_TRIGGER(5, 2);
    });
    EXPECT_EQ(names(log_), (std::vector<std::string>{"third:1", "first:1", "first:2"}));
}

TEST_F(SupportEvents, DeliveryWindowGoingWithItsOwnerTakesThePendingDeliveryAlong) {
    TaskAgent a("C:\\A.EXE"), b("C:\\B.EXE");
    Listener l{"l", &log_};
    HWND owner = 0;
    LPEVENTREG reg = nullptr;
    a.run([&] {
        owner = create_test_window("dialog", nullptr);
        reg = EVENT_REGISTEREX(owner, 0, record, EVENT_DEFERRED | EVENT_WINDOWED, user_of(l));
    });
    b.run([] { EVENT_TRIGGER(0, 1); });
    // No time passes between trigger and destruction, so the logged call is made by the closing
    // window, in its own task.
    a.run([&] { DestroyWindow(owner); });
    ASSERT_EQ(names(log_), std::vector<std::string>{"l:1"});
    EXPECT_EQ(log_[0].task, a.task());
    // Later triggers find no window to run in and leave no timer behind.
    b.run([] { EVENT_TRIGGER(0, 2); });
    host::advance_clock(100);
    EXPECT_EQ(log_.size(), 1u);
    EXPECT_FALSE(timer_window_exists());
    // The registration outlives its window and still has to be released.
    a.run([&] { EXPECT_TRUE(EVENT_RELEASE(reg)); });
}

TEST_F(SupportEvents, ShutdownFlushesWhatIsPendingButKeepsTheRegistrations) {
    TaskAgent a("C:\\A.EXE");
    Listener l{"l", &log_};
    a.run([&] {
        EVENT_REGISTER(11, record, EVENT_DEFERRED, user_of(l));
        EVENT_TRIGGER(11, 3);
        // Delivers at once, without the 15 ms wait. The registration survives, so the next trigger
        // is deferred as usual.
        EXPECT_TRUE(EVENT_DESTROY());
        EXPECT_EQ(names(log_), std::vector<std::string>{"l:3"});
        EVENT_TRIGGER(11, 4);
    });
    host::advance_clock(15);
    EXPECT_EQ(names(log_), (std::vector<std::string>{"l:3", "l:4"}));
}

TEST_F(SupportEvents, RefusesWhatItCannotDeliver) {
    Listener l{"l", &log_};
    EXPECT_EQ(EVENT_REGISTER(EVENT_MAXID + 1, record, 0, user_of(l)), nullptr);
    EXPECT_EQ(EVENT_REGISTER(1, nullptr, 0, 0), nullptr);
    EXPECT_EQ(EVENT_REGISTEREX(0x7777, 1, record, EVENT_WINDOWED, user_of(l)), nullptr) << "owner is no window";
    EXPECT_TRUE(EVENT_REGISTER(EVENT_MAXID, record, 0, user_of(l)));
    // An event number out of range still returns TRUE, so the result does not tell whether anyone
    // heard; only the log does. EVENT_MAXID itself is valid.
    EXPECT_TRUE(EVENT_TRIGGER(EVENT_MAXID + 1, 1));
    EXPECT_TRUE(EVENT_TRIGGER(EVENT_MAXID, 2));
    EXPECT_EQ(names(log_), std::vector<std::string>{"l:2"});
    EXPECT_TRUE(EVENT_CREATE(1));
    EXPECT_FALSE(EVENT_DRIVE());
}

}  // namespace
}  // namespace vtl::test
