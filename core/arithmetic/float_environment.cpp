#include "arithmetic/float_environment.h"

#include <cfenv>
#include <fpu_control.h>
#include <xmmintrin.h>

namespace vectors {

namespace {

// The x87 control word's precision field.
constexpr fpu_control_t precisionControl = 0x300;
// MXCSR: the rounding field, flush-to-zero and denormals-are-zero.
constexpr unsigned sseRounding = 0x6000;
constexpr unsigned flushToZero = 0x8000;
constexpr unsigned denormalsAreZero = 0x0040;

} // namespace

std::string floatEnvironmentFault() {
    fpu_control_t control = 0;
    _FPU_GETCW(control);
    if ((control & precisionControl) != _FPU_EXTENDED) {
        return "Вычисления были бы неверны: арифметика x87 настроена не на 64-битную мантиссу";
    }
    // glibc reads the rounding mode from the x87 unit.
    if (std::fegetround() != FE_TONEAREST) {
        return "Вычисления были бы неверны: арифметика округляет не к ближайшему";
    }
    if ((_mm_getcsr() & (sseRounding | flushToZero | denormalsAreZero)) != 0) {
        return "Вычисления были бы неверны: арифметика SSE настроена не по стандарту IEEE 754";
    }
    return {};
}

} // namespace vectors
