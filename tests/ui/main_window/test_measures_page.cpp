// The problem sheet solved on the page «Длины, углы, точки» with the keyboard alone, as a
// student does it: Ctrl+Tab to the page, Tab to the operations, the arrow keys to the operation,
// Enter to its first field, the numbers typed with Enter after each, Enter on «Вычислить»; then
// Tab to «Показать вычисления» and Enter, and the report with its conclusions read in the
// calculations window. Each problem is also a worked example of the theory chapter, with the
// same numbers and the same result. The page's «Построить вектор» (its place, name and key, its
// message before any calculation) shows the space picture of the page's last calculation.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include <QAccessible>

#include "main_window/Unit1.h"
#include "pages/page_description.h"
#include "space_picture/Unit4.h"
#include "space_picture/space_canvas.h"
#include "space_picture/space_painting.h"
#include "space_picture/space_scene.h"
#include "space_picture/space_snapshot.h"
#include "startup/application.h"
#include "support/modal_watch.h"
#include "support/ui_test_support.h"
#include "theory/theory_examples.h"

using vectors::Operation;
using vectors::Page;
using namespace vectors::test;

// Every check goes through the real windows: controls are found by object name, keys and clicks
// drive them, and the shown text or picture is compared. The fixture is rebuilt for each test and
// each data row, so no calculation carries over from one to the next.
class TestMeasuresPage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void problemSheetByKeys_data();
    void problemSheetByKeys();

    void pictureButtonOnThePage();
    void pictureBeforeAnyCalculation_data();
    void pictureBeforeAnyCalculation();
    void pictureOfThePagesCalculations();

private:
    // Looks a control up on the main form, so it can be used only between init and cleanup, while
    // form is set.
    template <typename T> T* child(const char* name) const { return control<T>(form, name); }
    // Null until the picture window has first been asked for with something to show; the tests
    // check that before they use it.
    vectors::ui::TForm4* form4() const { return windows->spacePictureWindow(); }
    // The picture the window must show for the snapshot in its present view.
    QImage expected(const vectors::SpaceSnapshot& snapshot) const {
        auto* canvas = control<vectors::ui::SpaceCanvas>(form4(), "Image1");
        // Size and pixel ratio come from the live canvas, so the two images can be compared
        // exactly at whatever scale the run has. The window must exist already: its view and its
        // canvas are read here.
        return vectors::ui::renderSpacePicture(vectors::buildSpaceScene(snapshot), form4()->view(),
                                               canvas->size(), canvas->devicePixelRatioF());
    }
    // The list alternates field name and text. The page is brought to the front first, because the
    // mouse cannot press controls on a hidden tab.
    void calculate(const char* radio, const QStringList& fieldsAndTexts) {
        showPageOf(form, child<QRadioButton>(radio));
        clickRadio(child<QRadioButton>(radio));
        fillFields(form, fieldsAndTexts);
        QTest::mouseClick(child<QPushButton>("Button7"), Qt::LeftButton);
    }

    // Asked anew each time, since nearly every key in these tests moves the focus.
    QWidget* focusWidget() const { return QApplication::focusWidget(); }
    // Gives failure messages and comparisons a readable name even when no widget has the focus.
    QString focusName() const { return focusWidget() ? focusWidget()->objectName() : "nothing"; }

    // Owns all the program's windows; form points into it and must not outlive it.
    std::unique_ptr<vectors::ui::ProgramWindows> windows;
    vectors::ui::TForm1* form = nullptr;
};

// QtTest runs this before every data row as well. The window has to be active, or Qt reports no
// focus widget and the keyboard tests have nowhere to type.
void TestMeasuresPage::init() {
    windows = shownProgramWindows();
    form = &windows->form1();
    QVERIFY(activate(form));
}

// The borrowed pointer is cleared before its owner destroys the windows.
void TestMeasuresPage::cleanup() {
    form = nullptr;
    windows.reset();
}

