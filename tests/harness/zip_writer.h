// Small ZIP archives made in a test: empty stored entries by name, with a
// central directory, for cases no fixture needs to keep.
#pragma once

#include <string>
#include <vector>

namespace vtl::test {

std::string make_zip(const std::vector<std::string>& names);

}  // namespace vtl::test
