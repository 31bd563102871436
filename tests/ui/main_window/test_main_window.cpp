// The main window: start-up state, controls, rows per operation, calculations through the real
// buttons, the boxes they open, the focus order, the theory window and exit.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

#include "main_window/Unit1.h"
#include "startup/application.h"
#include "support/modal_watch.h"
#include "support/ui_test_support.h"
#include "theory/theory_window.h"

using namespace vectors::test;
using vectors::ui::TForm1;
using vectors::ui::TheoryWindow;

namespace {

// Each row is stored as one unbroken run, so tests can cut it out with mid(position, length): a at
// 0 to 6, b at 7 to 13, c at 14 to 20, and the number with its caption at 21 and 22. The order
// inside a run is the one in which shown() reports names, so a widget inserted here shifts every
// slice taken after it.
const QStringList spaceRowWidgets = {"Label1",  "Edit1",  "Label2",  "Edit2",   "Label3",  "Edit3",
                                     "Label4",  "Label5", "Edit4",   "Label6",  "Edit5",   "Label7",
                                     "Edit6",   "Label8", "Label9",  "Edit7",   "Label12", "Edit10",
                                     "Label13", "Edit11", "Label14", "Label10", "Edit8"};
// Same layout with two coordinates per vector, which makes a row five widgets long instead of
// seven: a at 0, b at 5, then the pairs of the number at 10 and the angle at 12.
const QStringList planeRowWidgets = {"Label16", "Edit13", "Label17", "Edit14", "Label18",
                                     "Label19", "Edit15", "Label20", "Edit16", "Label21",
                                     "Label22", "Edit17", "Label23", "Edit18"};
// The rows of a, b, A, B, C, α and β.
const QStringList measuresRowWidgets = {
    "Label24", "Edit19",  "Label25", "Edit20",  "Label26", "Edit21",  "Label27", "Label28",
    "Edit22",  "Label29", "Edit23",  "Label30", "Edit24",  "Label31", "Label32", "Edit25",
    "Label33", "Edit26",  "Label34", "Edit27",  "Label35", "Label36", "Edit28",  "Label37",
    "Edit29",  "Label38", "Edit30",  "Label39", "Label40", "Edit31",  "Label41", "Edit32",
    "Label42", "Edit33",  "Label43", "Label44", "Edit34",  "Label45", "Edit35"};

} // namespace

// Drives the program's real windows through widgets found by object name. QtTest calls init()
// before every test function and every data row and cleanup() after it, so each case starts from
// the start-up state and leaves no text behind. A typical case selects an operation, fills fields,
// presses the page's button, then compares the result field or the box that came up. The _data()
// slots supply the rows that the slot of the same name reads with QFETCH; column names and types
// must match on both sides, because QFETCH looks them up at run time.
class TestUnit1 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startState();
    void geometry_data();
    void geometry();
    void captions_data();
    void captions();
    void fonts();
    void labelsFitTheirTextOnTheirPage_data();
    void labelsFitTheirTextOnTheirPage();
    void rowsPerOperation_data();
    void rowsPerOperation();
    void rowsComeBackAfterNumberProduct();
    void hiddenRowsKeepTheirText();
    void shownRowsNeverOverlap_data();
    void shownRowsNeverOverlap();
    void focusOrder_data();
    void focusOrder();

    void calculate_data();
    void calculate();
    void notEnoughData_data();
    void notEnoughData();
    void failureShowsErrorBox_data();
    void failureShowsErrorBox();
    void zeroVectorWithoutDirection_data();
    void zeroVectorWithoutDirection();
    void messageBringsTheFieldsPage();

    void theoryMadeOnTheFirstRequest();
    void theoryOnButtonsAndF1();
    void exitClosesTheWindow_data();
    void exitClosesTheWindow();

private:
    // Looks the widget up under `form`, so it works only between init() and cleanup(). The
    // qualified call names the shared helper, which also takes the window; the other lookups of
    // this class go through here.
    template <typename T> T* child(const QString& name) {
        return vectors::test::control<T>(form, name);
    }
    QLineEdit* edit(const QString& name) { return child<QLineEdit>(name); }
    // Switches the page directly, without a mouse. Indexes follow the tabs: 0 for space, 1 for
    // plane, 2 for lengths, angles and points.
    void showPage(int index) { child<QTabWidget>("PageControl1")->setCurrentIndex(index); }
    void select(const QString& radio);
    QStringList shown(const QStringList& names);
    void fill(const QStringList& fieldsAndTexts);
    bool activate();
    // The cursor is in the field after its message, the text selected for typing over it.
    void expectCursorIn(const QString& name);

    // Owns the main window and the theory window made on request. A fresh object per case is what
    // keeps a radio button or text of one case from reaching the next.
    std::unique_ptr<vectors::ui::ProgramWindows> windows;
    // Borrowed, never deleted here: it is valid exactly as long as `windows` holds its object.
    TForm1* form = nullptr; // the main window of `windows`
};

