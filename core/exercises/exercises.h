#pragma once
// «Проверь себя»: the exercises the program poses, checks and explains. Qt-free; the exercise
// window only shows what these return.
//
// A task (tasks.h) is generated for a kind and a level from ExerciseRandom (exercise_random.h),
// the project's own reproducible randomness. The window shows taskWording, and one field per
// answerFieldCount (captions answerFieldCaptions) or the two choiceOptions. The student's
// texts go to checkAnswer, a choice to checkChoice (answer_check.h): Right and Wrong count,
// Unreadable and Empty carry a message and the field to correct. verdictText says «Верно!» or
// «Неверно» with the right answer; solveTask (task_solution.h) gives the worked solution — the
// report window's lines of the page that solves the task, conclusions included — and the space
// picture's snapshot, from a record of values of the task's own. A series (series.h) is a
// practice series or a teacher's variant; it keeps the verdicts, the score and the kinds that
// went wrong, and makes the retry. worksheetOf (worksheet.h) writes a series as a worksheet
// with its answer key.

#include "exercises/answer_check.h"
#include "exercises/exact_value.h"
#include "exercises/exercise_random.h"
#include "exercises/series.h"
#include "exercises/task_solution.h"
#include "exercises/tasks.h"
#include "exercises/worksheet.h"
