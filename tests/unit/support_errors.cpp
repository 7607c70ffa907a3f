// Error frames: raising to the newest frame, nesting, the raising flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/errors.h"
#include "support_fixture.h"

namespace {

class SupportErrors : public vtl::test::SupportTest {};

// A file operation as the file layer writes one: it raises its error code
// and, when that does not unwind, returns its failure value.
int failing_write(WORD code) {
    EXCEPTION_THROW(code);
    return 0;
}

TEST_F(SupportErrors, WithoutAFrameARaiseReturnsToTheFailingCall) {
    EXPECT_EQ(failing_write(1), 0);
    EXPECT_FALSE(EXCEPT_RELEASECATCHBUF());
}

// Three frames, one inside the other; raises from the innermost code reach
// the innermost frame that is still registered.
TEST_F(SupportErrors, NestedFramesCatchInnermostFirst) {
    std::vector<std::string> log;
    CATCHBUF outer, middle, inner;
    int code = EXCEPT_CATCH(&outer);
    if (code == 0) {
        int code2 = EXCEPT_CATCH(&middle);
        if (code2 == 0) {
            int code3 = EXCEPT_CATCH(&inner);
            if (code3 == 0) {
                failing_write(3);
                log.push_back("inner went on");
                EXCEPT_RELEASECATCHBUF();
            } else {
                EXCEPT_RELEASECATCHBUF();
                log.push_back("inner caught " + std::to_string(code3));
            }
            failing_write(2);
            log.push_back("middle went on");
            EXCEPT_RELEASECATCHBUF();
        } else {
            EXCEPT_RELEASECATCHBUF();
            log.push_back("middle caught " + std::to_string(code2));
        }
        failing_write(1);
        log.push_back("outer went on");
        EXCEPT_RELEASECATCHBUF();
    } else {
        EXCEPT_RELEASECATCHBUF();
        log.push_back("outer caught " + std::to_string(code));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"inner caught 3", "middle caught 2", "outer caught 1"}));
    EXPECT_FALSE(EXCEPT_RELEASECATCHBUF()) << "every frame was released";
}

TEST_F(SupportErrors, ARaiseBeforeTheFrameIsReleasedIsIgnored) {
    CATCHBUF outer, inner;
    volatile int outer_caught = 0;
    volatile int cleanup_result = -1;
    if (int code = EXCEPT_CATCH(&outer); code == 0) {
        if (EXCEPT_CATCH(&inner) == 0) {
            failing_write(5);
            ADD_FAILURE() << "the raise did not unwind";
        } else {
            // Clean-up that fails again before the release is not unwound.
            cleanup_result = failing_write(6);
            EXCEPT_RELEASECATCHBUF();
            // After the release the next raise reaches the outer frame.
            failing_write(4);
            ADD_FAILURE() << "the raise did not unwind";
        }
    } else {
        EXCEPT_RELEASECATCHBUF();
        outer_caught = code;
    }
    EXPECT_EQ(cleanup_result, 0);
    EXPECT_EQ(outer_caught, 4);
}

TEST_F(SupportErrors, CodeZeroArrivesAsItsOwnCodeAndDoesNotRerunTheProtectedCode) {
    CATCHBUF frame;
    volatile int runs = 0;
    volatile int caught = -1;
    if (int code = EXCEPT_CATCH(&frame); code == 0) {
        runs = runs + 1;
        failing_write(0);
        EXCEPT_RELEASECATCHBUF();
    } else {
        EXCEPT_RELEASECATCHBUF();
        caught = code;
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(caught, EXCEPT_NOBUFFER);
}

TEST_F(SupportErrors, TheTwentyFirstFrameIsRefusedWithoutLosingTheTwentieth) {
    CATCHBUF frames[EXCEPT_MAXFRAMES + 1];
    for (int i = 0; i < EXCEPT_MAXFRAMES; ++i) ASSERT_EQ(EXCEPT_GETCATCHBUF(&frames[i]), &frames[i]);
    volatile int caught = 0;
    if (int code = Catch(&frames[EXCEPT_MAXFRAMES - 1]); code == 0) {
        // The refused frame runs its code unprotected: raises are ignored.
        EXPECT_EQ(EXCEPT_CATCH(&frames[EXCEPT_MAXFRAMES]), 0);
        EXPECT_EQ(EXCEPT_GETCATCHBUF(&frames[EXCEPT_MAXFRAMES]), nullptr);
        EXPECT_EQ(failing_write(1), 0);
        EXPECT_TRUE(EXCEPT_RELEASECATCHBUF());
        EXPECT_TRUE(EXCEPT_RELEASECATCHBUF());
        // Its release left the twentieth frame in place.
        failing_write(2);
        ADD_FAILURE() << "the raise did not unwind";
    } else {
        caught = code;
    }
    EXPECT_EQ(caught, 2);
    for (int i = 0; i < EXCEPT_MAXFRAMES; ++i) EXPECT_TRUE(EXCEPT_RELEASECATCHBUF());
    EXPECT_FALSE(EXCEPT_RELEASECATCHBUF());
}

}  // namespace
