#pragma once
// The fields of the shared values, listed once for every test that compares records: each
// number of the record with its name and with who writes it, the calculations or the plot, and
// the calculations' history; and the field each input role is stored in.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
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
                  roundedUp((7 * 3 + 1 + 2 + 8) * sizeof(double) + 2 * sizeof(std::int32_t) +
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
    visit("pointA.x", Calculation, records.pointA.x...);
    visit("pointA.y", Calculation, records.pointA.y...);
    visit("pointA.z", Calculation, records.pointA.z...);
    visit("pointB.x", Calculation, records.pointB.x...);
    visit("pointB.y", Calculation, records.pointB.y...);
    visit("pointB.z", Calculation, records.pointB.z...);
    visit("pointC.x", Calculation, records.pointC.x...);
    visit("pointC.y", Calculation, records.pointC.y...);
    visit("pointC.z", Calculation, records.pointC.z...);
    visit("alpha", Calculation, records.alpha...);
    visit("beta", Calculation, records.beta...);
    visit("plotCenter", Plot, records.plotCenter...);
    visit("plotMax", Plot, records.plotMax...);
    visit("plotScale", Plot, records.plotScale...);
    visit("arrowAngle", Plot, records.arrowAngle...);
    visit("barb1X", Plot, records.barb1X...);
    visit("barb1Y", Plot, records.barb1Y...);
    visit("barb2X", Plot, records.barb2X...);
    visit("barb2Y", Plot, records.barb2Y...);
}

// A role by the name of the field of the record it is stored in.
inline std::string roleFieldName(Role role) {
    static constexpr const char* roleNames[] = {
        "a.x",      "a.y",      "a.z",      "b.x",      "b.y",      "b.z",
        "c.x",      "c.y",      "c.z",      "number",   "angle",    "pointA.x",
        "pointA.y", "pointA.z", "pointB.x", "pointB.y", "pointB.z", "pointC.x",
        "pointC.y", "pointC.z", "alpha",    "beta"};
    static_assert(std::size(roleNames) == roleCount);
    return roleNames[static_cast<std::size_t>(role)];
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
