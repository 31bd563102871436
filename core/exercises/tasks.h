#pragma once
// The tasks of «Проверь себя»: what kinds there are, how one is generated at a level, its
// wording in the textbook's words, the form of its answer and the answer itself.
//
// A task is data: the numbers it gives (whole numbers of tenths, so exact), and its answer as
// exact values (exercises/exact_value.h). Every text is written when asked for, with the
// decimal separator of the moment, so a task stays right when the separator changes. The
// numbers appear as the result field writes them: vectors in round brackets with «;» and no
// blanks, «(2;-1,5;3)», points as «A(1;2;3)».
//
// Each kind is one row of a table (exercises/tasks.cpp): its name, the page and operation
// whose report is its worked solution, the form of its answer, how it is generated per level,
// its question and its answer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exercises/exact_value.h"
#include "exercises/exercise_random.h"
#include "exercises/value_check.h"
#include "pages/shared_values.h"

namespace vectors::exercises {

// The kinds of task: the operations of the space and plane pages, the questions their
// conclusions answer, then the operations of the page of lengths, angles and points. New kinds
// go at the end, so that the order of the old ones stays.
enum class TaskKind {
    // The space page.
    SpaceSum,
    SpaceDifference,
    SpaceNumberProduct,
    SpaceScalarProduct,
    SpaceVectorProduct,
    SpaceMixedProduct,
    // The plane page: the products from the lengths and the angle, «|a| = 3, |b| = 4, угол 60°».
    PlaneSum,
    PlaneDifference,
    PlaneNumberProduct,
    PlaneScalarProduct,
    PlaneVectorProduct,
    PlaneLength,
    // What the results mean.
    Angle,
    Perpendicular,
    Collinear,
    Coplanar,
    Handedness,
    ParallelogramArea,
    TriangleArea,
    ParallelepipedVolume,
    TetrahedronVolume,
    // The page of lengths, angles and points.
    SpaceLength,
    UnitVector,
    Projection,
    PointsVector,
    PointsDistance,
    LinearCombination,
    TriangleByVertices,
};

// 1: whole coordinates from -9 to 9; 2: decimals with one digit after the separator (from
// -9,9 to 9,9; the number m stays whole, as on the pages); 3: special cases with whole
// coordinates: zero vectors, collinear and coplanar vectors, right angles, so that the answer
// «да» and the zero results occur.
enum class Level { Whole, Tenths, Special };
inline constexpr std::array<Level, 3> allLevels = {Level::Whole, Level::Tenths, Level::Special};

// 1, 2, 3.
int levelNumber(Level level);
// The level of 1, 2, 3; std::invalid_argument otherwise.
Level levelOfNumber(int number);
// «целые координаты от -9 до 9», «десятичные дроби с одним знаком после запятой», «особые
// случаи: нулевые векторы, коллинеарные и компланарные векторы, прямые углы».
std::string levelDescription(Level level);

// How the student answers.
enum class AnswerForm {
    Number,     // one field
    Vector,     // one field per coordinate
    YesNo,      // «да» or «нет»
    Handedness, // «правая» or «левая»
};

using Tenths = std::int64_t; // 2,5 is 25, -3 is -30

struct TenthsVector {
    Tenths x = 0;
    Tenths y = 0;
    Tenths z = 0;
    friend bool operator==(const TenthsVector&, const TenthsVector&) = default;
};

// The numbers a task gives; those its kind does not use are zero.
struct TaskData {
    std::size_t dimension = 3; // 2 for the plane page's kinds (z is then 0)
    TenthsVector a;
    TenthsVector b;
    TenthsVector c;
    TenthsVector pointA;
    TenthsVector pointB;
    TenthsVector pointC;
    std::int32_t number = 0; // m of m·a, whole
    Tenths alpha = 0;        // of αa + βb: whole at levels 1 and 3, tenths at level 2
    Tenths beta = 0;
    Tenths lengthA = 0; // |a| and |b| of the plane's products
    Tenths lengthB = 0;
    std::int32_t angle = 0; // whole degrees, 0 to 180
    friend bool operator==(const TaskData&, const TaskData&) = default;
};

struct ExpectedAnswer {
    AnswerForm form = AnswerForm::Number;
    // One value for a number, one per coordinate for a vector, none for a choice.
    std::vector<ExactValue> values;
    // For a choice, the index of the right option in choiceOptions: 0 «да» / «правая», 1 «нет»
    // / «левая».
    std::size_t choice = 0;
    // Exact when every value is a decimal of at most the level's digits (two at levels 1 and
    // 3, three at level 2, where one-decimal numbers make three in a mixed product); otherwise
    // «с точностью до 0,01». Choices are Exact.
    AnswerPrecision precision = AnswerPrecision::Exact;
    friend bool operator==(const ExpectedAnswer&, const ExpectedAnswer&) = default;
};

struct Task {
    TaskKind kind = TaskKind::SpaceSum;
    Level level = Level::Whole;
    TaskData data;
    ExpectedAnswer answer;
    friend bool operator==(const Task&, const Task&) = default;
};

// Every kind, in the order of TaskKind.
std::span<const TaskKind> allTaskKinds();

// The kind's name where a list of kinds is shown («скалярное произведение векторов»), in the
// lower case of the middle of a sentence.
std::string_view taskKindName(TaskKind kind);

// The calculation whose report and conclusions are the kind's worked solution: the page's
// operation (a question such as «Коллинеарны ли векторы?» is solved by the vector product,
// whose conclusions say it).
PageOperation solvingCalculation(TaskKind kind);

AnswerForm answerForm(TaskKind kind);

// A new task of the kind at the level. The same random state gives the same task.
Task generateTask(TaskKind kind, Level level, ExerciseRandom& random);

// The task in the textbook's words, with how the answer is given where it is not exact: «Даны
// векторы a = (2;-1;3) и b = (1;4;-2). Найдите скалярное произведение a·b.»; «Дан вектор
// a = (1;2;3). Найдите его длину |a|. Ответ дайте с точностью до 0,01.»
std::string taskWording(const Task& task);

// The number of answer fields: 1 for a number, the coordinates of a vector, 0 for a choice.
std::size_t answerFieldCount(const Task& task);

// The caption of each answer field: «x», «y», «z» for a vector's coordinates, «Ответ» for a
// number; none for a choice.
std::vector<std::string> answerFieldCaptions(const Task& task);

// The two options of a choice, in the order of ExpectedAnswer::choice: «да», «нет» or
// «правая», «левая». std::invalid_argument for a number or vector answer.
std::array<std::string_view, 2> choiceOptions(const Task& task);

// The right answer as the answer key and the verdict write it: «-5», «(3;-2;-4)», «√69 ≈ 8,31»,
// «≈ 117,81°», «≈ (0,27;0,53;0,80)», «да», «правая».
std::string rightAnswerText(const Task& task);

// The exact result of the task's calculation (solvingCalculation) as the result field writes a
// number or a vector, where every coordinate of it is a finite decimal; none where it is a root
// or an angle that is not whole. For a question it is the calculation's result, not the answer:
// a·b for «Перпендикулярны ли векторы?».
std::optional<std::string> exactResultText(const Task& task);

// A number of tenths as the result field writes it: «-2,5», «3», «0,1».
std::string tenthsText(Tenths value);

// A vector as the result field writes it, with the task's number of coordinates: «(2;-1,5;3)».
std::string vectorText(const TenthsVector& vector, std::size_t dimension);

} // namespace vectors::exercises
