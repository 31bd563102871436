// Texts that reach an entry field other than by typed keys: pastes by key and by the context
// menu, and drops, judged by the number reader's grammar (not by the keys the filter lets
// through); vector texts pasted into a coordinate field, which fill that vector's fields; and the
// result field's «Подставить как a» and «Подставить как b».

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "main_window/Unit1.h"
#include "startup/application.h"
#include "support/context_menu.h"
#include "support/modal_watch.h"
#include "support/ui_test_support.h"

using namespace vectors::test;

namespace {

// The key goes to `focused`, not to a widget named by the caller, so the field has to have the
// focus before this is called.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focused, key, modifiers);
}

// The hint's whole sentences, compared letter for letter with what the window shows. The first is
// the rule for the coordinate fields; judged() picks one of the other two for Edit8, Edit17 and
// Edit18.
const QString coordinateRule = QStringLiteral("Здесь вводятся цифры, «-» в начале и «,»");
const QString numberRule = QStringLiteral("Число — целое, например 3 или -2");
const QString angleRule = QStringLiteral("Угол — целое число градусов, например 30 или -45");

// The ways a text reaches the focused field other than by typed keys.
enum class Way { CtrlV, ShiftInsert, MenuEntry, Drop };

} // namespace

// Makes Way a type that QVariant can carry, as a column of test data must be. The macro
// specialises a global template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Way)

class TestEntryPastes : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around each row of data, so no row sees the texts, the
    // focus or the hint that another one left.
    void init();
    void cleanup();

    // A slot with the ending _data fills the table for the slot of the same name without it; the
    // pairing is by name, so both have to be renamed together.
    void judged_data();
    void judged();
    void everyWayIsJudged_data();
    void everyWayIsJudged();
    void vectorPastes_data();
    void vectorPastes();
    void tooLongForTheField();
    void aPastedNumberIsReadOnCalculate();
    void reuseTheResult_data();
    void reuseTheResult();
    void reuseNeedsAVectorOfThePage_data();
    void reuseNeedsAVectorOfThePage();

private:
    QLineEdit* edit(const QString& name) { return control<QLineEdit>(form, name); }
    // A hint that has not been created yet counts as not shown, so this may be asked at any time.
    bool hintShown() {
        auto* hint = form->findChild<QWidget*>("EntryHint");
        return hint != nullptr && hint->isVisible();
    }
    // Takes the widget without a null check, so it may be called only once hintShown() has held.
    // The text is read as a property, which spares the test the hint's own class.
    QString hintText() {
        return form->findChild<QWidget*>("EntryHint")->property("text").toString();
    }
    void showOperation(const QString& radio);
    void focusField(const QString& radio, const QString& field);
    // Brings the clipboard's text into the focused field one way.
    void bringIn(Way way, const QString& text);
    // The answer keeps the order of the names given, so it can be compared with a row's expected
    // texts in one step.
    QStringList texts(const QStringList& fields) {
        QStringList found;
        for (const QString& name : fields) {
            found << edit(name)->text();
        }
        return found;
    }

    // Owns the program's windows. The form below is a plain pointer into them, valid from init()
    // to cleanup().
    std::unique_ptr<vectors::ui::ProgramWindows> windows;
    vectors::ui::TForm1* form = nullptr;
};

void TestEntryPastes::init() {
    windows = shownProgramWindows();
    form = &windows->form1();
    // The window has to be active, or QApplication::focusWidget() would not report the field that
    // a click has focused, and the key presses would have no target.
    QVERIFY(activate(form));
}

void TestEntryPastes::cleanup() {
    // The pointer is dropped before its owner, so that it never points at a destroyed form.
    form = nullptr;
    windows.reset();
}

void TestEntryPastes::showOperation(const QString& radio) {
    auto* button = control<QRadioButton>(form, radio);
    // The page comes first: a button on a tab that is not in front is hidden and could not be
    // clicked.
    showPageOf(form, button);
    clickRadio(button);
    QVERIFY(button->isChecked());
}

// Returns void, like the other helpers that check something, because QVERIFY and QCOMPARE leave a
// function by a plain return when they fail.
void TestEntryPastes::focusField(const QString& radio, const QString& field) {
    showOperation(radio);
    // A real click rather than setFocus(), so that the field gets the focus as it would from a
    // user. The comparison after it makes sure that the keys to come reach this field.
    QTest::mouseClick(edit(field), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), edit(field));
}

