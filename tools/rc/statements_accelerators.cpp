// name ACCELERATORS [options] BEGIN
//     event, id [, VIRTKEY | ASCII] [, NOINVERT] [, ALT] [, SHIFT] [, CONTROL]
// END
// The event is a quoted character ("a"), a control character ("^C") or a
// number: a character code, or a virtual-key code with VIRTKEY.
#include <cctype>

#include "parser.h"

namespace vtl::rc {

namespace {

struct AccelOption {
    const char* keyword;
    std::uint8_t flag;
};

constexpr std::uint8_t kAsciiOption = 0x40;  // ours only while parsing: ASCII written out

const AccelOption kOptions[] = {
    {"VIRTKEY", resfmt::kAccelVirtKey}, {"ASCII", kAsciiOption},         {"NOINVERT", resfmt::kAccelNoInvert},
    {"ALT", resfmt::kAccelAlt},         {"SHIFT", resfmt::kAccelShift}, {"CONTROL", resfmt::kAccelControl},
};

std::uint8_t parse_options(TokenCursor& c) {
    std::uint8_t flags = 0;
    while (c.accept_punct(",")) {
        std::uint8_t flag = 0;
        for (const auto& o : kOptions)
            if (c.peek().is_keyword(o.keyword)) flag = o.flag;
        if (!flag) c.unexpected("an accelerator option (VIRTKEY, ASCII, NOINVERT, ALT, SHIFT, CONTROL)");
        c.next();
        flags |= flag;
    }
    return flags;
}

// The key a quoted event stands for.
std::uint16_t key_of_text(const Token& event, bool virtkey) {
    const std::string& s = event.text;
    unsigned char first = s.empty() ? 0 : static_cast<unsigned char>(s[0]);
    if (s.size() == 2 && first == '^') {
        unsigned char letter = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(s[1])));
        if (letter < 'A' || letter > 'Z') fail_at(event, "'^' must be followed by a letter");
        if (virtkey) fail_at(event, "a control character ('^') cannot be a VIRTKEY event");
        return static_cast<std::uint16_t>(letter - 'A' + 1);
    }
    if (s.size() != 1) fail_at(event, "an accelerator event is one character, or '^' and a letter");
    // A virtual key named by its character is the upper-case letter's key.
    return virtkey ? static_cast<std::uint16_t>(std::toupper(first)) : first;
}

}  // namespace

void parse_accelerators(ScriptParser& p, const resfmt::Id& name, const Location& where) {
    auto& c = p.cursor();
    const Token& keyword = c.previous();
    p.skip_load_options();
    p.expect_begin("to start the accelerator table");
    std::vector<resfmt::Accelerator> entries;
    while (!p.accept_end()) {
        const Token& event = c.peek();
        bool quoted = event.is(TokenKind::String);
        std::uint16_t key = 0;
        if (quoted) c.next();
        else key = p.parse_word("an accelerator event (a quoted character or a number) or END");
        p.expect_comma("the command id");
        resfmt::Accelerator a;
        a.command = p.parse_word("the command id");
        std::uint8_t flags = parse_options(c);
        bool virtkey = (flags & resfmt::kAccelVirtKey) != 0;
        if (virtkey && (flags & kAsciiOption)) fail_at(event, "an accelerator is either VIRTKEY or ASCII");
        if (!virtkey && (flags & (resfmt::kAccelShift | resfmt::kAccelControl)))
            fail_at(event, "SHIFT and CONTROL apply to VIRTKEY accelerators only");
        a.flags = static_cast<std::uint8_t>(flags & ~kAsciiOption);
        a.key = quoted ? key_of_text(event, virtkey) : key;
        entries.push_back(a);
    }
    if (entries.empty()) fail_at(keyword, "accelerator table has no entries");
    p.resources().add(resfmt::Id::of(resfmt::kTypeAccelerator), name, resfmt::encode_accelerators(entries), where);
}

}  // namespace vtl::rc
