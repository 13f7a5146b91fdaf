#pragma once
// Fuzz inputs are read as lines, so that the seeds in the repository stay readable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lumeq::fuzz {

inline std::vector<std::string> linesOf(const uint8_t* data, std::size_t size) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    return lines;
}

}  // namespace lumeq::fuzz