// Waits until the window is exposed, because simulated mouse clicks and geometry checks need a
// window that is really on screen. If the wait fails, QtTest skips the test function for this row
// instead of running it on a window that is not there.
void TestUnit1::init() {
    windows = vectors::test::shownProgramWindows();
    form = &windows->form1();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

// The borrowed pointer is cleared before its owner lets the windows go, so `form` is never left
// pointing at a destroyed window.
void TestUnit1::cleanup() {
    form = nullptr;
    windows.reset();
}

// Clicks the radio button as a user would, so the window's own reaction to the choice runs too.
// The page has to come to the front first, since a button on a page that is not current cannot be
// clicked with the mouse. As a side effect the operation's page is the current one afterwards, and
// callers rely on that when they press its buttons or move the focus.
void TestUnit1::select(const QString& radio) {
    auto* button = child<QRadioButton>(radio);
    vectors::test::showPageOf(form, button);
    vectors::test::clickRadio(button);
    // Confirms that the click arrived; otherwise a later mismatch in rows or results would point
    // at the wrong cause.
    QVERIFY2(button->isChecked(), qPrintable(radio));
}

// Filters `names` down to the widgets not hidden by the operation, keeping their order. Callers
// can therefore compare the outcome directly with slices of the row lists, where a wrong order
// fails just as a missing name does.
QStringList TestUnit1::shown(const QStringList& names) {
    QStringList result;
    for (const QString& name : names) {
        // Rows live in group boxes that are always shown; the page may be the one not shown.
        if (!child<QWidget>(name)->isHidden()) {
            // isHidden() reports only a widget's own hidden state. isVisible() would also be false
            // for everything on a page that is not current, and startState() asks about all three
            // pages while just one of them is in front.
            result << name;
        }
    }
    return result;
}

// Pairs of field name and text.
void TestUnit1::fill(const QStringList& fieldsAndTexts) {
    // The list must have an even length, as each text belongs to the name before it. Fields of
    // hidden rows may be named as well; several tests fill them on purpose.
    vectors::test::fillFields(form, fieldsAndTexts);
}

// Keyboard focus belongs to the active window, so tests that send keys or ask
// QApplication::focusWidget() call this first and stop if it returns false.
bool TestUnit1::activate() {
    return vectors::test::activate(form);
}

// Pins what the user finds before touching anything. Nothing is selected or filled beforehand, so
// each value here comes from the windows' own construction.
void TestUnit1::startState() {
    QCOMPARE(form->windowTitle(), QStringLiteral("Действия над векторами"));
    QCOMPARE(form->pos(), QPoint(256, 133));
    QCOMPARE(form->size(), QSize(776, 525));
    auto* pages = child<QTabWidget>("PageControl1");
    // The plane page is in front at start, although it is the second tab. Other tests build on
    // this by pressing its BitBtn4 without switching pages.
    QCOMPARE(pages->currentWidget(), child<QWidget>("TabSheet2"));
    QCOMPARE(pages->geometry(), form->rect());
    // The first operation of each page is checked. The three hold at once, so the pages' choices
    // are independent of one another.
    QVERIFY(child<QRadioButton>("RadioButton1")->isChecked());
    QVERIFY(child<QRadioButton>("RadioButton7")->isChecked());
    QVERIFY(child<QRadioButton>("RadioButton13")->isChecked());
    QCOMPARE(form->selectedOperation(vectors::Page::Space), vectors::Operation::Sum);
    QCOMPARE(form->selectedOperation(vectors::Page::Plane), vectors::Operation::Sum);
    QCOMPARE(form->selectedOperation(vectors::Page::Measures), vectors::Operation::Length);
    // The default operations decide the slices: a sum needs a and b, which is 14 widgets in space
    // and 10 on the plane, while a length needs only a, the first 7 of the last page.
    QCOMPARE(shown(spaceRowWidgets), spaceRowWidgets.mid(0, 14));
    QCOMPARE(shown(planeRowWidgets), planeRowWidgets.mid(0, 10));
    QCOMPARE(shown(measuresRowWidgets), measuresRowWidgets.mid(0, 7));
    // Runs over the input fields of all pages and the result fields Edit9, Edit12 and Edit36
    // alike, whether their rows are shown or not.
    for (int i = 1; i <= 36; ++i) {
        QVERIFY(edit(QString("Edit%1").arg(i))->text().isEmpty());
    }
    // The three result fields accept typing; they are ordinary edits, not read-only displays.
    QVERIFY(!edit("Edit9")->isReadOnly());
    QVERIFY(!edit("Edit12")->isReadOnly());
    QVERIFY(!edit("Edit36")->isReadOnly());
}

// A rectangle is relative to the parent named beside it, so the same numbers under two group boxes
// are different places on the screen. A width and height of -1 mark a control whose size follows
// its text; geometry() then compares the corner alone.
void TestUnit1::geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("GroupBox1") << "GroupBox1"
                               << "TabSheet1" << QRect(32, 40, 337, 313);
    QTest::newRow("GroupBox2") << "GroupBox2"
                               << "TabSheet1" << QRect(384, 40, 369, 313);
    QTest::newRow("GroupBox3") << "GroupBox3"
                               << "TabSheet2" << QRect(32, 40, 345, 313);
    QTest::newRow("GroupBox4") << "GroupBox4"
                               << "TabSheet2" << QRect(384, 40, 361, 313);
    QTest::newRow("Edit1") << "Edit1"
                           << "GroupBox2" << QRect(64, 40, 41, 21);
    QTest::newRow("Edit11") << "Edit11"
                            << "GroupBox2" << QRect(184, 128, 41, 21);
    QTest::newRow("Edit8") << "Edit8"
                           << "GroupBox2" << QRect(120, 208, 121, 21);
    QTest::newRow("Edit9") << "Edit9"
                           << "TabSheet1" << QRect(152, 400, 353, 21);
    QTest::newRow("Edit16") << "Edit16"
                            << "GroupBox4" << QRect(144, 72, 41, 21);
    QTest::newRow("Edit18") << "Edit18"
                            << "GroupBox4" << QRect(120, 184, 121, 21);
    QTest::newRow("Edit12") << "Edit12"
                            << "TabSheet2" << QRect(152, 400, 353, 21);
    QTest::newRow("Button1") << "Button1"
                             << "TabSheet1" << QRect(600, 384, 129, 41);
    QTest::newRow("Button2") << "Button2"
                             << "TabSheet1" << QRect(600, 437, 131, 41);
    QTest::newRow("Button3") << "Button3"
                             << "TabSheet2" << QRect(608, 376, 129, 41);
    QTest::newRow("Button4") << "Button4"
                             << "TabSheet2" << QRect(608, 432, 129, 41);
    QTest::newRow("Button5") << "Button5"
                             << "TabSheet2" << QRect(104, 440, 113, 25);
    QTest::newRow("BitBtn1") << "BitBtn1"
                             << "TabSheet1" << QRect(8, 445, 75, 25);
    QTest::newRow("BitBtn2") << "BitBtn2"
                             << "TabSheet1" << QRect(688, 8, 75, 25);
    QTest::newRow("BitBtn3") << "BitBtn3"
                             << "TabSheet2" << QRect(688, 8, 75, 25);
    QTest::newRow("BitBtn4") << "BitBtn4"
                             << "TabSheet2" << QRect(8, 440, 75, 25);
    // Labels fit their text; only their corner is fixed.
    QTest::newRow("Label9") << "Label9"
                            << "GroupBox2" << QRect(40, 128, -1, -1);
    QTest::newRow("Label14") << "Label14"
                             << "GroupBox2" << QRect(232, 128, -1, -1);
    QTest::newRow("Label11") << "Label11"
                             << "TabSheet1" << QRect(32, 401, -1, -1);
    QTest::newRow("Label23") << "Label23"
                             << "GroupBox4" << QRect(56, 184, -1, -1);
    QTest::newRow("RadioButton6") << "RadioButton6"
                                  << "GroupBox1" << QRect(64, 200, -1, -1);
    QTest::newRow("RadioButton12") << "RadioButton12"
                                   << "GroupBox3" << QRect(64, 208, -1, -1);
    // The page of lengths, angles and points, on the grid of the others.
    const auto row = [](const char* name, const char* parent, QRect rect) {
        QTest::newRow(name) << QString(name) << QString(parent) << rect;
    };
    // Points reuse the places of vectors: Edit25 has the rectangle of Edit19, and Edit30 that of
    // Edit24. This works only because no operation shows both rows at once, which
    // rowsPerOperation() and shownRowsNeverOverlap() check.
    row("GroupBox5", "TabSheet3", QRect(32, 40, 345, 313));
    row("GroupBox6", "TabSheet3", QRect(384, 40, 369, 313));
    row("Edit19", "GroupBox6", QRect(64, 40, 41, 21));
    row("Edit24", "GroupBox6", QRect(184, 88, 41, 21));
    // The words after the first space make the row's tag readable; geometry() cuts them off before
    // it looks the control up.
    row("Edit25 where Edit19 is", "GroupBox6", QRect(64, 40, 41, 21));
    row("Edit30 where Edit24 is", "GroupBox6", QRect(184, 88, 41, 21));
    row("Edit33", "GroupBox6", QRect(184, 128, 41, 21));
    // Lies in the same band as the row of C: it covers x from 64 to 184 at y 128, and Edit33
    // begins at x 184 on the same line. The two would share a column of pixels if they were ever
    // shown together.
    row("Edit34", "GroupBox6", QRect(64, 128, 121, 21));
    row("Edit35", "GroupBox6", QRect(64, 168, 121, 21));
    row("Edit36", "TabSheet3", QRect(152, 400, 353, 21));
    row("Button7", "TabSheet3", QRect(608, 376, 129, 41));
    row("Button8", "TabSheet3", QRect(608, 432, 129, 41));
    row("BitBtn5", "TabSheet3", QRect(688, 8, 75, 25));
    row("BitBtn6", "TabSheet3", QRect(8, 440, 75, 25));
    row("Label24", "GroupBox6", QRect(40, 40, -1, -1));
    row("Label40", "GroupBox6", QRect(40, 128, -1, -1));
    row("Label43", "GroupBox6", QRect(232, 128, -1, -1));
    row("Label45", "GroupBox6", QRect(40, 168, -1, -1));
    row("Label46", "TabSheet3", QRect(32, 400, -1, -1));
    row("RadioButton13", "GroupBox5", QRect(64, 48, -1, -1));
    row("RadioButton19", "GroupBox5", QRect(64, 240, -1, -1));
}

// Checks the parent before the position, since coordinates mean nothing under another parent.
void TestUnit1::geometry() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    // section() takes the part up to the first space, so "Edit25 where Edit19 is" looks up Edit25,
    // and a name without a space passes unchanged.
    auto* control = child<QWidget>(name.section(u' ', 0, 0));
    QCOMPARE(control->parentWidget()->objectName(), parent);
    // QRect keeps a negative width as given, so -1 survives the trip through the data table and
    // can serve as the mark. The label may then be wider than its hint but not narrower, as a
    // narrower one would cut its text.
    if (rect.width() < 0) {
        QCOMPARE(control->pos(), rect.topLeft());
        QVERIFY(control->width() >= control->sizeHint().width());
    } else {
        QCOMPARE(control->geometry(), rect);
    }
}

