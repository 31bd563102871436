#pragma once
// A series as a printed worksheet: a page of numbered tasks with room to write, then the
// answers on a page of their own, so that a teacher can keep the key apart. The two pages are
// two lists of lines; saved as text they are joined by a line holding one form feed (U+000C),
// the page break of plain text, which printing and pagers honour. The window prints them
// through the report window's print code, the answers from a new page.

#include <string_view>

#include "exercises/series.h"
#include "pages/shared_values.h"

namespace vectors::exercises {

struct Worksheet {
    ReportLines tasks;
    ReportLines answers;
};

// The title line (the variant, or «Проверь себя» for a practice series), the level, a line for
// the student's name, then each task: «1. Даны векторы …», its answer line («Ответ:
// ____________», «Ответ: (________; ________; ________)», «Ответ (подчеркните): да / нет») and
// two empty lines. The answers: the title with «Ответы», then «1. 6», «2. (3;-2;-4)», …
Worksheet worksheetOf(const Series& series);

inline constexpr std::string_view pageBreakLine = "\f";

// The text of the worksheet as saved: the tasks, the page-break line, the answers.
ReportLines worksheetLines(const Worksheet& worksheet);

} // namespace vectors::exercises
