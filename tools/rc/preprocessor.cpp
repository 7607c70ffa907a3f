/*
 * Turns a script and the files it includes into one list of macro-expanded tokens. process_file
 * goes through the logical lines: directives change the state, other lines of active text are
 * lexed and expanded into out_. An #include calls process_file again, and all files share macros_,
 * conditionals_, once_files_ and out_, so what a header defines holds for the lines after its
 * #include. For the same reason, command-line definitions must be made before run. expand calls
 * itself for nested macros and notes in expanding_ which ones are open.
 */
#include "preprocessor.h"

#include <cctype>
#include <filesystem>

#include "expression.h"
#include "file_search.h"
#include "token_cursor.h"
#include "lexer.h"
#include "text_util.h"

namespace vtl::rc {

namespace {

// The script is at depth 0, so 64 levels of includes may lie below it. This ends a file that keeps
// including itself.
constexpr int kMaxIncludeDepth = 64;
// expanding_ already stops macros that refer to themselves; this bounds the recursion for long
// chains of different macros.
constexpr int kMaxExpansionDepth = 200;

bool is_header(const std::string& path) { return ends_with_ignore_case(path, ".h"); }

// Returns s.size() when only blanks are left, so callers must compare the result with the size
// before they index.
size_t skip_space(const std::string& s, size_t i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\f' || s[i] == '\v' || s[i] == '\r')) ++i;
    return i;
}

// The canonical form of a path, to recognise a file included twice.
std::string identity_of(const std::string& path) {
    // With the error_code overload, a failure gives the plain absolute path instead of an
    // exception.
    std::error_code ec;
    auto p = std::filesystem::weakly_canonical(path, ec);
    return ec ? absolute_path(path) : p.string();
}

// Copies the token it replaces, so that location, spacing and macro origin survive and only the
// value and its text change.
Token number_token(std::int64_t v, const Token& at) {
    Token t = at;
    t.kind = TokenKind::Number;
    t.value = v;
    t.is_long = false;
    t.text = t.spelling = std::to_string(v);
    return t;
}

}  // namespace

Preprocessor::Preprocessor(std::vector<std::string> include_dirs) : include_dirs_(std::move(include_dirs)) {
    // Headers shared with C++ hide their declarations from resource
    // compilers behind this macro.
    define_from_command_line("RC_INVOKED=1");
}

// Rewrites "A=5" as "A 5" and sends it through the same lexer and define as a #define line. Only
// the first "=" splits, so "A=1=2" has the body 1=2, and "A=" defines an empty macro.
void Preprocessor::define_from_command_line(const std::string& definition) {
    size_t eq = definition.find('=');
    std::string text = definition.substr(0, eq) + " " +
                       (eq == std::string::npos ? std::string("1") : definition.substr(eq + 1));
    auto name = std::make_shared<const std::string>("-D " + definition);
    Location where{};
    auto lines = split_logical_lines(text, where);
    auto tokens = lines.empty() ? std::vector<Token>{} : lex_line(lines.front(), 0, name);
    // The first token must be the whole text before "=". "F(x)=1" fails here, since its first
    // token is just F.
    if (tokens.empty() || !tokens.front().is(TokenKind::Identifier) ||
        tokens.front().text != definition.substr(0, eq))
        fail(where, "-D needs a macro name: '" + definition + "'");
    define(tokens, where);
}

// Only out_ is reset. The macros stay, which is how RC_INVOKED and the -D definitions reach the
// script.
std::vector<Token> Preprocessor::run(const std::string& path) {
    out_.clear();
    // A script that cannot be read is the command line's fault.
    process_file(path, Location{}, 0);
    Token end;
    end.kind = TokenKind::End;
    end.spelling = "end of file";
    end.where = out_.empty() ? Location{std::make_shared<const std::string>(path), 1} : out_.back().where;
    out_.push_back(end);
    return std::move(out_);
}

void Preprocessor::process_file(const std::string& path, const Location& included_from, int depth) {
    std::string id = identity_of(path);
    if (once_files_.count(id)) return;
    std::string content;
    if (!read_file(path, content)) fail(included_from, "cannot read '" + path + "'");
    // Recorded before the contents are processed, which puts the script ahead of its includes.
    std::string abs = absolute_path(path);
    bool known = false;
    for (const auto& f : files_read_) known = known || f == abs;
    if (!known) files_read_.push_back(abs);

    auto file = std::make_shared<const std::string>(path);
    bool header = is_header(path);
    // Conditionals opened in this file must be closed in it: at its end the stack may not be
    // deeper than it was here.
    size_t depth_at_entry = conditionals_.size();
    for (const auto& line : split_logical_lines(content, Location{file, 0})) {
        size_t first = skip_space(line.text, 0);
        // Directives are handled even in skipped text, because nested #if and #endif must still be
        // matched there.
        if (first < line.text.size() && line.text[first] == '#') {
            process_directive(line, first, file, header, depth);
            continue;
        }
        // Text in headers is dropped before lexing, so C++ declarations there cannot cause errors.
        if (header || !active()) continue;
        // Each line is expanded as it is read, so a later #define or #undef does not affect it.
        expand(lex_line(line, 0, file), out_);
    }
    if (conditionals_.size() > depth_at_entry) {
        fail(conditionals_.back().where, "#if without #endif");
    }
}

void Preprocessor::process_directive(const LogicalLine& line, size_t hash, const std::shared_ptr<const std::string>& file,
                                     bool header, int depth) {
    // A logical line may span several physical ones; lines[hash] is the one that holds the "#".
    Location where{file, line.lines[hash]};
    size_t name_start = skip_space(line.text, hash + 1);
    size_t name_end = name_start;
    while (name_end < line.text.size() && (std::isalnum(static_cast<unsigned char>(line.text[name_end])) ||
                                           line.text[name_end] == '_'))
        ++name_end;
    std::string name = line.text.substr(name_start, name_end - name_start);
    if (name.empty()) {
        // A lone "#" is allowed. Anything else after it that is not a name is an error, but only
        // in active text.
        if (skip_space(line.text, name_start) < line.text.size() && active())
            fail(where, "expected a preprocessor directive after '#'");
        return;
    }

    // Conditionals are followed even where the text is skipped.
    if (name == "if" || name == "ifdef" || name == "ifndef") {
        // In skipped text the expression is not evaluated and may be anything, but an entry is
        // still pushed so that the matching #endif has something to pop.
        bool parent = active();
        bool value = false;
        if (parent) {
            auto tokens = lex_line(line, name_end, file);
            if (name == "if") {
                value = condition(std::move(tokens), where);
            } else {
                if (tokens.empty() || !tokens.front().is(TokenKind::Identifier))
                    fail(where, "#" + name + " needs a macro name");
                // count is 0 or 1 in a map, so #ifdef wants 1 and #ifndef wants 0.
                value = macros_.count(tokens.front().text) == (name == "ifdef" ? 1u : 0u);
            }
        }
        conditionals_.push_back(Conditional{parent, value, parent && value, false, where});
        return;
    }
    if (name == "elif" || name == "else" || name == "endif") {
        if (conditionals_.empty()) fail(where, "#" + name + " without #if");
        // The reference dies with pop_back, which is why #endif returns at once.
        Conditional& c = conditionals_.back();
        if (name == "endif") {
            conditionals_.pop_back();
            return;
        }
        if (c.seen_else) fail(where, "#" + name + " after #else");
        if (name == "else") {
            c.seen_else = true;
            // With "#if 0", "#elif 1", "#else", the #elif sets taken, so the #else stays inactive.
            // Under a skipped parent no branch becomes active, whatever taken says.
            c.active = c.parent_active && !c.taken;
            c.taken = true;
        } else {
            // The order of the tests matters: once a branch was taken, or if the parent is
            // skipped, the expression is not evaluated and cannot fail.
            bool value = c.parent_active && !c.taken && condition(lex_line(line, name_end, file), where);
            c.active = value;
            c.taken = c.taken || value;
        }
        return;
    }
    // From here on directives have effects, so skipped ones are ignored, unknown names and #error
    // among them.
    if (!active()) return;

    if (name == "include") {
        include(line, name_end, where, header, depth);
    } else if (name == "define") {
        auto tokens = lex_line(line, name_end, file);
        define(tokens, where);
    } else if (name == "undef") {
        auto tokens = lex_line(line, name_end, file);
        if (tokens.empty() || !tokens.front().is(TokenKind::Identifier)) fail(where, "#undef needs a macro name");
        // Erasing a name that is not defined does nothing, so #undef of an unknown macro is no
        // error.
        macros_.erase(tokens.front().text);
    } else if (name == "error") {
        size_t text = skip_space(line.text, name_end);
        fail(where, "#error " + line.text.substr(text));
    } else if (name == "pragma") {
        auto tokens = lex_line(line, name_end, file);
        // Uses the same identity as the test in process_file. The current pass goes on to the end
        // of the file; only later includes are skipped.
        if (!tokens.empty() && tokens.front().is(TokenKind::Identifier) && tokens.front().text == "once")
            once_files_.insert(identity_of(*file));
        // Other pragmas (code pages and the like) do not concern us.
    } else if (name == "line" || name == "warning" || name == "ident") {
        // Nothing to do for resources.
    } else {
        fail(where, "unknown preprocessor directive '#" + name + "'");
    }
}

void Preprocessor::include(const LogicalLine& line, size_t pos, const Location& where, bool from_header, int depth) {
    const std::string& s = line.text;
    size_t open = skip_space(s, pos);
    // The name is cut from the raw line, not from tokens, so macros are not expanded in it and
    // backslashes stay as they are. close is 0 when neither delimiter is found.
    char close = open < s.size() && s[open] == '"' ? '"' : open < s.size() && s[open] == '<' ? '>' : 0;
    size_t end = close ? s.find(close, open + 1) : std::string::npos;
    if (!close || end == std::string::npos) fail(where, "#include expects \"file\" or <file>");
    std::string name = s.substr(open + 1, end - open - 1);
    if (name.empty()) fail(where, "#include names no file");

    std::vector<std::string> dirs;
    // Only the quoted form looks beside the including file, and it looks there first.
    if (close == '"') dirs.push_back(directory_of(*where.file));
    dirs.insert(dirs.end(), include_dirs_.begin(), include_dirs_.end());
    auto found = find_file(name, dirs);
    if (!found) {
        // Headers may include the C++ standard library, which holds nothing
        // for a resource script.
        if (from_header && close == '>') return;
        fail(where, "cannot find include file '" + name + "'");
    }
    if (depth + 1 > kMaxIncludeDepth) fail(where, "#include nested too deeply");
    process_file(*found, where, depth + 1);
}

void Preprocessor::define(const std::vector<Token>& tokens, const Location& where) {
    if (tokens.empty() || !tokens.front().is(TokenKind::Identifier)) fail(where, "#define needs a macro name");
    const Token& name = tokens.front();
    if (name.text == "defined") fail(where, "'defined' cannot be defined as a macro");
    Macro m;
    // The space decides, as in C: "A(1)" is function-like, while "A (1)" is an ordinary macro with
    // the body (1).
    m.function_like = tokens.size() > 1 && tokens[1].is_punct("(") && !tokens[1].space_before;
    // A function-like macro is stored without its body; expand needs only the flag to report a
    // use. A second definition replaces the first without a message.
    if (!m.function_like) m.body.assign(tokens.begin() + 1, tokens.end());
    macros_[name.text] = std::move(m);
}

// With FOO defined as 3, "defined(FOO) && FOO > 2" becomes "1 && FOO > 2", then "1 && 3 > 2",
// which holds. Expanding first would turn defined(FOO) into defined(3).
bool Preprocessor::condition(std::vector<Token> tokens, const Location& where) {
    // "defined NAME" and "defined(NAME)" are replaced before expansion.
    std::vector<Token> resolved;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].is(TokenKind::Identifier) || tokens[i].text != "defined") {
            resolved.push_back(tokens[i]);
            continue;
        }
        bool paren = i + 1 < tokens.size() && tokens[i + 1].is_punct("(");
        // k is the index of the name. For "defined ( X )" starting at 0, k is 2, and i is set to 3
        // below, so the loop goes on after the ")".
        size_t k = i + (paren ? 2 : 1);
        if (k >= tokens.size() || !tokens[k].is(TokenKind::Identifier)) fail(where, "defined needs a macro name");
        if (paren && (k + 1 >= tokens.size() || !tokens[k + 1].is_punct(")"))) fail(where, "missing ')' after defined");
        resolved.push_back(number_token(macros_.count(tokens[k].text) ? 1 : 0, tokens[i]));
        i = k + (paren ? 1 : 0);
    }
    std::vector<Token> expanded;
    expand(resolved, expanded);
    if (expanded.empty()) fail(where, "#if needs an expression");
    Token end;
    end.kind = TokenKind::End;
    end.spelling = "end of line";
    end.where = where;
    // The cursor finds the end of its tokens by an End token, as run's output has one too.
    expanded.push_back(end);
    TokenCursor cursor(expanded);
    Value v = evaluate_condition(cursor);
    // Catches tokens left over after a complete expression, as in "#if 1 2".
    if (!cursor.at_end()) cursor.unexpected("the end of the #if expression");
    return v.number != 0;
}

