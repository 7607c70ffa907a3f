// vtldb: the tool for the people who keep the record database files. It
// reads and changes them through the support library's own code, on a
// machine booted for the purpose, so that what it shows is what the system
// reads.
#pragma once

#include <filesystem>
#include <string>

#include "platform/win.h"

namespace vtl::vtldb {

// Exit codes.
constexpr int kOk = 0;
constexpr int kUsage = 1;
constexpr int kNotADatabase = 2;
constexpr int kNoSuchRecord = 3;
constexpr int kDamaged = 4;  // compact: the pair is damaged (compact --force)

// A pair of database files as the user named them on the host.
struct Pair {
    std::filesystem::path index;
    std::filesystem::path data;
};

// A machine whose drive C: is a scratch directory of the tool's; the pair
// is copied there (the user's files are not touched) unless in place is
// asked for, when drive D: is the pair's directory. DOS names of the pair
// as the support library takes them.
class Machine {
public:
    Machine(const Pair& pair, bool in_place);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    // An empty text when the machine is ready, else why not.
    const std::string& error() const { return error_; }
    const std::string& index() const { return index_; }
    const std::string& data() const { return data_; }

private:
    std::filesystem::path scratch_;
    std::string index_, data_, error_;
    bool booted_ = false;
};

// Why the file is not a database index, or an empty text when it can be
// one (a damaged one included).
std::string not_an_index(const std::filesystem::path& index);

int list(const Pair& pair);
int dump(const Pair& pair, const std::string& record);
int check(const Pair& pair);
// Refuses a damaged pair unless forced; forced, the database keeps its
// copies of the damaged files (DAMAGED\n beside the index) first.
int compact(const Pair& pair, bool force);

}  // namespace vtl::vtldb
