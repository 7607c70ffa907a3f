// PNG files of 0x00RRGGBB pixels (eight bits per channel, no alpha).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vtl::platform {

bool write_png(const std::string& path, const std::uint32_t* pixels, int width, int height, int stride,
               std::string* error = nullptr);
// Reads a PNG of any colour type as 0x00RRGGBB pixels (alpha dropped).
bool read_png(const std::string& path, std::vector<std::uint32_t>& pixels, int& width, int& height);

}  // namespace vtl::platform
