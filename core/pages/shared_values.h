#pragma once
// The vocabulary every page shares: pages, operations, input roles, the outcome of a
// calculation, and the one record of shared values through which the calculations, the
// reports and the plot talk to each other. What each page offers is its description
// (pages/page_description.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vectors {

// The pages of the main window, in the order of its tabs. A page is added here, counted in
// pageCount and described in pages/page_description.cpp. Measures is the page of lengths,
// angles and points: the measures of vectors in space, vectors from points and combinations.
enum class Page { Space, Plane, Measures };
inline constexpr std::size_t pageCount = 3;

constexpr std::size_t pageIndex(Page page) {
    return static_cast<std::size_t>(page);
}

// Every page, in the order of the tabs.
constexpr std::array<Page, pageCount> allPages() {
    std::array<Page, pageCount> pages{};
    for (std::size_t i = 0; i < pageCount; ++i) {
        pages[i] = static_cast<Page>(i);
    }
    return pages;
}

// The operations of all pages; which page offers which is its description's list.
enum class Operation {
    Sum,
    Difference,
    NumberProduct,
    ScalarProduct,
    VectorProduct,
    MixedProduct,
    Length,
    AngleBetween,
    UnitVector,
    Projection,
    VectorByPoints,
    LinearCombination,
    TriangleArea,
};

struct PageOperation {
    Page page;
    Operation operation;
    friend bool operator==(const PageOperation&, const PageOperation&) = default;
};

struct Vector3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

// What the calculations did last, written by calculate alone: which page and operation last
// stored values (set once the needed fields have passed the emptiness test, whether or not
// the calculation then succeeds), and whether the last calculation on each page failed: it
// raised a failure, or it found a zero vector where it needed a direction (NoDirection), so
// that its inputs are stored and its results are not. A calculation that finds a needed field
// empty changes neither.
struct CalculationHistory {
    std::optional<PageOperation> lastStored;
    std::array<bool, pageCount> failed{};
};

// The last entered and last computed numbers. One instance lives for the whole run, starts
// zeroed and is never reset; every operation overwrites only the fields it parses or
// computes.
struct SharedValues {
    Vector3 a;
    Vector3 b;
    Vector3 c;
    Vector3 r;
    double scalar = 0;
    // The number m and the angle (whole degrees) hold the parsed value unchanged.
    std::int32_t number = 0;
    std::int32_t angle = 0;
    // The points A, B, C and the numbers α, β of the measures page, as last parsed.
    Vector3 pointA;
    Vector3 pointB;
    Vector3 pointC;
    double alpha = 0;
    double beta = 0;
    // Written by the plot geometry only.
    double plotCenter = 0;
    double plotMax = 0;
    double plotScale = 0;
    double arrowAngle = 0;
    double barb1X = 0;
    double barb1Y = 0;
    double barb2X = 0;
    double barb2Y = 0;
    CalculationHistory history;
};

// Input roles of the entry fields. Where a role's value is stored, and so which parser reads
// it, is said once, in the core's roleField. Ax … Cz are the coordinates of the vectors a, b,
// c; PointAx … PointCz those of the points A, B, C; Alpha and Beta the real numbers α, β.
enum class Role {
    Ax,
    Ay,
    Az,
    Bx,
    By,
    Bz,
    Cx,
    Cy,
    Cz,
    Number,
    Angle,
    PointAx,
    PointAy,
    PointAz,
    PointBx,
    PointBy,
    PointBz,
    PointCx,
    PointCy,
    PointCz,
    Alpha,
    Beta,
};
inline constexpr std::size_t roleCount = static_cast<std::size_t>(Role::Beta) + 1;

// The texts of one page's input fields by role; a role the page does not have is absent.
class InputTexts {
public:
    void set(Role role, std::string text) { texts_[index(role)] = std::move(text); }
    // The text of a role, or nullptr when the page has no such field.
    const std::string* get(Role role) const {
        const auto& text = texts_[index(role)];
        return text ? &*text : nullptr;
    }

private:
    static std::size_t index(Role role) { return static_cast<std::size_t>(role); }
    std::array<std::optional<std::string>, roleCount> texts_;
};

// A needed field was empty; the window says "Недостаточно данных!".
struct NotEnoughData {
    friend bool operator==(NotEnoughData, NotEnoughData) = default;
};

// The operation needs the direction of a vector that is the zero vector: the angle with it,
// its unit vector, the projection onto it. Found after the needed fields are parsed and
// stored and before any result is computed, so the inputs are new and the results, and the
// result field, stay as they were. The window shows `message` as it shows "Недостаточно
// данных!", and may put the cursor into `field`.
struct NoDirection {
    // The first coordinate field of the zero vector: Ax for a, Bx for b.
    Role field = Role::Ax;
    // One sentence naming the vector, such as «Вектор a нулевой: у него нет направления, угол
    // не определён.»
    std::string message;
    friend bool operator==(const NoDirection&, const NoDirection&) = default;
};

// The text for the page's result field, NotEnoughData or NoDirection.
using CalculationOutcome = std::variant<std::string, NotEnoughData, NoDirection>;

// The lines of a worked-calculation report, one entry per line (UTF-8).
using ReportLines = std::vector<std::string>;

// The fields an operation needs, in the order they are tested and parsed: the row of the
// page's description. The main window shows exactly these rows, and Enter moves along them.
// Throws std::invalid_argument for an operation the page lacks.
std::vector<Role> neededRoles(Page page, Operation operation);

} // namespace vectors