void TestEntryPastes::bringIn(Way way, const QString& text) {
    // The cast is unchecked: the widget in focus must be a line edit, which the callers see to by
    // clicking a field first.
    auto* field = static_cast<QLineEdit*>(QApplication::focusWidget());
    // Set for each way, although a drop brings the text in its own data. Whatever an earlier call
    // left on the clipboard is overwritten, so a paste cannot pick up an old text.
    QGuiApplication::clipboard()->setText(text);
    switch (way) {
    case Way::CtrlV:
        press(Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ShiftInsert:
        press(Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::MenuEntry: {
        const bool opened = withContextMenu(field, QPoint(5, 5), [](QMenu* menu) {
            // The menu's paste entry, known by its key (its text is translated).
            const QString key =
                u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            // In an entry's text the shortcut follows a tab, so the ending looked for is, for
            // instance, a tab and then Ctrl+V. With the tab included, a longer shortcut that
            // merely ends alike does not match.
            for (QAction* action : menu->actions()) {
                if (action->text().endsWith(key)) {
                    clickEntry(menu, action->text());
                    return;
                }
            }
            QFAIL("the menu has no paste entry");
        });
        // Without this check a menu that did not open would leave the field untouched, and a row
        // that expects a refusal could not tell that from a text turned away.
        QVERIFY(opened);
        break;
    }
    case Way::Drop: {
        // Dropped at the end of the text.
        QMimeData data;
        // The events hold only a pointer to this data. sendEvent() delivers before it returns, so
        // a local object outlives both of them.
        data.setText(text);
        // Three pixels inside the right edge at half height. For a short text such as "12" that is
        // past its last character, and the drop lands at the end, where the cursor stands for the
        // other ways.
        const QPoint end(field->width() - 3, field->height() / 2);
        // The drop goes to the widget that took the drag's entry.
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        break;
    }
    }
}

// Pasted into a field holding `before` with `selected` characters selected from `start`: goes in
// unchanged when the field's text then is a number the reader reads, or one in the making.
void TestEntryPastes::judged_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    // With nothing selected, this is the place of the cursor.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after"); // empty: refused, the text stays as it was
    // Spares the rows their radio button: it follows from the field's number, so a row names only
    // the field.
    const auto row = [](const char* name, const char* field, const char* before, int start,
                        int selected, const QString& pasted, const char* after) {
        // Cuts off the four letters of "Edit": "Edit13" gives 13.
        const int number = QString(field).mid(4).toInt();
        // The three single fields are asked for before the ranges, since 8 would otherwise fall
        // under "at most 11" and get RadioButton1, and 17 and 18 would get RadioButton7. Of the
        // rest, Edit2 gives RadioButton1 and Edit14 gives RadioButton7.
        const char* radio = number == 8    ? "RadioButton3"
                            : number == 17 ? "RadioButton9"
                            : number == 18 ? "RadioButton10"
                            : number <= 11 ? "RadioButton1"
                                           : "RadioButton7";
        QTest::newRow(name) << QString(radio) << QString(field) << QString(before) << start
                            << selected << pasted << QString(after);
    };
    // Accepted by the reader though the keys could not type them.
    row("1,5E+300", "Edit13", "", 0, 0, "1,5E+300", "1,5E+300");
    row("1e3", "Edit1", "", 0, 0, "1e3", "1e3");
    // The blanks stay in the field: an accepted text goes in as it is, without trimming.
    row("blanks around 2", "Edit14", "", 0, 0, " 2 ", " 2 ");
    row("+3", "Edit15", "", 0, 0, "+3", "+3");
    row("400 nines, beyond a double but a number", "Edit2", "", 0, 0, QString(400, u'9'),
        qPrintable(QString(400, u'9')));
    // A hexadecimal number is a whole number to the reader, so it passes even in the fields that
    // take no fraction, and it is not rewritten as 31.
    row("$1F into the number", "Edit17", "", 0, 0, "$1F", "$1F");
    row("0x1F into the angle", "Edit18", "", 0, 0, "0x1F", "0x1F");
    row("-$10 into the number", "Edit8", "", 0, 0, "-$10", "-$10");
    // Judged with the text around it.
    row("5 into the middle of 12", "Edit13", "12", 1, 0, "5", "152");
    // The selected 7 is replaced, so the text judged is "-2". Judging "-27" or "7-2" instead would
    // give the wrong answer.
    row("-2 over the whole of 7", "Edit13", "7", 0, 1, "-2", "-2");
    // By itself ",5" is not what counts; after the 3 it makes "3,5".
    row(",5 after 3", "Edit16", "3", 1, 0, ",5", "3,5");
    row("- before 3 (in the making)", "Edit16", "3", 0, 0, "-", "-3");
    row("E3 after 1", "Edit13", "1", 1, 0, "E3", "1E3");
    // Refused whole.
    row("-1.5 x", "Edit13", "", 0, 0, "-1.5 x", "");
    row("1/5", "Edit13", "", 0, 0, "1/5", "");
    row("1.5 with the comma the mark", "Edit14", "", 0, 0, "1.5", "");
    row("1 000", "Edit1", "", 0, 0, "1 000", "");
    // Size alone is no ground for refusal, as the 400 nines above show, but an exponent of 5000
    // is.
    row("1E5000", "Edit1", "", 0, 0, "1E5000", "");
    // A tab is not treated like the blanks around the 2 above.
    row("a tab before 5", "Edit1", "", 0, 0, "\t5", "");
    // The cursor stands after the 3, so the text would become "-3-". The field keeps "-3", not an
    // empty text.
    row("- after -3", "Edit13", "-3", 2, 0, "-", "");
    row("2,5 into the number", "Edit17", "", 0, 0, "2,5", "");
    // An exponent is refused here although 1E3 is a whole number and this field takes the
    // hexadecimal 0x1F.
    row("1E3 into the angle", "Edit18", "", 0, 0, "1E3", "");
    // Edit8 belongs to no vector, so there is nothing to spread the coordinates over and the text
    // is judged as one number.
    row("a vector into the number", "Edit8", "", 0, 0, "(6;-3;9)", "");
    row("a Cyrillic letter", "Edit13", "", 0, 0, QStringLiteral("5д"), "");
}

void TestEntryPastes::judged() {
    QFETCH(QString, radio);
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(int, start);
    QFETCH(int, selected);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    focusField(radio, field);
    QLineEdit* target = edit(field);
    target->setText(before);
    target->setSelection(start, selected);
    // setText() leaves the cursor at the end, so it has to be moved by hand: the 5 must land at
    // position 1 of "12" to make "152", not "125".
    if (selected == 0) {
        target->setCursorPosition(start);
    }
    bringIn(Way::CtrlV, pasted);
    // An empty expectation can stand for a refusal because no accepted row leaves the field empty.
    const bool refused = after.isEmpty();
    QCOMPARE(target->text(), refused ? before : after);
    // Checked both ways: a refusal has to show the hint, and an accepted text must not.
    QCOMPARE(hintShown(), refused);
    if (refused) {
        // The rule shown depends on the kind of field, not on what was wrong with the text: "1/5"
        // and "1E5000" in coordinate fields get the same sentence.
        const QString rule = field == "Edit18"                       ? angleRule
                             : field == "Edit8" || field == "Edit17" ? numberRule
                                                                     : coordinateRule;
        QCOMPARE(hintText(), rule);
    }
}

// The keys, the menu's entry and a drop all go through the same judgement.
void TestEntryPastes::everyWayIsJudged_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after"); // empty: refused
    const std::pair<const char*, Way> ways[] = {{"Ctrl+V", Way::CtrlV},
                                                {"Shift+Insert", Way::ShiftInsert},
                                                {"the menu's entry", Way::MenuEntry},
                                                {"a drop", Way::Drop}};
    // Three texts for each of the four ways: one that is accepted, one that is refused and one
    // that is spread over two fields, twelve rows in all.
    for (const auto& [name, way] : ways) {
        // The field holds "12" with the cursor at its end, so "1,5E-2" makes "121,5E-2", which is
        // still one number.
        QTest::addRow("%s: 1,5E-2", name) << way << "1,5E-2"
                                          << "121,5E-2";
        QTest::addRow("%s: x", name) << way << "x"
                                     << "";
        // The first coordinate replaces the whole text: "6" is expected, not "126".
        QTest::addRow("%s: (6;-3)", name) << way << "(6;-3)"
                                          << "6";
    }
}