// The numbers in typed stand in the order in which Enter visits the fields. The result is the
// field's full text, while the conclusions in the report round to fewer decimals.
void TestMeasuresPage::problemSheetByKeys_data() {
    QTest::addColumn<int>("downs"); // arrow presses from the first operation to this one
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("report");
    QTest::addColumn<QString>("example");
    // 2² + (-1)² + 3² = 4 + 1 + 9 = 14. The field shows the root to 15 significant digits, the
    // conclusion only 3,74.
    QTest::newRow("|a| for a = (2; −1; 3): √14")
        << 0 << Operation::Length << QStringList{"2", "-1", "3"} << "3,74165738677394"
        << QStringList{"Длина вектора a равна sqrt(2*2+(-1)*(-1)+3*3)",
                       "Результат вычислений - длина |a|={3,74165738677394}",
                       "SQRT - квадратный корень",
                       "Выводы:", "Длина вектора a равна |a| = √(2² + (-1)² + 3²) = √14 ≈ 3,74."}
        << "measures-length";
    // a·b = 2 - 4 - 6 = -8, |a| = √14 and |b| = √21, so the cosine is -8/17,146 ≈ -0,4666. The
    // negative product is what brings the line about an obtuse angle.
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
    // The length is √(9 + 16 + 0) = 5, so the coordinates are 3/5, 4/5 and 0. The zero is still
    // typed and still written out in the report.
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
    // Four presses, not three: the operation between has no row here. B - A = (4-1; 0-2; -1-3) =
    // (3; -2; -4), and 9 + 4 + 16 = 29. The report puts negative numbers in brackets.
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
    // Eight numbers: a, b, then α = 3 and β = -2. The coordinates are 6 - 2 = 4, -3 - 8 = -11 and
    // 9 + 4 = 13; their squares add up to 16 + 121 + 169 = 306.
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
    // AB = (1; 2; 0) and AC = (3; -1; 2) give AB×AC = (4; -2; -7). The squares add up to 16 + 4 +
    // 49 = 69, and half of √69 ≈ 8,31 is the area.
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
    // The tab widget handles Ctrl+Tab when the focus is inside it, which is why a field of the
    // plane page was given the focus first.
    QTest::keyClick(focused, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 2);
    // The limit of 40 turns a broken focus order into a failure that names the place, instead of
    // an endless loop. The loop stops at whichever radio button comes first; the check after it
    // demands the right one.
    for (int presses = 0; !qobject_cast<QRadioButton*>(focusWidget()); ++presses) {
        QVERIFY2(presses < 40, qPrintable("Tab never reaches the operations: at " + focusName()));
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    QCOMPARE(focusName(), QStringLiteral("RadioButton13"));
    // In a group of radio buttons an arrow key moves the focus and the selection together, so the
    // form's selected operation changes with each press.
    for (int i = 0; i < downs; ++i) {
        QTest::keyClick(focused, Qt::Key_Down);
    }
    QCOMPARE(form->selectedOperation(Page::Measures), operation);

    // Enter to the first field, each number and Enter, and Enter on «Вычислить».
    QTest::keyClick(focused, Qt::Key_Return);
    const std::vector<vectors::Role> roles = vectors::neededRoles(Page::Measures, operation);
    // Must hold before the loops below, which use one index for both lists.
    QCOMPARE(static_cast<std::size_t>(typed.size()), roles.size());
    for (const QString& number : typed) {
        // Checked before typing: it shows that Enter led to another field, and the cast below
        // relies on it.
        QVERIFY2(qobject_cast<QLineEdit*>(focusWidget()), qPrintable(focusName()));
        QTest::keyClicks(focused, number);
        // Read back at once, so that a character the field refuses is reported here and not as a
        // wrong result later.
        QCOMPARE(static_cast<QLineEdit*>(focusWidget())->text(), number);
        QTest::keyClick(focused, Qt::Key_Return);
    }
    QCOMPARE(focusName(), QStringLiteral("Button7"));
    // No message box may appear within the two seconds allowed; the handler is empty because there
    // would be nothing to read from one.
    const bool boxShown =
        withModal([] { QTest::keyClick(focused, Qt::Key_Return); }, [](QWidget*) {}, 2000);
    QVERIFY(!boxShown);
    QCOMPARE(control<QLineEdit>(form, "Edit36")->text(), result);

    // Tab past the result to «Показать вычисления»; Enter shows the report.
    QTest::keyClick(focused, Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Edit36"));
    QTest::keyClick(focused, Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Button8"));
    // Stays in place if no window opens or a different one does, so the comparison below fails
    // with a telling text.
    QString memo = "<no report window>";
    withModal([] { QTest::keyClick(focused, Qt::Key_Return); },
              [&](QWidget* modal) {
                  // The memo is read while the report window is still open, and only from that
                  // window.
                  if (modal == &windows->form2()) {
                      memo = modal->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
                  }
              });
    // Compared line by line: an extra line, a missing one or a trailing line break makes the lists
    // differ.
    QCOMPARE(memo.split(u'\n'), report);

    // The theory's worked example of the same problem: the same fields, the same result.
    const vectors::ui::TheoryExample* worked =
        vectors::ui::findTheoryExample(example.toStdString());
    // An unknown example name gives null, and the checks after this one dereference the pointer.
    QVERIFY(worked != nullptr);
    QCOMPARE(worked->page, Page::Measures);
    QCOMPARE(worked->operation, operation);
    const vectors::InputTexts texts = vectors::ui::typedTexts(*worked);
    // The example keeps its texts by role, so walking the roles in field order pairs each text
    // with the number typed above.
    for (std::size_t i = 0; i < roles.size(); ++i) {
        QVERIFY(texts.get(roles[i]) != nullptr);
        QCOMPARE(QString::fromStdString(*texts.get(roles[i])), typed[static_cast<qsizetype>(i)]);
    }
    // Built from pointer and length, so no terminating zero is needed. Decimal points become the
    // commas the field shows, as in (0.6;0.8;0) to (0,6;0,8;0).
    QCOMPARE(QString::fromUtf8(worked->result.data(), static_cast<qsizetype>(worked->result.size()))
                 .replace(u'.', u','),
             result);
}

// Beside «Теория» as on the other pages, on nothing else, named for a screen reader, its key in
// its tooltip; the last of the page's focus order.
void TestMeasuresPage::pictureButtonOnThePage() {
    auto* button = child<QPushButton>("Button9");
    QCOMPARE(button->parentWidget()->objectName(), QString("TabSheet3"));
    QCOMPARE(button->geometry(), QRect(104, 440, 113, 25));
    QCOMPARE(button->text(), QString("Построить вектор"));
    QCOMPARE(button->shortcut(), QKeySequence(Qt::Key_F5));
    QVERIFY(button->toolTip().endsWith("(F5)"));
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
             QString("Построить рисунок векторов и точек в пространстве"));
    // Siblings share the parent's coordinates, so their rectangles can be compared directly.
    // Hidden controls count too; children that are not widgets are passed over.
    for (const QObject* object : button->parentWidget()->children()) {
        const auto* other = qobject_cast<const QWidget*>(object);
        if (other != nullptr && other != button) {
            QVERIFY2(!other->geometry().intersects(button->geometry()),
                     qPrintable(other->objectName()));
        }
    }
    // A control on a tab that is not current cannot take the focus, so the page is shown before
    // the Tab key is tried.
    child<QTabWidget>("PageControl1")->setCurrentIndex(2);
    child<QWidget>("BitBtn5")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused, Qt::Key_Tab);
    QCOMPARE(focusWidget(), static_cast<QWidget*>(button));
}

void TestMeasuresPage::pictureBeforeAnyCalculation_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("button") << false;
    QTest::newRow("F5") << true;
}

