// Number text against the standard conversions on the same inputs: parseReal against
// std::from_chars, formatReal against std::to_chars(general, 15). Each iteration runs over 4096
// pre-made inputs; the repetitions of all benchmarks are interleaved at random, and the
// summary at the end gives the median time per call and the ratio of each pair.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "number_text/number_text.h"

namespace {

// Every input list has this length, and MedianReporter divides by it to get the time per call, so
// a list of another length would give a wrong figure.
constexpr std::size_t inputCount = 4096;

// What a student types into a field: small whole numbers and short fractions, some negative.
std::vector<std::string> typedTexts(char separator) {
    static const char* const samples[] = {"3",    "12,5", "0,25", "-7",     "1000", "3,14159",
                                          "2",    "-1,5", "10",   "0,5",    "45",   "100",
                                          "-12",  "7,75", "0",    "1,41",   "-0,3", "250",
                                          "9,81", "60",   "-2",   "0,0625", "33,3", "5"};
    // The fixed seed makes each call draw the same samples in the same order, so the comma and the
    // period list hold the same numbers and both parsers get equal work.
    std::mt19937 random(1);
    // Both bounds are inclusive, hence the minus one: 24 samples give indices 0 to 23.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(samples) - 1);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < inputCount; ++i) {
        std::string text = samples[pick(random)];
        for (char& c : text) {
            if (c == ',') {
                c = separator;
            }
        }
        texts.push_back(text);
    }
    return texts;
}

std::vector<double> randomDoubles() {
    std::mt19937_64 random(2);
    std::vector<double> values;
    while (values.size() < inputCount) {
        // Random bits rather than random values spread the inputs over the whole exponent range
        // and both signs. Patterns for infinity and NaN are dropped, and the loop counts only the
        // kept ones, so the list still reaches inputCount.
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    return values;
}

std::vector<double> typedValues() {
    std::vector<double> values;
    // The period form is needed here: std::from_chars ignores the locale and would stop at a
    // comma, reading "12,5" as 12.
    for (const std::string& text : typedTexts('.')) {
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        values.push_back(value);
    }
    return values;
}

// The random doubles as this system writes them (15 digits, mostly in the exponent form).
std::vector<std::string> randomTexts(char separator) {
    // formatReal takes no separator argument and follows this program-wide setting, so it is set
    // before the loop and put back to a period afterwards for whatever runs next.
    vectors::setDecimalSeparator(separator);
    std::vector<std::string> texts;
    for (const double value : randomDoubles()) {
        texts.push_back(vectors::formatReal(value));
    }
    vectors::setDecimalSeparator('.');
    return texts;
}

void parseRealOver(benchmark::State& state, const std::vector<std::string>& texts) {
    // Set on every run, because interleaved repetitions of other benchmarks leave a period behind.
    // It stands outside the state loop and so is not timed. The texts passed in must use the
    // comma.
    vectors::setDecimalSeparator(',');
    for (auto _ : state) {
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(vectors::parseReal(text));
        }
    }
    vectors::setDecimalSeparator('.');
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void fromCharsOver(benchmark::State& state, const std::vector<std::string>& texts) {
    for (auto _ : state) {
        for (const std::string& text : texts) {
            double value;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void formatRealOver(benchmark::State& state, const std::vector<double>& values) {
    for (auto _ : state) {
        for (const double value : values) {
            // The returned string is created and destroyed inside the timed loop, so its cost
            // counts towards formatReal, while std::to_chars below writes into a stack buffer.
            std::string text = vectors::formatReal(value);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void toCharsOver(benchmark::State& state, const std::vector<double>& values) {
    for (auto _ : state) {
        for (const double value : values) {
            // The longest result at 15 digits has 22 characters, as in -1.23456789012345e-308, so
            // 32 are enough.
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                              std::chars_format::general, 15);
            benchmark::DoNotOptimize(result.ptr);
            // Together with the escaped pointer above, this makes the compiler treat the buffer as
            // read, so the writes to it can't be dropped.
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

// Keeps the median of every benchmark for the ratios printed at the end.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // The adjusted time is for one iteration, which covers the whole input list:
                // 409600 ns becomes 100 ns per call. The key is the registered name, such as
                // "parse_typed/std", without the repetition suffix.
                medians[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / static_cast<double>(inputCount);
            }
        }
    }
    std::map<std::string, double> medians; // nanoseconds per call
};

void repeated(benchmark::internal::Benchmark* benchmark) {
    // The library computes a median only when there is more than one repetition; without it
    // MedianReporter would collect nothing.
    benchmark->Repetitions(15)->ReportAggregatesOnly(true);
}

// Takes two inputs because parseReal is run with a comma and std::from_chars needs a period; both
// lists must hold the same numbers. The suffixes "/vectors" and "/std" are the ones main looks up
// for the summary.
void registerPair(const char* name,
                  void (*ours)(benchmark::State&, const std::vector<std::string>&),
                  void (*theirs)(benchmark::State&, const std::vector<std::string>&),
                  const std::vector<std::string>& oursInput,
                  const std::vector<std::string>& theirsInput) {
    repeated(
        benchmark::RegisterBenchmark((std::string(name) + "/vectors").c_str(), ours, oursInput));
    repeated(
        benchmark::RegisterBenchmark((std::string(name) + "/std").c_str(), theirs, theirsInput));
}

// Formatting starts from plain doubles, so both sides share one list.
void registerPair(const char* name, void (*ours)(benchmark::State&, const std::vector<double>&),
                  void (*theirs)(benchmark::State&, const std::vector<double>&),
                  const std::vector<double>& input) {
    repeated(benchmark::RegisterBenchmark((std::string(name) + "/vectors").c_str(), ours, input));
    repeated(benchmark::RegisterBenchmark((std::string(name) + "/std").c_str(), theirs, input));
}

} // namespace

int main(int argc, char** argv) {
    // Interleaving by default, so drifts of the machine spread over both sides of a pair.
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    // Placed right after the program name, ahead of the user's own arguments, so the same flag
    // given on the command line is parsed later and wins.
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());

    // All inputs are built before anything is registered or run, so their making never falls into
    // a measurement.
    static const std::vector<std::string> typedComma = typedTexts(',');
    static const std::vector<std::string> typedPeriod = typedTexts('.');
    static const std::vector<std::string> randomComma = randomTexts(',');
    static const std::vector<std::string> randomPeriod = randomTexts('.');
    static const std::vector<double> typed = typedValues();
    static const std::vector<double> random = randomDoubles();

    registerPair("parse_typed", parseRealOver, fromCharsOver, typedComma, typedPeriod);
    registerPair("parse_random", parseRealOver, fromCharsOver, randomComma, randomPeriod);
    registerPair("format_typed", formatRealOver, toCharsOver, typed);
    registerPair("format_random", formatRealOver, toCharsOver, random);

    MedianReporter reporter;
    // The medians are filled in during this call, so the summary has to come after it.
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-16s %14s %14s %8s\n", "pair", "vectors ns", "std ns", "ratio");
    for (const char* pair : {"parse_typed", "parse_random", "format_typed", "format_random"}) {
        const auto ours = reporter.medians.find(std::string(pair) + "/vectors");
        const auto theirs = reporter.medians.find(std::string(pair) + "/std");
        // A benchmark left out by a command-line filter has no median, and its pair then gets no
        // row. A ratio below 1 means the vectors function is faster: 30 ns against 60 ns prints
        // 0.500.
        if (ours != reporter.medians.end() && theirs != reporter.medians.end()) {
            std::printf("%-16s %14.2f %14.2f %8.3f\n", pair, ours->second, theirs->second,
                        ours->second / theirs->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
