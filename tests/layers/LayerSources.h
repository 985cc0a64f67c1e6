// The source tree the layer rules read, as the build's manifest names it, and a file of it whole.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace layers {

inline std::filesystem::path SourceRoot() {
    std::ifstream in(VELMORANT_LAYER_MANIFEST);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("root\t", 0) == 0) return line.substr(5);
    return {};
}

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace layers
