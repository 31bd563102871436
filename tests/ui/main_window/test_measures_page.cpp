// The problem sheet solved on the page «Длины, углы, точки» with the keyboard alone, as a
// student does it: Ctrl+Tab to the page, Tab to the operations, the arrow keys to the operation,
// Enter to its first field, the numbers typed with Enter after each, Enter on «Вычислить»; then
// Tab to «Показать вычисления» and Enter, and the report with its conclusions read in the
// calculations window. Each problem is also a worked example of the theory chapter, with the
// same numbers and the same result.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "main_window/Unit1.h"
#include "pages/page_description.h"
#include "startup/application.h"
#include "support/modal_watch.h"
#include "support/ui_test_support.h"
#include "theory/theory_examples.h"

using vectors::Operation;
using vectors::Page;
using namespace vectors::test;

class TestMeasuresPage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void problemSheetByKeys_data();
    void problemSheetByKeys();

private:
    QWidget* focusWidget() const { return QApplication::focusWidget(); }
    QString focusName() const { return focusWidget() ? focusWidget()->objectName() : "nothing"; }

    std::unique_ptr<vectors::ui::ProgramWindows> windows;
    vectors::ui::TForm1* form = nullptr;
};

void TestMeasuresPage::init() {
    windows = shownProgramWindows();
    form = &windows->form1();
    QVERIFY(activate(form));
}

void TestMeasuresPage::cleanup() {
    form = nullptr;
    windows.reset();
}

void TestMeasuresPage::problemSheetByKeys_data() {
    QTest::addColumn<int>("downs"); // arrow presses from the first operation to this one
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("report");
    QTest::addColumn<QString>("example");
    QTest::newRow("|a| for a = (2; −1; 3): √14")
        << 0 << Operation::Length << QStringList{"2", "-1", "3"} << "3,74165738677394"
        << QStringList{"Длина вектора a равна sqrt(2*2+(-1)*(-1)+3*3)",
                       "Результат вычислений - длина |a|={3,74165738677394}",
                       "SQRT - квадратный корень",
                       "Выводы:", "Длина вектора a равна |a| = √(2² + (-1)² + 3²) = √14 ≈ 3,74."}
        << "measures-length";
    QTest::newRow("the angle between (2; −1; 3) and (1; 4; −2): ≈ 117,81°")
        << 1 << Operation::AngleBetween << QStringList{"2", "-1", "3", "1", "4", "-2"}
        << "117,811843138216"
        << QStringList{"Угол между векторами a и b равен "
                       "φ=arccos((2*1+(-1)*4+3*(-2))/"
                       "(sqrt(2*2+(-1)*(-1)+3*3)*sqrt(1*1+4*4+(-2)*(-2))))",
                       "Результат вычислений - угол φ в градусах={117,811843138216}",
                       "ARCCOS - арккосинус, SQRT - квадратный корень",
                       "Выводы:",
                       "cos φ = a·b/(|a|·|b|) = -8/(√14·√21) ≈ -0,4666.",
                       "Угол между векторами a и b ≈ 117,81°.",
                       "a·b < 0: угол между векторами a и b тупой."}
        << "measures-angle";
    QTest::newRow("the unit vector along (3; 4; 0): (0,6; 0,8; 0)")
        << 2 << Operation::UnitVector << QStringList{"3", "4", "0"} << "(0,6;0,8;0)"
        << QStringList{"Единичный вектор (орт) вектора a равен a/|a|=(3;4;0)/sqrt(3*3+4*4+0*0)",
                       "Результат вычислений - вектор a/|a|={(0,6;0,8;0)}",
                       "SQRT - квадратный корень",
                       "Выводы:",
                       "Длина вектора a/|a| равна |a|/|a| = 1: это единичный вектор (орт).",
                       "Вектор a/|a| сонаправлен с вектором a: это a, умноженный на "
                       "положительное число 1/|a|.",
                       "Координаты вектора a/|a| — косинусы углов между вектором a и осями Ox, "
                       "Oy, Oz (направляющие косинусы вектора a)."}
        << "measures-unit";
    QTest::newRow("AB for A(1; 2; 3), B(4; 0; −1): (3; −2; −4), |AB| = √29")
        << 4 << Operation::VectorByPoints << QStringList{"1", "2", "3", "4", "0", "-1"}
        << "(3;-2;-4)"
        << QStringList{"Вектор AB с началом в точке A и концом в точке B равен "
                       "B-A={4-1;0-2;(-1)-3}",
                       "Результат вычислений - вектор AB={(3;-2;-4)}", "Выводы:",
                       "Длина вектора AB — расстояние между точками A и B: |AB| = √(3² + (-2)² + "
                       "(-4)²) = √29 ≈ 5,39.",
                       "Середина отрезка AB — точка M = (A+B)/2 = (2,5;1;1)."}
        << "measures-points";
    QTest::newRow("3a − 2b for a = (2; −1; 3), b = (1; 4; −2): (4; −11; 13)")
        << 5 << Operation::LinearCombination
        << QStringList{"2", "-1", "3", "1", "4", "-2", "3", "-2"} << "(4;-11;13)"
        << QStringList{"Линейная комбинация векторов a и b с числами α=3 и β=-2 равна "
                       "αa+βb={3*2+(-2)*1;3*(-1)+(-2)*4;3*3+(-2)*(-2)}",
                       "Результат вычислений - вектор αa+βb={(4;-11;13)}", "Выводы:",
                       "Длина вектора αa+βb равна |αa+βb| = √(4² + (-11)² + 13²) = √306 ≈ 17,49.",
                       "Векторы a и b не коллинеарны, а α и β не равны 0, поэтому αa+βb лежит в "
                       "плоскости векторов a и b и не коллинеарен ни одному из них."}
        << "measures-combination";
    QTest::newRow("the triangle (0;0;0), (1;2;0), (3;−1;2): √69/2 ≈ 4,15331")
        << 6 << Operation::TriangleArea << QStringList{"0", "0", "0", "1", "2", "0", "3", "-1", "2"}
        << "4,15331193145904"
        << QStringList{"Площадь треугольника ABC равна S=1/2*|AB×AC|, где AB=B-A={1-0;2-0;0-0} и "
                       "AC=C-A={3-0;(-1)-0;2-0}",
                       "Результат вычислений - площадь S={4,15331193145904}",
                       "AB×AC - векторное произведение векторов AB и AC, |AB×AC| - его длина",
                       "Выводы:",
                       "Векторное произведение AB×AC = (4;-2;-7).",
                       "Площадь параллелограмма, построенного на векторах AB и AC, равна "
                       "|AB×AC| = √69 ≈ 8,31.",
                       "Площадь треугольника ABC равна |AB×AC|/2 = √69/2 ≈ 4,15."}
        << "measures-triangle";
}