// Several captions are single letters that look alike in Latin and Cyrillic, and a comparison of
// strings tells them apart where the eye cannot. Those rows spell the letter through fromLatin1()
// or an escape, so the source shows which alphabet is meant.
void TestUnit1::captions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Label1 Latin a") << "Label1" << QString::fromLatin1("a(");
    QTest::newRow("Label5 Latin b") << "Label5" << QString::fromLatin1("b(");
    // The space page's c is Cyrillic, U+0441, while the capital C of Label40 is Latin. Retyping
    // either on another keyboard layout would look the same and fail here.
    QTest::newRow("Label9 Cyrillic es") << "Label9" << QStringLiteral("\u0441(");
    QTest::newRow("Label16 Latin a") << "Label16" << QString::fromLatin1("a(");
    QTest::newRow("Label19 Latin b") << "Label19" << QString::fromLatin1("b(");
    QTest::newRow("Label2") << "Label2"
                            << ";";
    QTest::newRow("Label14") << "Label14"
                             << ")";
    QTest::newRow("Label10") << "Label10"
                             << "Число";
    QTest::newRow("Label22") << "Label22"
                             << "Число";
    QTest::newRow("Label23") << "Label23"
                             << "Угол";
    QTest::newRow("Label11") << "Label11"
                             << "Результат";
    QTest::newRow("Label15") << "Label15"
                             << "Результат";
    QTest::newRow("GroupBox1") << "GroupBox1"
                               << "Выбор действий";
    QTest::newRow("GroupBox2") << "GroupBox2"
                               << "Ввод данных";
    QTest::newRow("GroupBox3") << "GroupBox3"
                               << "Выбор действий";
    QTest::newRow("GroupBox4") << "GroupBox4"
                               << "Ввод данных";
    QTest::newRow("Button1") << "Button1"
                             << "Вычислить!";
    QTest::newRow("Button2") << "Button2"
                             << "Показать вычисления";
    QTest::newRow("Button3") << "Button3"
                             << "Вычислить";
    QTest::newRow("Button4") << "Button4"
                             << "Показать вычисления";
    QTest::newRow("Button5") << "Button5"
                             << "Построить вектор";
    QTest::newRow("BitBtn1") << "BitBtn1"
                             << "Теория";
    QTest::newRow("BitBtn2") << "BitBtn2"
                             << "Выход";
    QTest::newRow("BitBtn3") << "BitBtn3"
                             << "Выход";
    QTest::newRow("BitBtn4") << "BitBtn4"
                             << "Теория";
    const QStringList operations = {
        "Сумма векторов", "Разность векторов", "Произведение вектора на число",
        "Скалярное произведение векторов", "Векторное произведение векторов"};
    // The first five operations carry the same captions on both pages, six numbers apart: for i =
    // 2 the rows are RadioButton3 and RadioButton9, both for the product with a number. The sixth
    // operation differs between the pages, so its two rows stand apart.
    for (int i = 0; i < 5; ++i) {
        QTest::addRow("RadioButton%d", i + 1)
            << QString("RadioButton%1").arg(i + 1) << operations[i];
        QTest::addRow("RadioButton%d", i + 7)
            << QString("RadioButton%1").arg(i + 7) << operations[i];
    }
    QTest::newRow("RadioButton6") << "RadioButton6"
                                  << "Смешанное произведение векторов";
    QTest::newRow("RadioButton12") << "RadioButton12"
                                   << "Длина вектора";
    // Here the tag doubles as the source of the name: "Label24 Latin a" is shown as the tag, and
    // Label24 is what goes into the name column.
    const auto row = [](const char* name, const QString& caption) {
        QTest::newRow(name) << QString(name).section(u' ', 0, 0) << caption;
    };
    row("Label24 Latin a", QString::fromLatin1("a("));
    row("Label28 Latin b", QString::fromLatin1("b("));
    row("Label32 Latin A", QString::fromLatin1("A("));
    row("Label36 Latin B", QString::fromLatin1("B("));
    row("Label40 Latin C", QString::fromLatin1("C("));
    row("Label41", ";");
    row("Label43", ")");
    row("Label44", "α");
    row("Label45", "β");
    row("Label46", "Результат");
    row("GroupBox5", "Выбор действий");
    row("GroupBox6", "Ввод данных");
    row("Button7", "Вычислить");
    row("Button8", "Показать вычисления");
    row("BitBtn5", "Выход");
    row("BitBtn6", "Теория");
    const QStringList measures = {"Длина вектора",
                                  "Угол между векторами",
                                  "Единичный вектор (орт)",
                                  "Проекция вектора на вектор",
                                  "Вектор по двум точкам",
                                  "Линейная комбинация",
                                  "Площадь треугольника по вершинам"};
    // The list starts at RadioButton13, so its order must follow the buttons' numbers up to
    // RadioButton19.
    for (int i = 0; i < measures.size(); ++i) {
        QTest::addRow("RadioButton%d", i + 13)
            << QString("RadioButton%1").arg(i + 13) << measures[i];
    }
}

// Picks the text by the kind of widget, because QWidget has no common caption. QAbstractButton
// covers push buttons and radio buttons together. A control of some other kind would leave the
// text empty and fail the comparison, as no row expects an empty caption.
void TestUnit1::captions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    auto* control = child<QWidget>(name);
    QString text;
    if (auto* label = qobject_cast<QLabel*>(control)) {
        text = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        text = button->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        text = group->title();
    }
    QCOMPARE(text, caption);
}

// Also holds the tab captions and their order, which the page indexes used throughout the tests
// depend on.
void TestUnit1::fonts() {
    auto* pages = child<QTabWidget>("PageControl1");
    QCOMPARE(pages->tabText(0), QStringLiteral("Векторы в пространстве"));
    QCOMPARE(pages->tabText(1), QStringLiteral("Векторы на плоскости"));
    QCOMPARE(pages->tabText(2), QStringLiteral("Длины, углы, точки"));
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->widget(2), child<QWidget>("TabSheet3"));
    // Window and edits take their size in points, the labels below take theirs in pixels. QFont
    // reports -1 for the unit that was not used to set the size, so each check fixes the unit as
    // well as the number.
    QCOMPARE(form->font().pointSize(), 8);
    QCOMPARE(edit("Edit1")->font().pointSize(), 8);
    QVERIFY(!child<QPushButton>("BitBtn1")->icon().isNull());
    QVERIFY(!child<QPushButton>("BitBtn3")->icon().isNull());
    QVERIFY(!child<QPushButton>("BitBtn5")->icon().isNull());
    QVERIFY(!child<QPushButton>("BitBtn6")->icon().isNull());
    QCOMPARE(edit("Edit34")->font(), edit("Edit1")->font());
    // The anchored pattern takes only names made of "Label" and digits, which leaves out labels
    // that Qt creates inside its own widgets. The count of 46 makes a renamed label fail instead
    // of slipping out of the loop.
    const auto labels = form->findChildren<QLabel*>(QRegularExpression("^Label\\d+$"));
    QCOMPARE(labels.size(), 46);
    for (QLabel* label : labels) {
        QVERIFY2(label->font().bold(), qPrintable(label->objectName()));
        QCOMPARE(label->font().pixelSize(), 19);
    }
}

// A page's labels are fitted to their text, in the bold face, by the time the page is shown:
// the first page at once, the others when the tab brings them (their fitting waits for that).
void TestUnit1::labelsFitTheirTextOnTheirPage_data() {
    // The label counts add up to the 46 that fonts() expects: 13 in the space rows, 8 in the plane
    // rows and 22 in the last page's rows, plus one result caption on each page.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("labels");
    QTest::newRow("space") << 0 << 14;
    QTest::newRow("plane, shown first") << 1 << 9;
    QTest::newRow("lengths, angles and points") << 2 << 23;
}

void TestUnit1::labelsFitTheirTextOnTheirPage() {
    QFETCH(int, index);
    QFETCH(int, labels);
    auto* pages = child<QTabWidget>("PageControl1");
    // Clicks the tab itself instead of calling showPage(), so the page arrives the way a user
    // brings it. For the plane page, already current at start, the click changes nothing and the
    // labels must be fitted without it.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(index).center());
    QCOMPARE(pages->currentIndex(), index);
    // Searches below one page only, so labels of pages not yet shown cannot disturb the count or
    // the size check.
    const auto onPage =
        pages->widget(index)->findChildren<QLabel*>(QRegularExpression("^Label\\d+$"));
    QCOMPARE(onPage.size(), labels);
    for (QLabel* label : onPage) {
        QVERIFY2(label->font().bold(), qPrintable(label->objectName()));
        // Stricter than geometry(), which accepts a wider label: here the size has to equal the
        // hint in both directions. A size measured in the regular face and kept after the switch
        // to bold would differ.
        QCOMPARE(label->size(), label->sizeHint());
    }
}

