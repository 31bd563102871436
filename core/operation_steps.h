#pragma once
// Steps both pages' calculations and reports share: the emptiness test, the parse-and-store
// phase, and the writing of numbers. Private to the core.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "extended.h"
#include "number_text.h"
#include "shared_values.h"

namespace vectors::steps {

// True when every needed field holds at least one character. A page without the field counts
// as empty; a text of blanks is not empty (the parser judges it).
inline bool allFilled(const InputTexts& texts, const std::vector<Role>& roles) {
    for (Role role : roles) {
        const std::string* text = texts.get(role);
        if (text == nullptr || text->empty()) {
            return false;
        }
    }
    return true;
}

inline double& coordinate(SharedValues& values, Role role) {
    switch (role) {
    case Role::Ax:
        return values.a.x;
    case Role::Ay:
        return values.a.y;
    case Role::Az:
        return values.a.z;
    case Role::Bx:
        return values.b.x;
    case Role::By:
        return values.b.y;
    case Role::Bz:
        return values.b.z;
    case Role::Cx:
        return values.c.x;
    case Role::Cy:
        return values.c.y;
    case Role::Cz:
        return values.c.z;
    case Role::Number:
    case Role::Angle:
        break;
    }
    throw std::invalid_argument("not a coordinate role");
}

// Parses the texts in the order given and stores each value before the next text is read, so
// that a failing parse leaves the earlier fields new and this and the later ones untouched.
// The assignment happens only after the parser has returned.
inline void parseAndStore(const InputTexts& texts, const std::vector<Role>& roles,
                          SharedValues& values) {
    for (Role role : roles) {
        const std::string& text = *texts.get(role);
        switch (role) {
        case Role::Number:
            values.number = parseInteger(text);
            break;
        case Role::Angle:
            values.angle = parseInteger(text);
            break;
        default:
            coordinate(values, role) = parseReal(text);
            break;
        }
    }
}

inline Extended wide(double value) {
    return value;
}

// Whole numbers are written through formatReal like the coordinates; an int32 is exact as a
// double.
inline std::string wholeText(std::int32_t value) {
    return formatReal(static_cast<double>(value));
}

inline std::string spaceVectorText(const Vector3& v) {
    return "(" + formatReal(v.x) + ";" + formatReal(v.y) + ";" + formatReal(v.z) + ")";
}

inline std::string planeVectorText(const Vector3& v) {
    return "(" + formatReal(v.x) + ";" + formatReal(v.y) + ")";
}

} // namespace vectors::steps
