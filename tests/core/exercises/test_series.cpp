// Series and variants: a variant's number gives the same tasks everywhere (the first tasks of a
// few variants pinned word for word), its level by its number, ten kinds without repeats; a
// practice series follows its plan; verdicts, the score, the kinds that went wrong and the
// retries; the teacher's number as typed; the worksheet with its answer key on a page of its
// own.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "exercises/series.h"
#include "exercises/worksheet.h"
#include "number_text/number_text.h"

namespace vectors::exercises {
namespace {

// Generates series from variant numbers and practice seeds, checks that the same input gives the
// same tasks, and follows a series through verdicts, score, summary, retries and the printed
// worksheet. Tasks are compared both as values and as the Russian wording and answers a reader
// sees. Those expected texts use decimal commas, so the fixture sets the comma before each test
// and puts the point back afterwards. Verdict tests work on one series whose state builds up from
// step to step, so the order of their calls matters.
class SeriesTest : public ::testing::Test {
protected:
    void SetUp() override { setDecimalSeparator(','); }
    void TearDown() override { setDecimalSeparator('.'); }
};

// Wording and answer are pinned apart: the wording fixes the numbers drawn, the answer fixes the
// calculation and its rounding. For |a| = 5, |b| = 4 and 60° the product is 20·sin 60° = √300 ≈
// 17,32.
struct PinnedTask {
    const char* wording;
    const char* answer;
};

// The list holds just the first tasks of the variant, three in each row below, not the whole
// series.
struct PinnedVariant {
    int number;
    std::vector<PinnedTask> tasks;
};

// What every machine must give for these numbers. A change here changes the teachers' printed
// variants: it must be deliberate.
const PinnedVariant pinned[] = {
    {1,
     {
         {"Даны векторы на плоскости a = (0;-8) и b = (-8;5). Найдите координаты вектора a + b.",
          "(-8;-3)"},
         {"Найдите модуль векторного произведения |a×b|, если |a| = 5, |b| = 4, а угол между "
          "векторами a и b равен 60°. Ответ дайте с точностью до 0,01.",
          "√300 ≈ 17,32"},
         {"Даны векторы a = (1;-4;0) и b = (-4;-1;2). Перпендикулярны ли векторы a и b?", "да"},
     }},
    {4127,
     {
         {"Даны векторы a = (4,3;-7,1;-8,4) и b = (0,9;4,2;-1,7). Найдите скалярную проекцию "
          "вектора a на вектор b. Ответ дайте с точностью до 0,01.",
          "≈ -2,53"},
         {"Даны векторы a = (-6,4;9,6;-9,6) и b = (-3,6;5,4;-5,4). Коллинеарны ли векторы a и b?",
          "да"},
         {"Даны векторы a = (-3,2;4,8;5,8) и b = (-6,1;4,5;-7,3). Перпендикулярны ли векторы a и "
          "b?",
          "нет"},
     }},
    {6666,
     {
         {"Даны векторы a = (-6,9;7;-9,8) и b = (-2,7;-7;-2,7). Найдите координаты вектора a - b.",
          "(-4,2;14;-7,1)"},
         {"Даны векторы a = (4,8;4,8;3,2) и b = (4,2;4,2;2,8). Коллинеарны ли векторы a и b?",
          "да"},
         {"Даны векторы a = (-8,2;-5,6;-8), b = (-9,6;5,9;-3,8) и c = (8,6;-8,3;-3,7). Найдите "
          "смешанное произведение (a, b, c).",
          "588,034"},
     }},
    {9999,
     {
         {"Дан вектор a = (4;1;8). Найдите его длину |a|.", "9"},
         {"Даны векторы a = (-9;-3;-9) и b = (3;1;3). Найдите площадь параллелограмма, "
          "построенного на векторах a и b.",
          "0"},
         {"Даны векторы a = (-9;9;3), b = (-8;0;7) и c = (5;3;6). Компланарны ли векторы a, b и "
          "c?",
          "нет"},
     }},
};

TEST_F(SeriesTest, PinnedVariants) {
    for (const PinnedVariant& variant : pinned) {
        const Series series = Series::variant(variant.number);
        // The loop is bounded by the pinned list, so the series may be longer but must not be
        // shorter.
        for (std::size_t i = 0; i < variant.tasks.size(); ++i) {
            EXPECT_EQ(taskWording(series.tasks()[i]), variant.tasks[i].wording)
                << variantTitle(variant.number) << ", task " << i + 1;
            EXPECT_EQ(rightAnswerText(series.tasks()[i]), variant.tasks[i].answer)
                << variantTitle(variant.number) << ", task " << i + 1;
        }
    }
}

TEST_F(SeriesTest, AVariantIsItsNumber) {
    // The cases sit on the edges of the three levels: 1 to 3333 whole numbers, 3334 to 6666
    // tenths, 6667 to 9999 special.
    struct Case {
        int number;
        Level level;
    } cases[] = {{1, Level::Whole},     {3333, Level::Whole},  {3334, Level::Tenths},
                 {4127, Level::Tenths}, {6666, Level::Tenths}, {6667, Level::Special},
                 {9999, Level::Special}};
    for (const Case& c : cases) {
        const Series series = Series::variant(c.number);
        EXPECT_EQ(series.variantNumber(), c.number);
        EXPECT_EQ(series.level(), c.level) << c.number;
        EXPECT_EQ(variantLevel(c.number), c.level) << c.number;
        ASSERT_EQ(series.size(), variantTaskCount);
        // A set drops duplicates, so its size equals the number of tasks only if no kind repeats.
        std::set<TaskKind> kinds;
        for (const Task& task : series.tasks()) {
            EXPECT_EQ(task.level, c.level);
            kinds.insert(task.kind);
        }
        EXPECT_EQ(kinds.size(), variantTaskCount) << "a kind repeats in " << c.number;
        // Typed again, and under the other separator, the same tasks.
        setDecimalSeparator('.');
        const Series again = Series::variant(c.number);
        EXPECT_EQ(again.tasks(), series.tasks()) << c.number;
        setDecimalSeparator(',');
    }
    // Neighbouring numbers must not lead to the same tasks.
    const Series first = Series::variant(1);
    const Series second = Series::variant(2);
    EXPECT_NE(first.tasks(), second.tasks());
    EXPECT_EQ(variantTitle(4127), "Вариант 4127");
    // The numbers just outside 1 to 9999 are refused, not clamped to the nearest variant.
    for (int number : {0, -1, 10000}) {
        EXPECT_THROW(Series::variant(number), std::invalid_argument) << number;
    }
}

// Over every variant: all kinds appear, at every level, and no variant fails to generate.
TEST_F(SeriesTest, EveryVariantGenerates) {
    std::map<Level, std::set<TaskKind>> kindsByLevel;
    // The step of 7 samples one number in seven, which is enough to meet each kind at each level.
    // An exception from the generator fails the test by itself.
    for (int number = firstVariant; number <= lastVariant; number += 7) {
        const Series series = Series::variant(number);
        for (const Task& task : series.tasks()) {
            kindsByLevel[task.level].insert(task.kind);
        }
    }
    for (Level level : allLevels) {
        // A level that was never met gets an empty set from operator[], so it fails here too.
        EXPECT_EQ(kindsByLevel[level].size(), allTaskKinds().size()) << levelNumber(level);
    }
}

TEST_F(SeriesTest, PracticeFollowsItsPlan) {
    // An empty plan falls back to the default number of tasks; the second argument is the seed,
    // and it alone decides between equal plans.
    const Series whole = Series::practice({}, 77);
    EXPECT_EQ(whole.size(), defaultTaskCount);
    EXPECT_FALSE(whole.variantNumber());
    const Series same = Series::practice({}, 77);
    const Series other = Series::practice({}, 78);
    EXPECT_EQ(whole.tasks(), same.tasks());
    EXPECT_NE(whole.tasks(), other.tasks());

    // Each kind once before any repeats: two kinds over five tasks give 3 and 2.
    const SeriesPlan plan{Level::Special, 5, {TaskKind::Angle, TaskKind::Coplanar}};
    const Series two = Series::practice(plan, 5);
    ASSERT_EQ(two.size(), 5u);
    std::map<TaskKind, int> counts;
    for (const Task& task : two.tasks()) {
        EXPECT_EQ(task.level, Level::Special);
        ++counts[task.kind];
    }
    EXPECT_EQ(counts.size(), 2u);
    // With five tasks and two kinds, a difference of at most 1 leaves just 3 and 2.
    EXPECT_LE(std::abs(counts[TaskKind::Angle] - counts[TaskKind::Coplanar]), 1);
    // The first two tasks are the two kinds.
    EXPECT_NE(two.tasks()[0].kind, two.tasks()[1].kind);

    // An empty list of kinds means all of them. The series has to be at least as long as that
    // list, since the loop below indexes one full round of kinds; within that round none may
    // repeat.
    const Series many = Series::practice({Level::Tenths, 60, {}}, 1);
    std::set<TaskKind> firstRound;
    for (std::size_t i = 0; i < allTaskKinds().size(); ++i) {
        firstRound.insert(many.tasks()[i].kind);
    }
    EXPECT_EQ(firstRound.size(), allTaskKinds().size());
    // A series without tasks is refused.
    EXPECT_THROW(Series::practice({Level::Whole, 0, {}}, 1), std::invalid_argument);
}

TEST_F(SeriesTest, VerdictsScoreAndRetries) {
    // With no kinds named, the four tasks belong to the first round and so have four different
    // kinds. The expected list of wrong kinds below relies on this.
    Series series = Series::practice({Level::Whole, 4, {}}, 3);
    EXPECT_EQ(scoreText(series), "0 из 4");
    EXPECT_FALSE(series.finished());
    // Unreadable and empty answers are not verdicts on the solution: record returns false and the
    // task stays unanswered.
    EXPECT_FALSE(series.record(0, Verdict::Unreadable));
    EXPECT_FALSE(series.record(0, Verdict::Empty));
    EXPECT_FALSE(series.result(0));
    EXPECT_TRUE(series.record(0, Verdict::Wrong));
    EXPECT_TRUE(series.record(1, Verdict::Right));
    EXPECT_TRUE(series.record(2, Verdict::Wrong));
    // Three of four tasks have a verdict. A wrong answer counts towards finishing just as a right
    // one does, so only the last missing verdict holds the series open.
    EXPECT_FALSE(series.finished());
    EXPECT_TRUE(series.record(3, Verdict::Right));
    EXPECT_TRUE(series.finished());
    EXPECT_EQ(series.result(0), false);
    EXPECT_EQ(series.result(1), true);
    EXPECT_EQ(scoreText(series), "2 из 4");
    // Indices count from zero and follow the order of the tasks, as do the kinds below.
    EXPECT_EQ(series.wrongTasks(), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(series.wrongKinds(),
              (std::vector<TaskKind>{series.tasks()[0].kind, series.tasks()[2].kind}));
    // Index 4 is one past the last task.
    EXPECT_THROW(series.record(4, Verdict::Right), std::out_of_range);

    // A retry takes over the very same wrong tasks in their old order, but starts without results.
    const Series again = series.retryOfWrong();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again.tasks()[0], series.tasks()[0]);
    EXPECT_EQ(again.tasks()[1], series.tasks()[2]);
    EXPECT_FALSE(again.result(0));

    // Here only the kinds, their order and the level carry over; the tasks are generated from the
    // new seed. The series itself is not changed by either call, so its score can go on from 2
    // below.
    const Series fresh = series.newTasksOfWrongKinds(9);
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh.tasks()[0].kind, series.tasks()[0].kind);
    EXPECT_EQ(fresh.tasks()[1].kind, series.tasks()[2].kind);
    EXPECT_EQ(fresh.level(), Level::Whole);

