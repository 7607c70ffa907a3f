/*
 * Turns a token that does not fit into an error: the expect methods test the next token and pass a
 * mismatch to unexpected, which ends in fail_at.
 */
#include "token_cursor.h"

namespace vtl::rc {

void fail_at(const Token& t, const std::string& text) {
    // fail does not return, so the second call is reached only for tokens from a macro.
    if (t.macro.empty()) fail(t.where, text);
    fail(t.where, text + " (in the expansion of macro '" + t.macro + "')");
}

void TokenCursor::unexpected(const std::string& what) const {
    const Token& t = peek();
    if (t.is(TokenKind::Invalid)) fail_at(t, t.text);
    fail_at(t, "expected " + what + ", found " + t.describe());
}

void TokenCursor::expect_punct(const char* p, const char* what) {
    if (!accept_punct(p)) unexpected(what);
}

const Token& TokenCursor::expect_string(const char* what) {
    if (!peek().is(TokenKind::String)) unexpected(what);
    return next();
}

}  // namespace vtl::rc