// The plain message box, and no window; a calculation refused for a zero vector is none.
void TestMeasuresPage::pictureBeforeAnyCalculation() {
    QFETCH(bool, byKey);
    // The unit vector of (0; 0; 0) is refused with a message, and the empty result field then
    // confirms that nothing was calculated.
    QVERIFY(expectMessageBox([&] {
                calculate("RadioButton15", {"Edit19", "0", "Edit20", "0", "Edit21", "0"});
            }).seen);
    QCOMPARE(child<QLineEdit>("Edit36")->text(), QString());
    // The message box took the activation; without getting it back, F5 would not reach the form.
    QVERIFY(activate(form));
    const SeenBox box = expectMessageBox([&] {
        if (byKey) {
            child<QWidget>("Edit19")->setFocus();
            QTest::keyClick(focused, Qt::Key_F5);
            QTest::qWait(300); // the button shows its press first
        } else {
            QTest::mouseClick(child<QPushButton>("Button9"), Qt::LeftButton);
        }
    });
    QVERIFY(box.seen);
    QCOMPARE(box.text, QString("Сначала выполните вычисление на странице «Длины, углы, точки» или "
                               "«Векторы в пространстве»."));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList{"OK"});
    // Null, not merely hidden: the window was never created.
    QVERIFY(form4() == nullptr);
}

