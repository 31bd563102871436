#pragma once
// Checking a student's answer to a task. The window passes the texts of the answer fields as
// they stand, or the option chosen; the verdict says whether the answer counts, and what to
// show.
//
// Numbers are read with the program's parser, parseReal, and the regional decimal separator
// only: the answer fields carry the main window's key filter, which turns either decimal key
// into that separator, so the core never guesses between a comma and a period (a pasted «2.5»
// under a comma is unreadable, as it would be in any field of the program). A readable number
// is then judged on its exact decimal value (exercises/value_check.h): exact answers exactly,
// the others within half a hundredth. An empty field or a text that is not a number is not
// counted: the student corrects it and answers again.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exercises/tasks.h"

namespace vectors::exercises {

enum class Verdict {
    Right,
    Wrong,
    Unreadable, // a field holds no number the program reads: not counted
    Empty,      // a field is empty, or no option is chosen: not counted
};

struct CheckResult {
    Verdict verdict = Verdict::Empty;
    // For Unreadable and Empty: the answer field to put the cursor into (0 for a number and a
    // choice), and the message to show, such as «Введите координату y.» or ««2.5» — не число.
    // Введите число, например -2,5.»; otherwise 0 and empty.
    std::size_t field = 0;
    std::string message;
    // For Right and Wrong: which answer fields were right, in order (one for a number, one
    // per coordinate; none for a choice).
    std::vector<bool> fieldsRight;

    bool counted() const { return verdict == Verdict::Right || verdict == Verdict::Wrong; }
};

// A number or vector answer, from the texts of its answer fields (answerFieldCount of them).
// std::invalid_argument for a choice task or a wrong number of texts.
CheckResult checkAnswer(const Task& task, std::span<const std::string> fieldTexts);

// A choice, by the index of the option in choiceOptions; none chosen is Empty.
// std::invalid_argument for a task answered by numbers or an index beyond the options.
CheckResult checkChoice(const Task& task, std::optional<std::size_t> option);

inline constexpr std::string_view rightVerdictText = "Верно!";
inline constexpr std::string_view wrongVerdictText = "Неверно";

// What the window shows after a counted answer: «Верно!», or «Неверно. Правильный ответ:
// √69 ≈ 8,31.». Empty for an answer not counted (its message is shown instead).
std::string verdictText(const Task& task, const CheckResult& result);

} // namespace vectors::exercises
