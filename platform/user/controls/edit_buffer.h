// The text of an edit control and what editing does to it: the selection,
// the limit on what the user enters, case conversion, replacement, one
// level of undo, word boundaries and the layout of lines. Positions are
// byte offsets into the text; multi-line text keeps its "\r\n" line ends.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vtl::platform::controls {

class EditBuffer {
public:
    // The limit an edit starts with, and what EM_LIMITTEXT 0 sets.
    static constexpr size_t kDefaultLimit = 30000;
    static constexpr size_t kMaxLimit = 65535;

    enum class CaseRule { AsTyped, Upper, Lower };
    enum class Result { Done, Truncated, Refused };

    struct Line {
        size_t start = 0;   // first character
        size_t length = 0;  // characters shown, without the line end
        size_t next = 0;    // start of the next line
    };

    void set_multiline(bool on) { multiline_ = on; }
    bool multiline() const { return multiline_; }
    void set_case_rule(CaseRule r) { case_rule_ = r; }

    const std::string& text() const { return text_; }
    // Replaces the whole text as WM_SETTEXT does: the limit does not apply,
    // the caret goes to the start and the undo is emptied.
    void set_text(std::string text);

    size_t limit() const { return limit_; }
    void set_limit(size_t n) { limit_ = n ? std::min(n, kMaxLimit) : kMaxLimit; }

    size_t anchor() const { return anchor_; }
    size_t caret() const { return caret_; }
    size_t sel_start() const { return std::min(anchor_, caret_); }
    size_t sel_end() const { return std::max(anchor_, caret_); }
    bool has_selection() const { return anchor_ != caret_; }
    std::string selected_text() const { return text_.substr(sel_start(), sel_end() - sel_start()); }
    // Positions are clamped to the text and never split a "\r\n".
    void select(size_t anchor, size_t caret);
    void move_caret(size_t caret, bool extend) { select(extend ? anchor_ : caret, caret); }

    // Replaces the selection with s (converted to the case rule). With
    // `limited` the text may not grow past the limit: the part that fits
    // goes in (Truncated), or nothing (Refused). Typing merges into one undo
    // step with the typing just before it.
    Result replace_selection(const std::string& s, bool limited, bool typing = false);
    // Deletes the selection, or the character before (backward) or after
    // the caret when nothing is selected. False when there was nothing.
    bool erase(bool backward);

    bool can_undo() const { return has_undo_; }
    // Swaps the text with the one before the last change, as Windows 3.1
    // does: undoing twice redoes.
    bool undo();
    void empty_undo() { has_undo_ = false; typing_run_ = false; }
    // Ends the run of typed characters that undo takes as one step.
    void end_typing_run() { typing_run_ = false; }

    bool modified() const { return modified_; }
    void set_modified(bool m) { modified_ = m; }

    size_t word_left(size_t pos) const;
    size_t word_right(size_t pos) const;
    // The word around pos (for a double click).
    void word_at(size_t pos, size_t& start, size_t& end) const;

    // Splits the text into lines: at line ends, and when wrap_width > 0
    // between words (or inside a word longer than a line) so that each
    // line's width, as measured, fits.
    std::vector<Line> layout(int wrap_width, const std::function<int(const char*, size_t)>& measure) const;

private:
    std::string converted(const std::string& s) const;
    void remember_for_undo();

    std::string text_;
    size_t anchor_ = 0;
    size_t caret_ = 0;
    size_t limit_ = kDefaultLimit;
    bool multiline_ = false;
    CaseRule case_rule_ = CaseRule::AsTyped;
    bool modified_ = false;

    bool has_undo_ = false;
    std::string undo_text_;
    size_t undo_anchor_ = 0;
    size_t undo_caret_ = 0;
    bool typing_run_ = false;
    size_t typing_end_ = 0;
};

// Index of the line holding a position (the last line for the end).
size_t line_of(const std::vector<EditBuffer::Line>& lines, size_t pos);

}  // namespace vtl::platform::controls
