/*
 * Judges a student's answer against the expected one and words the verdict. Typed fields pass
 * through three stages: a search for empty fields, reading every text as a number, and comparison
 * with the expected values. A failure in the first two stages returns at once with a field index
 * and a message, so a wrong verdict is given only when all fields were readable. Choices are
 * compared by option index, and misuse by the caller is reported by exceptions, apart from the
 * verdicts.
 */
#include "exercises/answer_check.h"

#include <stdexcept>
#include <variant>

#include "number_text/number_text.h"

namespace vectors::exercises {

namespace {

// The text in «», each NUL written as \0 as the program's messages write it.
std::string quoted(std::string_view text) {
    std::string shown = "«";
    for (char c : text) {
        if (c == '\0') {
            shown += "\\0";
        } else {
            shown += c;
        }
    }
    return shown + "»";
}

// «Координата y: » before a vector coordinate's message; nothing for a number.
std::string fieldPrefix(const Task& task, std::size_t field) {
    if (task.answer.form != AnswerForm::Vector) {
        return "";
    }
    return "Координата " + answerFieldCaptions(task)[field] + ": ";
}

// Leaves fieldsRight empty, since no field was judged. The verdict passed in should be Unreadable
// or Empty, for which counted() is false.
CheckResult notCounted(Verdict verdict, std::size_t field, std::string message) {
    CheckResult result;
    result.verdict = verdict;
    result.field = field;
    result.message = std::move(message);
    return result;
}

} // namespace

CheckResult checkAnswer(const Task& task, std::span<const std::string> fieldTexts) {
    const ExpectedAnswer& expected = task.answer;
    if (expected.form != AnswerForm::Number && expected.form != AnswerForm::Vector) {
        throw std::invalid_argument("a choice is checked with checkChoice");
    }
    if (fieldTexts.size() != expected.values.size()) {
        throw std::invalid_argument("the answer has another number of fields");
    }
    const std::vector<std::string> captions = answerFieldCaptions(task);
    // All fields are searched for an empty one before any is read. With "abc" in the first field
    // and nothing in the second, the student is therefore asked to fill in the second first.
    for (std::size_t i = 0; i < fieldTexts.size(); ++i) {
        if (fieldTexts[i].empty()) {
            return notCounted(Verdict::Empty, i,
                              expected.form == AnswerForm::Vector
                                  ? "Введите координату " + captions[i] + "."
                                  : std::string("Введите ответ."));
        }
    }
    std::vector<TypedDecimal> numbers;
    for (std::size_t i = 0; i < fieldTexts.size(); ++i) {
        TypedNumber typed = readTypedNumber(fieldTexts[i]);
        if (std::holds_alternative<NotANumber>(typed)) {
            return notCounted(Verdict::Unreadable, i,
                              fieldPrefix(task, i) + quoted(fieldTexts[i]) +
                                  " — не число. Введите число, например -2" + decimalSeparator() +
                                  "5.");
        }
        if (std::holds_alternative<TooLarge>(typed)) {
            return notCounted(Verdict::Unreadable, i,
                              fieldPrefix(task, i) + "число " + quoted(fieldTexts[i]) +
                                  " слишком велико.");
        }
        numbers.push_back(std::get<TypedDecimal>(std::move(typed)));
    }
    CheckResult result;
    bool allRight = true;
    // The loop does not stop at a wrong field, because fieldsRight needs an entry for each. Typing
    // 1, 5, 3 where 1, 2, 3 is expected gives true, false, true and the verdict Wrong.
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const bool right = answers(numbers[i], expected.values[i], expected.precision);
        result.fieldsRight.push_back(right);
        allRight = allRight && right;
    }
    result.verdict = allRight ? Verdict::Right : Verdict::Wrong;
    return result;
}

CheckResult checkChoice(const Task& task, std::optional<std::size_t> option) {
    // Fetched before looking at the option, so that a task answered by numbers is refused here
    // even when nothing is chosen.
    const std::array<std::string_view, 2> options = choiceOptions(task);
    if (!option) {
        return notCounted(Verdict::Empty, 0, "Выберите ответ.");
    }
    // There are two options, so the accepted indices are 0 and 1. An index beyond them is an error
    // of the caller, not a wrong answer.
    if (*option >= options.size()) {
        throw std::invalid_argument("no such option");
    }
    CheckResult result;
    result.verdict = *option == task.answer.choice ? Verdict::Right : Verdict::Wrong;
    return result;
}

std::string verdictText(const Task& task, const CheckResult& result) {
    switch (result.verdict) {
    case Verdict::Right:
        return std::string(rightVerdictText);
    case Verdict::Wrong:
        return std::string(wrongVerdictText) + ". Правильный ответ: " + rightAnswerText(task) + ".";
    case Verdict::Unreadable:
    case Verdict::Empty:
        // Neither counts as an answer, so the right one is not revealed; the caller shows the
        // message of the result instead.
        break;
    }
    return "";
}

} // namespace vectors::exercises
