/*
 * Turns help source text into a HelpFile, and a HelpFile into its compiled bytes and back.
 * parse_source numbers the lines and feeds them to a SourceParser, which fills the topic opened
 * last and collects diagnostics instead of stopping at the first. Checks that need the whole file
 * wait for its finish step. encode and decode handle the same fields in the same order, so a
 * change to one must be made in the other as well.
 */
#include "shell/help_format.h"
#include "kernel/ansi_text.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "kernel/resource_format.h"

namespace vtl::platform::help {
namespace {

constexpr char kMagic[4] = {'V', 'H', 'L', 'P'};
constexpr std::uint16_t kVersion = 1;
constexpr size_t kMaxName = 255;      // titles and keywords
// The largest count a u16 field of the compiled form can hold; it limits the topics of a file and
// the keywords of a topic.
constexpr size_t kMaxTopics = 65535;

// With prefix, a is the full text and b the beginning looked for, so the arguments cannot be
// swapped.
bool same_text(const std::string& a, const std::string& b, bool prefix) {
    return prefix ? text::starts_ignoring_case(a, b) : text::equal_ignoring_case(a, b);
}

using text::trim;

bool parse_number(const std::string& s, std::uint32_t& out) {
    // Ten digits are enough for 4294967295 and keep std::stoull from overflowing. 4294967296 also
    // has ten and is refused by the range check below. On failure out is left as it was.
    if (s.empty() || s.size() > 10 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    unsigned long long v = std::stoull(s);
    if (v > 0xFFFFFFFFull) return false;
    out = static_cast<std::uint32_t>(v);
    return true;
}

// Drops the blank lines at the end of a topic's text.
void finish_text(Topic& t) {
    while (t.text.ends_with("\r\n\r\n")) t.text.resize(t.text.size() - 2);
    if (t.text == "\r\n") t.text.clear();
}

// Keeps references to the caller's HelpFile and diagnostics, which must outlive it. Lines must
// come in file order, followed by one call of finish().
class SourceParser {
public:
    SourceParser(HelpFile& out, std::vector<Diagnostic>& errors) : out_(out), errors_(errors) {}

    void line(int number, std::string text) {
        line_ = number;
        // std::getline splits at LF, so a CR LF source still has its CR here.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // Must be tested before the single "#": a doubled one is an escape, and "##note" becomes
        // the text line "#note".
        if (text.starts_with("##")) return add_text(text.substr(1));
        if (text.starts_with(";")) return;
        if (!text.starts_with("#")) return add_text(text);
        size_t space = text.find_first_of(" \t");
        // For "#title Guide" the space is at 6, so five characters from position 1 give "title".
        // Without a space the rest of the line is the word.
        std::string word = text.substr(1, space == std::string::npos ? std::string::npos : space - 1);
        std::string rest = space == std::string::npos ? "" : trim(text.substr(space));
        if (word == "title") {
            if (rest.size() > kMaxName) error("the title is longer than 255 characters");
            out_.title = rest.substr(0, kMaxName);
        } else if (word == "contents") {
            if (!parse_number(rest, contents_)) error("#contents needs a context number");
            contents_line_ = number;
        } else if (word == "topic") {
            topic(rest);
        } else if (word == "keywords") {
            keywords(rest);
        } else {
            error("unknown directive #" + word);
        }
    }

    void finish() {
        // A topic is otherwise finished when the next one starts, and the last has no successor.
        // Text ending in two blank lines, "a\r\n\r\n\r\n", is cut to "a\r\n".
        if (!out_.topics.empty()) finish_text(out_.topics.back());
        if (out_.topics.empty()) {
            line_ = 0;
            error("the file has no topic");
            return;
        }
        out_.contents = contents_line_ ? contents_ : out_.topics.front().id;
        // Checked only now because #contents may name a topic further down. The diagnostic is then
        // placed on the directive's line, not on the last line read.
        if (contents_line_ && !out_.find(contents_)) {
            line_ = contents_line_;
            error("#contents names context " + std::to_string(contents_) + ", which no topic has");
        }
    }

private:
    void error(const std::string& message) { errors_.push_back(Diagnostic{line_, message}); }

    void topic(const std::string& rest) {
        size_t space = rest.find_first_of(" \t");
        Topic t;
        // No topic is opened in this case, so lines that follow still go to the topic before it.
        if (!parse_number(rest.substr(0, space), t.id)) return error("#topic needs a context number and a title");
        // The topic is added in spite of the error, which keeps its keywords and text from landing
        // in the topic before it.
        if (!ids_.insert(t.id).second) error("context " + std::to_string(t.id) + " is used by another topic");
        t.title = space == std::string::npos ? "" : trim(rest.substr(space));
        if (t.title.size() > kMaxName) {
            error("the topic title is longer than 255 characters");
            t.title.resize(kMaxName);
        }
        if (out_.topics.size() == kMaxTopics) return error("more than 65535 topics");
        if (!out_.topics.empty()) finish_text(out_.topics.back());
        out_.topics.push_back(std::move(t));
    }

    void keywords(const std::string& rest) {
        if (out_.topics.empty()) return error("#keywords before the first #topic");
        std::istringstream in(rest);
        std::string k;
        auto& list = out_.topics.back().keywords;
        while (std::getline(in, k, ';')) {
            k = trim(k);
            if (k.empty()) continue;
            // Leaves the method, so the remaining keywords of this line are not read.
            if (k.size() > kMaxName || list.size() == kMaxTopics) return error("keyword too long, or too many");
            list.push_back(k);
        }
    }

    void add_text(const std::string& text) {
        if (out_.topics.empty()) {
            if (!trim(text).empty()) error("text before the first #topic");
            return;
        }
        Topic& t = out_.topics.back();
        // Blank lines count only once the topic has text, so blank lines inside the text are kept.
        if (t.text.empty() && trim(text).empty()) return;  // blank lines after the #topic line
        t.text += text + "\r\n";
    }

    HelpFile& out_;
    std::vector<Diagnostic>& errors_;
    std::set<std::uint32_t> ids_;
    std::uint32_t contents_ = 0;
    // Doubles as the sign that #contents was given: lines count from 1, whereas contents_ may
    // rightly be 0.
    int contents_line_ = 0;
    int line_ = 0;
};

void write_string16(resfmt::Writer& w, const std::string& s) {
    // The length must fit 16 bits or it would no longer match the characters written. The parser
    // ensures this by limiting titles and keywords to kMaxName.
    w.u16(static_cast<std::uint16_t>(s.size()));
    w.bytes(s.data(), s.size());
}

void write_string32(resfmt::Writer& w, const std::string& s) {
    w.u32(static_cast<std::uint32_t>(s.size()));
    w.bytes(s.data(), s.size());
}

std::string read_string16(resfmt::Reader& r) { return r.chars(r.u16()); }
std::string read_string32(resfmt::Reader& r) { return r.chars(r.u32()); }

}  // namespace

const Topic* HelpFile::find(std::uint32_t id) const {
    auto it = std::find_if(topics.begin(), topics.end(), [&](const Topic& t) { return t.id == id; });
    return it == topics.end() ? nullptr : &*it;
}

const Topic* HelpFile::contents_topic() const {
    const Topic* t = find(contents);
    // An id that no topic has falls back to the first topic, so the result is null only for a file
    // without topics.
    return t ? t : topics.empty() ? nullptr : &topics.front();
}

const Topic* HelpFile::find_keyword(const std::string& key, bool prefix) const {
    // Keywords of all topics come before titles: a keyword in the last topic wins over an equal
    // title in the first.
    for (const auto& t : topics)
        for (const auto& k : t.keywords)
            if (same_text(k, key, prefix)) return &t;
    for (const auto& t : topics)
        if (same_text(t.title, key, prefix)) return &t;
    return nullptr;
}

bool parse_source(const std::string& source, HelpFile& out, std::vector<Diagnostic>& errors) {
    out = HelpFile{};
    // The caller's list may already hold diagnostics, so success means that this call added none.
    size_t before = errors.size();
    SourceParser parser(out, errors);
    std::istringstream in(source);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) parser.line(number, text);
    parser.finish();
    return errors.size() == before;
}

// Layout (little-endian): "VHLP", u16 version, u32 contents id, the title
// (u16 length and its characters), u16 topic count, then per topic: u32 id,
// the title (u16 length), u16 keyword count and each keyword (u16 length),
// the text (u32 length).
std::vector<std::uint8_t> encode(const HelpFile& file) {
    resfmt::Writer w;
    w.bytes(kMagic, sizeof kMagic);
    w.u16(kVersion);
    w.u32(file.contents);
    write_string16(w, file.title);
    w.u16(static_cast<std::uint16_t>(file.topics.size()));
    for (const auto& t : file.topics) {
        w.u32(t.id);
        write_string16(w, t.title);
        w.u16(static_cast<std::uint16_t>(t.keywords.size()));
        for (const auto& k : t.keywords) write_string16(w, k);
        write_string32(w, t.text);
    }
    return w.take();
}

bool decode(const std::uint8_t* data, std::size_t size, HelpFile& out) {
    out = HelpFile{};
    resfmt::Reader r(data, size);
    if (r.chars(sizeof kMagic) != std::string(kMagic, sizeof kMagic) || r.u16() != kVersion) return false;
    out.contents = r.u32();
    out.title = read_string16(r);
    std::uint16_t count = r.u16();
    // Testing the reader in each round ends the loop soon after the data runs out, whatever count
    // a damaged file claims.
    for (unsigned i = 0; i < count && r.ok(); ++i) {
        Topic t;
        t.id = r.u32();
        t.title = read_string16(r);
        std::uint16_t keywords = r.u16();
        for (unsigned k = 0; k < keywords && r.ok(); ++k) t.keywords.push_back(read_string16(r));
        t.text = read_string32(r);
        out.topics.push_back(std::move(t));
    }
    // Bytes left over are refused just like missing ones, and the topics read so far are dropped
    // so that a failure leaves out empty.
    if (!r.ok() || !r.at_end()) {
        out = HelpFile{};
        return false;
    }
    return true;
}

}  // namespace vtl::platform::help
