#pragma once
// The fields of the shared values, listed once for every test that compares records: each
// number of the record with its name and with who writes it, the calculations or the plot, and
// the calculations' history.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pages/page_description.h"
#include "pages/shared_values.h"

namespace vectors::test {

enum class FieldWriter { Calculation, Plot };

constexpr std::size_t roundedUp(std::size_t size, std::size_t alignment) {
    return (size + alignment - 1) / alignment * alignment;
}

// Every number listed below and the history: a field added to the record and not to the list
// fails here.
static_assert(sizeof(CalculationHistory) ==
                  roundedUp(sizeof(std::optional<PageOperation>) + pageCount * sizeof(bool),
                            alignof(CalculationHistory)),
              "a field of CalculationHistory is missing from changedFields");
static_assert(sizeof(SharedValues) ==
                  roundedUp((4 * 3 + 1 + 8) * sizeof(double) + 2 * sizeof(std::int32_t) +
                                sizeof(CalculationHistory),
                            alignof(SharedValues)),
              "a field of SharedValues is missing from forEachField");

// Calls visit(name, writer, field of each record…) for every number of the records, in the
// record's order; a vector's coordinates are named like "a.x".
template <typename Visit, typename... Records>
void forEachField(Visit&& visit, Records&... records) {
    using enum FieldWriter;
    visit("a.x", Calculation, records.a.x...);
    visit("a.y", Calculation, records.a.y...);
    visit("a.z", Calculation, records.a.z...);
    visit("b.x", Calculation, records.b.x...);
    visit("b.y", Calculation, records.b.y...);
    visit("b.z", Calculation, records.b.z...);
    visit("c.x", Calculation, records.c.x...);
    visit("c.y", Calculation, records.c.y...);
    visit("c.z", Calculation, records.c.z...);
    visit("r.x", Calculation, records.r.x...);
    visit("r.y", Calculation, records.r.y...);
    visit("r.z", Calculation, records.r.z...);
    visit("scalar", Calculation, records.scalar...);
    visit("number", Calculation, records.number...);
    visit("angle", Calculation, records.angle...);
    visit("plotCenter", Plot, records.plotCenter...);
    visit("plotMax", Plot, records.plotMax...);
    visit("plotScale", Plot, records.plotScale...);
    visit("arrowAngle", Plot, records.arrowAngle...);
    visit("barb1X", Plot, records.barb1X...);
    visit("barb1Y", Plot, records.barb1Y...);
    visit("barb2X", Plot, records.barb2X...);
    visit("barb2Y", Plot, records.barb2Y...);
}

// The name of a page's entry of the history's failed marks, like "failed.plane".
inline std::string failedName(Page page) {
    return "failed." + std::string(pageDescription(page).name);
}

// The names of the fields whose bits differ (so -0 against 0 counts as a change), in the
// record's order, then the history's entries that differ ("lastStored", "failed.<page>"),
// which the calculations write; only those `writer` writes when one is named.
inline std::vector<std::string> changedFields(const SharedValues& before, const SharedValues& after,
                                              std::optional<FieldWriter> writer = std::nullopt) {
    std::vector<std::string> names;
    const auto bits = [](auto value) {
        if constexpr (sizeof value == sizeof(std::uint64_t)) {
            return std::bit_cast<std::uint64_t>(value);
        } else {
            return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value));
        }
    };
    forEachField(
        [&](const char* name, FieldWriter by, auto was, auto is) {
            if ((!writer || by == *writer) && bits(was) != bits(is)) {
                names.emplace_back(name);
            }
        },
        before, after);
    if (!writer || *writer == FieldWriter::Calculation) {
        if (before.history.lastStored != after.history.lastStored) {
            names.emplace_back("lastStored");
        }
        for (Page page : allPages()) {
            if (before.history.failed[pageIndex(page)] != after.history.failed[pageIndex(page)]) {
                names.push_back(failedName(page));
            }
        }
    }
    return names;
}

} // namespace vectors::test
