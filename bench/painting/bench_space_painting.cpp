// The space picture's frame as a turn repaints it: the projection of the mixed product's scene
// (the largest: six faces, nine edges, three vectors) for a view one pixel's drag further, and
// its painting with QPainter on an image of the window's picture at its default size, at device
// pixel ratio 1 and 2, the painter begun and ended as a widget's paint does. The baseline clears
// the same image with the picture's background, in the same run; the repetitions are
// interleaved at random and the summary gives the medians and the ratio of a frame to its
// baseline. Runs on Qt's offscreen platform unless another is named.

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "palette/palette.h"
#include "space_picture/Unit4.h"
#include "space_picture/space_painting.h"
#include "startup/application.h"

namespace {

using namespace vectors;

SpaceSnapshot mixedProduct() {
    SpaceSnapshot s;
    s.operation = PictureOperation::MixedProduct;
    s.a = {1, 2, 0};
    s.b = {3, -1, 2};
    s.c = {0, 1, 3};
    s.result = -23.0;
    return s;
}

QImage blankImage(const QSize& size, qreal ratio) {
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

// A frame of a turn: the scene stays as built, the view moves by a pixel's drag.
void paint(benchmark::State& state, const SpaceScene* scene, QSize size, qreal ratio) {
    QImage image = blankImage(size, ratio);
    SpaceView view;
    for (auto _ : state) {
        view.drag(1, 0);
        QPainter painter(&image);
        ui::paintSpacePicture(painter, *scene, view, QSizeF(size));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void clear(benchmark::State& state, QSize size, qreal ratio) {
    QImage image = blankImage(size, ratio);
    const QColor background(palette::background.red, palette::background.green,
                            palette::background.blue);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), background);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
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
    std::map<std::string, double> medians; // microseconds per frame
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // As in the program: one helper thread for Qt's painting, the program's own face.
    vectors::ui::Application app(argc, argv);
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());

    // The picture's size in the window as it opens.
    QSize size;
    {
        const vectors::ui::TForm4 window;
        size = window.findChild<QWidget*>(QStringLiteral("Image1"))->size();
    }
    static const SpaceScene scene = buildSpaceScene(mixedProduct());
    for (const qreal ratio : {1.0, 2.0}) {
        const std::string suffix = "/ratio" + std::to_string(static_cast<int>(ratio));
        benchmark::RegisterBenchmark(("paint" + suffix).c_str(), paint, &scene, size, ratio)
            ->Repetitions(15)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("clear" + suffix).c_str(), clear, size, ratio)
            ->Repetitions(15)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMicrosecond);
    }

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\npicture %d x %d logical pixels\n%-6s %10s %10s %12s\n", size.width(),
                size.height(), "ratio", "frame µs", "clear µs", "frame/clear");
    for (const int ratio : {1, 2}) {
        const std::string suffix = "/ratio" + std::to_string(ratio);
        const auto frame = reporter.medians.find("paint" + suffix);
        const auto cleared = reporter.medians.find("clear" + suffix);
        if (frame != reporter.medians.end() && cleared != reporter.medians.end()) {
            std::printf("%-6d %10.0f %10.1f %12.1f\n", ratio, frame->second, cleared->second,
                        frame->second / cleared->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
