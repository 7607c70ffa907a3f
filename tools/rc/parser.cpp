/*
 * Reads preprocessed tokens one statement at a time: a name, then a type, which selects the parse
 * function that reads the rest. Those functions get the parser itself and call back into its
 * helpers for numbers, commas, blocks and files. All of them move the one shared cursor, so each
 * has to stop right after its own statement or the next one is misread. The first error ends the
 * parse.
 */
#include "parser.h"

#include "expression.h"
#include "file_search.h"
#include "text_util.h"

namespace vtl::rc {

namespace {

const char* const kLoadOptions[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE", "DISCARDABLE",
                                    "PURE",    "IMPURE",     "SHARED", "NONSHARED"};

// Resource types of other resource compilers that Windows 3.1 programs do
// not get from us.
const char* const kUnsupported[] = {"DIALOGEX",    "MENUEX",  "FONT",        "MESSAGETABLE", "HTML",
                                    "DLGINCLUDE",  "TOOLBAR", "DLGINIT",     "TEXTINCLUDE",  "PLUGPLAY",
                                    "VXD"};
// Statements of other resource compilers that stand alone.
const char* const kUnsupportedStatements[] = {"LANGUAGE", "VERSION", "CHARACTERISTICS"};

const char* const kStatementKeywords[] = {"STRINGTABLE", "DIALOG", "MENU",        "BITMAP", "ICON",
                                          "CURSOR",      "RCDATA", "VERSIONINFO", "ACCELERATORS"};

// Taking the array by reference lets N be deduced, so a word can be added to a table without
// updating a count.
template <size_t N>
bool is_one_of(const Token& t, const char* const (&words)[N]) {
    for (const char* w : words)
        if (t.is_keyword(w)) return true;
    return false;
}

// The tokens an unquoted path falls into: res\toolbar.bmp is res, \, toolbar, . and bmp.
bool is_file_name_part(const Token& t) {
    return t.is(TokenKind::Identifier) || t.is(TokenKind::Number) || t.is_punct(".") || t.is_punct("\\") ||
           t.is_punct("/") || t.is_punct(":") || t.is_punct("-");
}

}  // namespace

// The resource set is held by reference and must outlive the parser.
ScriptParser::ScriptParser(const std::vector<Token>& tokens, ResourceSet& resources, FileSearch files)
    : cursor_(tokens), resources_(resources), files_(std::move(files)) {}

void ScriptParser::run() {
    while (!cursor_.at_end()) statement();
}

void ScriptParser::statement() {
    const Token& first = cursor_.peek();
    // Tested before any name is read, because a string table has none. This also means STRINGTABLE
    // cannot serve as a resource name, unlike the keywords below.
    if (first.is_keyword("STRINGTABLE")) {
        cursor_.next();
        parse_stringtable(*this);
        return;
    }
    // A keyword may name a resource ("Toolbar BITMAP ..."); it starts a
    // statement of its own only when no resource type follows it.
    const Token& second = cursor_.peek(1);
    // A number does not count as a type here, so "LANGUAGE 9, 1" is still seen as a statement of
    // its own and gets the specific message.
    bool type_follows = second.is(TokenKind::Identifier) || second.is(TokenKind::String);
    if (is_one_of(first, kUnsupportedStatements) && !type_follows)
        fail_at(first, ascii_upper(first.text) + " statements are not supported in Windows 3.1 resource scripts");
    if (is_one_of(first, kStatementKeywords) && !type_follows)
        fail_at(first, ascii_upper(first.text) + " needs a resource name before it");
    // "(" and "-" may open a numeric name, so they pass. "-1 MENU" then fails in parse_name as out
    // of range, which says more than an unexpected token.
    if (first.is(TokenKind::Punct) && !first.is_punct("(") && !first.is_punct("-"))
        cursor_.unexpected("a resource statement");

    // Copied before parse_name moves the cursor, so that the statement functions receive the
    // position where the statement starts.
    Location where = first.where;
    resfmt::Id name = parse_name("a resource statement");
    const Token& type = cursor_.peek();
    if (type.is_keyword("DIALOG")) {
        cursor_.next();
        parse_dialog(*this, name, where);
    } else if (type.is_keyword("MENU")) {
        cursor_.next();
        parse_menu(*this, name, where);
    } else if (type.is_keyword("ACCELERATORS")) {
        cursor_.next();
        parse_accelerators(*this, name, where);
    } else if (type.is_keyword("BITMAP")) {
        cursor_.next();
        parse_bitmap(*this, name, where);
    } else if (type.is_keyword("ICON") || type.is_keyword("CURSOR")) {
        cursor_.next();
        // type is read after the cursor has moved past it, so it must refer to the token itself,
        // not to a slot that next() overwrites.
        parse_icon_or_cursor(*this, type.is_keyword("CURSOR"), name, where);
    } else if (type.is_keyword("RCDATA")) {
        cursor_.next();
        parse_data(*this, resfmt::Id::of(resfmt::kTypeRcData), name, where);
    } else if (type.is_keyword("VERSIONINFO")) {
        cursor_.next();
        parse_versioninfo(*this, name, where);
    } else if (type.is_keyword("STRINGTABLE")) {
        fail_at(type, "STRINGTABLE takes no resource name");
    } else if (is_one_of(type, kUnsupported)) {
        // This test has to come before the general branch below, which would take FONT or MENUEX
        // for a type the script names itself.
        fail_at(type, ascii_upper(type.text) + " resources are not supported in Windows 3.1 resource scripts");
    } else if (type.is(TokenKind::Identifier) || type.is(TokenKind::String) || type.is(TokenKind::Number) ||
               type.is_punct("(")) {
        // The name is already read, so this second parse_name takes the type: "7 300" gives name 7
        // and type 300.
        parse_data(*this, parse_name("a resource type"), name, where);
    } else {
        cursor_.unexpected("a resource type after the name");
    }
}

resfmt::Id ScriptParser::parse_name(const char* what) {
    const Token& t = cursor_.peek();
    // Macros are expanded by now, so an identifier still here is a name. Upper case makes
    // "Toolbar" and "TOOLBAR" the same resource.
    if (t.is(TokenKind::String) || t.is(TokenKind::Identifier)) {
        if (t.is(TokenKind::String) && t.text.empty()) fail_at(t, "a resource name cannot be empty");
        if (t.text.size() > 255) fail_at(t, "a resource name is limited to 255 characters");
        cursor_.next();
        return resfmt::Id::of(ascii_upper(t.text));
    }
    if (!(t.is(TokenKind::Number) || t.is_punct("(") || t.is_punct("-")))
        cursor_.unexpected(what);
    std::int64_t v = parse_number(what);
    // The range is checked on the 64-bit value, before the cast: 65537 would otherwise turn into
    // id 1. The error points at the first token of the expression.
    if (v < 1 || v > 0xFFFF) fail_at(t, "resource id " + std::to_string(v) + " is out of range (1 to 65535)");
    return resfmt::Id::of(static_cast<std::uint16_t>(v));
}

// Only the first token is checked, so that a missing value is reported as what. Identifiers must
// pass because NOT is one: with base 0x50000000, "NOT 0x10000000" yields 0x40000000. Block
// keywords are identifiers too and are turned away by name.
Value ScriptParser::parse_value(const char* what, std::int64_t base) {
    const Token& t = cursor_.peek();
    bool keyword = t.is_keyword("BEGIN") || t.is_keyword("END") || t.is_keyword("VALUE") || t.is_keyword("BLOCK");
    if (keyword || !(t.is(TokenKind::Number) || t.is(TokenKind::Identifier) || t.is_punct("(") || t.is_punct("-") ||
                     t.is_punct("~") || t.is_punct("+")))
        cursor_.unexpected(what);
    return evaluate_value(cursor_, base);
}

// Keeps the low 16 bits without a range check: -1 becomes 0xFFFF and 65536 becomes 0. A caller
// that needs a range has to test parse_number's result first.
std::uint16_t ScriptParser::parse_word(const char* what, std::int64_t base) {
    return static_cast<std::uint16_t>(parse_number(what, base));
}

std::uint32_t ScriptParser::parse_dword(const char* what, std::int64_t base) {
    return static_cast<std::uint32_t>(parse_number(what, base));
}

void ScriptParser::expect_comma(const char* before) {
    if (!cursor_.accept_punct(",")) cursor_.unexpected(std::string("',' before ") + before);
}

// The two spellings are interchangeable and not paired, so a block opened with "{" may close with
// END. Without a match the cursor stays where it is.
bool ScriptParser::accept_begin() { return cursor_.accept_keyword("BEGIN") || cursor_.accept_punct("{"); }

void ScriptParser::expect_begin(const char* what) {
    if (!accept_begin()) cursor_.unexpected(std::string("BEGIN ") + what);
}

bool ScriptParser::accept_end() { return cursor_.accept_keyword("END") || cursor_.accept_punct("}"); }

void ScriptParser::skip_load_options() {
    while (is_one_of(cursor_.peek(), kLoadOptions)) cursor_.next();
}

// The file is searched for, read and recorded in that order, so a file that fails to open is not
// listed as a dependency.
std::string ScriptParser::read_named_file(std::string* found_path) {
    const Token& first = cursor_.peek();
    std::string name;
    if (first.is(TokenKind::String)) {
        name = cursor_.next().text;
    } else if (is_file_name_part(first)) {
        name = cursor_.next().spelling;
        // An unquoted name ends at a space, at a new line or at a token that came from a macro.
        // The line test is separate from the space test, so the next statement's first word cannot
        // be joined to the name.
        while (is_file_name_part(cursor_.peek()) && !cursor_.peek().space_before &&
               cursor_.peek().where.line == first.where.line && cursor_.peek().macro.empty())
            name += cursor_.next().spelling;
    } else {
        cursor_.unexpected("a file name");
    }
    if (name.empty()) fail_at(first, "empty file name");
    // The directory of the file holding the statement comes first, then the script's, then the
    // include directories in their given order; this decides which of two files with the same name
    // is used.
    std::vector<std::string> dirs{directory_of(*first.where.file), files_.script_dir};
    dirs.insert(dirs.end(), files_.include_dirs.begin(), files_.include_dirs.end());
    auto found = find_file(name, dirs);
    if (!found) fail_at(first, "cannot find file '" + name + "'");
    std::string content;
    if (!read_file(*found, content)) fail_at(first, "cannot read '" + *found + "'");
    if (files_.files_read) {
        // Comparing absolute paths lists a file once even when statements reach it by different
        // relative names.
        std::string abs = absolute_path(*found);
        bool known = false;
        for (const auto& f : *files_.files_read) known = known || f == abs;
        if (!known) files_.files_read->push_back(abs);
    }
    // The caller gets the path as found, not the absolute form kept for dependencies.
    if (found_path) *found_path = *found;
    return content;
}

}  // namespace vtl::rc