// The triangle of the problem sheet, then AB while the picture is open: the picture follows
// each result of the page, not a calculation refused for a zero vector; F5 on the space page
// shows the same last calculation.
void TestMeasuresPage::pictureOfThePagesCalculations() {
    using vectors::snapshotOfCalculation;
    calculate("RadioButton19",
              {"Edit25", "0", "Edit26", "0", "Edit27", "0", "Edit28", "1", "Edit29", "2", "Edit30",
               "0", "Edit31", "3", "Edit32", "-1", "Edit33", "2"});
    QCOMPARE(child<QLineEdit>("Edit36")->text(), QString("4,15331193145904"));
    // Taken straight after the calculation, while the fields still hold its numbers.
    const vectors::SpaceSnapshot triangle =
        snapshotOfCalculation(Page::Measures, Operation::TriangleArea, windows->values());
    QCOMPARE(triangle.operation, vectors::PictureOperation::TriangleArea);
    QTest::mouseClick(child<QPushButton>("Button9"), Qt::LeftButton);
    QVERIFY(form4() != nullptr);
    // The canvas has to be laid out and shown before its size can serve for the expected picture.
    QVERIFY(QTest::qWaitForWindowExposed(form4()));
    // The picture window must not be modal, or the next calculation could not be made while it is
    // open.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(form4()->picture(), expected(triangle));

    // «Построить вектор» is not pressed again: the open window has to change by itself.
    calculate("RadioButton17", {"Edit25", "1", "Edit26", "2", "Edit27", "3", "Edit28", "4",
                                "Edit29", "0", "Edit30", "-1"});
    const vectors::SpaceSnapshot points =
        snapshotOfCalculation(Page::Measures, Operation::VectorByPoints, windows->values());
    QCOMPARE(points.operation, vectors::PictureOperation::PointsVector);
    QCOMPARE(form4()->picture(), expected(points));

    // The angle with a = (0; 0; 0) is refused. The picture is compared with the snapshot taken
    // before these numbers were typed, so it must still show AB.
    QVERIFY(expectMessageBox([&] {
                calculate("RadioButton14", {"Edit19", "0", "Edit20", "0", "Edit21", "0", "Edit22",
                                            "1", "Edit23", "4", "Edit24", "-2"});
            }).seen);
    QCOMPARE(form4()->picture(), expected(points));

    form4()->close();
    child<QTabWidget>("PageControl1")->setCurrentIndex(0);
    QVERIFY(activate(form));
    child<QWidget>("Edit1")->setFocus();
    // A message box here would mean that the last calculation had been lost. The wait lets the
    // button finish its press before the result is judged.
    const bool boxShown = withModal(
        [] {
            QTest::keyClick(focused, Qt::Key_F5);
            QTest::qWait(300);
        },
        [](QWidget*) {}, 1000);
    QVERIFY(!boxShown);
    // The window was closed above, so being visible again proves that F5 on the space page
    // reopened it.
    QVERIFY(form4()->isVisible());
    QCOMPARE(form4()->picture(), expected(points));
}

// Written out because the tests need the program's own application class. It is created before any
// window and outlives the test object; the exit code is the one QtTest returns.
int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestMeasuresPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_measures_page.moc"