void TestEntryPastes::everyWayIsJudged() {
    QFETCH(Way, way);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    focusField("RadioButton7", "Edit13");
    // Set after the click, because setText() puts the cursor at the end, where the pasted text has
    // to go whichever way it comes.
    edit("Edit13")->setText("12");
    bringIn(way, pasted);
    const bool refused = after.isEmpty();
    QCOMPARE(edit("Edit13")->text(), refused ? QStringLiteral("12") : after);
    QCOMPARE(hintShown(), refused);
    // Only the vector text starts with a bracket. Its second coordinate must have reached the
    // neighbouring field, which was not in focus.
    if (pasted.startsWith(u'(')) {
        QCOMPARE(edit("Edit14")->text(), QStringLiteral("-3"));
    }
}

// A vector text pasted into any coordinate field fills the fields of that vector, when it has
// as many coordinates as the page's vectors; anything else is refused whole.
void TestEntryPastes::vectorPastes_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    // The fields to watch, in coordinate order; the next column gives their expected texts in the
    // same order.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("texts"); // empty: refused
    // The fields of each vector in the order x, y, z. The numbers are not always consecutive, as
    // Edit7, Edit10 and Edit11 show, so the lists are written out.
    const QStringList a{"Edit1", "Edit2", "Edit3"};
    const QStringList b{"Edit4", "Edit5", "Edit6"};
    const QStringList c{"Edit7", "Edit10", "Edit11"};
    const QStringList planeA{"Edit13", "Edit14"};
    const QStringList planeB{"Edit15", "Edit16"};
    QTest::newRow("(6;-3;9) into b.x") << "RadioButton1"
                                       << "Edit4"
                                       << "(6;-3;9)" << b << QStringList{"6", "-3", "9"};
    // The focus is in the second field, yet the 6 belongs in Edit1: the filling starts at the
    // vector's first coordinate, not at the focused field. The brackets may be missing, and the
    // blanks after the semicolons are dropped.
    QTest::newRow("6; -3; 9 into a.y") << "RadioButton1"
                                       << "Edit2"
                                       << "6; -3; 9" << a << QStringList{"6", "-3", "9"};
    // The semicolon parts the coordinates, which leaves the comma free to be the decimal mark
    // within each.
    QTest::newRow("a result with exponents into c.z")
        << "RadioButton6"
        << "Edit11"
        << "(1,5E-5;-2,25;1E300)" << c << QStringList{"1,5E-5", "-2,25", "1E300"};
    // Here the blanks go: each field gets a bare "1", "2" or "3", whereas a single number such as
    // " 2 " keeps its blanks.
    QTest::newRow("blanks and a line end around it into b.z") << "RadioButton1"
                                                              << "Edit6"
                                                              << " ( 1 ; 2 ; 3 )\n"
                                                              << b << QStringList{"1", "2", "3"};
    QTest::newRow("(4;6) into plane b.y") << "RadioButton7"
                                          << "Edit16"
                                          << "(4;6)" << planeB << QStringList{"4", "6"};
    QTest::newRow("1,5; -2 into plane a.x") << "RadioButton12"
                                            << "Edit13"
                                            << "1,5; -2" << planeA << QStringList{"1,5", "-2"};
    // The count has to match exactly. Two coordinates do not fill the first two fields of three,
    // nor do three on the plane page lose their last.
    QTest::newRow("two coordinates on the space page refused") << "RadioButton1"
                                                               << "Edit1"
                                                               << "(4;6)" << a << QStringList{};
    QTest::newRow("three coordinates on the plane page refused")
        << "RadioButton7"
        << "Edit15"
        << "(6;-3;9)" << planeB << QStringList{};
    // The 6 and the 9 are good numbers, but one bad coordinate stops the whole paste, so no vector
    // is left half filled.
    QTest::newRow("a coordinate that is not a number refused") << "RadioButton1"
                                                               << "Edit4"
                                                               << "(6;x;9)" << b << QStringList{};
    QTest::newRow("an empty coordinate refused") << "RadioButton1"
                                                 << "Edit4"
                                                 << "(6;;9)" << b << QStringList{};
    QTest::newRow("a period for the mark refused") << "RadioButton1"
                                                   << "Edit4"
                                                   << "(6;1.5;9)" << b << QStringList{};
    // The page of lengths, angles and points: its vectors, its points, and α and β, which are no
    // coordinates.
    QTest::newRow("(6;-3;9) into measures b.y")
        << "RadioButton14"
        << "Edit23"
        << "(6;-3;9)" << QStringList{"Edit22", "Edit23", "Edit24"} << QStringList{"6", "-3", "9"};
    QTest::newRow("1; 2; 3 into point A.z")
        << "RadioButton17"
        << "Edit27"
        << "1; 2; 3" << QStringList{"Edit25", "Edit26", "Edit27"} << QStringList{"1", "2", "3"};
    QTest::newRow("(4;0;-1) into point B.x")
        << "RadioButton17"
        << "Edit28"
        << "(4;0;-1)" << QStringList{"Edit28", "Edit29", "Edit30"} << QStringList{"4", "0", "-1"};
    QTest::newRow("(3;-1;2) into point C.y")
        << "RadioButton19"
        << "Edit32"
        << "(3;-1;2)" << QStringList{"Edit31", "Edit32", "Edit33"} << QStringList{"3", "-1", "2"};
    // Besides α and β the row watches Edit19, a vector's first field on the same page, to show
    // that the coordinates do not land there either.
    QTest::newRow("a vector into α refused")
        << "RadioButton18"
        << "Edit34"
        << "(1;2;3)" << QStringList{"Edit34", "Edit35", "Edit19"} << QStringList{};
    QTest::newRow("a vector into β refused") << "RadioButton18"
                                             << "Edit35"
                                             << "1;2;3" << QStringList{"Edit35"} << QStringList{};
    QTest::newRow("two coordinates into a point refused")
        << "RadioButton17"
        << "Edit25"
        << "(1;2)" << QStringList{"Edit25", "Edit26", "Edit27"} << QStringList{};
}

