#pragma once
// What the calculator's arithmetic stands on. Every formula carries its intermediates in the
// x87 80-bit format and rounds to nearest; the number conversions multiply in 128 bits. The
// build refuses a compiler setting that breaks this, and floatEnvironmentFault tells at run time
// whether the processor is set up for it: a library loaded into the process can change the x87
// precision or the rounding mode, and the results would then be wrong without any sign.

#include <string>

#ifdef __FAST_MATH__
#error "the calculator needs IEEE arithmetic as written: build it without -ffast-math or -Ofast"
#endif

namespace vectors {

#if defined(__x86_64__) && defined(__SIZEOF_INT128__)
inline constexpr bool onX86_64WithInt128 = true;
#else
inline constexpr bool onX86_64WithInt128 = false;
#endif
static_assert(onX86_64WithInt128,
              "the calculator needs x86-64: the x87 80-bit long double for its formulas and "
              "unsigned __int128 for the 128-bit products of its number conversions");

// Empty when the floating-point unit is as the calculator needs it: the x87 precision control
// at the 64-bit significand, rounding to nearest (x87 and SSE), and SSE keeping denormals.
// Otherwise a short message for the user saying what is wrong.
std::string floatEnvironmentFault();

} // namespace vectors
