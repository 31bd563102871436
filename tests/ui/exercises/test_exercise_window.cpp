// «Проверь себя» as a student and a teacher use it, by keyboard alone: the window opened from
// the main window, a series of ten tasks answered right and wrong with the core's answer key,
// each wrong one's verdict, worked solution and picture, the score and the retry of the wrong
// ones; answers the checker cannot read, either decimal key; a variant printed with its answer
// key on a page of its own, and saved as text. Showing a task never changes the main window's
// fields, results, record of shared values or pictures.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <set>

#include "exercises/Unit5.h"
#include "exercises/exercises.h"
#include "exercises/value_check.h"
#include "main_window/Unit1.h"
#include "number_text/number_text.h"
#include "plot_window/Unit3.h"
#include "report_window/report_file.h"
#include "space_picture/Unit4.h"
#include "startup/application.h"
#include "startup/program_windows.h"
#include "support/file_dialog_typing.h"
#include "support/modal_steps.h"
#include "support/modal_watch.h"
#include "support/print_test_support.h"
#include "support/ui_test_support.h"

using namespace vectors::test;
namespace ex = vectors::exercises;
using vectors::Page;
using vectors::SharedValues;
using vectors::ui::ProgramWindows;
using vectors::ui::TForm5;

// A step of a test in a function of its own: a failure there ends the test too.
#define STEP(call)                                                                                 \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed()) {                                                          \
            return;                                                                                \
        }                                                                                          \
    } while (false)

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The texts of the right answer, one per field, as the answer key gives the values: exact ones
// as written, the others rounded to hundredths.
QStringList rightTexts(const ex::Task& task) {
    QStringList texts;
    for (const ex::ExactValue& value : task.answer.values) {
        texts << qs(task.answer.precision == ex::AnswerPrecision::Exact
                        ? ex::valueText(value, ex::AnswerPrecision::Exact)
                        : ex::hundredthsText(value));
    }
    return texts;
}

// A wrong answer: the right one with a 1 before the first field's digits, which moves it by
// at least 10.
QStringList wrongTexts(const ex::Task& task) {
    QStringList texts = rightTexts(task);
    const qsizetype at = texts[0].startsWith(u'-') ? 1 : 0;
    texts[0].insert(at, u'1');
    return texts;
}

bool isChoice(const ex::Task& task) {
    return task.answer.form == ex::AnswerForm::YesNo ||
           task.answer.form == ex::AnswerForm::Handedness;
}

// Everything of the record of shared values, to compare before and after.
QString valuesText(const SharedValues& v) {
    QStringList out;
    const auto vec = [&](const vectors::Vector3& x) {
        out << QString::number(x.x, 'g', 17) << QString::number(x.y, 'g', 17)
            << QString::number(x.z, 'g', 17);
    };
    for (const vectors::Vector3* x : {&v.a, &v.b, &v.c, &v.r, &v.pointA, &v.pointB, &v.pointC}) {
        vec(*x);
    }
    for (double x : {v.scalar, v.alpha, v.beta, v.plotCenter, v.plotMax, v.plotScale, v.arrowAngle,
                     v.barb1X, v.barb1Y, v.barb2X, v.barb2Y}) {
        out << QString::number(x, 'g', 17);
    }
    out << QString::number(v.number) << QString::number(v.angle);
    out << QString::number(v.history.lastStored.has_value());
    for (bool failed : v.history.failed) {
        out << QString::number(failed);
    }
    return out.join(u' ');
}

// The main window as a student left it: every field's text and the record of values, the plot
// picture and the space picture.
struct MainState {
    QStringList fields;
    QString values;
    QImage plot;
    QImage space;
    friend bool operator==(const MainState&, const MainState&) = default;
};

MainState mainState(ProgramWindows& windows) {
    MainState state;
    for (const QLineEdit* field : windows.form1().findChildren<QLineEdit*>()) {
        if (field->window() != &windows.form1()) {
            continue; // the exercise window's own
        }
        state.fields << field->objectName() + u'=' + field->text();
    }
    // The pictures first: asking for them makes their windows, and making the plot window sets
    // the plot centre in the shared values, as it always has.
    state.plot = windows.form3().picture();
    state.space = windows.form4().picture();
    state.values = valuesText(windows.values());
    return state;
}

