// Turns a logical line into tokens. The lexer never throws: a malformed
// token becomes an Invalid token whose message is reported only if the token
// is used, since macro bodies in headers may hold C++ that scripts never use.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "source_text.h"
#include "token.h"

namespace vtl::rc {

std::vector<Token> lex_line(const LogicalLine& line, size_t start, const std::shared_ptr<const std::string>& file);

// The contents of a string literal's spelling (with its quotes) in ANSI,
// escapes and doubled quotes resolved; false with a message otherwise.
bool decode_string_literal(const std::string& spelling, std::string& out, std::string& error);

}  // namespace vtl::rc
