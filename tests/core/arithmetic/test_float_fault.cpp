// FloatFault: every kind carries itself and its fixed message, which the error box shows.

#include <gtest/gtest.h>

#include <exception>

#include "arithmetic/float_fault.h"

namespace {

using vectors::FloatFault;
using vectors::FloatFaultKind;

struct KindCase {
    const char* name;
    FloatFaultKind kind;
    const char* message;
};

class FloatFaultKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(FloatFaultKinds, CarryTheirKindAndMessage) {
    const KindCase& row = GetParam();
    EXPECT_STREQ(vectors::floatFaultMessage(row.kind), row.message);
    try {
        throw FloatFault(row.kind);
    } catch (const std::exception& caught) {
        // The guard of the windows catches it as a standard exception and shows what().
        EXPECT_STREQ(caught.what(), row.message);
        const auto* fault = dynamic_cast<const FloatFault*>(&caught);
        ASSERT_NE(fault, nullptr);
        EXPECT_EQ(fault->kind(), row.kind);
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, FloatFaultKinds,
    ::testing::Values(KindCase{"Overflow", FloatFaultKind::Overflow, "Floating point overflow"},
                      KindCase{"DivisionByZero", FloatFaultKind::DivisionByZero,
                               "Floating point division by zero"},
                      KindCase{"InvalidOperation", FloatFaultKind::InvalidOperation,
                               "Invalid floating point operation"}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

} // namespace
