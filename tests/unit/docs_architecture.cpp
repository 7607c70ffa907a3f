// docs/architecture.md names every module the build declares, with the
// folder that builds it, and names no folder that does not exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "vantrel_modules.h"

namespace {

namespace fs = std::filesystem;

std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t");
    // A blank string has to be caught before substr, which throws when its start is npos.
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The rows of the folder table: "| `folder/` | FILE, FILE | ... |", by
// folder, each with the names of its second cell.
std::map<std::string, std::vector<std::string>> folder_table(const fs::path& document) {
    std::map<std::string, std::vector<std::string>> rows;
    std::ifstream in(document);
    std::string line;
    while (std::getline(in, line)) {
        // The heading and the dashed rule of the table lack the backquote, so they are skipped
        // here.
        if (line.rfind("| `", 0) != 0) continue;
        std::vector<std::string> cells;
        // Dropping the leading bar makes the folder cell 0; otherwise an empty cell would come
        // first.
        std::stringstream cut(line.substr(1));
        for (std::string cell; std::getline(cut, cell, '|');) cells.push_back(trimmed(cell));
        if (cells.size() < 2 || cells[0].size() < 3 || cells[0].back() != '`') continue;
        // "`core/`" becomes "core/". The closing slash stays, so the build's folder names must
        // carry it too.
        std::string folder = cells[0].substr(1, cells[0].size() - 2);
        std::stringstream names(cells[1]);
        // Names are appended, so two rows for one folder add up. A row with an empty second cell
        // creates no entry.
        for (std::string name; std::getline(names, name, ',');) rows[folder].push_back(trimmed(name));
    }
    return rows;
}

bool lists(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

TEST(ArchitectureDocument, FolderTableMatchesTheBuild) {
    const fs::path root = VTL_SOURCE_DIR;
    auto rows = folder_table(root / "docs" / "architecture.md");
    // An unreadable document also yields an empty table, and the loop over its rows at the end
    // would then pass without checking anything.
    ASSERT_FALSE(rows.empty()) << "no folder table in docs/architecture.md";

    for (const auto& m : vtl::build::kMachineModuleFolders) {
        auto row = rows.find(m.folder);
        if (row == rows.end()) {
            // Reports the missing row and goes on, so one run lists every gap. The iterator must
            // not be used past this point.
            ADD_FAILURE() << "docs/architecture.md has no row for " << m.folder << " (" << m.file << ")";
            continue;
        }
        EXPECT_TRUE(lists(row->second, m.file)) << "the row of " << m.folder << " does not name " << m.file;
    }
    // This list carries no folders, so a module passes when any row names it.
    for (const char* file : vtl::build::kVantrelModules) {
        bool named = false;
        for (const auto& [folder, names] : rows) named = named || lists(names, file);
        EXPECT_TRUE(named) << "docs/architecture.md names no folder that builds " << file;
    }
    // The reverse check: a row left behind after its folder was removed fails here.
    for (const auto& [folder, names] : rows)
        EXPECT_TRUE(fs::is_directory(root / folder)) << "docs/architecture.md names " << folder << ", which does not exist";
}

}  // namespace
