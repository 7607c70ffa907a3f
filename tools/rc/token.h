// Tokens of resource scripts and preprocessor lines.
#pragma once

#include <cstdint>
#include <string>

#include "diagnostics.h"

namespace vtl::rc {

enum class TokenKind {
    Number,
    String,
    Identifier,
    Punct,
    Invalid,  // text holds the message, reported when the token is used
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;      // identifier or punctuator spelling; string contents (decoded); message when Invalid
    std::string spelling;  // the characters as written
    std::int64_t value = 0;
    bool is_long = false;  // number with an L suffix
    bool space_before = false;
    Location where;
    std::string macro;  // the macro whose expansion produced the token, if any

    bool is(TokenKind k) const { return kind == k; }
    bool is_punct(const char* p) const { return kind == TokenKind::Punct && text == p; }
    // Keywords of resource scripts compare ignoring case.
    bool is_keyword(const char* word) const;
    // For messages: "'text'", "a string", "the end of the file".
    std::string describe() const;
};

}  // namespace vtl::rc
