// STRINGTABLE [options] BEGIN id [,] "text" ... END
#include "parser.h"

namespace vtl::rc {

void parse_stringtable(ScriptParser& p) {
    auto& c = p.cursor();
    p.skip_load_options();
    p.expect_begin("to start the string table");
    while (!p.accept_end()) {
        // Kept from before the number is read, so that both the range error and the stored
        // location point at the id.
        const Token& at = c.peek();
        std::int64_t id = p.parse_number("a string id or END");
        // Checked on the 64-bit value, since the cast below would turn 65536 into 0.
        if (id < 0 || id > 0xFFFF) fail_at(at, "string id " + std::to_string(id) + " is out of range (0 to 65535)");
        c.accept_punct(",");
        const Token& text = c.expect_string("the string");
        p.resources().add_string(static_cast<std::uint16_t>(id), text.text, at.where);
    }
}

}  // namespace vtl::rc
