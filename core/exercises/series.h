#pragma once
// A series of tasks: a practice series of a chosen level, number of tasks and kinds, or a
// teacher's variant, whose number alone fixes all of that. The series keeps what the student
// got for each task, gives the score («7 из 10») and the kinds that went wrong, and makes the
// retry of the wrong ones.
//
// A variant's tasks come from ExerciseRandom seeded with its number, through the generator's
// fixed steps only, so «Вариант 4127» gives the same tasks on every machine: its level (1 for
// the numbers 1–3333, 2 for 3334–6666, 3 for 6667–9999), then the order of the kinds (a
// shuffle of every kind, of which the first ten are taken, so no kind repeats), then each task
// in turn.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exercises/answer_check.h"
#include "exercises/tasks.h"

namespace vectors::exercises {

inline constexpr std::size_t defaultTaskCount = 10;
inline constexpr int firstVariant = 1;
inline constexpr int lastVariant = 9999;
inline constexpr std::size_t variantTaskCount = 10;

struct SeriesPlan {
    Level level = Level::Whole;
    std::size_t taskCount = defaultTaskCount;
    // The kinds to draw from, each once before any repeats; empty for every kind.
    std::vector<TaskKind> kinds;
};

class Series {
public:
    // A practice series from a seed the window picks (the time, say): the plan's kinds in a
    // random order, every one before any repeats, and a task of each. std::invalid_argument for
    // no tasks.
    static Series practice(const SeriesPlan& plan, std::uint64_t seed);
    // A teacher's variant; std::invalid_argument for a number outside 1–9999.
    static Series variant(int number);

    // The variant's number; none for a practice series and its retries.
    std::optional<int> variantNumber() const { return variant_; }
    Level level() const { return level_; }
    const std::vector<Task>& tasks() const { return tasks_; }
    std::size_t size() const { return tasks_.size(); }

    // Notes the verdict of task `index` when it counts (Right or Wrong; a later one replaces
    // it) and returns true; an answer not counted (Unreadable, Empty) changes nothing and
    // returns false. A skipped task is noted as Wrong. std::out_of_range for no such task.
    bool record(std::size_t index, Verdict verdict);
    // True or false once counted; none before.
    std::optional<bool> result(std::size_t index) const;
    // Every task has a counted verdict.
    bool finished() const;
    std::size_t rightCount() const;
    // The tasks counted wrong, by index.
    std::vector<std::size_t> wrongTasks() const;
    // Their kinds, each once, in the order of the tasks.
    std::vector<TaskKind> wrongKinds() const;

    // The tasks counted wrong, the same numbers again, as a series of their own with nothing
    // recorded.
    Series retryOfWrong() const;
    // New tasks of the kinds counted wrong, one per wrong task, at the same level.
    Series newTasksOfWrongKinds(std::uint64_t seed) const;

private:
    Series(std::optional<int> variant, Level level, std::vector<Task> tasks);

    std::optional<int> variant_;
    Level level_ = Level::Whole;
    std::vector<Task> tasks_;
    std::vector<std::optional<bool>> results_;
};

// The level a variant's number fixes.
Level variantLevel(int number);

// «Вариант 4127».
std::string variantTitle(int number);

// A variant number as typed by the teacher: decimal digits, blanks around them allowed; none
// for a text that is not a number from 1 to 9999.
std::optional<int> readVariantNumber(std::string_view text);

// Said when readVariantNumber finds none.
inline constexpr std::string_view variantNumberMessage =
    "Номер варианта — целое число от 1 до 9999.";

// «7 из 10»: the tasks counted right out of all the tasks.
std::string scoreText(const Series& series);

// The end of a series: «Результат: 7 из 10.», then «Ошибки в задачах: скалярное произведение
// векторов, угол между векторами.» or «Все задачи решены верно.».
ReportLines seriesSummary(const Series& series);

} // namespace vectors::exercises