// Each row gives the radio button, the full list of its page and the part that must remain shown.
// The expected parts are joined in the order of the full list, because shown() keeps that order:
// the product with a number is a + n, with b and c simply missing between them.
void TestUnit1::rowsPerOperation_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("expected");
    const QStringList a = spaceRowWidgets.mid(0, 7);
    const QStringList b = spaceRowWidgets.mid(7, 7);
    const QStringList c = spaceRowWidgets.mid(14, 7);
    const QStringList n = spaceRowWidgets.mid(21, 2);
    QTest::newRow("space Sum") << "RadioButton1" << spaceRowWidgets << a + b;
    QTest::newRow("space Difference") << "RadioButton2" << spaceRowWidgets << a + b;
    QTest::newRow("space NumberProduct") << "RadioButton3" << spaceRowWidgets << a + n;
    QTest::newRow("space ScalarProduct") << "RadioButton4" << spaceRowWidgets << a + b;
    QTest::newRow("space VectorProduct") << "RadioButton5" << spaceRowWidgets << a + b;
    QTest::newRow("space MixedProduct") << "RadioButton6" << spaceRowWidgets << a + b + c;
    const QStringList pa = planeRowWidgets.mid(0, 5);
    const QStringList pb = planeRowWidgets.mid(5, 5);
    const QStringList pn = planeRowWidgets.mid(10, 2);
    const QStringList pg = planeRowWidgets.mid(12, 2);
    QTest::newRow("plane Sum") << "RadioButton7" << planeRowWidgets << pa + pb;
    QTest::newRow("plane Difference") << "RadioButton8" << planeRowWidgets << pa + pb;
    QTest::newRow("plane NumberProduct") << "RadioButton9" << planeRowWidgets << pa + pn;
    // On the plane both products need the angle between the vectors as input, so its row joins a
    // and b; in space the same operations do without one.
    QTest::newRow("plane ScalarProduct") << "RadioButton10" << planeRowWidgets << pa + pb + pg;
    QTest::newRow("plane VectorProduct") << "RadioButton11" << planeRowWidgets << pa + pb + pg;
    QTest::newRow("plane Length") << "RadioButton12" << planeRowWidgets << pa;
    const QStringList ma = measuresRowWidgets.mid(0, 7);
    const QStringList mb = measuresRowWidgets.mid(7, 7);
    const QStringList mA = measuresRowWidgets.mid(14, 7);
    const QStringList mB = measuresRowWidgets.mid(21, 7);
    const QStringList mC = measuresRowWidgets.mid(28, 7);
    const QStringList alpha = measuresRowWidgets.mid(35, 2);
    const QStringList beta = measuresRowWidgets.mid(37, 2);
    QTest::newRow("measures Length") << "RadioButton13" << measuresRowWidgets << ma;
    QTest::newRow("measures AngleBetween") << "RadioButton14" << measuresRowWidgets << ma + mb;
    QTest::newRow("measures UnitVector") << "RadioButton15" << measuresRowWidgets << ma;
    QTest::newRow("measures Projection") << "RadioButton16" << measuresRowWidgets << ma + mb;
    // Operations on points show none of the vector rows, although the places are the same, so a
    // switch between the two kinds has to hide as well as show.
    QTest::newRow("measures VectorByPoints") << "RadioButton17" << measuresRowWidgets << mA + mB;
    QTest::newRow("measures LinearCombination")
        << "RadioButton18" << measuresRowWidgets << ma + mb + alpha + beta;
    QTest::newRow("measures TriangleArea") << "RadioButton19" << measuresRowWidgets << mA + mB + mC;
}

void TestUnit1::rowsPerOperation() {
    QFETCH(QString, radio);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, expected);
    // From other operations first, so that the rows really change.
    if (radio.mid(11).toInt() >= 13) {
        // Combination and triangle area show complementary rows: one has a, b, α and β, the other
        // A, B and C. Passing through both hides and shows each row of the page at least once. The
        // button under test is never the one selected just before, so for RadioButton18 the path
        // is 13, 19, 18, and for RadioButton19 it is 19, 18, 19.
        select(radio == "RadioButton18" ? "RadioButton13" : "RadioButton19");
        select(radio == "RadioButton18" ? "RadioButton19" : "RadioButton18");
    } else {
        // One detour is made on each of the two pages, so the same steps serve a row of either.
        // For most operations they are the fullest space operation and the barest plane one, 6 and
        // 12; when one of those is under test, the products with a number, 3 and 9, stand in and
        // leave a number row that must disappear.
        select(radio == "RadioButton6" || radio == "RadioButton12" ? "RadioButton3"
                                                                   : "RadioButton6");
        select(radio == "RadioButton6" || radio == "RadioButton12" ? "RadioButton9"
                                                                   : "RadioButton12");
    }
    select(radio);
    QCOMPARE(shown(rows), expected);
}

// One field stands for each row: Edit4 for b, Edit7 for c, Edit8 for the number. The sum must
// bring b back and drop the number, and must not bring c along with it.
void TestUnit1::rowsComeBackAfterNumberProduct() {
    select("RadioButton3");
    QCOMPARE(shown({"Edit4", "Edit7", "Edit8"}), QStringList{"Edit8"});
    select("RadioButton1");
    QCOMPARE(shown({"Edit4", "Edit7", "Edit8"}), QStringList{"Edit4"});
}

// Hiding a row must not clear it, so a user can look at another operation and return without
// typing again. The path goes mixed product, product with a number, sum, mixed product, and the c
// row is hidden for two of these steps.
void TestUnit1::hiddenRowsKeepTheirText() {
    select("RadioButton6");
    fill({"Edit7", "7", "Edit10", "8", "Edit11", "10"});
    select("RadioButton3");
    fill({"Edit8", "3"});
    select("RadioButton1");
    // isVisibleTo() also takes the containers between the field and the window into account. The
    // space page is in front here, so a false result can come only from the row being hidden.
    QVERIFY(!edit("Edit7")->isVisibleTo(form));
    select("RadioButton6");
    QCOMPARE(edit("Edit7")->text(), QStringLiteral("7"));
    QCOMPARE(edit("Edit11")->text(), QStringLiteral("10"));
    // The number row is hidden again at this point, and its text is still there to be read.
    QCOMPARE(edit("Edit8")->text(), QStringLiteral("3"));
}

// The rows of A, B, C and α stand where those of a, b share their places: whatever the
// operation, the rows it shows never cover one another.
void TestUnit1::shownRowsNeverOverlap_data() {
    QTest::addColumn<QString>("radio");
    for (int i = 13; i <= 19; ++i) {
        QTest::addRow("RadioButton%d", i) << QString("RadioButton%1").arg(i);
    }
}

// Collects the controls of the data group box that the operation shows and compares each pair
// once. A shared pixel is enough for intersects() to report them, so controls may touch edge to
// edge but not overlap.
void TestUnit1::shownRowsNeverOverlap() {
    QFETCH(QString, radio);
    select(radio);
    QList<QWidget*> shownControls;
    for (QWidget* control : child<QWidget>("GroupBox6")->findChildren<QWidget*>()) {
        if (control->isVisibleTo(form)) {
            shownControls << control;
        }
    }
    // The smallest operations show one row of seven widgets. Without this floor an empty list
    // would pass, since there would be no pair to compare.
    QVERIFY(shownControls.size() >= 7);
    for (qsizetype i = 0; i < shownControls.size(); ++i) {
        // Starting at i + 1 skips comparing a control with itself, which would always intersect,
        // and takes each pair in one order only.
        for (qsizetype k = i + 1; k < shownControls.size(); ++k) {
            // Labels fit their text; the text's own box is what must not cover a field.
            const auto box = [](const QWidget* w) {
                const auto* label = qobject_cast<const QLabel*>(w);
                return label ? QRect(w->pos(), label->sizeHint()) : w->geometry();
            };
            QVERIFY2(!box(shownControls[i]).intersects(box(shownControls[k])),
                     qPrintable(shownControls[i]->objectName() + " and " +
                                shownControls[k]->objectName()));
        }
    }
}

// Each list is a stretch of the Tab chain starting at its first name, not necessarily the whole
// chain. Hidden fields must be stepped over: with the product with a number, Tab goes from Edit3
// straight to Edit8, past the six fields of b and c. Of a page's radio buttons only the selected
// one appears, as Qt lets Tab enter an exclusive group at its checked button.
void TestUnit1::focusOrder_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("space Sum") << "RadioButton1"
                               << QStringList{"Edit1",   "Edit2",   "Edit3",        "Edit4",
                                              "Edit5",   "Edit6",   "RadioButton1", "Edit9",
                                              "Button2", "Button1", "BitBtn2",      "BitBtn1"};
    // The c row is reached as Edit10, Edit11, Edit7, which is not its order from left to right in
    // spaceRowWidgets. The list fixes that chain as it stands.
    QTest::newRow("space MixedProduct")
        << "RadioButton6"
        << QStringList{"Edit5", "Edit6", "Edit10", "Edit11", "Edit7", "RadioButton6", "Edit9"};
    QTest::newRow("space NumberProduct")
        << "RadioButton3" << QStringList{"Edit2", "Edit3", "Edit8", "RadioButton3"};
    QTest::newRow("plane Sum") << "RadioButton7"
                               << QStringList{"RadioButton7", "Edit13",  "Edit14",  "Edit15",
                                              "Edit16",       "BitBtn3", "Button3", "Button4",
                                              "BitBtn4",      "Edit12",  "Button5"};
    QTest::newRow("plane ScalarProduct")
        << "RadioButton10" << QStringList{"RadioButton10", "Edit13", "Edit14", "Edit15",
                                          "Edit16",        "Edit18", "BitBtn3"};
    QTest::newRow("plane NumberProduct")
        << "RadioButton9" << QStringList{"Edit14", "Edit17", "BitBtn3"};
    QTest::newRow("measures Length")
        << "RadioButton13"
        << QStringList{"RadioButton13", "Edit19",  "Edit20",  "Edit21",  "Button7",
                       "Edit36",        "Button8", "BitBtn6", "BitBtn5", "Button9"};
    QTest::newRow("measures LinearCombination")
        << "RadioButton18" << QStringList{"RadioButton18", "Edit19", "Edit20", "Edit21", "Edit22",
                                          "Edit23",        "Edit24", "Edit34", "Edit35", "Button7"};
    QTest::newRow("measures TriangleArea")
        << "RadioButton19"
        << QStringList{"RadioButton19", "Edit25", "Edit26", "Edit27", "Edit28", "Edit29",
                       "Edit30",        "Edit31", "Edit32", "Edit33", "Button7"};
}

