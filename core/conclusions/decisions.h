#pragma once
// How the conclusions decide "zero, positive or negative" for a sum of products of stored
// doubles (a·b, a coordinate of a×b, the mixed product).
//
// The value of the stored doubles is computed exactly (ExactNumber). When it is zero, the
// quantity is zero. When it is not, it may still be only the trace of the typed numbers'
// rounding: 0,1 is stored as the double nearest to it, and 0,1·0,9 − 0,3·0,3 of the stored
// doubles is about 1e-18, not 0. So every stored double that is not exactly a short decimal
// (at most 17 significant digits, as whole numbers and 0,5 or 1,25 are) counts as rounded by
// up to half a unit in its last place, and a value within twice what those roundings can move
// the sum is taken as zero "within the rounding" — the conclusions then write «≈». When every
// factor is exact, nothing is taken as zero but zero: (1000000; 1; 0)·(−1; 1000001; 0) is 1.

#include <initializer_list>

#include "arithmetic/extended.h"
#include "conclusions/exact_number.h"

namespace vectors::conclusions {

// Whether a stored double is exactly a decimal of at most 17 significant digits, so that it is
// the number typed and not a nearby double.
bool isExactDecimal(double value);

// How far the rounding of a typed number to the stored double may have moved it: nothing for
// an exact decimal, otherwise half a unit in its last place (2^-53 of it, at least the half
// unit 2^-1075 of the denormals).
Extended roundingOf(double value);

enum class Verdict { Zero, ZeroWithinRounding, Positive, Negative };

struct Decision {
    ExactNumber exact; // the value of the stored doubles
    Verdict verdict = Verdict::Zero;

    bool isZero() const {
        return verdict == Verdict::Zero || verdict == Verdict::ZeroWithinRounding;
    }
    bool withinRounding() const { return verdict == Verdict::ZeroWithinRounding; }
    // -1, 0 or 1, zero within the rounding counting as zero.
    int sign() const;
    // The value to write and compute with: zero when decided zero.
    Extended value() const { return isZero() ? Extended{0} : exact.toExtended(); }
};

// A sum of signed products of stored doubles, built term by term.
class SumOfProducts {
public:
    SumOfProducts& plus(std::initializer_list<double> factors) { return add(factors, false); }
    SumOfProducts& minus(std::initializer_list<double> factors) { return add(factors, true); }

    const ExactNumber& exact() const { return exact_; }
    Decision decide() const;

private:
    SumOfProducts& add(std::initializer_list<double> factors, bool subtract);

    ExactNumber exact_;
    Extended bound_ = 0; // how far the factors' roundings can move the sum, to first order
};

} // namespace vectors::conclusions
