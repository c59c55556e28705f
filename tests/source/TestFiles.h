#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Whole files as raw bytes, so that tests can check encodings and line breaks exactly.
inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}