void TestMeasuresPage::problemSheetByKeys() {
    QFETCH(int, downs);
    QFETCH(Operation, operation);
    QFETCH(QStringList, typed);
    QFETCH(QString, result);
    QFETCH(QStringList, report);
    QFETCH(QString, example);
    auto* pages = control<QTabWidget>(form, "PageControl1");
    QCOMPARE(pages->currentIndex(), 1); // the program starts on the plane page

    // Ctrl+Tab to the third page, Tab to its operations.
    control<QWidget>(form, "Edit13")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(focused, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 2);
    for (int presses = 0; !qobject_cast<QRadioButton*>(focusWidget()); ++presses) {
        QVERIFY2(presses < 40, qPrintable("Tab never reaches the operations: at " + focusName()));
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    QCOMPARE(focusName(), QStringLiteral("RadioButton13"));
    for (int i = 0; i < downs; ++i) {
        QTest::keyClick(focused, Qt::Key_Down);
    }
    QCOMPARE(form->selectedOperation(Page::Measures), operation);

    // Enter to the first field, each number and Enter, and Enter on «Вычислить».
    QTest::keyClick(focused, Qt::Key_Return);
    const std::vector<vectors::Role> roles = vectors::neededRoles(Page::Measures, operation);
    QCOMPARE(static_cast<std::size_t>(typed.size()), roles.size());
    for (const QString& number : typed) {
        QVERIFY2(qobject_cast<QLineEdit*>(focusWidget()), qPrintable(focusName()));
        QTest::keyClicks(focused, number);
        QCOMPARE(static_cast<QLineEdit*>(focusWidget())->text(), number);
        QTest::keyClick(focused, Qt::Key_Return);
    }
    QCOMPARE(focusName(), QStringLiteral("Button6"));
    const bool boxShown =
        withModal([] { QTest::keyClick(focused, Qt::Key_Return); }, [](QWidget*) {}, 2000);
    QVERIFY(!boxShown);
    QCOMPARE(control<QLineEdit>(form, "Edit36")->text(), result);

    // Tab past the result to «Показать вычисления»; Enter shows the report.
    QTest::keyClick(focused, Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Edit36"));
    QTest::keyClick(focused, Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Button7"));
    QString memo = "<no report window>";
    withModal([] { QTest::keyClick(focused, Qt::Key_Return); },
              [&](QWidget* modal) {
                  if (modal == &windows->form2()) {
                      memo = modal->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
                  }
              });
    QCOMPARE(memo.split(u'\n'), report);

    // The theory's worked example of the same problem: the same fields, the same result.
    const vectors::ui::TheoryExample* worked =
        vectors::ui::findTheoryExample(example.toStdString());
    QVERIFY(worked != nullptr);
    QCOMPARE(worked->page, Page::Measures);
    QCOMPARE(worked->operation, operation);
    const vectors::InputTexts texts = vectors::ui::typedTexts(*worked);
    for (std::size_t i = 0; i < roles.size(); ++i) {
        QVERIFY(texts.get(roles[i]) != nullptr);
        QCOMPARE(QString::fromStdString(*texts.get(roles[i])), typed[static_cast<qsizetype>(i)]);
    }
    QCOMPARE(QString::fromUtf8(worked->result.data(), static_cast<qsizetype>(worked->result.size()))
                 .replace(u'.', u','),
             result);
}

int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestMeasuresPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_measures_page.moc"
