/*
 * Matches tokens against keywords and puts them into words for error messages.
 */
#include "token.h"

#include "text_util.h"

namespace vtl::rc {

bool Token::is_keyword(const char* word) const {
    return kind == TokenKind::Identifier && equals_ignore_case(text, word);
}

std::string Token::describe() const {
    switch (kind) {
    case TokenKind::String:
        // The spelling includes its quotes, so these are cut off before new ones are added.
        return "string \"" + spelling.substr(1, spelling.size() >= 2 ? spelling.size() - 2 : 0) + "\"";
    case TokenKind::End:
        return "the end of the file";
    default:
        return "'" + spelling + "'";
    }
}

}  // namespace vtl::rc