// The first variant from `from` on whose first task `wanted` holds.
int variantWhere(const std::function<bool(const ex::Task&)>& wanted, int from = 1) {
    for (int number = from; number <= ex::lastVariant; ++number) {
        if (wanted(ex::Series::variant(number).tasks().front())) {
            return number;
        }
    }
    qFatal("no variant has such a first task");
}

} // namespace

class TestExerciseWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramWindows> windows;

    TForm5* form5() const { return windows->exerciseWindow(); }
    template <typename T> T* child(const char* name) const {
        return control<T>(form5(), QString::fromLatin1(name));
    }
    QWidget* focus() const { return QApplication::focusWidget(); }

    // The main window as it was in `before`, part by part.
    void mainWindowKept(const MainState& before) {
        const MainState now = mainState(*windows);
        QCOMPARE(now.fields, before.fields);
        QCOMPARE(now.values, before.values);
        QVERIFY(now.plot == before.plot);
        QVERIFY(now.space == before.space);
    }

    // A calculation on the space page and one on the plane page, both drawn, so that the main
    // window has fields, results and pictures to lose.
    void calculateInTheMainWindow() {
        vectors::ui::TForm1& form1 = windows->form1();
        fillFields(&form1, {"Edit1", "2", "Edit2", "-1", "Edit3", "3", "Edit4", "1", "Edit5", "4",
                            "Edit6", "-2"});
        showPageOf(&form1, control<QWidget>(&form1, "Button1"));
        QTest::mouseClick(control<QPushButton>(&form1, "Button1"), Qt::LeftButton);
        QVERIFY(!control<QLineEdit>(&form1, "Edit9")->text().isEmpty());
        windows->form4().showPicture();
        QVERIFY(QTest::qWaitForWindowExposed(&windows->form4()));
        windows->form4().hide();
    }

    // Opens «Проверь себя» by F6 in the main window.
    void openByShortcut() {
        QVERIFY(activate(&windows->form1()));
        QTest::keyClick(focused, Qt::Key_F6);
        // The button shows its press first.
        QTRY_VERIFY(form5() != nullptr && form5()->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(form5()));
        QVERIFY(activate(form5()));
    }

    // Starts a series of the typed variant by Enter in its field.
    void startVariant(int number) {
        QVERIFY(activate(form5()));
        child<QLineEdit>("VariantEdit")->setFocus();
        child<QLineEdit>("VariantEdit")->selectAll();
        QTest::keyClicks(focused, QString::number(number));
        QTest::keyClick(focused, Qt::Key_Return);
        QVERIFY(form5()->series() != nullptr);
        QCOMPARE(form5()->series()->variantNumber(), std::optional<int>(number));
    }

    // Answers the task posed by keys: the fields' texts, Enter after each; a choice by the
    // arrow and Space, then Enter.
    void answer(const ex::Task& task, bool right) {
        if (isChoice(task)) {
            QCOMPARE(focus(), child<QWidget>("ChoiceButton1"));
            const std::size_t option = right ? task.answer.choice : 1 - task.answer.choice;
            if (option == 1) {
                QTest::keyClick(focused, Qt::Key_Right);
            }
            QTest::keyClick(focused, Qt::Key_Space);
            QVERIFY(
                child<QRadioButton>(option == 0 ? "ChoiceButton1" : "ChoiceButton2")->isChecked());
            QTest::keyClick(focused, Qt::Key_Return);
            return;
        }
        const QStringList texts = right ? rightTexts(task) : wrongTexts(task);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QString name = QStringLiteral("AnswerEdit%1").arg(i + 1);
            QCOMPARE(focus(), child<QWidget>(qPrintable(name)));
            QTest::keyClicks(focused, texts[i]);
            QCOMPARE(child<QLineEdit>(qPrintable(name))->text(), texts[i]);
            QTest::keyClick(focused, Qt::Key_Return);
        }
    }

    // The task's picture by Shift+Tab and Enter from «Дальше»: the plot window's picture on a
    // record of its own for a plane task (modal, as the plot window is), the space picture of
    // the exercise window's own otherwise. Back at «Дальше» after.
    void openPicture(const ex::Task& task) {
        QCOMPARE(focus(), child<QWidget>("NextButton"));
        QTest::keyClick(focused, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focus(), child<QWidget>("PictureButton"));
        const bool plane = ex::solvingCalculation(task.kind).page == Page::Plane;
        bool modal = false;
        withModal([&] { QTest::keyClick(focused, Qt::Key_Return); },
                  [&](QWidget* window) {
                      modal = true;
                      QCOMPARE(window, static_cast<QWidget*>(form5()->planePicture()));
                      QVERIFY(window != &windows->form3());
                      // Its buttons draw the task's vectors on its own picture.
                      const QImage blank = form5()->planePicture()->picture();
                      QTest::mouseClick(control<QPushButton>(window, "Button1"), Qt::LeftButton);
                      QTest::mouseClick(control<QPushButton>(window, "Button2"), Qt::LeftButton);
                      const bool zero = task.data.lengthA == 0 && task.data.a == ex::TenthsVector{};
                      QVERIFY(zero || form5()->planePicture()->picture() != blank);
                  },
                  plane ? 10000 : 300);
        if (plane && modal) {
            QVERIFY(form5()->planePicture() != nullptr);
        } else {
            // The space picture (a plane task whose vectors are all zero has nothing to scale
            // the plot by, and is drawn in space).
            QVERIFY(form5()->spacePicture() != nullptr);
            QVERIFY(form5()->spacePicture()->isVisible());
            QVERIFY(form5()->spacePicture() != windows->spacePictureWindow());
            form5()->spacePicture()->hide();
        }
        QVERIFY(activate(form5()));
        QCOMPARE(focus(), child<QWidget>("PictureButton"));
        QTest::keyClick(focused, Qt::Key_Tab);
        QCOMPARE(focus(), child<QWidget>("NextButton"));
    }

