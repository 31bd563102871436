/*
 * Runs a callable, letting no exception out.
 */
#include "guard.h"

namespace vectors::ui {

// An empty work also throws inside the try.
void runGuarded(QWidget*, const std::function<void()>& work) noexcept {
    try {
        work();
    } catch (...) {
    }
}

} // namespace vectors::ui
