// The check of the floating-point environment: right in a process as it starts, and every
// setting a library loaded into the process could change is caught and named.

#include <gtest/gtest.h>

#include <cfenv>
#include <fpu_control.h>
#include <functional>
#include <string>
#include <xmmintrin.h>

#include "arithmetic/float_environment.h"

namespace {

using vectors::floatEnvironmentFault;

// Each case changes the environment, asks the check and puts everything back before any
// assertion runs.
class FloatEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        _FPU_GETCW(control);
        csr = _mm_getcsr();
    }
    void TearDown() override { restore(); }

    void restore() {
        _FPU_SETCW(control);
        _mm_setcsr(csr);
    }

    std::string faultWith(const std::function<void()>& change) {
        change();
        std::string fault = floatEnvironmentFault();
        restore();
        return fault;
    }

    void setPrecision(fpu_control_t precision) {
        fpu_control_t changed = static_cast<fpu_control_t>((control & ~0x300u) | precision);
        _FPU_SETCW(changed);
    }

    fpu_control_t control = 0;
    unsigned csr = 0;
};

TEST_F(FloatEnvironmentTest, RightAsTheProcessStarts) {
    EXPECT_EQ(floatEnvironmentFault(), "");
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

TEST_F(FloatEnvironmentTest, X87PrecisionBelowTheExtendedSignificand) {
    for (fpu_control_t precision : {fpu_control_t{_FPU_DOUBLE}, fpu_control_t{_FPU_SINGLE}}) {
        const std::string fault = faultWith([&] { setPrecision(precision); });
        EXPECT_NE(fault.find("64-битную мантиссу"), std::string::npos) << fault;
    }
}

TEST_F(FloatEnvironmentTest, RoundingOtherThanToNearest) {
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        const std::string fault = faultWith([&] { std::fesetround(mode); });
        EXPECT_NE(fault.find("не к ближайшему"), std::string::npos) << "mode " << mode;
    }
}

TEST_F(FloatEnvironmentTest, SseRoundingOrDenormalsChangedAlone) {
    struct Change {
        const char* name;
        unsigned bits;
    };
    for (const Change& change :
         {Change{"rounding down", 0x2000}, Change{"toward zero", 0x6000},
          Change{"flush to zero", 0x8000}, Change{"denormals are zero", 0x0040}}) {
        const std::string fault = faultWith([&] { _mm_setcsr(csr | change.bits); });
        EXPECT_NE(fault.find("SSE"), std::string::npos) << change.name;
    }
}

} // namespace