void Preprocessor::expand(const std::vector<Token>& in, std::vector<Token>& out, int depth) {
    for (size_t i = 0; i < in.size(); ++i) {
        const Token& t = in[i];
        auto it = t.is(TokenKind::Identifier) ? macros_.find(t.text) : macros_.end();
        // A macro's name inside its own expansion is copied as it stands, so "#define A A" ends
        // after one step.
        if (it == macros_.end() || expanding_.count(t.text)) {
            out.push_back(t);
            continue;
        }
        if (it->second.function_like) {
            // Without a "(" after it, the name is an ordinary identifier. With one, an Invalid
            // token carries the message, so only a script that uses the result sees the error.
            if (i + 1 < in.size() && in[i + 1].is_punct("(")) {
                Token bad = t;
                bad.kind = TokenKind::Invalid;
                bad.text = "macro '" + t.text + "' takes arguments, which resource scripts do not support";
                out.push_back(bad);
            } else {
                out.push_back(t);
            }
            continue;
        }
        // The expansion stands where the macro was used, so messages point
        // at the script line.
        std::vector<Token> body = it->second.body;
        // Works on a copy, as the stored body must stay free of any one use. macro keeps the
        // outermost name: if A expands to B and B to 5, the 5 is marked A. The first token takes
        // over the spacing in front of the macro, which code that joins touching tokens depends
        // on.
        for (size_t k = 0; k < body.size(); ++k) {
            body[k].where = t.where;
            if (body[k].macro.empty()) body[k].macro = t.macro.empty() ? t.text : t.macro;
            if (k == 0) body[k].space_before = t.space_before;
        }
        if (depth >= kMaxExpansionDepth) fail_at(t, "macros nested too deeply");
        expanding_.insert(t.text);
        expand(body, out, depth + 1);
        // Removed again so that the next use of the same macro, even on this line, is expanded.
        expanding_.erase(t.text);
    }
}

}  // namespace vtl::rc
