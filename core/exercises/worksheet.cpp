/*
 * Builds a worksheet from a series: worksheetOf fills the task lines and the answer key in one
 * pass, and worksheetLines joins the two lists for saving.
 */
#include "exercises/worksheet.h"

#include <string>

namespace vectors::exercises {

namespace {

std::string titleOf(const Series& series) {
    // Tests presence, not value: a variant numbered 0 would still get a variant title.
    if (const std::optional<int> number = series.variantNumber()) {
        return variantTitle(*number);
    }
    return "Проверь себя";
}

// Parentheses are needed: braces would make a two-character string.
const std::string blank(12, '_');

std::string answerLine(const Task& task) {
    switch (task.answer.form) {
    case AnswerForm::Number:
        return "Ответ: " + blank + blank;
    case AnswerForm::Vector: {
        std::string line = "Ответ: (";
        for (std::size_t i = 0; i < answerFieldCount(task); ++i) {
            line += (i > 0 ? "; " : "") + blank;
        }
        return line + ")";
    }
    // Only the two choice forms leave the switch, so choiceOptions is asked for them alone and
    // must give at least two entries.
    case AnswerForm::YesNo:
    case AnswerForm::Handedness:
        break;
    }
    const auto options = choiceOptions(task);
    return "Ответ (подчеркните): " + std::string(options[0]) + " / " + std::string(options[1]);
}

} // namespace

Worksheet worksheetOf(const Series& series) {
    Worksheet sheet;
    const std::string title = titleOf(series);
    sheet.tasks.push_back(title);
    sheet.tasks.push_back("Уровень " + std::to_string(levelNumber(series.level())) + ": " +
                          levelDescription(series.level()) + ".");
    sheet.tasks.push_back("Фамилия, имя: " + blank + blank + blank);
    sheet.tasks.emplace_back();
    sheet.answers.push_back(title + ". Ответы");
    sheet.answers.emplace_back();
    for (std::size_t i = 0; i < series.size(); ++i) {
        const Task& task = series.tasks()[i];
        // One prefix serves both lists, so task and key numbers agree; i = 0 gives "1. ".
        const std::string number = std::to_string(i + 1) + ". ";
        sheet.tasks.push_back(number + taskWording(task));
        sheet.tasks.push_back(answerLine(task));
        sheet.tasks.emplace_back();
        sheet.tasks.emplace_back();
        sheet.answers.push_back(number + rightAnswerText(task));
    }
    return sheet;
}

ReportLines worksheetLines(const Worksheet& worksheet) {
    // Works on a copy, so the worksheet keeps its separate lists.
    ReportLines lines = worksheet.tasks;
    lines.emplace_back(pageBreakLine);
    lines.insert(lines.end(), worksheet.answers.begin(), worksheet.answers.end());
    return lines;
}

} // namespace vectors::exercises