private slots:
    void init() {
        windows = shownProgramWindows();
        QVERIFY(QTest::qWaitForWindowExposed(&windows->form1()));
    }
    void cleanup() { windows.reset(); }

    // The window costs start-up nothing: it is made when first asked for.
    void madeOnFirstUse() {
        QVERIFY(windows->exerciseWindow() == nullptr);
        STEP(openByShortcut());
        QVERIFY(form5()->isVisible());
        QVERIFY(!form5()->isModal());
        QCOMPARE(form5()->windowTitle(), QStringLiteral("Проверь себя"));
        // Made once: asked again, the same window comes to the front.
        TForm5* first = form5();
        form5()->hide();
        STEP(openByShortcut());
        QCOMPARE(form5(), first);
    }

    void eachPageHasItsButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("byShortcut");
        for (const char* name : {"ExerciseButton1", "ExerciseButton2", "ExerciseButton3"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 clicked").arg(name))) << name << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 by F6").arg(name))) << name << true;
        }
    }
    // «Проверь себя» on every page, in room no other control of the page takes, and F6 on each.
    void eachPageHasItsButton() {
        QFETCH(QString, button);
        QFETCH(bool, byShortcut);
        vectors::ui::TForm1& form1 = windows->form1();
        auto* pressed = control<QPushButton>(&form1, button);
        QCOMPARE(pressed->text(), QStringLiteral("Проверь себя"));
        const QWidget* page = pressed->parentWidget();
        QVERIFY(page->rect().contains(pressed->geometry()));
        for (const QObject* object : page->children()) {
            const auto* other = qobject_cast<const QWidget*>(object);
            if (other != nullptr && other != pressed && !other->isWindow()) {
                QVERIFY2(!other->geometry().intersects(pressed->geometry()),
                         qPrintable(other->objectName()));
            }
        }
        showPageOf(&form1, pressed);
        if (byShortcut) {
            QVERIFY(activate(&form1));
            QTest::keyClick(focused, Qt::Key_F6);
        } else {
            QTest::mouseClick(pressed, Qt::LeftButton);
        }
        QTRY_VERIFY(form5() != nullptr && form5()->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(form5()));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // Ten level-1 tasks by keyboard: seven right, three wrong, each wrong one with its verdict,
    // the right answer, the worked solution and its picture; the score and the kinds that went
    // wrong; then the wrong ones again, all answered right. The main window keeps everything.
    void studentSolvesASeries_data() {
        QTest::addColumn<quint64>("seed");
        // Seeds whose series between them pose plane, space and measures tasks, numbers,
        // vectors and choices.
        for (const quint64 seed : {1ULL, 4127ULL, 0x9E3779B97F4A7C15ULL}) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
        }
    }
    void studentSolvesASeries() {
        QFETCH(quint64, seed);
        STEP(calculateInTheMainWindow());
        const MainState before = mainState(*windows);
        STEP(openByShortcut());
        form5()->setNextPracticeSeed(seed);
        QCOMPARE(child<QComboBox>("LevelBox")->currentIndex(), 0);
        QCOMPARE(child<QSpinBox>("TaskCountBox")->value(), 10);
        QCOMPARE(focus(), child<QWidget>("StartButton"));
        QTest::keyClick(focused, Qt::Key_Return);
        const ex::Series* series = form5()->series();
        QVERIFY(series != nullptr);
        QCOMPARE(series->size(), std::size_t(10));
        QCOMPARE(series->level(), ex::Level::Whole);
        QVERIFY(!series->variantNumber());

        const std::set<std::size_t> wrong = {1, 4, 8};
        std::vector<ex::Task> wrongOnes;
        for (std::size_t i = 0; i < 10; ++i) {
            const ex::Task task = form5()->series()->tasks()[i];
            QCOMPARE(form5()->taskIndex(), i);
            QCOMPARE(child<QLabel>("ProgressLabel")->text(),
                     QStringLiteral("Задача %1 из 10").arg(i + 1));
            QCOMPARE(child<QLabel>("TaskLabel")->text(), qs(ex::taskWording(task)));
            const bool right = !wrong.contains(i);
            STEP(answer(task, right));
            QCOMPARE(form5()->series()->result(i), std::optional<bool>(right));
            const QString verdict = child<QLabel>("VerdictLabel")->text();
            const QString solution = child<QPlainTextEdit>("SolutionMemo")->toPlainText();
            if (right) {
                QCOMPARE(verdict, QStringLiteral("Верно!"));
                QVERIFY(solution.isEmpty());
            } else {
                QVERIFY2(verdict.startsWith(QStringLiteral("Неверно")), qPrintable(verdict));
                QVERIFY2(verdict.contains(qs(ex::rightAnswerText(task))), qPrintable(verdict));
                // The report window's lines for the task's calculation, conclusions included.
                QCOMPARE(solution, joined(ex::solveTask(task).lines));
                STEP(openPicture(task));
                wrongOnes.push_back(task);
            }
            QCOMPARE(focus(), child<QWidget>("NextButton"));
            QTest::keyClick(focused, Qt::Key_Return);
        }

        QVERIFY(form5()->finished());
        QCOMPARE(child<QLabel>("ProgressLabel")->text(), QStringLiteral("Серия окончена"));
        QCOMPARE(child<QLabel>("VerdictLabel")->text(), QStringLiteral("Результат: 7 из 10."));
        const QString summary = child<QPlainTextEdit>("SolutionMemo")->toPlainText();
        for (const ex::Task& task : wrongOnes) {
            QVERIFY2(summary.contains(qs(std::string(ex::taskKindName(task.kind)))),
                     qPrintable(summary));
        }
        STEP(mainWindowKept(before));

        // The wrong ones again, the same numbers.
        QCOMPARE(focus(), child<QWidget>("RetryButton"));
        QTest::keyClick(focused, Qt::Key_Return);
        QVERIFY(!form5()->finished());
        QCOMPARE(form5()->series()->tasks(), wrongOnes);
        for (std::size_t i = 0; i < wrongOnes.size(); ++i) {
            STEP(answer(wrongOnes[i], true));
            QCOMPARE(child<QLabel>("VerdictLabel")->text(), QStringLiteral("Верно!"));
            QTest::keyClick(focused, Qt::Key_Return);
        }
        QVERIFY(form5()->finished());
        QCOMPARE(child<QLabel>("VerdictLabel")->text(), QStringLiteral("Результат: 3 из 3."));
        QVERIFY(child<QPlainTextEdit>("SolutionMemo")
                    ->toPlainText()
                    .contains(QStringLiteral("Все задачи решены верно.")));
        QVERIFY(!child<QPushButton>("RetryButton")->isEnabled());
        QCOMPARE(focus(), child<QWidget>("StartButton"));
        STEP(mainWindowKept(before));
    }

    // The pictures of a plane task and of a space task, each from the task's own values: the
    // main window's record, fields and pictures stay as they were.
    void picturesLeaveTheMainWindowAlone_data() {
        QTest::addColumn<int>("variant");
        QTest::newRow("plane sum") << variantWhere(
            [](const ex::Task& task) { return task.kind == ex::TaskKind::PlaneSum; });
        QTest::newRow("plane scalar product, lengths and angle") << variantWhere(
            [](const ex::Task& task) { return task.kind == ex::TaskKind::PlaneScalarProduct; });
        QTest::newRow("space vector product") << variantWhere(
            [](const ex::Task& task) { return task.kind == ex::TaskKind::SpaceVectorProduct; });
        QTest::newRow("points") << variantWhere(
            [](const ex::Task& task) { return task.kind == ex::TaskKind::PointsVector; });
    }
    void picturesLeaveTheMainWindowAlone() {
        QFETCH(int, variant);
        STEP(calculateInTheMainWindow());
        const MainState before = mainState(*windows);
        STEP(openByShortcut());
        STEP(startVariant(variant));
        const ex::Task task = form5()->series()->tasks().front();
        STEP(answer(task, false));
        QVERIFY(child<QPushButton>("PictureButton")->isEnabled());
        STEP(openPicture(task));
        STEP(mainWindowKept(before));
    }

    // An answer the checker cannot read, or a field left empty, is not counted: the core's
    // message is shown and the cursor goes to the field at fault; corrected, it counts.
    void unreadableAnswerIsNotCounted_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("typed"); // per field
        const auto number = [](const ex::Task& task) {
            return task.answer.form == ex::AnswerForm::Number;
        };
        const auto vector3 = [](const ex::Task& task) {
            return task.answer.form == ex::AnswerForm::Vector && task.answer.values.size() == 3;
        };
        QTest::newRow("a minus alone") << variantWhere(number) << QStringList{"-"};
        QTest::newRow("nothing") << variantWhere(number) << QStringList{""};
        QTest::newRow("y left empty") << variantWhere(vector3) << QStringList{"1", "", "2"};
        QTest::newRow("z a minus") << variantWhere(vector3) << QStringList{"1", "2", "-"};
    }
    void unreadableAnswerIsNotCounted() {
        QFETCH(int, variant);
        QFETCH(QStringList, typed);
        STEP(openByShortcut());
        STEP(startVariant(variant));
        const ex::Task task = form5()->series()->tasks().front();
        for (const QString& text : typed) {
            QTest::keyClicks(focused, text);
            QTest::keyClick(focused, Qt::Key_Return);
        }
        std::vector<std::string> texts;
        for (const QString& text : typed) {
            texts.push_back(text.toStdString());
        }
        const ex::CheckResult expected = ex::checkAnswer(task, texts);
        QVERIFY(!expected.counted());
        QVERIFY(!expected.message.empty());
        QCOMPARE(child<QLabel>("VerdictLabel")->text(), qs(expected.message));
        QCOMPARE(form5()->series()->result(0), std::nullopt);
        QVERIFY(!child<QPushButton>("NextButton")->isEnabled());
        const QString field = QStringLiteral("AnswerEdit%1").arg(expected.field + 1);
        QCOMPARE(focus(), child<QWidget>(qPrintable(field)));
        // Corrected from that field on, the answer counts.
        const QStringList right = rightTexts(task);
        for (qsizetype i = static_cast<qsizetype>(expected.field); i < right.size(); ++i) {
            child<QLineEdit>(qPrintable(QStringLiteral("AnswerEdit%1").arg(i + 1)))->clear();
        }
        for (qsizetype i = static_cast<qsizetype>(expected.field); i < right.size(); ++i) {
            QTest::keyClicks(focused, right[i]);
            QTest::keyClick(focused, Qt::Key_Return);
        }
        QVERIFY(form5()->series()->result(0).has_value());
    }

    // The answer fields take the main window's keys: either decimal key types the regional
    // mark, and the checker reads what they typed; a letter is refused with the field's rule.
    void bothDecimalKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("comma key") << int(Qt::Key_Comma);
        QTest::newRow("period key") << int(Qt::Key_Period);
    }
    void bothDecimalKeys() {
        QFETCH(int, key);
        STEP(openByShortcut());
        // A level-2 number task whose exact answer has decimals.
        const int variant = variantWhere(
            [](const ex::Task& task) {
                return task.answer.form == ex::AnswerForm::Number &&
                       task.answer.precision == ex::AnswerPrecision::Exact &&
                       rightTexts(task)[0].contains(u',');
            },
            3334);
        STEP(startVariant(variant));
        const ex::Task task = form5()->series()->tasks().front();
        const QString right = rightTexts(task)[0];
        auto* field = child<QLineEdit>("AnswerEdit1");
        QTest::keyClick(focused, Qt::Key_A);
        QVERIFY(field->text().isEmpty());
        auto* hint = form5()->findChild<QLabel*>("EntryHint");
        QVERIFY(hint != nullptr && hint->isVisible());
        QVERIFY(hint->text().contains(u','));
        for (const QChar ch : right) {
            if (ch == u',') {
                QTest::keyClick(focused, Qt::Key(key));
            } else {
                QTest::keyClicks(focused, QString(ch));
            }
        }
        QCOMPARE(field->text(), right);
        QTest::keyClick(focused, Qt::Key_Return);
        QCOMPARE(child<QLabel>("VerdictLabel")->text(), QStringLiteral("Верно!"));
        QCOMPARE(form5()->series()->result(0), std::optional<bool>(true));
    }

    // A new decimal separator from the desktop: the task, the verdict and the solution are
    // written anew with it, and the decimal keys type it.
    void newSeparatorRewritesTheTexts() {
        STEP(openByShortcut());
        const int variant = variantWhere(
            [](const ex::Task& task) { return task.answer.form == ex::AnswerForm::Number; }, 3334);
        STEP(startVariant(variant));
        const ex::Task task = form5()->series()->tasks().front();
        STEP(answer(task, false));
        vectors::setDecimalSeparator('.');
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(form5(), &change);
        const QString wording = qs(ex::taskWording(task));
        ex::CheckResult wrong;
        wrong.verdict = ex::Verdict::Wrong;
        const QString verdict = qs(ex::verdictText(task, wrong));
        const QString solution = joined(ex::solveTask(task).lines);
        vectors::setDecimalSeparator(',');
        QVERIFY(wording != qs(ex::taskWording(task))); // level 2 writes decimals
        QCOMPARE(child<QLabel>("TaskLabel")->text(), wording);
        QCOMPARE(child<QLabel>("VerdictLabel")->text(), verdict);
        QCOMPARE(child<QPlainTextEdit>("SolutionMemo")->toPlainText(), solution);
        // The next task takes the keys with the separator of the moment.
        vectors::setDecimalSeparator('.');
        QCOMPARE(focus(), child<QWidget>("NextButton"));
        QTest::keyClick(focused, Qt::Key_Return);
        QTest::keyClick(focused, Qt::Key_Comma);
        const ex::Task& next = form5()->series()->tasks()[1];
        if (!isChoice(next)) {
            QCOMPARE(child<QLineEdit>("AnswerEdit1")->text(), QStringLiteral("."));
        }
        vectors::setDecimalSeparator(',');
    }

    // A variant is its number: typed, it fixes the level and the number of tasks; a text that
    // is no variant number gets the rule and starts nothing.
    void variantFixesTheSeries() {
        STEP(openByShortcut());
        STEP(startVariant(4127));
        QCOMPARE(form5()->series()->tasks(), ex::Series::variant(4127).tasks());
        QCOMPARE(child<QComboBox>("LevelBox")->currentIndex(),
                 ex::levelNumber(ex::variantLevel(4127)) - 1);
        QVERIFY(!child<QComboBox>("LevelBox")->isEnabled());
        QVERIFY(child<QLabel>("SeriesLabel")->text().startsWith(QStringLiteral("Вариант 4127")));

        child<QLineEdit>("VariantEdit")->setFocus();
        child<QLineEdit>("VariantEdit")->selectAll();
        QTest::keyClicks(focused, QStringLiteral("12345"));
        const SeenBox box = expectMessageBox([] { QTest::keyClick(focused, Qt::Key_Return); });
        QVERIFY(box.seen);
        QCOMPARE(box.text, qs(std::string(ex::variantNumberMessage)));
        QCOMPARE(form5()->series()->variantNumber(), std::optional<int>(4127));
    }

    // The teacher prints variant 4127: its tasks, then the answers from a page of their own.
    void teacherPrintsAVariant() {
        QTemporaryDir folder;
        const QString path = folder.filePath("variant.pdf");
        STEP(openByShortcut());
        child<QLineEdit>("VariantEdit")->setFocus();
        QTest::keyClicks(focused, QStringLiteral("4127"));
        child<QPushButton>("PrintButton")->setFocus();
        printThroughDialog([] { QTest::keyClick(focused, Qt::Key_Return); }, form5(), path, true);
        // Printing a variant starts nothing.
        QVERIFY(form5()->series() == nullptr);

        const ex::Worksheet sheet = ex::worksheetOf(ex::Series::variant(4127));
        // Each page ends with its number, which the printout adds.
        QStringList pages = pdfPages(path);
        static const QRegularExpression pageNumber(QStringLiteral("\\n\\s*\\d+\\s*$"));
        for (QString& page : pages) {
            page.remove(pageNumber);
        }
        QVERIFY2(pages.size() >= 2, qPrintable(pages.join(u'|')));
        const QString answersTitle = qs(sheet.answers.front());
        qsizetype answersFrom = -1;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (withoutBlanks(pages[i]).startsWith(withoutBlanks(answersTitle))) {
                answersFrom = i;
                break;
            }
        }
        QVERIFY2(answersFrom > 0, qPrintable(pages.join(u'|')));
        QCOMPARE(withoutBlanks(pages.mid(0, answersFrom).join(QString())),
                 withoutBlanks(joined(sheet.tasks)));
        QCOMPARE(withoutBlanks(pages.mid(answersFrom).join(QString())),
                 withoutBlanks(joined(sheet.answers)));
        QVERIFY(pages.front().contains(QStringLiteral("Вариант 4127")));
    }

    // … and saves it as text: the worksheet's lines, the answers after a page break.
    void teacherSavesAVariant() {
        QTemporaryDir folder;
        STEP(openByShortcut());
        child<QLineEdit>("VariantEdit")->setFocus();
        QTest::keyClicks(focused, QStringLiteral("4127"));
        child<QPushButton>("SaveButton")->setFocus();
        const QStringList seen = ModalSteps::run(
            [] { QTest::keyClick(focused, Qt::Key_Return); },
            {[&](QWidget* dialog) { enterName(dialog, folder.path(), "variant.txt"); }});
        QCOMPARE(seen, QStringList{"save dialog"});
        const QByteArray saved = readAll(folder.filePath("variant.txt"));
        const ex::Worksheet sheet = ex::worksheetOf(ex::Series::variant(4127));
        QCOMPARE(saved, vectors::ui::reportFileBytes(joined(ex::worksheetLines(sheet))));
        // The tasks, then the line of the page break, then the answer key.
        const qsizetype pageBreak = saved.indexOf("\r\n\f\r\n");
        QVERIFY(pageBreak > 0);
        const ex::Series variant = ex::Series::variant(4127);
        for (const ex::Task& task : variant.tasks()) {
            QVERIFY(
                saved.left(pageBreak).contains(QByteArray::fromStdString(ex::taskWording(task))));
        }
        QCOMPARE(saved.mid(pageBreak + 5), vectors::ui::reportFileBytes(joined(sheet.answers)));
    }

    // Without a variant typed, the print and the save take the series under way.
    void aPracticeSeriesPrintsAsItIs() {
        QTemporaryDir folder;
        STEP(openByShortcut());
        QTest::keyClick(focused, Qt::Key_Return); // «Начать»
        QVERIFY(form5()->series() != nullptr);
        const ex::Worksheet sheet = ex::worksheetOf(*form5()->series());
        child<QPushButton>("SaveButton")->setFocus();
        ModalSteps::run([] { QTest::keyClick(focused, Qt::Key_Return); },
                        {[&](QWidget* dialog) { enterName(dialog, folder.path(), "own.txt"); }});
        QCOMPARE(readAll(folder.filePath("own.txt")),
                 vectors::ui::reportFileBytes(joined(ex::worksheetLines(sheet))));
    }
};

int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestExerciseWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_exercise_window.moc"