// Walks the chain with real Tab keys and collects the names, then compares the two lists at once,
// so a failure shows where the paths part.
void TestUnit1::focusOrder() {
    QFETCH(QString, radio);
    QFETCH(QStringList, order);
    select(radio);
    // Without an active window QApplication::focusWidget() is null, and the next lines call
    // objectName() on it.
    QVERIFY(activate());
    child<QWidget>(order.first())->setFocus(Qt::OtherFocusReason);
    // The starting widget is read back instead of assumed: if it refused the focus, the first
    // entry already differs.
    QStringList seen{QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(focused, Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, order);
}

// Results are compared as text, so the rows fix the format too: a comma as decimal separator,
// semicolons between coordinates, no trailing zeros, and 15 significant digits for irrational
// values.
void TestUnit1::calculate_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("resultField");
    QTest::addColumn<QString>("result");
    const QStringList spaceAB = {"Edit1", "1", "Edit2", "2", "Edit3", "3",
                                 "Edit4", "4", "Edit5", "5", "Edit6", "6"};
    QTest::newRow("space Sum (1;2;3)+(4;5;6)") << "RadioButton1" << spaceAB << "Button1"
                                               << "Edit9"
                                               << "(5;7;9)";
    // (1;2;3) × (4;5;6) is (2·6-3·5; 3·4-1·6; 1·5-2·4) = (-3;6;-3).
    QTest::newRow("space VectorProduct") << "RadioButton5" << spaceAB << "Button1"
                                         << "Edit9"
                                         << "(-3;6;-3)";
    // Continues from the product above: (-3;6;-3) · (7;8;10) = -21 + 48 - 30 = -3. With 9 as the
    // last coordinate the result would be 0, which a calculation on untouched values could also
    // give.
    QTest::newRow("space MixedProduct uses the c row")
        << "RadioButton6" << spaceAB + QStringList{"Edit7", "7", "Edit10", "8", "Edit11", "10"}
        << "Button1"
        << "Edit9"
        << "-3";
    // Edit4 belongs to b, which this operation hides. Its "x" is no number, so the row fails with
    // an error box if hidden fields are ever read.
    QTest::newRow("space NumberProduct ignores hidden b text")
        << "RadioButton3"
        << QStringList{"Edit1", "1", "Edit2", "2", "Edit3", "3", "Edit8", "3", "Edit4", "x"}
        << "Button1"
        << "Edit9"
        << "(3;6;9)";
    QTest::newRow("plane Sum with decimal commas")
        << "RadioButton7"
        << QStringList{"Edit13", "1,5", "Edit14", "2", "Edit15", "0,25", "Edit16", "-4"}
        << "Button3"
        << "Edit12"
        << "(1,75;-2)";
    QTest::newRow("plane Length with empty b fields")
        << "RadioButton12" << QStringList{"Edit13", "3", "Edit14", "4"} << "Button3"
        << "Edit12"
        << "5";
    QTest::newRow("plane NumberProduct")
        << "RadioButton9" << QStringList{"Edit13", "1", "Edit14", "2", "Edit17", "3"} << "Button3"
        << "Edit12"
        << "(3;6)";
    // The problem sheet, with the mouse.
    const QStringList a = {"Edit19", "2", "Edit20", "-1", "Edit21", "3"};
    // Both vectors serve several rows. |a| = √(4+1+9) = √14 and |b| = √(1+16+4) = √21, and a·b = 2
    // - 4 - 6 = -8. The angle is then arccos(-8/√294), about 117,8 degrees, and the projection of
    // a on b is -8/√21, about -1,746; both come out with the sign of an obtuse angle.
    const QStringList b = {"Edit22", "1", "Edit23", "4", "Edit24", "-2"};
    const auto measures = [](const char* name, const char* radio, const QStringList& fields,
                             const char* result) {
        QTest::newRow(name) << radio << fields << "Button7"
                            << "Edit36" << result;
    };
    measures("measures |a| of (2;-1;3)", "RadioButton13", a, "3,74165738677394");
    measures("measures angle between (2;-1;3) and (1;4;-2)", "RadioButton14", a + b,
             "117,811843138216");
    measures("measures unit vector along (3;4;0)", "RadioButton15",
             {"Edit19", "3", "Edit20", "4", "Edit21", "0"}, "(0,6;0,8;0)");
    measures("measures projection of (2;-1;3) on (1;4;-2)", "RadioButton16", a + b,
             "-1,74574312188794");
    // The end minus the start: (4-1; 0-2; -1-3) = (3;-2;-4). Swapped points would flip every sign.
    measures(
        "measures AB of A(1;2;3), B(4;0;-1)", "RadioButton17",
        {"Edit25", "1", "Edit26", "2", "Edit27", "3", "Edit28", "4", "Edit29", "0", "Edit30", "-1"},
        "(3;-2;-4)");
    // With α = 1,5 and β = -2 the coordinates are 3-2, -1,5-8 and 4,5+4, which gives (1;-9,5;8,5).
    // The fractional factor matters: unlike the number m of the other pages, α and β may be
    // decimals.
    measures("measures 3a-2b with decimals 1,5·2", "RadioButton18",
             a + b + QStringList{"Edit34", "1,5", "Edit35", "-2"}, "(1;-9,5;8,5)");
    // AB = (1;2;0) and AC = (3;-1;2), their vector product is (4;-2;-7) of length √69, and half of
    // that is the area. Edit19 holds text that is no number and is hidden here, so it must not be
    // read.
    measures("measures area of (0;0;0), (1;2;0), (3;-1;2), the a row's texts aside",
             "RadioButton19",
             {"Edit19", "x", "Edit25", "0", "Edit26", "0", "Edit27", "0",  "Edit28", "1",
              "Edit29", "2", "Edit30", "0", "Edit31", "3", "Edit32", "-1", "Edit33", "2"},
             "4,15331193145904");
}

// Runs one calculation that has to succeed without any box and write its result.
void TestUnit1::calculate() {
    QFETCH(QString, radio);
    QFETCH(QStringList, fields);
    QFETCH(QString, button);
    QFETCH(QString, resultField);
    QFETCH(QString, result);
    select(radio);
    fill(fields);
    // A known old text shows that the press really wrote the field. Left empty, a press that did
    // nothing would be harder to tell from one that wrote nothing.
    edit(resultField)->setText("old");
    // The press runs under withModal() so that an unexpected box is reported as a failure here.
    // Pressed directly, the box would run its own event loop and hold the test up.
    const bool boxShown =
        withModal([&] { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); },
                  [](QWidget*) {}, 2000);
    QVERIFY(!boxShown);
    QCOMPARE(edit(resultField)->text(), result);
}

// The largest double as the messages write it, under Russian settings.
const QString largest = QStringLiteral("по модулю больше наибольшего числа, которое хранит "
                                       "программа (1,79769313486232E308).");