void TestEntryPastes::vectorPastes() {
    QFETCH(QString, radio);
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, texts);
    showOperation(radio);
    QStringList before;
    for (const QString& name : fields) {
        // A known text that no row expects after a paste, so a kept field and a filled one cannot
        // be confused. It is set before the click and the paste, and it is what undo has to bring
        // back.
        edit(name)->setText("7");
        before << "7";
    }
    QTest::mouseClick(edit(field), Qt::LeftButton);
    bringIn(Way::CtrlV, pasted);
    const bool refused = texts.isEmpty();
    // The local list hides the method of the same name, hence this->.
    QCOMPARE(this->texts(fields), refused ? before : texts);
    QCOMPARE(hintShown(), refused);
    // Filling the other fields must not carry the focus away from the one that took the paste.
    QCOMPARE(QApplication::focusWidget(), edit(field));
    // One undo has to return "7", so the paste must enter a field as a single step that undo
    // knows. Filling it by setText() would fail here, since that clears the undo history.
    if (!refused) {
        // Each field's undo takes its part back.
        edit(fields.front())->undo();
        QCOMPARE(edit(fields.front())->text(), QStringLiteral("7"));
    }
}

// A text longer than the field holds would be cut: it is refused instead.
void TestEntryPastes::tooLongForTheField() {
    focusField("RadioButton7", "Edit13");
    QLineEdit* field = edit("Edit13");
    // One character more than the limit. A line edit left to itself would cut the surplus and keep
    // a shorter number, different from the one pasted.
    const QString digits(field->maxLength() + 1, u'1');
    bringIn(Way::CtrlV, digits);
    QVERIFY(field->text().isEmpty());
    QVERIFY(hintShown());
    // The limit itself is still allowed. The refused paste left the field empty, so the whole
    // length is free.
    bringIn(Way::CtrlV, QString(field->maxLength(), u'1'));
    QCOMPARE(field->text().size(), field->maxLength());
}

