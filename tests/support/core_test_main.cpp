// The main of every core test program. Before any case runs, the floating-point environment the
// core stands on is checked: in a wrong one the program fails at once with the reason, rather
// than its cases failing one by one with differences in the last digits (or being counted as
// skipped). Listing the cases still works, so that CTest knows each one and reports it failed.

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "arithmetic/float_environment.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests)) {
        const std::string fault = vectors::floatEnvironmentFault();
        if (!fault.empty()) {
            std::cerr << "Wrong floating-point environment, no case runs: " << fault << '\n';
            return 1;
        }
    }
    return RUN_ALL_TESTS();
}
