#include "dos/alias_table.h"

#include <algorithm>
#include <unordered_map>
#include <functional>
#include <string_view>

#include "dos/oem_text.h"
#include "dos/short_name.h"

namespace vtl::platform::dos {

std::string natural_short_name(const NamedEntry& e) {
    if (!e.exact || !is_valid_short_name(e.oem)) return {};
    return oem_upper(e.oem);
}

namespace {

// The short names taken in a directory: views of strings that outlive the
// set, in one open-addressed table (no allocation per name).
class TakenNames {
public:
    explicit TakenNames(size_t expected) {
        size_t size = 16;
        while (size < expected * 2) size *= 2;
        slots_.assign(size, std::string_view{});
        used_.assign(size, false);
    }
    bool contains(std::string_view name) const { return used_[find(name)]; }
    // False when the name was taken already.
    bool insert(std::string_view name) {
        size_t at = find(name);
        if (used_[at]) return false;
        slots_[at] = name;
        used_[at] = true;
        if (++count_ * 2 > slots_.size()) grow();
        return true;
    }

private:
    size_t find(std::string_view name) const {
        size_t mask = slots_.size() - 1;
        size_t at = std::hash<std::string_view>{}(name) & mask;
        while (used_[at] && slots_[at] != name) at = (at + 1) & mask;
        return at;
    }
    void grow() {
        std::vector<std::string_view> old;
        for (size_t i = 0; i < slots_.size(); ++i)
            if (used_[i]) old.push_back(slots_[i]);
        slots_.assign(slots_.size() * 2, std::string_view{});
        used_.assign(slots_.size(), false);
        for (std::string_view n : old) {
            size_t at = find(n);
            slots_[at] = n;
            used_[at] = true;
        }
    }
    std::vector<std::string_view> slots_;
    std::vector<bool> used_;
    size_t count_ = 0;
};

}  // namespace

std::vector<std::string> assign_short_names(const std::vector<NamedEntry>& entries,
                                            const std::vector<std::string>& previous,
                                            std::vector<std::string>* naturals) {
    std::vector<std::string> out(entries.size());
    std::vector<std::string> local;
    std::vector<std::string>& natural = naturals ? *naturals : local;
    natural.resize(entries.size());
    // Every name taken is one of out's strings, which stay where they are.
    TakenNames used(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) natural[i] = natural_short_name(entries[i]);

    // What entries had before stays theirs.
    for (size_t i = 0; i < entries.size() && i < previous.size(); ++i) {
        if (previous[i].empty()) continue;
        if (previous[i] != natural[i] && !is_valid_short_name(previous[i])) continue;
        std::string s = previous[i] == natural[i] ? natural[i] : oem_upper(previous[i]);
        if (used.contains(s)) continue;
        out[i] = std::move(s);
        used.insert(out[i]);
    }
    // Natural names: a host name that is exactly its upper case first,
    // then the others in host order.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!out[i].empty() || natural[i].empty()) continue;
            bool exact_case = entries[i].oem == natural[i];
            if (pass == 0 && !exact_case) continue;
            if (used.contains(natural[i])) continue;
            out[i] = natural[i];
            used.insert(out[i]);
        }
    }
    // Aliases for the rest, lowest free number first. A candidate depends
    // only on the extension, the number and as much of the base as leaves
    // room for the number: one to nine keep six characters, 10 to 99 five,
    // and so on. Names only ever get taken, so each (kept base, extension,
    // count of digits) resumes where its last search stopped, and the whole
    // directory takes time linear in its size.
    std::unordered_map<std::string, unsigned> next_number;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!out[i].empty()) continue;
        AliasBasis basis = alias_basis(entries[i].oem);
        unsigned first = 1;
        for (unsigned digits = 1; out[i].empty(); ++digits, first *= 10) {
            unsigned limit = digits >= 10 ? ~0u : first * 10;
            std::string key = basis.base.substr(0, alias_base_kept(digits));
            key += '.';
            key += basis.ext;
            key += static_cast<char>('0' + digits);
            unsigned& n = next_number.try_emplace(std::move(key), first).first->second;
            for (; n < limit; ++n) {
                std::string candidate = alias_with_tail(basis, n);
                if (!used.contains(candidate)) {
                    out[i] = std::move(candidate);
                    used.insert(out[i]);
                    ++n;
                    break;
                }
            }
        }
    }
    return out;
}

// Layout: 'D' '1', a flag byte (1: plain), the modification time (eight
// bytes of seconds, four of nanoseconds, little-endian), then
// "SHORT\0host\0" for each alias.
namespace {

void put(std::string& out, unsigned long long v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

unsigned long long get(const std::string& in, size_t at, int bytes) {
    unsigned long long v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<unsigned long long>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

constexpr size_t kHeader = 15;

}  // namespace

std::string encode_record_header(const DirectoryRecord& r) {
    std::string out = "D1";
    out.push_back(r.plain ? 1 : 0);
    put(out, static_cast<unsigned long long>(r.mtime_sec), 8);
    put(out, static_cast<unsigned long long>(r.mtime_nsec), 4);
    return out;
}

void append_record_alias(std::string& out, std::string_view host, std::string_view short_name) {
    out += short_name;
    out.push_back('\0');
    out += host;
    out.push_back('\0');
}

std::string encode_directory_record(const DirectoryRecord& r) {
    std::string out = encode_record_header(r);
    for (auto& [host, short_name] : r.aliases) append_record_alias(out, host, short_name);
    return out;
}

std::vector<std::pair<std::string_view, std::string_view>> record_aliases(const std::string& in) {
    std::vector<std::pair<std::string_view, std::string_view>> out;
    if (in.size() < kHeader || in[0] != 'D' || in[1] != '1') return out;
    std::string_view bytes(in);
    bool ordered = true;
    size_t i = kHeader;
    while (i < bytes.size()) {
        size_t a = bytes.find('\0', i);
        if (a == std::string_view::npos) break;
        size_t b = bytes.find('\0', a + 1);
        if (b == std::string_view::npos) break;
        std::string_view host = bytes.substr(a + 1, b - a - 1);
        if (!out.empty() && !(out.back().first < host)) ordered = false;
        out.emplace_back(host, bytes.substr(i, a - i));
        i = b + 1;
    }
    if (!ordered) {
        // Not as this machine writes them: equal host names keep their
        // order, and the last of them stands.
        std::stable_sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        std::vector<std::pair<std::string_view, std::string_view>> last;
        for (size_t k = 0; k < out.size(); ++k)
            if (k + 1 == out.size() || out[k + 1].first != out[k].first) last.push_back(out[k]);
        out = std::move(last);
    }
    return out;
}

DirectoryRecord decode_record_header(const std::string& in) {
    DirectoryRecord r;
    if (in.size() < kHeader || in[0] != 'D' || in[1] != '1') return r;
    r.plain = in[2] == 1;
    r.mtime_sec = static_cast<long long>(get(in, 3, 8));
    r.mtime_nsec = static_cast<long>(get(in, 11, 4));
    return r;
}

DirectoryRecord decode_directory_record(const std::string& in) {
    DirectoryRecord r = decode_record_header(in);
    for (const auto& [host, alias] : record_aliases(in)) r.aliases[std::string(host)] = std::string(alias);
    return r;
}

}  // namespace vtl::platform::dos
