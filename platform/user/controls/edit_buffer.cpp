/*
 * Carries out the changes to an edit's text and keeps anchor, caret and undo in step with it,
 * without touching a window. New text is converted to the case rule and, in a single-line edit,
 * cut at the first line end, so both settings must be made before text enters. Replacing and
 * erasing save the old state before they change it; typing_run_ and typing_end_ let consecutive
 * typed characters share one saved state. The layout is computed from the text and not stored, so
 * a caller must ask for it again after a change.
 */
#include "user/controls/edit_buffer.h"

#include <algorithm>

#include "kernel/ansi_text.h"

namespace vtl::platform::controls {
namespace {

// Line ends count as blanks, so word moves cross from one line to the next.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void EditBuffer::set_text(std::string text) {
    text_ = converted(text);
    if (!multiline_) {
        // A single-line edit shows one line: the text ends at a line end.
        size_t end = text_.find_first_of("\r\n");
        if (end != std::string::npos) text_.resize(end);
    }
    anchor_ = caret_ = 0;
    modified_ = false;
    empty_undo();
}

void EditBuffer::select(size_t anchor, size_t caret) {
    // A position between "\r" and "\n" moves back before the pair: in "ab\r\ncd", 3 becomes 2.
    auto fix = [&](size_t p) {
        p = std::min(p, text_.size());
        if (p > 0 && p < text_.size() && text_[p - 1] == '\r' && text_[p] == '\n') --p;
        return p;
    };
    anchor_ = fix(anchor);
    caret_ = fix(caret);
}

std::string EditBuffer::converted(const std::string& s) const {
    std::string out = s;
    if (case_rule_ == CaseRule::Upper) out = text::upper(std::move(out));
    if (case_rule_ == CaseRule::Lower) out = text::lower(std::move(out));
    return out;
}

void EditBuffer::remember_for_undo() {
    undo_text_ = text_;
    undo_anchor_ = anchor_;
    undo_caret_ = caret_;
    has_undo_ = true;
}

EditBuffer::Result EditBuffer::replace_selection(const std::string& s, bool limited, bool typing) {
    std::string in = converted(s);
    if (!multiline_) {
        size_t end = in.find_first_of("\r\n");
        if (end != std::string::npos) in.resize(end);
    }
    size_t removed = sel_end() - sel_start();
    // With 10 characters, 3 of them selected, and a limit of 8, the room is 1. Text from set_text
    // may already exceed the limit; the comparison then gives 0 where the unsigned subtraction
    // would wrap.
    size_t room = text_.size() - removed >= limit_ ? 0 : limit_ - (text_.size() - removed);
    Result result = Result::Done;
    if (limited && in.size() > room) {
        if (room == 0 && !in.empty()) return Result::Refused;
        in.resize(room);
        // Never keep half of a line end.
        if (!in.empty() && in.back() == '\r') in.pop_back();
        result = Result::Truncated;
    }
    // Typing "abc" saves the state only before "a", so one undo removes all three. A selection or
    // a caret elsewhere starts a new step.
    bool continues_run = typing && typing_run_ && !has_selection() && caret_ == typing_end_;
    if (!continues_run) remember_for_undo();
    size_t at = sel_start();
    text_.replace(at, removed, in);
    anchor_ = caret_ = at + in.size();
    typing_run_ = typing;
    typing_end_ = caret_;
    modified_ = true;
    return result;
}

bool EditBuffer::erase(bool backward) {
    if (!has_selection()) {
        if (backward ? caret_ == 0 : caret_ >= text_.size()) return false;
        size_t other = caret_;
        // With nothing selected, the anchor moves over one character to make a selection, and a
        // "\r\n" counts as one. In "ab\r\ncd", backspace at 4 removes both bytes and leaves the
        // caret at 2.
        if (backward) other -= (caret_ >= 2 && text_.compare(caret_ - 2, 2, "\r\n") == 0) ? 2 : 1;
        else other += text_.compare(caret_, 2, "\r\n") == 0 ? 2 : 1;
        anchor_ = other;
    }
    remember_for_undo();
    typing_run_ = false;
    size_t at = sel_start();
    text_.erase(at, sel_end() - at);
    anchor_ = caret_ = at;
    modified_ = true;
    return true;
}

bool EditBuffer::undo() {
    if (!has_undo_) return false;
    // The current state takes the place of the saved one, and has_undo_ stays set, so the next
    // call redoes.
    std::swap(text_, undo_text_);
    size_t a = undo_anchor_, c = undo_caret_;
    undo_anchor_ = anchor_;
    undo_caret_ = caret_;
    anchor_ = std::min(a, text_.size());
    caret_ = std::min(c, text_.size());
    typing_run_ = false;
    modified_ = true;
    return true;
}

// Skips blanks, then the word before them: in "one two", 4 goes to 0.
size_t EditBuffer::word_left(size_t pos) const {
    pos = std::min(pos, text_.size());
    while (pos > 0 && is_space(text_[pos - 1])) --pos;
    while (pos > 0 && !is_space(text_[pos - 1])) --pos;
    return pos;
}

// Goes to the start of the next word: in "one two", 0 goes to 4.
size_t EditBuffer::word_right(size_t pos) const {
    pos = std::min(pos, text_.size());
    while (pos < text_.size() && !is_space(text_[pos])) ++pos;
    while (pos < text_.size() && is_space(text_[pos])) ++pos;
    return pos;
}

void EditBuffer::word_at(size_t pos, size_t& start, size_t& end) const {
    pos = std::min(pos, text_.size());
    // On the blank after a word the range still covers that word; between two blanks it is empty.
    start = end = pos;
    while (start > 0 && !is_space(text_[start - 1])) --start;
    while (end < text_.size() && !is_space(text_[end])) ++end;
}

std::vector<EditBuffer::Line> EditBuffer::layout(int wrap_width,
                                                 const std::function<int(const char*, size_t)>& measure) const {
    std::vector<Line> lines;
    size_t pos = 0;
    for (;;) {
        // Text that ends in "\r\n" gets a last, empty line, and empty text gives one line.
        size_t end = multiline_ ? text_.find("\r\n", pos) : std::string::npos;
        size_t hard_end = end == std::string::npos ? text_.size() : end;
        size_t after = end == std::string::npos ? text_.size() : end + 2;
        size_t start = pos;
        while (wrap_width > 0 && multiline_ && measure(text_.data() + start, hard_end - start) > wrap_width) {
            // The longest part that fits, broken after a blank when one is there.
            // The most characters that fit (at least one), by bisection.
            size_t low = start + 1, high = hard_end;
            while (low < high) {
                // Rounding up makes low advance when low and high are neighbours.
                size_t mid = (low + high + 1) / 2;
                if (measure(text_.data() + start, mid - start) <= wrap_width) low = mid;
                else high = mid - 1;
            }
            size_t fit = low;
            size_t brk = fit;
            if (is_space(text_[fit])) {
                ++brk;  // the blank after a line that fits exactly goes with it
            } else {
                while (brk > start && !is_space(text_[brk - 1])) --brk;
                if (brk == start) brk = fit;
            }
            // Blanks at the break are not shown, but next still counts them. If 8 characters fit,
            // "hello world" breaks at 6 and shows 5.
            size_t shown = brk;
            while (shown > start && text_[shown - 1] == ' ') --shown;
            lines.push_back(Line{start, shown - start, brk});
            start = brk;
        }
        lines.push_back(Line{start, hard_end - start, after});
        if (end == std::string::npos) break;
        pos = after;
    }
    return lines;
}

// Lines must be in ascending order. A position at a wrap belongs to the later line: with starts 0
// and 6, 5 gives 0 and 6 gives 1.
size_t line_of(const std::vector<EditBuffer::Line>& lines, size_t pos) {
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (pos < lines[i + 1].start) return i;
    return lines.empty() ? 0 : lines.size() - 1;
}

}  // namespace vtl::platform::controls
