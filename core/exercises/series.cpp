/*
 * Builds series of tasks and works out the score, the mistakes and the retries from the recorded
 * verdicts. One ExerciseRandom serves a whole new series, first for the order of the kinds and
 * then for each task in turn, so adding, dropping or moving a draw changes the tasks a variant
 * number stands for. Each task has a slot at the same index in results_, empty until record fills
 * it, and the counts and lists are computed from these slots on every call.
 */
#include "exercises/series.h"

#include <algorithm>
#include <stdexcept>

namespace vectors::exercises {

namespace {

// count kinds from `kinds`, each once before any repeats, in shuffled rounds.
std::vector<TaskKind> kindOrder(std::vector<TaskKind> kinds, std::size_t count,
                                ExerciseRandom& random) {
    // For 3 kinds and a count of 7 this takes two full rounds and one kind of a third. The list
    // must not be empty when count is above 0, or the loop would never end; practice replaces an
    // empty list beforehand.
    std::vector<TaskKind> order;
    while (order.size() < count) {
        // Each round shuffles the order the previous one left, and shuffles all of it even when
        // only part is taken. Both affect the draws the tasks get afterwards.
        random.shuffle(std::span<TaskKind>(kinds));
        for (TaskKind kind : kinds) {
            if (order.size() == count) {
                break;
            }
            order.push_back(kind);
        }
    }
    return order;
}

std::vector<Task> tasksOf(const std::vector<TaskKind>& kinds, Level level, ExerciseRandom& random) {
    std::vector<Task> tasks;
    tasks.reserve(kinds.size());
    for (TaskKind kind : kinds) {
        tasks.push_back(generateTask(kind, level, random));
    }
    return tasks;
}

} // namespace

// results_ is sized from the member tasks_, not from the parameter, which has been moved from by
// then. This relies on tasks_ being declared before results_.
Series::Series(std::optional<int> variant, Level level, std::vector<Task> tasks)
    : variant_(variant), level_(level), tasks_(std::move(tasks)), results_(tasks_.size()) {}

Series Series::practice(const SeriesPlan& plan, std::uint64_t seed) {
    if (plan.taskCount == 0) {
        throw std::invalid_argument("a series of no tasks");
    }
    std::vector<TaskKind> kinds = plan.kinds;
    if (kinds.empty()) {
        kinds.assign(allTaskKinds().begin(), allTaskKinds().end());
    }
    ExerciseRandom random(seed);
    const std::vector<TaskKind> order = kindOrder(std::move(kinds), plan.taskCount, random);
    return Series(std::nullopt, plan.level, tasksOf(order, plan.level, random));
}

Series Series::variant(int number) {
    // Throws for a number out of range, so the cast to an unsigned seed never meets a negative
    // one.
    const Level level = variantLevel(number);
    ExerciseRandom random(static_cast<std::uint64_t>(number));
    const std::vector<TaskKind> kinds(allTaskKinds().begin(), allTaskKinds().end());
    const std::vector<TaskKind> order = kindOrder(kinds, variantTaskCount, random);
    return Series(number, level, tasksOf(order, level, random));
}

bool Series::record(std::size_t index, Verdict verdict) {
    // The index is checked first, so a wrong one throws even with a verdict that does not count.
    std::optional<bool>& result = results_.at(index);
    if (verdict != Verdict::Right && verdict != Verdict::Wrong) {
        return false;
    }
    result = verdict == Verdict::Right;
    return true;
}

std::optional<bool> Series::result(std::size_t index) const {
    return results_.at(index);
}

bool Series::finished() const {
    return std::all_of(results_.begin(), results_.end(),
                       [](const std::optional<bool>& result) { return result.has_value(); });
}

std::size_t Series::rightCount() const {
    return static_cast<std::size_t>(
        std::count_if(results_.begin(), results_.end(),
                      [](const std::optional<bool>& result) { return result == true; }));
}

std::vector<std::size_t> Series::wrongTasks() const {
    std::vector<std::size_t> wrong;
    for (std::size_t i = 0; i < results_.size(); ++i) {
        // An empty slot equals neither true nor false, so unanswered tasks are not listed. Testing
        // !results_[i] would pick out exactly those instead.
        if (results_[i] == false) {
            wrong.push_back(i);
        }
    }
    return wrong;
}

std::vector<TaskKind> Series::wrongKinds() const {
    std::vector<TaskKind> kinds;
    for (std::size_t i : wrongTasks()) {
        if (std::find(kinds.begin(), kinds.end(), tasks_[i].kind) == kinds.end()) {
            kinds.push_back(tasks_[i].kind);
        }
    }
    return kinds;
}

Series Series::retryOfWrong() const {
    std::vector<Task> tasks;
    for (std::size_t i : wrongTasks()) {
        tasks.push_back(tasks_[i]);
    }
    // The retry carries no variant number, even when this series is a variant.
    return Series(std::nullopt, level_, std::move(tasks));
}

Series Series::newTasksOfWrongKinds(std::uint64_t seed) const {
    // Repeats are kept, unlike in wrongKinds: two wrong tasks of one kind give two new tasks of
    // it. The kinds stay in task order, without a shuffle.
    std::vector<TaskKind> kinds;
    for (std::size_t i : wrongTasks()) {
        kinds.push_back(tasks_[i].kind);
    }
    ExerciseRandom random(seed);
    return Series(std::nullopt, level_, tasksOf(kinds, level_, random));
}

Level variantLevel(int number) {
    if (number < firstVariant || number > lastVariant) {
        throw std::invalid_argument("variants are numbered from 1 to 9999");
    }
    return number <= 3333 ? Level::Whole : number <= 6666 ? Level::Tenths : Level::Special;
}

std::string variantTitle(int number) {
    return "Вариант " + std::to_string(number);
}

std::optional<int> readVariantNumber(std::string_view text) {
    // Decimal digits between blanks: a variant is named by its number, not written in hex.
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return std::nullopt;
    }
    // One past the last character that is not a blank; the check above ensures there is one.
    const std::size_t end = text.find_last_not_of(' ') + 1;
    int number = 0;
    for (char c : text.substr(begin, end - begin)) {
        // This also refuses a sign, a tab or a blank between digits, as in «4 127».
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + (c - '0');
        // Checked after every digit, so number never exceeds 99999 and a text of any length cannot
        // overflow it. Leading zeros pass: «0042» is 42.
        if (number > lastVariant) {
            return std::nullopt;
        }
    }
    if (number < firstVariant) {
        return std::nullopt;
    }
    return number;
}

std::string scoreText(const Series& series) {
    return std::to_string(series.rightCount()) + " из " + std::to_string(series.size());
}

ReportLines seriesSummary(const Series& series) {
    ReportLines lines = {"Результат: " + scoreText(series) + "."};
    const std::vector<TaskKind> wrong = series.wrongKinds();
    if (wrong.empty()) {
        // No mistakes does not mean all solved: with tasks still unanswered only the score line is
        // returned.
        if (series.rightCount() == series.size()) {
            lines.emplace_back("Все задачи решены верно.");
        }
        return lines;
    }
    std::string kinds;
    for (TaskKind kind : wrong) {
        kinds += (kinds.empty() ? "" : ", ") + std::string(taskKindName(kind));
    }
    lines.push_back("Ошибки в задачах: " + kinds + ".");
    return lines;
}

} // namespace vectors::exercises
