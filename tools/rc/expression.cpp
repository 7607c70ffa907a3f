/*
 * Evaluates integer expressions by recursive descent while reading tokens from a cursor. Each
 * precedence level calls the next tighter one for its operands and folds them at once, so no tree
 * is built. One Evaluator serves two grammars: with preprocessor_ set it enters at conditional(),
 * otherwise at flags(), which gives NOT its meaning and leaves out comparisons and shifts.
 * Arithmetic wraps at 64 bits, and an L suffix on an operand carries through to the result.
 */
#include "expression.h"

#include <limits>

namespace vtl::rc {

namespace {

// Sums, products and negations are computed unsigned, where overflow is defined, and then brought
// back: the largest value plus 1 becomes the smallest.
std::int64_t wrap(std::uint64_t v) { return static_cast<std::int64_t>(v); }

constexpr int kMaxNesting = 200;

class Evaluator {
public:
    Evaluator(TokenCursor& c, bool preprocessor) : c_(c), preprocessor_(preprocessor) {}

    Value conditional() {
        Nesting nesting(*this);
        Value cond = logical_or();
        if (!c_.peek().is_punct("?")) return cond;
        c_.next();
        // Recursing for the arms makes ?: group to the right. Both arms are parsed whatever the
        // condition, since their tokens must be consumed; the long mark comes from the chosen arm
        // alone.
        Value a = conditional();
        c_.expect_punct(":", "':' of a conditional expression");
        Value b = conditional();
        return cond.number ? a : b;
    }

    Value flags(std::int64_t base) {
        // With base 0x50000000, "1 | NOT 0x10000000" gives 0x50000001 and then 0x40000001.
        Value acc{base, false};
        do {
            bool clear = c_.accept_keyword("NOT");
            // The term is read with bit_xor() because bit_or() would swallow the '|' and leave a
            // following NOT to primary(), where it is an error.
            Value term = bit_xor();
            acc.number = clear ? (acc.number & ~term.number) : (acc.number | term.number);
            acc.is_long = acc.is_long || term.is_long;
        } while (c_.accept_punct("|"));
        return acc;
    }

private:
    static Value combine(Value a, Value b, std::int64_t r) { return Value{r, a.is_long || b.is_long}; }

