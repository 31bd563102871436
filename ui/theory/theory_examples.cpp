/*
 * Holds the worked examples of the theory as one constant table, finds one by its name and turns
 * its inputs into the texts a user would type. Each entry carries a name, a page, an operation,
 * the input texts by role and the result expected from them. Numbers are written with a point
 * throughout the table; typedTexts() alone puts in the separator in force, and it does so for the
 * inputs, not for the expected result.
 */
#include "theory/theory_examples.h"

#include <algorithm>
#include <string>

#include "number_text/number_text.h"

namespace vectors::ui {

// The table is built on the first call and lives until the program ends. An expected result has to
// be worked out again whenever an input changes, by the rule of its page. For "plane-lengths" the
// lengths are 2 and 5 and the angle is 60, so the result is 2 * 5 * 0.5 = 5, though the
// coordinates alone would give 2 * 3 + 0 * 4 = 6. For "measures-projection" it is the product 30
// divided by the second vector's length 5, which is 6.
const std::vector<TheoryExample>& theoryExamples() {
    using enum Role;
    using enum Operation;
    constexpr Page space = Page::Space;
    constexpr Page plane = Page::Plane;
    constexpr Page measures = Page::Measures;
    // The plane page's angle is the angle between the vectors in every example but
    // "plane-lengths" and "plane-area", which show that the page takes only the lengths from
    // the coordinates and the angle as typed.
    static const std::vector<TheoryExample> examples = {
        {"space-sum",
         space,
         Sum,
         {{Ax, "1.5"}, {Ay, "-2"}, {Az, "3"}, {Bx, "2"}, {By, "4"}, {Bz, "-1.5"}},
         "(3.5;2;1.5)"},
        {"space-difference",
         space,
         Difference,
         {{Ax, "5"}, {Ay, "1"}, {Az, "0.5"}, {Bx, "2"}, {By, "-3"}, {Bz, "2"}},
         "(3;4;-1.5)"},
        {"space-number",
         space,
         NumberProduct,
         {{Ax, "1.5"}, {Ay, "-2"}, {Az, "0.5"}, {Number, "4"}},
         "(6;-8;2)"},
        {"space-scalar",
         space,
         ScalarProduct,
         {{Ax, "1"}, {Ay, "2"}, {Az, "-2"}, {Bx, "3"}, {By, "0"}, {Bz, "4"}},
         "-5"},
        {"space-perpendicular",
         space,
         ScalarProduct,
         {{Ax, "2"}, {Ay, "1"}, {Az, "-1"}, {Bx, "1"}, {By, "-1"}, {Bz, "1"}},
         "0"},
        {"space-vector",
         space,
         VectorProduct,
         {{Ax, "2"}, {Ay, "1"}, {Az, "0"}, {Bx, "0"}, {By, "1"}, {Bz, "1"}},
         "(1;-2;2)"},
        {"space-mixed",
         space,
         MixedProduct,
         {{Ax, "1"},
          {Ay, "1"},
          {Az, "0"},
          {Bx, "0"},
          {By, "2"},
          {Bz, "1"},
          {Cx, "1"},
          {Cy, "0"},
          {Cz, "3"}},
         "7"},
        {"space-coplanar",
         space,
         MixedProduct,
         {{Ax, "1"},
          {Ay, "2"},
          {Az, "3"},
          {Bx, "4"},
          {By, "5"},
          {Bz, "6"},
          {Cx, "7"},
          {Cy, "8"},
          {Cz, "9"}},
         "0"},
        {"plane-sum", plane, Sum, {{Ax, "3"}, {Ay, "1"}, {Bx, "1"}, {By, "3"}}, "(4;4)"},
        {"plane-difference",
         plane,
         Difference,
         {{Ax, "2.5"}, {Ay, "1"}, {Bx, "1"}, {By, "3"}},
         "(1.5;-2)"},
        {"plane-number",
         plane,
         NumberProduct,
         {{Ax, "1.5"}, {Ay, "-2"}, {Number, "3"}},
         "(4.5;-6)"},
        {"plane-length", plane, Length, {{Ax, "1.5"}, {Ay, "2"}}, "2.5"},
        {"plane-scalar",
         plane,
         ScalarProduct,
         {{Ax, "2"}, {Ay, "0"}, {Bx, "1"}, {By, "1"}, {Angle, "45"}},
         "2"},
        {"plane-obtuse",
         plane,
         ScalarProduct,
         {{Ax, "2"}, {Ay, "0"}, {Bx, "-1"}, {By, "1"}, {Angle, "135"}},
         "-2"},
        {"plane-right",
         plane,
         ScalarProduct,
         {{Ax, "2"}, {Ay, "1"}, {Bx, "-1"}, {By, "2"}, {Angle, "90"}},
         "0"},
        {"plane-lengths",
         plane,
         ScalarProduct,
         {{Ax, "2"}, {Ay, "0"}, {Bx, "3"}, {By, "4"}, {Angle, "60"}},
         "5"},
        {"plane-vector",
         plane,
         VectorProduct,
         {{Ax, "2"}, {Ay, "0"}, {Bx, "1"}, {By, "1"}, {Angle, "45"}},
         "2"},
        {"plane-area",
         plane,
         VectorProduct,
         {{Ax, "2"}, {Ay, "0"}, {Bx, "3"}, {By, "4"}, {Angle, "30"}},
         "5"},
        // The page of lengths, angles and points: the problem sheet's examples, and a projection.
        {"measures-length",
         measures,
         Length,
         {{Ax, "2"}, {Ay, "-1"}, {Az, "3"}},
         "3.74165738677394"},
        {"measures-angle",
         measures,
         AngleBetween,
         {{Ax, "2"}, {Ay, "-1"}, {Az, "3"}, {Bx, "1"}, {By, "4"}, {Bz, "-2"}},
         "117.811843138216"},
        {"measures-unit", measures, UnitVector, {{Ax, "3"}, {Ay, "4"}, {Az, "0"}}, "(0.6;0.8;0)"},
        {"measures-projection",
         measures,
         Projection,
         {{Ax, "1"}, {Ay, "2"}, {Az, "6"}, {Bx, "0"}, {By, "3"}, {Bz, "4"}},
         "6"},
        {"measures-points",
         measures,
         VectorByPoints,
         {{PointAx, "1"},
          {PointAy, "2"},
          {PointAz, "3"},
          {PointBx, "4"},
          {PointBy, "0"},
          {PointBz, "-1"}},
         "(3;-2;-4)"},
        {"measures-combination",
         measures,
         LinearCombination,
         {{Ax, "2"},
          {Ay, "-1"},
          {Az, "3"},
          {Bx, "1"},
          {By, "4"},
          {Bz, "-2"},
          {Alpha, "3"},
          {Beta, "-2"}},
         "(4;-11;13)"},
        {"measures-triangle",
         measures,
         TriangleArea,
         {{PointAx, "0"},
          {PointAy, "0"},
          {PointAz, "0"},
          {PointBx, "1"},
          {PointBy, "2"},
          {PointBz, "0"},
          {PointCx, "3"},
          {PointCy, "-1"},
          {PointCz, "2"}},
         "4.15331193145904"},
    };
    return examples;
}

// Compares whole names, case included, from the top of the table, so of two entries with the same
// name the later one could not be reached.
const TheoryExample* findTheoryExample(std::string_view name) {
    const auto& examples = theoryExamples();
    const auto found = std::find_if(examples.begin(), examples.end(),
                                    [name](const TheoryExample& e) { return e.name == name; });
    // The pointer leads into the static table, so it stays valid after the call and the caller
    // must not delete it; an unknown name gives nullptr.
    return found == examples.end() ? nullptr : &*found;
}

// Sets only the roles the example lists. The separator is asked for anew on each call, so the
// texts follow the one in force at that moment and should not be kept across a change of it.
InputTexts typedTexts(const TheoryExample& example) {
    InputTexts texts;
    for (const auto& [role, text] : example.fields) {
        std::string typed(text);
        // Works on a copy, as the table is shared and constant. With a comma in force "-1.5"
        // becomes "-1,5"; with a point nothing changes. Every point in the text is replaced, so a
        // field may use it only as the decimal separator.
        std::replace(typed.begin(), typed.end(), '.', decimalSeparator());
        texts.set(role, std::move(typed));
    }
    return texts;
}

} // namespace vectors::ui
