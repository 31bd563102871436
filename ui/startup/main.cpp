#include <QTimer>
#include <optional>

#include "main_window/Unit1.h"
#include "startup/application.h"
#include "startup/command_line.h"
#include "startup/float_environment_check.h"
#include "startup/font_warmup.h"
#include "startup/process_setup.h"
#include "startup/program_windows.h"
#include "startup/signal_watch.h"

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
    // A logout, a shutdown or Ctrl+C ends the program normally, an unsaved edit of the report
    // kept for the next start; the first such signal decides.
    bool ending = false;
    const vectors::ui::SignalWatch endings([&](int) {
        if (!ending) {
            ending = true;
            QCoreApplication::exit(windows.keepUnsavedReport());
        }
    });
    // Offered once the loop runs, so that a signal during the question is handled like any other.
    QTimer::singleShot(0, &windows.form1(), [&windows] { windows.offerRecoveredReport(); });
    return app.exec();
}
