// Replays the seed inputs of a fuzz target, then mutations of them (bit
// flips, byte insertions and deletions, splices), with a fixed random seed
// (12345, or the one --seed names) so that a failure can be repeated.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Runs the target in a plain program, without a fuzzing engine. When files are named, main runs
// the target on just those and stops, which serves to replay single inputs. Otherwise each seed
// input runs unchanged first, then every further run picks one, mutates a copy and passes it on.
// One generator makes all the random choices, and inputs are picked by index, so repeating a run
// takes the same corpus in the same order as well as the same seed. The target's return value is
// not looked at.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<uint8_t> read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Taking v by value keeps the corpus entry unchanged. The 1 to 8 edits build on each other, and
// one that finds nothing to change still counts.
std::vector<uint8_t> mutate(std::vector<uint8_t> v, const std::vector<std::vector<uint8_t>>& corpus, std::mt19937& rng) {
    int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 5) {
            case 0:
                if (!v.empty()) v[rng() % v.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            case 1:
                // The modulus is size + 1 so that a byte can also be appended at the end.
                v.insert(v.begin() + static_cast<long>(v.empty() ? 0 : rng() % (v.size() + 1)), static_cast<uint8_t>(rng()));
                break;
            case 2:
                if (!v.empty()) v.erase(v.begin() + static_cast<long>(rng() % v.size()));
                break;
            case 3:
                // 16 is the number of characters listed, without the literal's closing zero; the
                // two must change together.
                if (!v.empty()) v[rng() % v.size()] = static_cast<uint8_t>("\0\xff\x7f\x80()[]{}\",;=\\\n"[rng() % 16]);
                break;
            case 4: {
                auto& other = corpus[rng() % corpus.size()];
                if (other.empty()) break;
                // The length stays within the source: from 7 in a 10-byte input leaves at most 3
                // bytes, and 64 is the upper bound for long ones.
                size_t from = rng() % other.size(), len = 1 + rng() % std::min<size_t>(other.size() - from, 64);
                size_t at = v.empty() ? 0 : rng() % (v.size() + 1);
                v.insert(v.begin() + static_cast<long>(at), other.begin() + static_cast<long>(from),
                         other.begin() + static_cast<long>(from + len));
                break;
            }
        }
    }
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 1000;
    unsigned long seed = 12345;
    std::vector<std::vector<uint8_t>> corpus;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            runs = std::atol(argv[++i]);
        } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
            seed = std::strtoul(argv[++i], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--seeds") && i + 1 < argc) {
            std::filesystem::path dir = argv[++i];
            if (std::filesystem::is_directory(dir))
                for (auto& e : std::filesystem::directory_iterator(dir))
                    if (e.is_regular_file()) corpus.push_back(read_file(e.path()));
        } else {
            files.push_back(argv[i]);
        }
    }
    for (auto& f : files) {
        auto data = read_file(f);
        LLVMFuzzerTestOneInput(data.data(), data.size());
    }
    if (!files.empty()) return 0;
    // One empty input stands in for missing seeds, because the picks below and in mutate divide by
    // the corpus size.
    if (corpus.empty()) corpus.push_back({});
    for (auto& c : corpus) LLVMFuzzerTestOneInput(c.data(), c.size());
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
    for (long r = 0; r < runs; ++r) {
        auto input = mutate(corpus[rng() % corpus.size()], corpus, rng);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%ld inputs ran\n", runs + static_cast<long>(corpus.size()));
    return 0;
}
