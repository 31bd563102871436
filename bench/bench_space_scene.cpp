// The space picture's two steps without the painting: building the scene of a snapshot, which
// happens once per calculation, and projecting it for a view, which every turn, drag and zoom
// repeats. Measured for the mixed product (the largest scene: six faces, nine edges, three
// vectors) and the vector product; the repetitions are interleaved at random and the summary
// gives the medians and the share of a projection in a rebuild.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "number_text/number_text.h"
#include "space_picture/scene_projection.h"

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

SpaceSnapshot vectorProduct() {
    SpaceSnapshot s;
    s.operation = PictureOperation::VectorProduct;
    s.a = {1, 2, 0};
    s.b = {3, -1, 2};
    s.result = Vector3{4, -2, -7};
    return s;
}

// The window's picture at scale 2 on a 1280 × 1024 screen, in logical pixels.
const Viewport viewport{0, 0, 640, 512, 24};

void build(benchmark::State& state, const SpaceSnapshot& snapshot) {
    for (auto _ : state) {
        SpaceScene scene = buildSpaceScene(snapshot);
        benchmark::DoNotOptimize(scene.primitives.data());
    }
}

// A drag: the view moves by a pixel between frames.
void project(benchmark::State& state, const SpaceSnapshot& snapshot) {
    const SpaceScene scene = buildSpaceScene(snapshot);
    SpaceView view;
    for (auto _ : state) {
        view.drag(1, 0);
        Picture picture = projectScene(scene, view, viewport);
        benchmark::DoNotOptimize(picture.shapes.data());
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
    std::map<std::string, double> medians; // nanoseconds per call
};

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    setDecimalSeparator(',');

    static const SpaceSnapshot mixed = mixedProduct();
    static const SpaceSnapshot product = vectorProduct();
    const std::pair<const char*, const SpaceSnapshot*> scenes[] = {{"mixed", &mixed},
                                                                   {"vector", &product}};
    for (const auto& [name, snapshot] : scenes) {
        using Step = void (*)(benchmark::State&, const SpaceSnapshot&);
        const std::pair<const char*, Step> steps[] = {{"build", build}, {"project", project}};
        for (const auto& [step, run] : steps) {
            benchmark::RegisterBenchmark((std::string(step) + "/" + name).c_str(), run, *snapshot)
                ->Repetitions(15)
                ->ReportAggregatesOnly(true);
        }
    }

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-8s %12s %12s %8s\n", "scene", "build ns", "project ns", "ratio");
    for (const auto& [name, snapshot] : scenes) {
        const auto built = reporter.medians.find(std::string("build/") + name);
        const auto projected = reporter.medians.find(std::string("project/") + name);
        if (built != reporter.medians.end() && projected != reporter.medians.end()) {
            std::printf("%-8s %12.0f %12.0f %8.3f\n", name, built->second, projected->second,
                        projected->second / built->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