    // A later verdict replaces the earlier one.
    EXPECT_TRUE(series.record(0, Verdict::Right));
    // Task 0 turns from wrong to right, so the score rises from 2 to 3; the answer is not counted
    // twice.
    EXPECT_EQ(scoreText(series), "3 из 4");
}

TEST_F(SeriesTest, Summary) {
    // Three tasks over two kinds: the first two tasks show both kinds and the third repeats one of
    // them. That repeat is what tests that the summary names a kind once.
    Series series =
        Series::practice({Level::Whole, 3, {TaskKind::SpaceScalarProduct, TaskKind::Angle}}, 1);
    series.record(0, Verdict::Right);
    series.record(1, Verdict::Right);
    series.record(2, Verdict::Right);
    EXPECT_EQ(seriesSummary(series),
              (ReportLines{"Результат: 3 из 3.", "Все задачи решены верно."}));
    // The new verdicts overwrite the three right ones, so the same series now gives the opposite
    // summary.
    series.record(0, Verdict::Wrong);
    series.record(1, Verdict::Wrong);
    series.record(2, Verdict::Wrong);
    // Each kind once, in the order of the tasks.
    const std::string first(taskKindName(series.tasks()[0].kind));
    const std::string second(taskKindName(series.tasks()[1].kind));
    EXPECT_EQ(
        seriesSummary(series),
        (ReportLines{"Результат: 0 из 3.", "Ошибки в задачах: " + first + ", " + second + "."}));
    // With no answers yet the summary has the score alone: neither the praise nor the list of
    // errors may appear.
    const Series unanswered = Series::practice({Level::Whole, 2, {}}, 1);
    EXPECT_EQ(seriesSummary(unanswered), (ReportLines{"Результат: 0 из 2."}));
}

TEST_F(SeriesTest, VariantNumbersAsTyped) {
    // Outer spaces and leading zeros are accepted, while signs, separators, inner spaces and other
    // characters are refused. The value must lie in 1 to 9999, and the 20-digit text, too large
    // for any 64-bit integer, must give no number instead of a wrapped one.
    struct Case {
        const char* text;
        std::optional<int> number;
    } cases[] = {
        {"4127", 4127},
        {" 42 ", 42},
        {"0042", 42},
        {"1", 1},
        {"9999", 9999},
        {"0", std::nullopt},
        {"10000", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"4,5", std::nullopt},
        {"x1F", std::nullopt},
        {"$10", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"12 34", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        // The quotes make blank inputs visible in a failure message.
        EXPECT_EQ(readVariantNumber(c.text), c.number) << "«" << c.text << "»";
    }
}

TEST_F(SeriesTest, WorksheetOfAVariant) {
    const Series series = Series::variant(1);
    const Worksheet sheet = worksheetOf(series);
    // Four heading lines, then four lines for each task. This is an assertion because the indexing
    // below needs those lines to exist.
    ASSERT_GE(sheet.tasks.size(), 4u + 4 * series.size());
    EXPECT_EQ(sheet.tasks[0], "Вариант 1");
    EXPECT_EQ(sheet.tasks[1], "Уровень 1: целые координаты от -9 до 9.");
    EXPECT_EQ(sheet.tasks[2], "Фамилия, имя: ____________________________________");
    EXPECT_EQ(sheet.tasks[3], "");
    // Each task: its number and wording, its answer line, room to write.
    for (std::size_t i = 0; i < series.size(); ++i) {
        const std::size_t line = 4 + 4 * i;
        EXPECT_EQ(sheet.tasks[line], std::to_string(i + 1) + ". " + taskWording(series.tasks()[i]));
        EXPECT_EQ(sheet.tasks[line + 2], "");
        EXPECT_EQ(sheet.tasks[line + 3], "");
        // No answer on the tasks' page: no digit on the answer line.
        EXPECT_EQ(sheet.tasks[line + 1].find_first_of("0123456789"), std::string::npos);
    }
    // The answer line follows the form of the answer: two blanks for plane coordinates, one for a
    // number, and a choice to underline for a yes-or-no question.
    EXPECT_EQ(sheet.tasks[5], "Ответ: (____________; ____________)");
    EXPECT_EQ(sheet.tasks[9], "Ответ: ________________________");
    EXPECT_EQ(sheet.tasks[13], "Ответ (подчеркните): да / нет");
    // A title and an empty line come first, so the answer to task i stands at index 2 + i.
    ASSERT_EQ(sheet.answers.size(), 2 + series.size());
    EXPECT_EQ(sheet.answers[0], "Вариант 1. Ответы");
    EXPECT_EQ(sheet.answers[1], "");
    EXPECT_EQ(sheet.answers[2], "1. (-8;-3)");
    EXPECT_EQ(sheet.answers[3], "2. √300 ≈ 17,32");
    EXPECT_EQ(sheet.answers[4], "3. да");
    for (std::size_t i = 0; i < series.size(); ++i) {
        EXPECT_EQ(sheet.answers[2 + i],
                  std::to_string(i + 1) + ". " + rightAnswerText(series.tasks()[i]));
    }
    // Saved as text: the tasks, one form feed on a line of its own, the answers.
    const ReportLines lines = worksheetLines(sheet);
    // The exact length is asserted first because the std::equal calls below take no end for lines
    // and would otherwise run past it.
    ASSERT_EQ(lines.size(), sheet.tasks.size() + 1 + sheet.answers.size());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\f"), 1);
    // Counting from zero, the form feed stands right after the last task line, and the answers
    // begin one line later.
    EXPECT_EQ(lines[sheet.tasks.size()], "\f");
    EXPECT_TRUE(std::equal(sheet.tasks.begin(), sheet.tasks.end(), lines.begin()));
    EXPECT_TRUE(std::equal(sheet.answers.begin(), sheet.answers.end(),
                           lines.begin() + static_cast<std::ptrdiff_t>(sheet.tasks.size()) + 1));
}

TEST_F(SeriesTest, WorksheetOfPracticeAndItsAnswerLines) {
    // Three tasks over three kinds give each kind exactly once, but the seed decides their order.
    const Series series = Series::practice(
        {Level::Tenths, 3, {TaskKind::Handedness, TaskKind::SpaceVectorProduct, TaskKind::Angle}},
        2);
    const Worksheet sheet = worksheetOf(series);
    EXPECT_EQ(sheet.tasks[0], "Проверь себя");
    EXPECT_EQ(sheet.tasks[1], "Уровень 2: десятичные дроби с одним знаком после запятой.");
    EXPECT_EQ(sheet.answers[0], "Проверь себя. Ответы");
    // Collecting the lines in a set makes the check independent of that order, while three
    // different expected lines still require each kind to have its own form.
    std::set<std::string> answerLines;
    for (std::size_t i = 0; i < series.size(); ++i) {
        // The first answer line is at index 5 and the next ones follow every four lines, the same
        // layout as in a variant's worksheet.
        answerLines.insert(sheet.tasks[5 + 4 * i]);
    }
    EXPECT_EQ(answerLines, (std::set<std::string>{
                               "Ответ (подчеркните): правая / левая",
                               "Ответ: (____________; ____________; ____________)",
                               "Ответ: ________________________",
                           }));
}

} // namespace
} // namespace vectors::exercises
