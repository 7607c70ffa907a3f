/*
 * Cuts a file into logical lines: spliced lines are joined, comments are removed, and each
 * character kept remembers its physical line. step handles one piece of input at a time, and the
 * order of its tests sets the precedence: splices come first, then the open block comment, the
 * line end, the open quote and last the start of a comment.
 */
#include "source_text.h"

namespace vtl::rc {

namespace {

class LineSplitter {
public:
    LineSplitter(const std::string& s, const Location& file) : s_(s), file_(file) {}

    std::vector<LogicalLine> run() {
        while (i_ < s_.size()) step();
        if (in_block_) {
            Location at = file_;
            at.line = block_start_;
            fail(at, "unterminated /* comment");
        }
        finish_line();
        return std::move(out_);
    }

private:
    // Gives '\0' past the end, so looking ahead needs no bounds check.
    char at(size_t k) const { return k < s_.size() ? s_[k] : '\0'; }

    // Keeps text and lines equally long; lines[k] must be the line of text[k].
    void put(char c) {
        cur_.text.push_back(c);
        cur_.lines.push_back(line_);
    }

    void finish_line() {
        if (!cur_.text.empty() || had_content_) out_.push_back(std::move(cur_));
        cur_ = LogicalLine{};
        had_content_ = false;
        // A quote left open ends with its line, so a stray apostrophe cannot swallow the lines
        // after it.
        quote_ = 0;
    }

    // A backslash at the end of a physical line joins it to the next.
    bool splice() {
        size_t k = i_ + 1;
        if (at(k) == '\r') ++k;
        if (at(k) != '\n') return false;
        i_ = k + 1;
        ++line_;
        return true;
    }

    void step() {
        char c = s_[i_];
        if (c == '\\' && splice()) return;
        if (c == '\r' && at(i_ + 1) == '\n') {
            ++i_;
            return;
        }
        if (in_block_) {
            if (c == '\n') {
                ++line_;
            } else if (c == '*' && at(i_ + 1) == '/') {
                in_block_ = false;
                ++i_;
            }
            ++i_;
            return;
        }
        if (c == '\n') {
            ++i_;
            finish_line();
            ++line_;
            return;
        }
        if (quote_) {
            put(c);
            // Copies the character after a backslash unseen, so an escaped quote does not end the
            // literal.
            if (c == '\\' && at(i_ + 1) != '\n' && at(i_ + 1) != '\0') {
                put(s_[++i_]);
            } else if (c == quote_) {
                quote_ = 0;
            }
            ++i_;
            return;
        }
        if (c == '/' && at(i_ + 1) == '/') {
            // The rest of the physical line is a comment; a backslash at its
            // end still joins the next line, as in C.
            while (i_ < s_.size() && s_[i_] != '\n') {
                if (s_[i_] == '\\' && splice()) continue;
                ++i_;
            }
            // The newline is left for the next step, which ends the logical line.
            return;
        }
        if (c == '/' && at(i_ + 1) == '*') {
            in_block_ = true;
            block_start_ = line_;
            put(' ');
            i_ += 2;
            return;
        }
        if (c == '"' || c == '\'') quote_ = c;
        put(c);
        had_content_ = true;
        ++i_;
    }

    const std::string& s_;
    Location file_;
    size_t i_ = 0;
    int line_ = 1;
    bool in_block_ = false;
    int block_start_ = 0;
    char quote_ = 0;
    bool had_content_ = false;
    LogicalLine cur_;
    std::vector<LogicalLine> out_;
};

}  // namespace

std::vector<LogicalLine> split_logical_lines(const std::string& content, const Location& file) {
    return LineSplitter(content, file).run();
}

}  // namespace vtl::rc
