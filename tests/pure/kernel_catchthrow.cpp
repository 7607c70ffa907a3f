// Catch and Throw.
#include <gtest/gtest.h>

#include "platform/win.h"

namespace {

// Checks that Throw resumes at the matching Catch, from the same function or a deeper one. Each
// test passes its Catch line twice, once on set-up and once after the throw, and CatchIsThrow
// picks the branch.
[[noreturn]] void throw_from_below(LPCATCHBUF buf, int code) { Throw(buf, code); }

TEST(KernelCatchThrow, CatchReturnsZeroOnSetUpAndTheCodeAfterAThrow) {
    CATCHBUF buf;
    // Volatile keeps the count in memory; a local changed after Catch might otherwise lose its
    // value in the jump.
    volatile int set_ups = 0;
    int result = Catch(&buf);
    if (!CatchIsThrow(&buf)) {
        EXPECT_EQ(result, 0);
        set_ups = set_ups + 1;
        throw_from_below(&buf, 7);
    }
    EXPECT_EQ(result, 7);
    EXPECT_EQ(set_ups, 1);
}

TEST(KernelCatchThrow, ThrowWithCodeZeroIsToldApartByCatchIsThrow) {
    CATCHBUF buf;
    volatile int set_ups = 0;
    int result = Catch(&buf);
    // The result is zero on both passes, so testing it instead would throw again without end.
    if (!CatchIsThrow(&buf)) {
        set_ups = set_ups + 1;
        Throw(&buf, 0);
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(set_ups, 1);
}

// Sets up its own frame, throws to it and returns normally.
int inner_frame() {
    CATCHBUF inner;
    int result = Catch(&inner);
    if (!CatchIsThrow(&inner)) throw_from_below(&inner, 3);
    return result;
}

TEST(KernelCatchThrow, AnOuterFrameStillWorksAfterAnInnerOneReturned) {
    CATCHBUF outer;
    volatile int inner_result = 0;
    int result = Catch(&outer);
    if (!CatchIsThrow(&outer)) {
        // The inner frame and its buffer are gone once this returns, and the outer buffer must
        // still lead back here.
        inner_result = inner_frame();
        throw_from_below(&outer, 9);
    }
    EXPECT_EQ(inner_result, 3);
    EXPECT_EQ(result, 9);
}

}  // namespace