// A number the reader reads but a double cannot hold goes in; Calculate says it is too large.
void TestEntryPastes::aPastedNumberIsReadOnCalculate() {
    focusField("RadioButton12", "Edit13");
    // Just above the largest double, about 1,7977E308, yet well formed: size is left to the
    // calculation.
    bringIn(Way::CtrlV, "1,8E308");
    QCOMPARE(edit("Edit13")->text(), QStringLiteral("1,8E308"));
    // With the other coordinate filled in, the size of the first is the only thing left to
    // complain about.
    edit("Edit14")->setText("2");
    // The click is handed over as an action, so that the watch for the box surrounds it.
    const auto box = expectMessageBox(
        [this] { QTest::mouseClick(control<QPushButton>(form, "Button3"), Qt::LeftButton); });
    QVERIFY(box.seen);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.text, QStringLiteral("Поле «Вектор a, координата x»: «1,8E308» — слишком большое "
                                      "число: по модулю больше наибольшего числа, которое хранит "
                                      "программа (1,79769313486232E308).\n"
                                      "Floating point overflow."));
    // A failed calculation leaves no result behind.
    QVERIFY(edit("Edit12")->text().isEmpty());
}

// The result of a calculation reused as a or b, from the result field's menu or by its keys.
void TestEntryPastes::reuseTheResult_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("inputs"); // field, text, ...
    QTest::addColumn<QString>("calculate");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QStringList>("fields");
    // Used twice by the test: joined by semicolons it is the expected result, and one by one it is
    // what the fields must hold afterwards.
    QTest::addColumn<QStringList>("texts");
    // The sum is (6;-3;9,5): 1 + 5, 2 - 5 and 3 + 6,5.
    const QStringList space = {"Edit1", "1", "Edit2", "2",  "Edit3", "3",
                               "Edit4", "5", "Edit5", "-5", "Edit6", "6,5"};
    // The difference is (-2;6): 1 - 3 and 2 + 4.
    const QStringList plane = {"Edit13", "1", "Edit14", "2", "Edit15", "3", "Edit16", "-4"};
    // The vector from the first point to the second is (3;-2;-4): 4 - 1, 0 - 2 and -1 - 3.
    const QStringList points = {"Edit25", "1", "Edit26", "2", "Edit27", "3",
                                "Edit28", "4", "Edit29", "0", "Edit30", "-1"};
    for (bool byKey : {false, true}) {
        const char* how = byKey ? "by key" : "by the menu";
        QTest::addRow("space sum as a, %s", how)
            << "RadioButton1" << space << "Button1"
            << "Edit9"
            << "Подставить как a" << byKey << QStringList{"Edit1", "Edit2", "Edit3"}
            << QStringList{"6", "-3", "9,5"};
        QTest::addRow("space sum as b, %s", how)
            << "RadioButton1" << space << "Button1"
            << "Edit9"
            << "Подставить как b" << byKey << QStringList{"Edit4", "Edit5", "Edit6"}
            << QStringList{"6", "-3", "9,5"};
        QTest::addRow("plane difference as b, %s", how)
            << "RadioButton8" << plane << "Button3"
            << "Edit12"
            << "Подставить как b" << byKey << QStringList{"Edit15", "Edit16"}
            << QStringList{"-2", "6"};
        QTest::addRow("measures AB as a, %s", how)
            << "RadioButton17" << points << "Button7"
            << "Edit36"
            << "Подставить как a" << byKey << QStringList{"Edit19", "Edit20", "Edit21"}
            << QStringList{"3", "-2", "-4"};
        // The length of (3;4;0) is 5, which gives (0,6;0,8;0). The target fields are not among the
        // inputs, so the result also goes into fields that this operation left empty.
        QTest::addRow("measures unit vector as b, %s", how)
            << "RadioButton15" << QStringList{"Edit19", "3", "Edit20", "4", "Edit21", "0"}
            << "Button7"
            << "Edit36"
            << "Подставить как b" << byKey << QStringList{"Edit22", "Edit23", "Edit24"}
            << QStringList{"0,6", "0,8", "0"};
    }
}

