#include <optional>

#include "main_window/Unit1.h"
#include "startup/application.h"
#include "startup/command_line.h"
#include "startup/float_environment_check.h"
#include "startup/font_warmup.h"
#include "startup/process_setup.h"
#include "startup/program_windows.h"

int main(int argc, char** argv) {
    // --help and --version are answered before the application object would need a display.
    if (const std::optional<int> status = vectors::ui::answerCommandLine(argc, argv)) {
        return *status;
    }
    vectors::ui::setUpProcess();
    // fontconfig reads its configuration while the application connects to the display.
    vectors::ui::FontWarmup fonts;
    // The application sets the decimal separator before any window exists.
    vectors::ui::Application app(argc, argv);
    fonts.join();
    if (!vectors::ui::floatEnvironmentAccepted()) {
        return 1;
    }
    vectors::ui::ProgramWindows windows;
    windows.form1().show();
    return app.exec();
}
