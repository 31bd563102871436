// The calculations window's first show, from the main window's request for a report to the
// window's first paint: with the window made at start-up (hidden, as the program once made it)
// and made by the request itself (as the program makes it now). Each iteration takes a new set
// of the program's windows with the main window shown, which is not timed; the timing runs from
// the request to the first paint of the report's text, and the window is closed then. The
// repetitions are interleaved at random and the summary gives the medians and their ratio. Runs
// on Qt's offscreen platform unless another is named.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPlainTextEdit>
#include <QWindow>
#include <QTimer>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "main_window/Unit1.h"
#include "report_window/Unit2.h"
#include "startup/application.h"
#include "startup/program_windows.h"

namespace {

using vectors::ui::ProgramWindows;
using vectors::ui::TForm2;

// A report of the plane page's length, as long as the usual ones.
const vectors::ReportLines report = {
    "Длина вектора",
    "",
    "a = (3;4)",
    "|a| = √(x² + y²) = √(3² + 4²) = √25 = 5",
    "",
    "Результат: 5",
};

// Ends the window's modal loop at the first paint of the memo's text and notes the time.
class FirstPaint : public QObject {
public:
    FirstPaint(TForm2& window, QElapsedTimer& clock) : window_(window), clock_(clock) {
        window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))
            ->viewport()
            ->installEventFilter(this);
    }
    qint64 nanoseconds = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && nanoseconds < 0) {
            // After this paint has been drawn.
            QTimer::singleShot(0, &window_, [this] {
                nanoseconds = clock_.nsecsElapsed();
                window_.reject();
            });
        }
        return false;
    }

private:
    TForm2& window_;
    QElapsedTimer& clock_;
};

// Runs the event loop until the window is on the screen; false after five seconds without.
bool exposed(QWidget& window) {
    QElapsedTimer clock;
    clock.start();
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        if (clock.elapsed() > 5000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void firstShow(benchmark::State& state, bool madeAtStartUp) {
    for (auto _ : state) {
        ProgramWindows windows;
        windows.form1().show();
        if (!exposed(windows.form1())) {
            state.SkipWithError("the main window was not shown");
            return;
        }
        if (madeAtStartUp) {
            windows.form2();
        }
        QCoreApplication::processEvents();

        QElapsedTimer clock;
        clock.start();
        TForm2& window = windows.form2();
        const FirstPaint painted(window, clock);
        window.showReport(report);
        if (painted.nanoseconds < 0) {
            state.SkipWithError("the calculations window was not painted");
            return;
        }
        state.SetIterationTime(static_cast<double>(painted.nanoseconds) / 1e9);
    }
}

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> medians; // microseconds
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    vectors::ui::Application app(argc, argv);
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());

    for (const bool atStartUp : {true, false}) {
        benchmark::RegisterBenchmark(atStartUp ? "made_at_start_up" : "made_on_request",
                                     firstShow, atStartUp)
            ->UseManualTime()
            ->Iterations(20)
            ->Repetitions(15)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMicrosecond);
    }

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto before = reporter.medians.find("made_at_start_up");
    const auto now = reporter.medians.find("made_on_request");
    if (before != reporter.medians.end() && now != reporter.medians.end()) {
        std::printf("\nfirst show of the calculations window, µs (median)\n"
                    "made at start-up %10.0f\nmade on request  %10.0f\nratio            %10.2f\n",
                    before->second, now->second, now->second / before->second);
    }
    benchmark::Shutdown();
    return 0;
}