void TestEntryPastes::reuseTheResult() {
    QFETCH(QString, radio);
    QFETCH(QStringList, inputs);
    QFETCH(QString, calculate);
    QFETCH(QString, result);
    QFETCH(QString, entry);
    QFETCH(bool, byKey);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, texts);
    showOperation(radio);
    fillFields(form, inputs);
    QTest::mouseClick(control<QPushButton>(form, calculate), Qt::LeftButton);
    QLineEdit* resultField = edit(result);
    QCOMPARE(resultField->text(), "(" + texts.join(u';') + ")");
    // The keys act on the field in focus, so the result field needs the click before Alt+A or
    // Alt+B is pressed.
    QTest::mouseClick(resultField, Qt::LeftButton);
    // The entry's last letter decides the key, so a row cannot name an entry and a key that
    // disagree.
    const QKeySequence key(Qt::ALT | (entry.endsWith(u'a') ? Qt::Key_A : Qt::Key_B));
    if (byKey) {
        press(key[0].key(), key[0].keyboardModifiers());
    } else {
        const bool opened = withContextMenu(resultField, QPoint(5, 5), [&](QMenu* menu) {
            // Both entries have to be there with their keys, whichever of the two the row goes on
            // to click.
            const QStringList shown = entries(menu);
            QVERIFY2(shown.contains(QStringLiteral("Подставить как a\t") +
                                    QKeySequence(Qt::ALT | Qt::Key_A).toString()),
                     qPrintable(shown.join(" | ")));
            QVERIFY(shown.contains(QStringLiteral("Подставить как b\t") +
                                   QKeySequence(Qt::ALT | Qt::Key_B).toString()));
            clickEntry(menu, entry);
        });
        QVERIFY(opened);
    }
    QCOMPARE(this->texts(fields), texts);
    // Putting the result into an operand must not clear or change the result itself.
    QCOMPARE(resultField->text(), "(" + texts.join(u';') + ")");
}