// The fields not listed in a row stay empty from start-up. A row therefore leaves out the field
// under test and also any field its operation does not need, and the message must name the former.
void TestUnit1::notEnoughData_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("resultField");
    QTest::addColumn<QString>("empty"); // the field the box names and the cursor goes into
    QTest::addColumn<QString>("named");
    QTest::newRow("space Sum, Edit1 empty")
        << "RadioButton1"
        << QStringList{"Edit2", "2", "Edit3", "3", "Edit4", "4", "Edit5", "5", "Edit6", "6"}
        << "Button1"
        << "Edit9"
        << "Edit1"
        << "Вектор a, координата x";
    // Two needed fields are empty, and the message names only the first of them in reading order,
    // Edit2, a coordinate of a, before Edit5 of b.
    QTest::newRow("space Sum, Edit2 and Edit5 empty: the first")
        << "RadioButton1" << QStringList{"Edit1", "1", "Edit3", "3", "Edit4", "4", "Edit6", "6"}
        << "Button1"
        << "Edit9"
        << "Edit2"
        << "Вектор a, координата y";
    QTest::newRow("space MixedProduct, Edit11 empty")
        << "RadioButton6" << QStringList{"Edit1", "1", "Edit2", "2", "Edit3", "3", "Edit4",  "4",
                                         "Edit5", "5", "Edit6", "6", "Edit7", "7", "Edit10", "8"}
        << "Button1"
        << "Edit9"
        << "Edit11"
        << "Вектор c, координата z";
    QTest::newRow("space NumberProduct, number empty")
        << "RadioButton3" << QStringList{"Edit1", "1", "Edit2", "2", "Edit3", "3"} << "Button1"
        << "Edit9"
        << "Edit8"
        << "Число m";
    QTest::newRow("plane ScalarProduct, angle empty")
        << "RadioButton10"
        << QStringList{"Edit13", "1", "Edit14", "2", "Edit15", "3", "Edit16", "4"} << "Button3"
        << "Edit12"
        << "Edit18"
        << "Угол между векторами, в градусах";
    QTest::newRow("plane Length, Edit14 empty, b's empty fields not needed")
        << "RadioButton12" << QStringList{"Edit13", "3"} << "Button3"
        << "Edit12"
        << "Edit14"
        << "Вектор a, координата y";
    // The fields of a and b, Edit19 to Edit24, are empty as well, but they are hidden for this
    // operation and must not be the ones named.
    QTest::newRow("measures TriangleArea, C.z empty")
        << "RadioButton19"
        << QStringList{"Edit25", "0", "Edit26", "0", "Edit27", "0", "Edit28", "1",
                       "Edit29", "2", "Edit30", "0", "Edit31", "3", "Edit32", "-1"}
        << "Button7"
        << "Edit36"
        << "Edit33"
        << "Точка C, координата z";
    QTest::newRow("measures LinearCombination, β empty")
        << "RadioButton18"
        << QStringList{"Edit19", "1",      "Edit20", "2",      "Edit21", "3",      "Edit22",
                       "4",      "Edit23", "5",      "Edit24", "6",      "Edit34", "2"}
        << "Button7"
        << "Edit36"
        << "Edit35"
        << "Число β";
}

// An empty needed field has to stop the calculation before anything is written, with a plain box
// instead of an error. Its text is built here from `named`, so the box and the field's accessible
// name are held to the same words.
void TestUnit1::notEnoughData() {
    QFETCH(QString, radio);
    QFETCH(QStringList, fields);
    QFETCH(QString, button);
    QFETCH(QString, resultField);
    QFETCH(QString, empty);
    QFETCH(QString, named);
    select(radio);
    fill(fields);
    edit(resultField)->setText("old");
    // Checked before the press, so a wrong name in the window shows up separately from a wrong
    // message.
    QCOMPARE(edit(empty)->accessibleName(), named);
    // expectMessageBox() covers the press, but the cursor check that follows it needs the window
    // active.
    QVERIFY(activate());
    const auto box =
        expectMessageBox([&] { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); });
    QVERIFY(box.seen);
    // The text it always had, then the empty field by the name a screen reader announces.
    QCOMPARE(box.text, "Недостаточно данных!\nНе заполнено поле «" + named + "».");
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.title, QStringLiteral("ui_test_main_window"));
    QCOMPARE(box.buttons, QStringList{"OK"});
    // The result of an earlier calculation remains readable after a refused one.
    QCOMPARE(edit(resultField)->text(), QStringLiteral("old"));
    expectCursorIn(empty);
}

