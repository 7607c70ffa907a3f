// Integer expressions of preprocessor lines and of resource statements.
#pragma once

#include <cstdint>

#include "token_cursor.h"

namespace vtl::rc {

struct Value {
    std::int64_t number = 0;
    bool is_long = false;  // an operand had the L suffix (RCDATA stores a DWORD)
};

// The full C set of #if: ?:, ||, &&, comparisons, shifts, arithmetic and bit
// operators, ! and ~. Identifiers left after macro expansion count as 0.
Value evaluate_condition(TokenCursor& cursor);

// A value in a resource statement: | & ^ + - * / % ~ and parentheses, and
// NOT between the terms of a |-chain. The chain starts from base; each term
// is ORed in, each "NOT term" clears its bits, from left to right, so that
// "WS_CHILD | NOT WS_VISIBLE" in a control statement clears a default bit.
// The expression ends at the first token that cannot continue it.
Value evaluate_value(TokenCursor& cursor, std::int64_t base = 0);

}  // namespace vtl::rc
