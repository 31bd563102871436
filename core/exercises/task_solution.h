#pragma once
// The worked solution of a task: what the program itself shows for the task's calculation.
// The task's numbers are typed, as texts the result field would write, into the fields of the
// page that solves it (solvingCalculation), and that page's calculate and buildReport run on a
// record of shared values of the task's own — never the program's one record, so showing a
// solution changes no field, result or picture of the main window. The lines are then exactly
// the report window's for that calculation, conclusions included, and the picture is the
// space picture's snapshot of it.
//
// The plane page forms its products from the lengths of a and b and the typed angle. A task
// «|a| = 3, |b| = 4, угол 60°» is put to it as a = (3;0) and b = 4·(cos 60°; sin 60°) =
// (2;3,46410161513775): vectors of those lengths at that angle, so that the report's
// sqrt(3*3+0*0)·sqrt(2*2+…)·cos60 is the textbook's |a|·|b|·cos 60°, the conclusions find the
// coordinates agreeing with the angle, and the picture shows the angle asked about.
//
// The report's result line repeats a result field's text; here it is the calculation's exact
// result where that is a finite decimal, as the right answer is written. The page computes in
// binary and writes 15 digits, so that -6,1 + 6,7 shows as 0,600000000000001 and a·b of
// perpendicular decimals as -8,88178419700125E-16: the solution would then contradict the
// answer it explains. Where the result is a root or an angle, the page's own text stands.

#include <string>

#include "exercises/tasks.h"
#include "pages/shared_values.h"
#include "space_picture/space_snapshot.h"

namespace vectors::exercises {

struct TaskSolution {
    // The page and operation that solved it.
    PageOperation calculation{};
    // The texts typed into the page's needed fields.
    InputTexts fields;
    // What the page wrote into its result field.
    std::string pageResultText;
    // What the report's result line shows: the exact result where it is a finite decimal,
    // otherwise the page's text.
    std::string resultText;
    // The report window's lines for the calculation, its conclusions included.
    ReportLines lines;
    // What the space picture draws for it.
    SpaceSnapshot picture;
};

// Runs the task's calculation. std::logic_error should the page refuse the task's numbers,
// which the tests rule out for every kind and level.
TaskSolution solveTask(const Task& task);

} // namespace vectors::exercises