    Value logical_or() {
        Value a = logical_and();
        while (c_.accept_punct("||")) {
            Value b = logical_and();
            a = combine(a, b, a.number || b.number);
        }
        return a;
    }
    Value logical_and() {
        Value a = bit_or();
        while (c_.accept_punct("&&")) {
            Value b = bit_or();
            a = combine(a, b, a.number && b.number);
        }
        return a;
    }
    Value bit_or() {
        Value a = bit_xor();
        while (c_.accept_punct("|")) {
            Value b = bit_xor();
            a = combine(a, b, a.number | b.number);
        }
        return a;
    }
    Value bit_xor() {
        Value a = bit_and();
        while (c_.accept_punct("^")) {
            Value b = bit_and();
            a = combine(a, b, a.number ^ b.number);
        }
        return a;
    }
    Value bit_and() {
        // A resource value goes straight to additive(), so a '<<' or '==' ends it instead of
        // acting as an operator.
        Value a = preprocessor_ ? equality() : additive();
        while (c_.accept_punct("&")) {
            Value b = preprocessor_ ? equality() : additive();
            a = combine(a, b, a.number & b.number);
        }
        return a;
    }
    Value equality() {
        Value a = relational();
        for (;;) {
            if (c_.accept_punct("==")) {
                Value b = relational();
                a = combine(a, b, a.number == b.number);
            } else if (c_.accept_punct("!=")) {
                Value b = relational();
                a = combine(a, b, a.number != b.number);
            } else {
                return a;
            }
        }
    }
    Value relational() {
        Value a = shift();
        for (;;) {
            const Token& t = c_.peek();
            if (!(t.is_punct("<") || t.is_punct(">") || t.is_punct("<=") || t.is_punct(">="))) return a;
            // Chains fold from the left as in C: 3 > 2 > 1 becomes 1 > 1, which is 0.
            std::string op = c_.next().text;
            Value b = shift();
            bool r = op == "<" ? a.number < b.number : op == ">" ? a.number > b.number
                   : op == "<=" ? a.number <= b.number : a.number >= b.number;
            a = combine(a, b, r);
        }
    }
    Value shift() {
        Value a = additive();
        for (;;) {
            bool left = c_.peek().is_punct("<<");
            if (!left && !c_.peek().is_punct(">>")) return a;
            c_.next();
            Value b = additive();
            // The mask keeps the count in 0..63, as a shift by 64 or more is undefined; a count of
            // 65 shifts by 1.
            unsigned n = static_cast<unsigned>(b.number) & 63;
            a = combine(a, b, left ? wrap(static_cast<std::uint64_t>(a.number) << n) : a.number >> n);
        }
    }
    Value additive() {
        Value a = multiplicative();
        for (;;) {
            bool plus = c_.peek().is_punct("+");
            if (!plus && !c_.peek().is_punct("-")) return a;
            c_.next();
            Value b = multiplicative();
            auto ua = static_cast<std::uint64_t>(a.number), ub = static_cast<std::uint64_t>(b.number);
            a = combine(a, b, wrap(plus ? ua + ub : ua - ub));
        }
    }
    Value multiplicative() {
        Value a = unary();
        for (;;) {
            const Token& t = c_.peek();
            if (!(t.is_punct("*") || t.is_punct("/") || t.is_punct("%"))) return a;
            // Kept so that a zero divisor is reported at the operator.
            Token op = c_.next();
            Value b = unary();
            if (op.text == "*") {
                a = combine(a, b, wrap(static_cast<std::uint64_t>(a.number) * static_cast<std::uint64_t>(b.number)));
                continue;
            }
            if (b.number == 0) fail_at(op, "division by zero");
            // The smallest value divided by -1 does not fit in 64 bits and is undefined in C++, so
            // the quotient wraps to the same value and the remainder is 0.
            if (a.number == std::numeric_limits<std::int64_t>::min() && b.number == -1) {
                a = combine(a, b, op.text == "/" ? a.number : 0);
                continue;
            }
            a = combine(a, b, op.text == "/" ? a.number / b.number : a.number % b.number);
        }
    }
    // Parentheses and unary operators nest by recursion; scripts never
    // need much of it.
    struct Nesting {
        // Bounds the recursion, so that deep input gives an error instead of exhausting the stack.
        // In a condition each pair of parentheses costs two levels, one in unary() and one in
        // conditional(), so 99 nested pairs fit; in a resource value a pair costs one.
        Nesting(Evaluator& e) : e_(e) {
            if (++e_.depth_ > kMaxNesting) fail_at(e_.c_.peek(), "expression nested too deeply");
        }
        ~Nesting() { --e_.depth_; }
        Evaluator& e_;
    };

    Value unary() {
        Nesting nesting(*this);
        if (c_.accept_punct("-")) {
            Value v = unary();
            return Value{wrap(0 - static_cast<std::uint64_t>(v.number)), v.is_long};
        }
        if (c_.accept_punct("+")) return unary();
        if (c_.accept_punct("~")) {
            Value v = unary();
            return Value{~v.number, v.is_long};
        }
        if (preprocessor_ && c_.accept_punct("!")) {
            Value v = unary();
            return Value{!v.number, v.is_long};
        }
        return primary();
    }
    Value primary() {
        const Token& t = c_.peek();
        if (t.is(TokenKind::Number)) {
            c_.next();
            return Value{t.value, t.is_long};
        }
        if (t.is_punct("(")) {
            c_.next();
            // Inside parentheses flags() restarts from 0, so a NOT there clears bits of that group
            // alone and not of the base.
            Value v = preprocessor_ ? conditional() : flags(0);
            c_.expect_punct(")", "')'");
            return v;
        }
        if (t.is(TokenKind::Identifier)) {
            if (preprocessor_) {
                c_.next();
                return Value{};
            }
            // flags() consumes a leading NOT itself, so one that arrives here is misplaced, as in
            // 1 + NOT 2.
            if (t.is_keyword("NOT")) fail_at(t, "NOT may only start a term of a '|' expression");
            fail_at(t, "'" + t.text + "' is not defined");
        }
        c_.unexpected("a number");
    }

    TokenCursor& c_;
    bool preprocessor_;
    int depth_ = 0;
};

}  // namespace

Value evaluate_condition(TokenCursor& cursor) { return Evaluator(cursor, true).conditional(); }

Value evaluate_value(TokenCursor& cursor, std::int64_t base) { return Evaluator(cursor, false).flags(base); }

}  // namespace vtl::rc