// Three kinds of failure share the table: text that is no number, a number that does not fit its
// type, and a computed value beyond the largest double. The first two name a field and send the
// cursor there. The third comes from valid fields, so its `cursor` column is empty and the message
// names the step that overflowed.
void TestUnit1::failureShowsErrorBox_data() {
    const QStringList repairs = {"Edit13", "1", "Edit18", "0", "Edit1", "1"};
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("resultField");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cursor"); // the field the cursor goes into; none for a result
    const QStringList ones = {"Edit13", "1", "Edit14", "1", "Edit15", "1", "Edit16", "1"};
    // Conversion failures: the field by its name, its text, why; the parser's message below.
    QTest::newRow("plane «1.5» under Russian settings")
        << "RadioButton7"
        << QStringList{"Edit13", "1.5", "Edit14", "2", "Edit15", "3", "Edit16", "4"} << "Button3"
        << "Edit12"
        << "Поле «Вектор a, координата x»: «1.5» — не число.\n"
           "'1.5' is not a valid floating point value."
        << "Edit13";
    QTest::newRow("plane angle «2,5»")
        << "RadioButton11"
        << QStringList{"Edit13", "1", "Edit14", "2", "Edit15", "3", "Edit16", "4", "Edit18", "2,5"}
        << "Button3"
        << "Edit12"
        << "Поле «Угол между векторами, в градусах»: «2,5» — не целое число.\n"
           "'2,5' is not a valid integer value."
        << "Edit18";
    // The NUL is joined in as a QChar because a C string literal would end at it. The message must
    // show it as a backslash and a zero and go on with "5 rest"; cut off at the NUL, the text
    // would read as a plain 1.
    QTest::newRow("plane a NUL pasted into «15 rest»: shown as \\0, the rest kept")
        << "RadioButton7" << QStringList{"Edit13", QString("1") + QChar(0) + "5 rest",
                                         "Edit14", "2",
                                         "Edit15", "3",
                                         "Edit16", "4"}
        << "Button3"
        << "Edit12"
        << "Поле «Вектор a, координата x»: «1\\05 rest» — не число.\n"
           "'1\\05 rest' is not a valid floating point value."
        << "Edit13";
    // One above the largest 32-bit whole number, 2147483647. The first line explains the range,
    // while the parser's own line is the same as for text that is no number at all.
    QTest::newRow("plane number «2147483648» beyond the whole numbers")
        << "RadioButton9" << QStringList{"Edit13", "1", "Edit14", "2", "Edit17", "2147483648"}
        << "Button3"
        << "Edit12"
        << "Поле «Число m»: «2147483648» — слишком большое по модулю целое число: допустимы "
           "целые от -2147483648 до 2147483647.\n'2147483648' is not a valid integer value."
        << "Edit17";
    QTest::newRow("space b.x «(6;-3;9)», a after it fine")
        << "RadioButton1" << QStringList{"Edit1", "1",        "Edit2", "2", "Edit3", "3",
                                         "Edit4", "(6;-3;9)", "Edit5", "5", "Edit6", "6"}
        << "Button1"
        << "Edit9"
        << "Поле «Вектор b, координата x»: «(6;-3;9)» — не число.\n"
           "'(6;-3;9)' is not a valid floating point value."
        << "Edit4";
    QTest::newRow("space number «0,2»")
        << "RadioButton3" << QStringList{"Edit1", "1", "Edit2", "2", "Edit3", "3", "Edit8", "0,2"}
        << "Button1"
        << "Edit9"
        << "Поле «Число m»: «0,2» — не целое число.\n'0,2' is not a valid integer value."
        << "Edit8";
    QTest::newRow("space c.y «$1F»: a hexadecimal real is not a number")
        << "RadioButton6"
        << QStringList{"Edit1", "1", "Edit2", "2", "Edit3",  "3",   "Edit4",  "4", "Edit5", "5",
                       "Edit6", "6", "Edit7", "7", "Edit10", "$1F", "Edit11", "9"}
        << "Button1"
        << "Edit9"
        << "Поле «Вектор c, координата y»: «$1F» — не число.\n"
           "'$1F' is not a valid floating point value."
        << "Edit10";
    // A field's number too large for a double.
    QTest::newRow("space b.y «1E400»")
        << "RadioButton2" << QStringList{"Edit1", "1", "Edit2", "2",     "Edit3", "3",
                                         "Edit4", "4", "Edit5", "1E400", "Edit6", "6"}
        << "Button1"
        << "Edit9"
        << "Поле «Вектор b, координата y»: «1E400» — слишком большое число: " + largest +
               "\nFloating point overflow."
        << "Edit5";
    // Just past the limit on the negative side: 1,8E308 is above 1,797…E308. The check therefore
    // has to look at the magnitude, and the message says so.
    QTest::newRow("plane a.y «-1,8E308»")
        << "RadioButton12" << QStringList{"Edit13", "3", "Edit14", "-1,8E308"} << "Button3"
        << "Edit12"
        << "Поле «Вектор a, координата y»: «-1,8E308» — слишком большое число: " + largest +
               "\nFloating point overflow."
        << "Edit14";
    // A computed value too large for a double, in the words of the operation.
    QTest::newRow("space Sum r.x")
        << "RadioButton1" << QStringList{"Edit1", "1E308", "Edit2", "0", "Edit3", "0",
                                         "Edit4", "1E308", "Edit5", "0", "Edit6", "0"}
        << "Button1"
        << "Edit9"
        << "Результат (координата x) слишком велик: " + largest + "\nFloating point overflow."
        << "";
    QTest::newRow("space NumberProduct r.y")
        << "RadioButton3"
        << QStringList{"Edit1", "1", "Edit2", "1E308", "Edit3", "0", "Edit8", "10"} << "Button1"
        << "Edit9"
        << "Результат (координата y) слишком велик: " + largest + "\nFloating point overflow."
        << "";
    QTest::newRow("space VectorProduct r.z")
        << "RadioButton5" << QStringList{"Edit1", "1E200", "Edit2", "0",     "Edit3", "0",
                                         "Edit4", "0",     "Edit5", "1E200", "Edit6", "0"}
        << "Button1"
        << "Edit9"
        << "Результат (координата z) слишком велик: " + largest + "\nFloating point overflow."
        << "";
    // Here one product alone, 1E200 · 1E200 = 1E400, is already too large, so the message names
    // the x coordinates.
    QTest::newRow("space ScalarProduct, the product of the x")
        << "RadioButton4" << QStringList{"Edit1", "1E200", "Edit2", "0", "Edit3", "0",
                                         "Edit4", "1E200", "Edit5", "0", "Edit6", "0"}
        << "Button1"
        << "Edit9"
        << "Произведение координат x векторов a и b слишком велико: " + largest +
               "\nFloating point overflow."
        << "";
    // Both products are 1E308 and fit; only their sum of 2E308 goes over. Compared with the row
    // above, this one has to blame the result instead of a product.
    QTest::newRow("space ScalarProduct, the sum")
        << "RadioButton4" << QStringList{"Edit1", "1E308", "Edit2", "1E308", "Edit3", "0",
                                         "Edit4", "1",     "Edit5", "1",     "Edit6", "0"}
        << "Button1"
        << "Edit9"
        << "Результат слишком велик: " + largest + "\nFloating point overflow."
        << "";
    QTest::newRow("space MixedProduct")
        << "RadioButton6" << QStringList{"Edit1", "1E200", "Edit2",  "0",     "Edit3",  "0",
                                         "Edit4", "0",     "Edit5",  "1E200", "Edit6",  "0",
                                         "Edit7", "0",     "Edit10", "0",     "Edit11", "1E200"}
        << "Button1"
        << "Edit9"
        << "Результат слишком велик: " + largest + "\nFloating point overflow."
        << "";
    QTest::newRow("plane Difference r.y")
        << "RadioButton8"
        << QStringList{"Edit13", "0", "Edit14", "1E308", "Edit15", "0", "Edit16", "-1E308"}
        << "Button3"
        << "Edit12"
        << "Результат (координата y) слишком велик: " + largest + "\nFloating point overflow."
        << "";
    // The length is 1,5E308 · √2, about 2,1E308. It is an intermediate value of this operation and
    // so is called the length of a; the plane Length row below gets the same value as its result
    // and is worded that way.
    QTest::newRow("plane ScalarProduct, the length of a")
        << "RadioButton10" << QStringList{"Edit13", "1,5E308", "Edit14", "1,5E308", "Edit15",
                                          "1",      "Edit16",  "1",      "Edit18",  "0"}
        << "Button3"
        << "Edit12"
        << "Длина вектора a слишком велика: " + largest + "\nFloating point overflow."
        << "";
    QTest::newRow("plane VectorProduct, the length of b")
        << "RadioButton11" << QStringList{"Edit13",  "1",      "Edit14",   "1",      "Edit15",
                                          "1,5E308", "Edit16", "-1,5E308", "Edit18", "90"}
        << "Button3"
        << "Edit12"
        << "Длина вектора b слишком велика: " + largest + "\nFloating point overflow."
        << "";
    // Both lengths are 1E200 and fit, and their product 1E400 does not. The square of 1E200 is
    // just as large, so a length taken from squares kept in a double would overflow early and
    // produce the message about the length of a instead.
    QTest::newRow("plane ScalarProduct, the product")
        << "RadioButton10" << QStringList{"Edit13", "1E200",  "Edit14", "0",      "Edit15",
                                          "1E200",  "Edit16", "0",      "Edit18", "0"}
        << "Button3"
        << "Edit12"
        << "Результат слишком велик: " + largest + "\nFloating point overflow."
        << "";
    QTest::newRow("plane Length") << "RadioButton12"
                                  << QStringList{"Edit13", "1,5E308", "Edit14", "1,5E308"}
                                  << "Button3"
                                  << "Edit12"
                                  << "Результат слишком велик: " + largest +
                                         "\nFloating point overflow."
                                  << "";
    QTest::newRow("measures α «1,5,5»")
        << "RadioButton18"
        << QStringList{"Edit19", "1", "Edit20", "2", "Edit21", "3",     "Edit22", "4",
                       "Edit23", "5", "Edit24", "6", "Edit34", "1,5,5", "Edit35", "1"}
        << "Button7"
        << "Edit36"
        << "Поле «Число α»: «1,5,5» — не число.\n'1,5,5' is not a valid floating point value."
        << "Edit34";
    QTest::newRow("measures LinearCombination overflow")
        << "RadioButton18"
        << QStringList{"Edit19", "1E308", "Edit20", "0", "Edit21", "0", "Edit22", "1E308",
                       "Edit23", "0",     "Edit24", "0", "Edit34", "1", "Edit35", "1"}
        << "Button7"
        << "Edit36"
        << "Результат (координата x) слишком велик: " + largest + "\nFloating point overflow."
        << "";
}

// Checks the box, the untouched result field and the place of the cursor, then presses the same
// button again with valid data. An overflow must leave nothing behind that spoils the next
// calculation.
void TestUnit1::failureShowsErrorBox() {
    QFETCH(QString, radio);
    QFETCH(QStringList, fields);
    QFETCH(QString, button);
    QFETCH(QString, resultField);
    QFETCH(QString, text);
    QFETCH(QString, cursor);
    select(radio);
    fill(fields);
    edit(resultField)->setText("old");
    auto* pressed = child<QPushButton>(button);
    QVERIFY(activate());
    const auto box = expectMessageBox([&] { QTest::mouseClick(pressed, Qt::LeftButton); });
    QVERIFY(box.seen);
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QStringLiteral("ui_test_main_window"));
    QCOMPARE(box.buttons.size(), 1);
    QCOMPARE(edit(resultField)->text(), QStringLiteral("old"));
    if (cursor.isEmpty()) {
        // No field is wrong: the focus stays where the press left it.
        QCOMPARE(form->focusWidget(), pressed);
    } else {
        expectCursorIn(cursor);
    }
    // The program goes on: the next press calculates.
    fill({"Edit13", "1", "Edit14", "1", "Edit15", "1", "Edit16", "1", "Edit17", "1",
          "Edit18", "0", "Edit1",  "1", "Edit2",  "1", "Edit3",  "1", "Edit4",  "1",
          "Edit5",  "1", "Edit6",  "1", "Edit7",  "1", "Edit10", "1", "Edit11", "1",
          "Edit8",  "1", "Edit19", "1", "Edit20", "1", "Edit21", "1", "Edit22", "1",
          "Edit23", "1", "Edit24", "1", "Edit34", "1", "Edit35", "1"});
    QTest::mouseClick(pressed, Qt::LeftButton);
    // The value itself differs from operation to operation; that the old text is gone is enough to
    // show a calculation ran through.
    QVERIFY(edit(resultField)->text() != QStringLiteral("old"));
}

// A page's Calculate pressed while the other page is shown (as a theory example does): the
// page with the named field comes to the front.
void TestUnit1::messageBringsTheFieldsPage() {
    // Space fields are filled first and the plane page is brought forward afterwards, because
    // select() and the mouse work on the page in front.
    select("RadioButton1");
    fill({"Edit1", "1", "Edit2", "x", "Edit3", "3", "Edit4", "4", "Edit5", "5", "Edit6", "6"});
    showPage(1);
    QVERIFY(activate());
    // click() triggers the button in code. A simulated mouse press would not reach it, as its page
    // is not the one shown.
    auto box = expectMessageBox([&] { child<QPushButton>("Button1")->click(); });
    QCOMPARE(box.text, QStringLiteral("Поле «Вектор a, координата y»: «x» — не число.\n"
                                      "'x' is not a valid floating point value."));
    QCOMPARE(child<QTabWidget>("PageControl1")->currentIndex(), 0);
    expectCursorIn("Edit2");

    // Edit2 holds the 7 typed by the previous cursor check, so it gets a proper value again.
    // Emptying Edit6 then leads to the other kind of box, which must bring the page forward in the
    // same way.
    fill({"Edit2", "2", "Edit6", ""});
    showPage(1);
    box = expectMessageBox([&] { child<QPushButton>("Button1")->click(); });
    QCOMPARE(box.text, QStringLiteral("Недостаточно данных!\nНе заполнено поле «Вектор b, "
                                      "координата z»."));
    QCOMPARE(child<QTabWidget>("PageControl1")->currentIndex(), 0);
    expectCursorIn("Edit6");
}

