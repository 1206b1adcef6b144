#pragma once
// Shared by the build steps that turn files into read-only data of the executable.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace build_tools {

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Leaves an unchanged file alone, so the build does not redo what depends on it.
inline void write_if_changed(const std::filesystem::path& p, const std::string& content) {
    if (std::filesystem::exists(p) && read_file(p) == content) return;
    std::ofstream(p, std::ios::binary) << content;
}

// An assembler file that embeds `blob` under the global symbol `symbol`.
inline std::string incbin_source(const std::string& symbol, const std::filesystem::path& blob) {
    return "    .section .rodata\n    .global " + symbol + "\n    .type " + symbol + ", @object\n    .balign 16\n" +
           symbol + ":\n    .incbin \"" + std::filesystem::absolute(blob).string() +
           "\"\n    .byte 0\n    .section .note.GNU-stack,\"\",@progbits\n";
}

}  // namespace build_tools
