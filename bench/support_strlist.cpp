// String lists against the peer a C++ programmer would pick: a
// std::vector<std::string> in list order with a case-insensitive
// std::unordered_map beside it for lookups. Each side builds a list of N
// texts (and finds one, which makes the list's lookup table), finds every
// text ignoring case, sorts, and writes the string-list file form. Prints
// the ratios (string list / peer) and the time per lookup at 1,000 and
// 100,000 items, which should stay close. Neither side's destruction is
// timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_machine.h"
#include "platform/host.h"
#include "support/detail/library.h"
#include "support/strlist.h"

namespace fs = std::filesystem;

namespace {

// The two sizes also fix the units: main reports the small size in microseconds and the large one
// in milliseconds, and its per-lookup figures convert back on that assumption.
constexpr int kSmall = 1000;
constexpr int kLarge = 100000;
// The form's item count has 16 bits: both sides write this many at most.
constexpr size_t kFormItems = 65535;

// Folds only the letters A to Z, byte by byte and without a locale; every other byte passes
// unchanged. That covers the texts made here, which are plain ASCII.
char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// FNV-1a over the folded bytes, so two texts that FoldedEqual calls equal also hash equal, as
// unordered_map requires. Changing the folding in one means changing it in the other. The cast to
// unsigned char keeps a negative char from being sign-extended into the upper bits of the hash.
struct FoldedHash {
    size_t operator()(const std::string& s) const {
        size_t h = 14695981039346656037ull;
        for (char c : s) h = (h ^ static_cast<unsigned char>(fold(c))) * 1099511628211ull;
        return h;
    }
};

struct FoldedEqual {
    bool operator()(const std::string& a, const std::string& b) const {
        // The sizes must be compared first: std::equal takes no end for b and would read past a
        // shorter one.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return fold(x) == fold(y);
               });
    }
};

struct Peer {
    std::vector<std::string> items;
    std::unordered_map<std::string, size_t, FoldedHash, FoldedEqual> index;
    void add(const std::string& t) {
        // The position is taken before the push, so the first text gets 0. A text already present
        // in another case keeps its first position in the index, though items still receives the
        // second copy.
        index.emplace(t, items.size());
        items.push_back(t);
    }
};

// N distinct texts in a shuffled order, and the same texts in another case
// to look up.
struct Texts {
    // Parallel vectors: probes[i] is stored[i] in capitals, so every probe has a match but only
    // when case is ignored.
    std::vector<std::string> stored, probes;
};

// Made once for each size and kept, since the library may call a benchmark function several times.
// References into a std::map stay valid when another size is added, so callers may hold the
// result. Seeding with n gives the same texts on every run.
const Texts& texts(int n) {
    static std::map<int, Texts> cache;
    auto [it, fresh] = cache.try_emplace(n);
    if (fresh) {
        std::mt19937 random(n);
        for (int i = 0; i < n; ++i) {
            // The random number in front scatters the sort order, while the running index keeps
            // the texts distinct even when that number repeats: File37_5.Txt and File37_8.Txt, for
            // example.
            std::string t = "File" + std::to_string(random() % 1000) + "_" + std::to_string(i) + ".Txt";
            it->second.stored.push_back(t);
            std::string probe = t;
            for (char& c : probe) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            it->second.probes.push_back(probe);
        }
    }
    return it->second;
}

// The caller owns the returned handle and must pass it to MSTR_DESTROY.
HANDLE make_list(const Texts& t) {
    HANDLE h = MSTR_CREATE(nullptr);
    for (auto& s : t.stored) MSTR_ADD(h, s.c_str());
    return h;
}

Peer make_peer(const Texts& t) {
    Peer p;
    // Only the vector is reserved; the index grows and rehashes as texts are added, and that cost
    // counts towards the peer's build time.
    p.items.reserve(t.stored.size());
    for (auto& s : t.stored) p.add(s);
    return p;
}

SHORT CALLBACK compare_texts(LPSTR a, LPSTR b, LPARAM) {
    int r = lstrcmp(a, b);
    // Reduced to -1, 0 or 1 before narrowing, because a plain cast to 16 bits could lose the sign:
    // 65536 would become 0, which means equal.
    return static_cast<SHORT>(r < 0 ? -1 : r > 0);
}