// Entries and keys do nothing unless the result field holds a vector of the page's size.
void TestEntryPastes::reuseNeedsAVectorOfThePage_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("result");
    // Written straight into the result field, so a row can hold texts that the chosen operation
    // would not produce.
    QTest::addColumn<QString>("text");
    QTest::newRow("a number on the space page") << "RadioButton4"
                                                << "Edit9"
                                                << "5";
    QTest::newRow("a plane vector on the space page") << "RadioButton1"
                                                      << "Edit9"
                                                      << "(4;6)";
    QTest::newRow("a space vector on the plane page") << "RadioButton7"
                                                      << "Edit12"
                                                      << "(1;2;3)";
    QTest::newRow("an empty result") << "RadioButton7"
                                     << "Edit12"
                                     << "";
    // Two parts in brackets, the right shape for the plane page, so only the letters in place of
    // numbers can rule it out.
    QTest::newRow("words") << "RadioButton7"
                           << "Edit12"
                           << "(a;b)";
    QTest::newRow("an angle on the measures page") << "RadioButton14"
                                                   << "Edit36"
                                                   << "117,811843138216";
    QTest::newRow("a plane vector on the measures page") << "RadioButton15"
                                                         << "Edit36"
                                                         << "(0,6;0,8)";
}

void TestEntryPastes::reuseNeedsAVectorOfThePage() {
    QFETCH(QString, radio);
    QFETCH(QString, result);
    QFETCH(QString, text);
    showOperation(radio);
    // The fields that Alt+A would fill on the page of this result.
    const QStringList fields = result == "Edit9"    ? QStringList{"Edit1", "Edit2", "Edit3"}
                               : result == "Edit36" ? QStringList{"Edit19", "Edit20", "Edit21"}
                                                    : QStringList{"Edit13", "Edit14"};
    for (const QString& name : fields) {
        edit(name)->setText("7");
    }
    QLineEdit* resultField = edit(result);
    resultField->setText(text);
    QTest::mouseClick(resultField, Qt::LeftButton);
    const bool opened = withContextMenu(resultField, QPoint(5, 5), [](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            // Both entries begin with this word, so one test covers them, with no need to spell
            // out their shortcuts.
            if (action->text().startsWith(QStringLiteral("Подставить"))) {
                QVERIFY(!action->isEnabled());
            }
        }
    });
    QVERIFY(opened);
    // The key is tried apart from the menu: a greyed entry alone does not prove that the shortcut
    // does nothing.
    press(Qt::Key_A, Qt::AltModifier);
    for (const QString& name : fields) {
        QCOMPARE(edit(name)->text(), QStringLiteral("7"));
    }
}

// Written out instead of using QTEST_MAIN, because the windows are tested under the program's own
// Application. It has to exist before any widget does. The exit code is that of qExec(), zero when
// nothing failed.
int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestEntryPastes test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_entry_pastes.moc"
