#pragma once
// What the pages' rows share: storing a result so that an overflow names it, the formulas and
// formula lines written coordinate by coordinate over a page's two or three coordinates (Sum,
// Difference, NumberProduct), the vector result text, and the labels of the result lines.
// Private to the core.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "arithmetic/extended.h"
#include "number_text/number_text.h"
#include "pages/calculation_failure.h"
#include "pages/shared_values.h"

namespace vectors::steps {

inline Extended wide(double value) {
    return value;
}

// Whole numbers are written through formatReal like the coordinates; an int32 is exact as a
// double.
inline std::string wholeText(std::int32_t value) {
    return formatReal(static_cast<double>(value));
}

inline double& resultField(SharedValues& values, StoredResult result) {
    switch (result) {
    case StoredResult::Rx:
        return values.r.x;
    case StoredResult::Ry:
        return values.r.y;
    case StoredResult::Rz:
        return values.r.z;
    case StoredResult::Scalar:
        break;
    }
    return values.scalar;
}

// Rounds a result to the double it is stored as and stores it. A value that does not fit
// leaves the field as it was and raises the fault naming the result; the row's later results
// are then never computed.
inline void store(SharedValues& values, StoredResult result, Extended value) {
    double& field = resultField(values, result);
    try {
        field = toStored(value);
    } catch (const FloatFault& fault) {
        throw CalculationFault(fault, result);
    }
}

// The coordinates of a vector and the results of r, by place: x, y, z.
inline constexpr std::array<double Vector3::*, 3> coordinates = {&Vector3::x, &Vector3::y,
                                                                 &Vector3::z};
inline constexpr std::array<StoredResult, 3> rCoordinates = {StoredResult::Rx, StoredResult::Ry,
                                                             StoredResult::Rz};

// The formulas of a page with N coordinates: each coordinate of r from the stored doubles in
// extended precision, rounded once when stored, x first. The others (r.z on the plane) are
// never touched.
template <std::size_t N> void sum(SharedValues& v) {
    static_assert(N >= 1 && N <= 3);
    for (std::size_t i = 0; i < N; ++i) {
        store(v, rCoordinates[i], wide(v.a.*coordinates[i]) + wide(v.b.*coordinates[i]));
    }
}

template <std::size_t N> void difference(SharedValues& v) {
    static_assert(N >= 1 && N <= 3);
    for (std::size_t i = 0; i < N; ++i) {
        store(v, rCoordinates[i], wide(v.a.*coordinates[i]) - wide(v.b.*coordinates[i]));
    }
}

template <std::size_t N> void numberProduct(SharedValues& v) {
    static_assert(N >= 1 && N <= 3);
    const Extended m = v.number;
    for (std::size_t i = 0; i < N; ++i) {
        store(v, rCoordinates[i], m * wide(v.a.*coordinates[i]));
    }
}

// The vector result text: "(" x ";" y [";" z] ")" of the stored r, without blanks.
template <std::size_t N> std::string vectorText(const SharedValues& v) {
    std::string text = "(";
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) {
            text += ";";
        }
        text += formatReal(v.r.*coordinates[i]);
    }
    return text + ")";
}

inline std::string scalarText(const SharedValues& v) {
    return formatReal(v.scalar);
}

// Results that are a number held in r.x (a length, the mixed product).
inline std::string rxText(const SharedValues& v) {
    return formatReal(v.r.x);
}

// The formula lines written coordinate by coordinate: the opening, then one piece per
// coordinate separated by ";", then "}". Their vector letter а is Cyrillic, b and the m of
// «mа» are Latin.
template <std::size_t N, typename Piece>
std::string coordinatewise(std::string line, const Piece& piece) {
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) {
            line += ";";
        }
        line += piece(i);
    }
    return line + "}";
}

template <std::size_t N> std::string sumFormula(const SharedValues& v) {
    return coordinatewise<N>("Суммой векторов а и b является вектор а+b={", [&v](std::size_t i) {
        return formatReal(v.a.*coordinates[i]) + "+" + formatReal(v.b.*coordinates[i]);
    });
}

template <std::size_t N> std::string differenceFormula(const SharedValues& v) {
    return coordinatewise<N>("Разницей векторов а и b является вектор а-b={", [&v](std::size_t i) {
        return formatReal(v.a.*coordinates[i]) + "-" + formatReal(v.b.*coordinates[i]);
    });
}

template <std::size_t N> std::string numberProductFormula(const SharedValues& v) {
    const std::string m = wholeText(v.number);
    return coordinatewise<N>(
        "Произведением вектора а на число " + m + " является вектор mа={",
        [&v, &m](std::size_t i) { return m + "*" + formatReal(v.a.*coordinates[i]); });
}

// The labels of the result lines both pages use. They write Latin a, b and m and a Cyrillic с
// in «число с».
inline constexpr std::string_view sumLabel = "Результат вычислений - вектор a+b={";
inline constexpr std::string_view differenceLabel = "Результат вычислений - вектор a-b={";
inline constexpr std::string_view numberProductLabel = "Результат вычислений - вектор ma={";
inline constexpr std::string_view numberLabel = "Результат вычислений - число с={";

} // namespace vectors::steps