struct MemorySink final : vtl::support::ByteSink {
    std::vector<BYTE> bytes;
    // Appends each piece in the order it arrives and always reports success, so the serialising
    // benchmark measures no disk work. One call carries at most 65,535 bytes, the range of a WORD.
    bool write(const void* data, WORD size) override {
        auto* b = static_cast<const BYTE*>(data);
        bytes.insert(bytes.end(), b, b + size);
        return true;
    }
};

// Low byte first: 1000, or 0x03E8, becomes E8 03. Higher bits are dropped, so a count must be
// capped beforehand; 100,000 would be written as 34,464.
void put16(std::vector<BYTE>& out, size_t v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}

void build_list(benchmark::State& state) {
    const Texts& t = texts(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        HANDLE h = make_list(t);
        benchmark::DoNotOptimize(h);
        state.PauseTiming();
        MSTR_DESTROY(h);
        state.ResumeTiming();
    }
}

void build_peer(benchmark::State& state) {
    const Texts& t = texts(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Peer peer = make_peer(t);
        benchmark::DoNotOptimize(&peer);
        // Destruction is not timed on either side.
        state.PauseTiming();
        // Assigning an empty Peer frees the strings and the table while the clock is stopped.
        // Otherwise the destructor at the end of the pass would do it after timing has resumed.
        peer = Peer();
        state.ResumeTiming();
    }
}

// A list makes its lookup table at its first lookup, which building alone
// does not count: this pair counts both.
void build_find_list(benchmark::State& state) {
    const Texts& t = texts(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        HANDLE h = make_list(t);
        benchmark::DoNotOptimize(MSTR_FIND(h, t.probes.back().c_str(), FALSE));
        state.PauseTiming();
        MSTR_DESTROY(h);
        state.ResumeTiming();
    }
}

void build_find_peer(benchmark::State& state) {
    const Texts& t = texts(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Peer peer = make_peer(t);
        // The index was filled by add while building, so this is a plain lookup with no table left
        // to make.
        benchmark::DoNotOptimize(peer.index.find(t.probes.back()));
        state.PauseTiming();
        peer = Peer();
        state.ResumeTiming();
    }
}

void find_list(benchmark::State& state) {
    const Texts& t = texts(static_cast<int>(state.range(0)));
    HANDLE h = make_list(t);
    for (auto _ : state)
        for (auto& p : t.probes) benchmark::DoNotOptimize(MSTR_FIND(h, p.c_str(), FALSE));
    // One pass looks up every probe, so 10 passes at 1,000 items count as 10,000 lookups.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    MSTR_DESTROY(h);
}

