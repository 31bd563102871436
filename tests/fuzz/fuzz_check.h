#pragma once
// What every harness does with a finding: say what was wrong and abort, so that libFuzzer
// keeps the input that led there (in the artifact folder) and the run fails.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace vectors::test {

// The text with every byte outside printable ASCII as \xNN, cut after `limit` bytes, so that a
// finding's message stays readable whatever the input holds.
inline std::string shown(std::string_view text, std::size_t limit = 160) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += static_cast<char>(byte);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    if (text.size() > limit) {
        out += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

[[noreturn]] inline void finding(const std::string& what) {
    std::fprintf(stderr, "\n==== finding: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace vectors::test
