/*
 * Checks the exact text that what() returns for Overflow.
 */
#include <gtest/gtest.h>
#include "float_fault.h"
TEST(FloatFault, KindsCarryTheirMessages) {
    EXPECT_STREQ(vectors::FloatFault(vectors::FloatFaultKind::Overflow).what(), "Floating point overflow");
}