void find_peer(benchmark::State& state) {
    const Texts& t = texts(static_cast<int>(state.range(0)));
    Peer peer = make_peer(t);
    for (auto _ : state)
        for (auto& p : t.probes) benchmark::DoNotOptimize(peer.index.find(p));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void sort_list(benchmark::State& state) {
    const Texts& t = texts(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass needs a fresh list, since the sort works in place and a second one would meet
        // texts already in order.
        HANDLE h = make_list(t);
        state.ResumeTiming();
        MSTR_SORT(h, compare_texts, 0, 0);
        state.PauseTiming();
        MSTR_DESTROY(h);
        state.ResumeTiming();
    }
}

void sort_peer(benchmark::State& state) {
    const Texts& t = texts(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // A copy, because the cached texts are shared by all benchmarks and must keep their
        // shuffled order. The index is left out, so the peer is timed on the sort alone.
        std::vector<std::string> items = t.stored;
        state.ResumeTiming();
        // The same order as the list's comparator gives.
        std::sort(items.begin(), items.end(),
                  [](const std::string& a, const std::string& b) { return lstrcmp(a.c_str(), b.c_str()) < 0; });
        benchmark::DoNotOptimize(items.data());
        state.PauseTiming();
        items = std::vector<std::string>();
        state.ResumeTiming();
    }
}

void serialize_list(benchmark::State& state) {
    const Texts& t = texts(static_cast<int>(state.range(0)));
    HANDLE h = make_list(t);
    for (auto _ : state) {
        // A new sink for each pass, so growing the buffer is part of the time, as it is for the
        // peer's vector, which is not reserved either.
        MemorySink sink;
        vtl::support::write_string_list_form(h, sink);
        benchmark::DoNotOptimize(sink.bytes.data());
    }
    MSTR_DESTROY(h);
}

void serialize_peer(benchmark::State& state) {
    const Texts& t = texts(static_cast<int>(state.range(0)));
    Peer peer = make_peer(t);
    for (auto _ : state) {
        // Four fixed bytes, a 16-bit count, then each text as a 16-bit length and its characters
        // without a terminator. A list holding only AB gives 01 00 00 00, 01 00, 02 00, 41 42.
        std::vector<BYTE> bytes = {1, 0, 0, 0};
        size_t n = std::min(peer.items.size(), kFormItems);
        put16(bytes, n);
        for (size_t i = 0; i < n; ++i) {
            put16(bytes, peer.items[i].size());
            bytes.insert(bytes.end(), peer.items[i].begin(), peer.items[i].end());
        }
        benchmark::DoNotOptimize(bytes.data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    vtl::bench::BenchMachine machine("strlist");
    if (!machine.ok()) return 1;
    vtl::support::library_start(0);

    // The names serve twice, for registering the benchmarks and for finding their times
    // afterwards. The lookup summary at the end spells one of them out again, so renaming that
    // entry means changing it there too.
    struct Pair {
        const char* name;
        void (*list)(benchmark::State&);
        void (*peer)(benchmark::State&);
    } pairs[] = {
        {"build", build_list, build_peer},
        {"build and find one item", build_find_list, build_find_peer},
        {"find every item ignoring case", find_list, find_peer},
        {"sort", sort_list, sort_peer},
        {"serialise", serialize_list, serialize_peer},
    };
    for (auto& p : pairs) {
        for (int n : {kSmall, kLarge}) {
            auto unit = n == kSmall ? benchmark::kMicrosecond : benchmark::kMillisecond;
            // Arg(n) adds the size to the registered name, as in sort/strlist/1000, which is the
            // key the time lambda puts together.
            benchmark::RegisterBenchmark((std::string(p.name) + "/strlist").c_str(), p.list)->Arg(n)->Unit(unit);
            benchmark::RegisterBenchmark((std::string(p.name) + "/peer").c_str(), p.peer)->Arg(n)->Unit(unit);
        }
    }
    benchmark::Initialize(&argc, argv);
    vtl::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto time = [&](const std::string& name, int n) { return reporter.times[name + "/" + std::to_string(n)]; };
    std::printf("\nString list / vector + case-insensitive unordered_map (time ratio; lower is better):\n");
    for (auto& p : pairs) {
        for (int n : {kSmall, kLarge}) {
            double list = time(std::string(p.name) + "/strlist", n), peer = time(std::string(p.name) + "/peer", n);
            // A pair whose peer has no positive time, for instance one left out by a benchmark
            // filter, is skipped instead of dividing by zero.
            if (peer > 0) std::printf("  %-30s %7d items  %8.2f\n", p.name, n, list / peer);
        }
    }
    std::printf("  (the file form holds at most %zu items, so both sides write that many of 100,000)\n", kFormItems);
    // Reported times are in each run's unit: microseconds for 1,000 items,
    // milliseconds for 100,000.
    double small = time("find every item ignoring case/strlist", kSmall) * 1e3 / kSmall;
    // A pass of 20 ms over 100,000 items is 20 * 1e6 / 100,000 = 200 ns a lookup; for the small
    // size, 50 microseconds over 1,000 items is 50 ns.
    double large = time("find every item ignoring case/strlist", kLarge) * 1e6 / kLarge;
    if (small > 0 && large > 0)
        std::printf("\nMSTR_FIND ignoring case, time per lookup: %.1f ns at %d items, %.1f ns at %d items (x%.2f)\n",
                    small, kSmall, large, kLarge, large / small);
    vtl::support::library_stop();
    return 0;
}
