// Walks a token sequence that ends with an End token.
#pragma once

#include <string>
#include <vector>

#include "token.h"

namespace vtl::rc {

// Reports an error at a token; a token that came from a macro says which.
[[noreturn]] void fail_at(const Token& t, const std::string& text);

class TokenCursor {
public:
    explicit TokenCursor(const std::vector<Token>& tokens) : tokens_(tokens) {}

    const Token& peek(size_t ahead = 0) const {
        size_t k = pos_ + ahead;
        return k < tokens_.size() ? tokens_[k] : tokens_.back();
    }
    const Token& next() {
        const Token& t = peek();
        if (pos_ < tokens_.size() - 1) ++pos_;
        return t;
    }
    const Token& previous() const { return tokens_[pos_ > 0 ? pos_ - 1 : 0]; }
    bool at_end() const { return peek().is(TokenKind::End); }

    bool accept_punct(const char* p) {
        if (!peek().is_punct(p)) return false;
        next();
        return true;
    }
    bool accept_keyword(const char* word) {
        if (!peek().is_keyword(word)) return false;
        next();
        return true;
    }
    void expect_punct(const char* p, const char* what);
    // "expected <what>, found <token>", or the token's own message when it
    // is malformed.
    [[noreturn]] void unexpected(const std::string& what) const;
    const Token& expect_string(const char* what);

private:
    const std::vector<Token>& tokens_;
    size_t pos_ = 0;
};

}  // namespace vtl::rc