// Shared by the tests of all three kinds of message. It changes the field: after it the text is
// "7", so a test that goes on calculating has to fill the field again.
void TestUnit1::expectCursorIn(const QString& name) {
    QLineEdit* field = edit(name);
    // Looks at the window's remembered focus first, before activation could move anything; the
    // check after activate() then confirms that the keyboard really goes there.
    QCOMPARE(form->focusWidget(), field);
    // As the desktop gives the window back its activation once the box has gone.
    QVERIFY(activate());
    QCOMPARE(QApplication::focusWidget(), field);
    // Typing replaces the text at fault.
    QCOMPARE(field->selectedText(), field->text());
    QTest::keyClick(vectors::test::focused, Qt::Key_7);
    QCOMPARE(field->text(), QStringLiteral("7"));
}

// A zero vector where the operation needs a direction: the plain box names it, the result field
// stays as it was, and the cursor goes to the vector's first field.
void TestUnit1::zeroVectorWithoutDirection_data() {
    // Only the last page has operations that need a direction, so there is no column for the
    // button or the result field. The `focus` column is Edit19 when a is at fault and Edit22 when
    // it is b.
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");
    // One zero is written as "-0": a negative zero has to count as zero too.
    const QStringList zeroA = {"Edit19", "0", "Edit20", "-0", "Edit21", "0"};
    const QStringList b = {"Edit22", "1", "Edit23", "4", "Edit24", "-2"};
    QTest::newRow("angle with a = 0")
        << "RadioButton14" << zeroA + b
        << "Вектор a нулевой: у него нет направления, угол не определён."
        << "Edit19";
    QTest::newRow("angle with b = 0")
        << "RadioButton14" << QStringList{"Edit19", "1", "Edit20", "2", "Edit21", "3",
                                          "Edit22", "0", "Edit23", "0", "Edit24", "0"}
        << "Вектор b нулевой: у него нет направления, угол не определён."
        << "Edit22";
    QTest::newRow("unit vector of 0")
        << "RadioButton15" << zeroA
        << "Вектор a нулевой: у него нет направления, единичный вектор не определён."
        << "Edit19";
    // Only the vector projected on needs a direction, so b is the zero one here. "0,0" makes sure
    // that the value is judged and not the spelling.
    QTest::newRow("projection on b = 0")
        << "RadioButton16" << QStringList{"Edit19", "1",   "Edit20", "2", "Edit21", "3",
                                          "Edit22", "0,0", "Edit23", "0", "Edit24", "0"}
        << "Вектор b нулевой: у него нет направления, проекция на него не определена."
        << "Edit22";
}

// All fields hold valid numbers, yet the operation has no answer. The box is the plain one used
// for missing data, without the critical icon that a failed conversion gets.
void TestUnit1::zeroVectorWithoutDirection() {
    QFETCH(QString, radio);
    QFETCH(QStringList, fields);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    select(radio);
    fill(fields);
    edit("Edit36")->setText("old");
    QVERIFY(activate());
    const auto box =
        expectMessageBox([&] { QTest::mouseClick(child<QPushButton>("Button7"), Qt::LeftButton); });
    QVERIFY(box.seen);
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.title, QStringLiteral("ui_test_main_window"));
    QCOMPARE(box.buttons, QStringList{"OK"});
    QCOMPARE(edit("Edit36")->text(), QStringLiteral("old"));
    expectCursorIn(focus);
}

void TestUnit1::theoryMadeOnTheFirstRequest() {
    // Its document costs start-up time: nothing makes it before it is asked for.
    QVERIFY(windows->theoryWindow() == nullptr);
    QVERIFY(form->findChildren<TheoryWindow*>().isEmpty());
    QTest::mouseClick(child<QPushButton>("BitBtn4"), Qt::LeftButton);
    QVERIFY(windows->theoryWindow() != nullptr);
    // Exactly one window exists, it is the one the owner reports, and it is a child of the main
    // window, which therefore deletes it along with itself.
    QCOMPARE(form->findChildren<TheoryWindow*>(), QList<TheoryWindow*>{windows->theoryWindow()});
    QVERIFY(windows->theoryWindow()->isVisible());
}

// Opens the theory from each page's button and by F1, closing it in between. The pointer taken
// after the first opening is used to the end, so closing must only hide the window: the same
// object has to come back each time.
void TestUnit1::theoryOnButtonsAndF1() {
    QTest::mouseClick(child<QPushButton>("BitBtn4"), Qt::LeftButton);
    auto theories = form->findChildren<TheoryWindow*>();
    QCOMPARE(theories.size(), 1);
    TheoryWindow* theory = theories.first();
    // It has a parent but still is a window of its own. Being non-modal, it leaves the main window
    // usable beside it, and with WA_QuitOnClose off it does not count when Qt decides whether the
    // last window has closed.
    QVERIFY(theory->isWindow());
    QVERIFY(theory->isVisible());
    QVERIFY(!theory->isModal());
    QVERIFY(!theory->testAttribute(Qt::WA_QuitOnClose));
    auto* text = theory->findChild<QTextBrowser*>();
    QVERIFY(text);
    // Opening from a button leads to the first topic; the two texts below show that the document
    // really loaded and not just its address.
    QCOMPARE(text->source(), QUrl("qrc:/theory/theory.html#topic1"));
    QVERIFY(text->toPlainText().contains(QStringLiteral("Вектор и его координаты")));
    QVERIFY(text->toPlainText().contains(QStringLiteral("Координаты вектора в пространстве")));

    theory->close();
    showPage(0);
    QTest::mouseClick(child<QPushButton>("BitBtn1"), Qt::LeftButton);
    // Still one: a second request shows the existing window again instead of adding another.
    QCOMPARE(form->findChildren<TheoryWindow*>().size(), 1);
    QVERIFY(theory->isVisible());

    theory->close();
    showPage(2);
    QTest::mouseClick(child<QPushButton>("BitBtn6"), Qt::LeftButton);
    QCOMPARE(form->findChildren<TheoryWindow*>().size(), 1);
    QVERIFY(theory->isVisible());

    theory->close();
    showPage(1);
    // Closing the theory may leave no window active, and F1 needs a focused field to start from.
    QVERIFY(activate());
    edit("Edit13")->setFocus();
    QTest::keyClick(focused, Qt::Key_F1);
    QCOMPARE(form->findChildren<TheoryWindow*>().size(), 1);
    QVERIFY(theory->isVisible());
    // After F1 the theory must also take the keyboard, not just appear behind the main window.
    QVERIFY(QTest::qWaitForWindowActive(theory));
    // The key was taken as a command and left nothing in the field.
    QVERIFY(edit("Edit13")->text().isEmpty());
}

void TestUnit1::exitClosesTheWindow_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("button");
    QTest::newRow("BitBtn2 on the space page") << 0 << "BitBtn2";
    QTest::newRow("BitBtn3 on the plane page") << 1 << "BitBtn3";
    QTest::newRow("BitBtn5 on the page of lengths, angles and points") << 2 << "BitBtn5";
}

// Presses the exit button while the event loop runs and lets the loop's return code tell how it
// ended: 0 when closing the window made the application quit, 99 when the deadline had to stop it.
void TestUnit1::exitClosesTheWindow() {
    QFETCH(int, page);
    QFETCH(QString, button);
    // The theory window open beside it does not keep the program going.
    QTest::mouseClick(child<QPushButton>("BitBtn4"), Qt::LeftButton);
    showPage(page);
    // Made before the loop starts, since a spy records only signals sent after its creation.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    // The application quits on its own only from its running event loop; the deadline ends
    // the loop if it does not.
    QTimer press;
    // A zero timer fires only once the loop is running, so the press happens inside exec() and not
    // before it. The slots capture local variables by reference, which holds because exec()
    // returns before this function does.
    press.setSingleShot(true);
    connect(&press, &QTimer::timeout,
            [&] { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); });
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    press.start(0);
    // Five seconds, counted from before the loop starts; with a working exit the loop is over long
    // before.
    deadline.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!form->isVisible());
    // One signal, not two: the main window counts as the last one even though the theory window
    // was opened.
    QCOMPARE(lastClosed.count(), 1);
}

// The application object has to exist before any widget and outlive them all. It is the program's
// own class, so the tests run under the start-up code the program uses. qExec() returns the number
// of failed tests, and the exit code is 0 only when all of them pass.
int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestUnit1 test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_main_window.moc"
