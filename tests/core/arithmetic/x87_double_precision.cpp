// Loaded into a program with LD_PRELOAD, this library sets the x87 precision control to the
// 53-bit significand of a double before the program's main runs, as some libraries and drivers
// do. The tests use it to see that the core's tests and the program refuse to run then.

#include <fpu_control.h>

namespace {

[[gnu::constructor]] void useDoublePrecision() {
    fpu_control_t control = 0;
    _FPU_GETCW(control);
    control = static_cast<fpu_control_t>((control & ~0x300u) | _FPU_DOUBLE);
    _FPU_SETCW(control);
}

} // namespace
