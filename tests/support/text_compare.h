#pragma once
// Comparison of UTF-8 texts that points at the first differing code point, so that a Latin a
// in place of a Cyrillic а (or a missing blank) is found at a glance:
//   EXPECT_PRED_FORMAT2(sameText, expected, actual);

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vectors::test {

// Code points of a UTF-8 text; a byte that does not start a valid sequence stands for itself
// (shown as U+00XX) so that broken text still compares and reports.
inline std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> points;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        char32_t point = length == 1   ? lead
                         : length == 2 ? lead & 0x1F
                         : length == 3 ? lead & 0x0F
                                       : lead & 0x07;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next =
                i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : std::uint8_t{0};
            if ((next & 0xC0) != 0x80) {
                length = 0;
                break;
            }
            point = (point << 6) | (next & 0x3F);
        }
        if (length == 0) {
            points.push_back(lead);
            ++i;
        } else {
            points.push_back(point);
            i += length;
        }
    }
    return points;
}

inline std::string describePoint(const std::vector<char32_t>& points, std::size_t index) {
    if (index >= points.size()) {
        return "(end of text)";
    }
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (char32_t p = points[index]; p != 0 || hex.size() < 4; p >>= 4) {
        hex.insert(hex.begin(), digits[p & 0xF]);
    }
    return "U+" + hex;
}

inline ::testing::AssertionResult sameText(const char* expectedExpr, const char* actualExpr,
                                           std::string_view expected, std::string_view actual) {
    if (expected == actual) {
        return ::testing::AssertionSuccess();
    }
    const std::vector<char32_t> e = codePoints(expected);
    const std::vector<char32_t> a = codePoints(actual);
    std::size_t index = 0;
    while (index < e.size() && index < a.size() && e[index] == a[index]) {
        ++index;
    }
    return ::testing::AssertionFailure()
           << actualExpr << " differs from " << expectedExpr << " at code point " << index
           << ": expected " << describePoint(e, index) << ", actual " << describePoint(a, index)
           << "\n  expected: \"" << expected << "\"\n    actual: \"" << actual << "\"";
}

// Compares two lists of lines, line by line, with the same report for the first bad line.
inline ::testing::AssertionResult sameLines(const char* expectedExpr, const char* actualExpr,
                                            const std::vector<std::string>& expected,
                                            const std::vector<std::string>& actual) {
    for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
        const std::string expectedLine = std::string(expectedExpr) + "[" + std::to_string(i) + "]";
        const std::string actualLine = std::string(actualExpr) + "[" + std::to_string(i) + "]";
        ::testing::AssertionResult line =
            sameText(expectedLine.c_str(), actualLine.c_str(), expected[i], actual[i]);
        if (!line) {
            return line;
        }
    }
    if (expected.size() != actual.size()) {
        return ::testing::AssertionFailure() << actualExpr << " has " << actual.size() << " lines, "
                                             << expectedExpr << " has " << expected.size();
    }
    return ::testing::AssertionSuccess();
}

} // namespace vectors::test
