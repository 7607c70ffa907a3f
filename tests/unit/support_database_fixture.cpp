// Helpers of the file layer, database and settings tests.
#include <algorithm>

#include "support_database_fixture.h"

namespace vtl::test {

std::vector<std::string> SupportFilesTest::host_names(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(host_path(relative))) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vtl::test
