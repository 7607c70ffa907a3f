// vtldb's command line.
#include <cstdio>
#include <string>
#include <vector>

#include "vtldb.h"

namespace {

// Sorts the arguments into a command, a pair of files and, for dump, a record, then hands them to
// the command's function, whose result is the exit code. The index is tested on the host before
// any command runs.
void usage() {
    std::fprintf(stderr,
                 "usage: vtldb list    INDEX [DATA]          the records: position, size and name\n"
                 "       vtldb dump    INDEX [DATA] RECORD   one settings record as text\n"
                 "       vtldb check   INDEX [DATA]          what opening the database would change\n"
                 "       vtldb compact [--force] INDEX [DATA]  pack the used blocks of both files; a damaged\n"
                 "                                           pair only with --force, after copies of it are\n"
                 "                                           kept in DAMAGED\\n beside the index\n"
                 "INDEX is the index file (VTLDB.IDX); DATA is the data file, by default the index\n"
                 "file's name with the extension .DB.\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // --force counts only directly after compact; anywhere else it is taken as a file or record
    // name.
    bool force = args.size() > 1 && args[0] == "compact" && args[1] == "--force";
    if (force) args.erase(args.begin() + 1);
    if (args.size() < 2) {
        usage();
        return vtl::vtldb::kUsage;
    }
    const std::string& command = args[0];
    size_t files = args.size() - 1;
    std::string record;
    if (command == "dump") {
        if (files < 2) {
            usage();
            return vtl::vtldb::kUsage;
        }
        record = args.back();
        // The record stays in args, so from here files alone tells whether args[2] is the data
        // file: "dump A.IDX NAME" leaves 1, and the data file is A.DB.
        --files;
    }
    if (files > 2) {
        usage();
        return vtl::vtldb::kUsage;
    }
    vtl::vtldb::Pair pair{args[1], files == 2 ? std::filesystem::path(args[2]) : std::filesystem::path(args[1])};
    if (files == 1) pair.data.replace_extension(".DB");
    // This comes before the command is looked up, so an unknown command with an unreadable index
    // ends in kNotADatabase, not kUsage.
    if (std::string why = vtl::vtldb::not_an_index(pair.index); !why.empty()) {
        std::fprintf(stderr, "vtldb: %s: %s\n", pair.index.string().c_str(), why.c_str());
        return vtl::vtldb::kNotADatabase;
    }
    if (command == "list") return vtl::vtldb::list(pair);
    if (command == "dump") return vtl::vtldb::dump(pair, record);
    if (command == "check") return vtl::vtldb::check(pair);
    if (command == "compact") return vtl::vtldb::compact(pair, force);
    usage();
    return vtl::vtldb::kUsage;
}
