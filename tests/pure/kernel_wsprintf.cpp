// Formatting with wsprintf's rules.
#include <gtest/gtest.h>

#include <string>

#include "platform/win.h"

namespace {

// The output of wsprintf, checked against the count it returns.
template <class... Args>
std::string format(const char* f, Args... args) {
    // Large enough for the 1024 characters that wsprintf writes at most, plus the terminator.
    char buf[1100];
    int n = wsprintf(buf, f, args...);
    EXPECT_EQ(n, lstrlen(buf)) << f;
    return buf;
}

TEST(KernelWsprintf, Integers) {
    EXPECT_EQ(format("%d %i", -5, 42), "-5 42");
    EXPECT_EQ(format("%u", -1), "4294967295");
    EXPECT_EQ(format("%x %X", 255, 0xABC), "ff ABC");
    // The # flag adds a prefix in the case of the conversion letter, but a zero value gets none.
    EXPECT_EQ(format("%#x %#X %#x", 255, 255, 0), "0xff 0XFF 0");
    EXPECT_EQ(format("%ld %li", -70000L, 123456789L), "-70000 123456789");
    EXPECT_EQ(format("%lu %lx %lX", 3000000000UL, 0xDEADBEEFUL, 0xBEEFUL), "3000000000 deadbeef BEEF");
    // A Windows long is 32 bits: only the low half of a host long counts.
    EXPECT_EQ(format("%lx", 0x1234567800000001L), "1");
}

TEST(KernelWsprintf, WidthFlagsAndPrecisionOfNumbers) {
    EXPECT_EQ(format("[%5d]", 42), "[   42]");
    EXPECT_EQ(format("[%-5d]", 42), "[42   ]");
    // The sign counts towards the width and comes before the zeros: one sign and four digits fill
    // the five places.
    EXPECT_EQ(format("[%05d]", -42), "[-0042]");
    EXPECT_EQ(format("[%.3d]", 7), "[007]");
    // Precision pads the digits and width pads the rest with spaces: 7 becomes 007, the sign makes
    // it four characters, and two spaces complete six.
    EXPECT_EQ(format("[%6.3d]", -7), "[  -007]");
    EXPECT_EQ(format("[%#06x]", 255), "[0x00ff]");
    EXPECT_EQ(format("[%08lX]", 0xBEEFUL), "[0000BEEF]");
}

TEST(KernelWsprintf, StringsAndCharacters) {
    // For strings the precision is an upper limit on the characters taken, while the width only
    // pads.
    EXPECT_EQ(format("%s|%.2s|%5s|%-5s|", "abc", "abc", "ab", "ab"), "abc|ab|   ab|ab   |");
    EXPECT_EQ(format("%s", static_cast<const char*>(nullptr)), "(null)");
    EXPECT_EQ(format("%c%c %3c", 'o', 'k', 'x'), "ok   x");
    EXPECT_EQ(format("100%%"), "100%");
}

TEST(KernelWsprintf, UnknownConversionsAreCopiedAndTakeNoArgument) {
    // If %f consumed an argument, the 5 would be gone before %d reads it.
    EXPECT_EQ(format("%f %d", 5), "%f 5");
    EXPECT_EQ(format("%5.2f|%d", 6), "%5.2f|6");
    EXPECT_EQ(format("end%"), "end%");
}

TEST(KernelWsprintf, OutputStopsAt1024Characters) {
    std::string long_text(2000, 'x');
    char buf[1100];
    // A marker where the terminator belongs, so the check below proves that the call wrote a zero
    // there.
    buf[1024] = 'z';
    EXPECT_EQ(wsprintf(buf, "ab%s", long_text.c_str()), 1024);
    EXPECT_EQ(buf[1024], '\0');
    EXPECT_EQ(std::string(buf, 2), "ab");
    // The limit holds for literal format text too; the text has no percent sign, so no argument is
    // needed.
    EXPECT_EQ(wsprintf(buf, long_text.c_str()), 1024);
}

// Turns variable arguments into the va_list that wvsprintf needs, and ends the list before
// returning the count.
int forward(LPSTR buf, LPCSTR f, ...) {
    va_list args;
    va_start(args, f);
    int n = wvsprintf(buf, f, args);
    va_end(args);
    return n;
}

TEST(KernelWsprintf, WvsprintfTakesAVaList) {
    char buf[64];
    EXPECT_EQ(forward(buf, "%s=%d", "k", 3), 3);
    EXPECT_STREQ(buf, "k=3");
}

}  // namespace
