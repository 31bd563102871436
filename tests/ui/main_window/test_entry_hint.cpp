// The note an entry field shows when it refuses a key: shown at once beside the field for every
// key that would type a character the field does not take, with the field's rule; read by a
// screen reader as the field's description; gone at the next key the field accepts or when the
// field loses the focus. Keys that type nothing show nothing.

#include <QAccessible>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "main_window/Unit1.h"
#include "startup/application.h"
#include "support/ui_test_support.h"

using namespace vectors::test;

namespace {

using Keys = std::function<void()>;

// Sends one press and release per character through QTest::keyClicks. No widget is named, so a
// test has to put the focus into its field first. QTest narrows the characters to Latin-1, which
// is why a Cyrillic letter is typed with typeText instead.
void type(const QString& text) {
    QTest::keyClicks(focused, text);
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focused, key, modifiers);
}

// The expected wordings are spelled out here, not fetched from the program, so a change of wording
// fails these tests. The coordinate rule contains the decimal mark itself and so holds only while
// the comma is the mark in force.
const QString coordinateRule = QStringLiteral("Здесь вводятся цифры, «-» в начале и «,»");
const QString numberRule = QStringLiteral("Число — целое, например 3 или -2");
const QString angleRule = QStringLiteral("Угол — целое число градусов, например 30 или -45");

// Reads what assistive software would be given, through the widget's accessible interface, and not
// the widget's own property.
QString description(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
}

} // namespace

// QtTest calls a slot ending in _data once to build the table, then runs the slot of the same name
// once per row. init() and cleanup() surround each of those runs, so no note or text carries over
// from one row to the next.
class TestEntryHint : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void refusedKeysShowTheRule_data();
    void refusedKeysShowTheRule();
    void keysThatTypeNothingShowNothing_data();
    void keysThatTypeNothingShowNothing();
    void aScreenReaderHearsTheRule();
    void goneAfterTheNextAcceptedKey_data();
    void goneAfterTheNextAcceptedKey();
    void goneWhenTheFieldLosesTheFocus();
    void belowTheFieldOrAbove();

private:
    QLineEdit* edit(const QString& name) { return control<QLineEdit>(form, name); }
    // Looked up by object name on each call, so the tests depend on the name "EntryHint" and on
    // the note being a descendant of the main window, but not on its class.
    QWidget* hint() { return form->findChild<QWidget*>("EntryHint"); }
    bool hintShown() { return hint() != nullptr && hint()->isVisible(); }
    // Goes through the property system for the same reason: the note's class need not be known
    // here. Call it only once hint() is known to be non-null, as init() checks.
    QString hintText() { return hint()->property("text").toString(); }
    // Selects the operation and puts the focus into the field, as a user would with the mouse.
    void focusField(const QString& radio, const QString& field);

    // Owns the windows; `form` below only borrows the main window from it and is valid between
    // init() and cleanup().
    std::unique_ptr<vectors::ui::ProgramWindows> windows;
    vectors::ui::TForm1* form = nullptr;
};

void TestEntryHint::init() {
    windows = shownProgramWindows();
    form = &windows->form1();
    // Without an active window the application has no focus widget, and keys would not reach a
    // field.
    QVERIFY(activate(form));
    // The note must exist before any key is refused. Otherwise the check that it is not shown
    // would also pass for a note that could not be found.
    QVERIFY(hint() != nullptr);
    QVERIFY(!hintShown());
}

void TestEntryHint::cleanup() {
    form = nullptr;
    windows.reset();
}

void TestEntryHint::focusField(const QString& radio, const QString& field) {
    auto* button = control<QRadioButton>(form, radio);
    // The page has to be in front before the button is clicked, and the button clicked before the
    // field, because fields an operation does not need are hidden.
    showPageOf(form, button);
    clickRadio(button);
    QLineEdit* target = edit(field);
    QTest::mouseClick(target, Qt::LeftButton);
    // A failed comparison is recorded but returns from this helper only; the test function that
    // called it goes on.
    QCOMPARE(QApplication::focusWidget(), target);
}

// One row for each kind of character a field refuses.
void TestEntryHint::refusedKeysShowTheRule_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    // A row stores its keys as a function to run later: when the table is built, the field that
    // will receive them has no focus yet.
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("rule");
    const auto row = [](const char* name, const char* radio, const char* field, const char* before,
                        Keys keys, const QString& rule) {
        QTest::newRow(name) << QString(radio) << QString(field) << QString(before) << keys << rule;
    };
    row(
        "a Latin letter (1e3)", "RadioButton7", "Edit13", "1", [] { type("e"); }, coordinateRule);
    row(
        "a capital letter", "RadioButton1", "Edit5", "1",
        [] { press(Qt::Key_E, Qt::ShiftModifier); }, coordinateRule);
    row(
        "a slash (1/5)", "RadioButton1", "Edit1", "1", [] { type("/"); }, coordinateRule);
    row(
        "a blank", "RadioButton7", "Edit16", "1", [] { type(" "); }, coordinateRule);
    row(
        "a plus", "RadioButton6", "Edit11", "", [] { type("+"); }, coordinateRule);
    // The text is empty here, so it is the letter itself that is refused and not its place.
    row(
        "a Cyrillic letter", "RadioButton7", "Edit14", "", [] { typeText(QStringLiteral("ж")); },
        coordinateRule);
    // setText leaves the cursor at the end, so the key would make "2,5,", with two marks.
    row(
        "a second mark", "RadioButton7", "Edit13", "2,5", [] { type(","); }, coordinateRule);
    row(
        "a minus after a digit", "RadioButton1", "Edit3", "2", [] { type("-"); }, coordinateRule);
    // Home is accepted and puts the cursor before the minus; the 3 would then make "3-2". The note
    // has to come from the last key of the sequence.
    row(
        "a digit before the minus", "RadioButton7", "Edit15", "-2",
        [] {
            press(Qt::Key_Home);
            type("3");
        },
        coordinateRule);
    row(
        "a mark in the number m (space)", "RadioButton3", "Edit8", "2", [] { type(","); },
        numberRule);
    row(
        "a mark in the number m (plane)", "RadioButton9", "Edit17", "2", [] { type("."); },
        numberRule);
    row(
        "a letter in the angle", "RadioButton10", "Edit18", "30", [] { type("x"); }, angleRule);
    row(
        "a mark in the angle", "RadioButton11", "Edit18", "30", [] { type(","); }, angleRule);
    row(
        "a letter in a point's coordinate", "RadioButton17", "Edit26", "1", [] { type("e"); },
        coordinateRule);
    // The period key counts as the decimal mark too, so after "0,5" it is a second mark and not
    // merely an unknown character.
    row(
        "a second mark in the point C", "RadioButton19", "Edit33", "0,5", [] { type("."); },
        coordinateRule);
    row(
        "a letter in α", "RadioButton18", "Edit34", "1,5", [] { type("x"); }, coordinateRule);
    row(
        "a minus after a digit in β", "RadioButton18", "Edit35", "2", [] { type("-"); },
        coordinateRule);
}

void TestEntryHint::refusedKeysShowTheRule() {
    QFETCH(QString, radio);
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(Keys, keys);
    QFETCH(QString, rule);
    focusField(radio, field);
    // Setting the text directly bypasses the keys and puts the cursor at the end; focusing first
    // means the click cannot move the cursor afterwards.
    edit(field)->setText(before);
    keys();
    QCOMPARE(edit(field)->text(), before);
    QVERIFY(hintShown());
    QCOMPARE(hintText(), rule);
    // Not modal: the field keeps the focus and the window stays active.
    QCOMPARE(QApplication::focusWidget(), edit(field));
    QCOMPARE(QApplication::activeWindow(), form);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// These cover three groups: characters under Ctrl, Alt or Meta, function and editing keys, and a
// modifier pressed alone. None of them would put a character into the field, so there is nothing
// to explain to the user.
void TestEntryHint::keysThatTypeNothingShowNothing_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Ctrl+5") << Qt::Key_5 << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Ctrl+E") << Qt::Key_E << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Alt+5") << Qt::Key_5 << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("Meta+E") << Qt::Key_E << Qt::KeyboardModifiers(Qt::MetaModifier);
    QTest::newRow("Ctrl+Alt+E") << Qt::Key_E
                                << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("F2") << Qt::Key_F2 << Qt::KeyboardModifiers();
    QTest::newRow("F12") << Qt::Key_F12 << Qt::KeyboardModifiers();
    QTest::newRow("Shift") << Qt::Key_Shift << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Insert") << Qt::Key_Insert << Qt::KeyboardModifiers();
}

void TestEntryHint::keysThatTypeNothingShowNothing() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    focusField("RadioButton7", "Edit13");
    edit("Edit13")->setText("12");
    press(key, modifiers);
    QVERIFY(!hintShown());
    QCOMPARE(edit("Edit13")->text(), QStringLiteral("12"));
}

// While the note is shown, the field's description is the rule; afterwards it is the field's
// own again (its tooltip, the field's name). The note itself is a visible text a reader finds.
void TestEntryHint::aScreenReaderHearsTheRule() {
    focusField("RadioButton9", "Edit17");
    QLineEdit* field = edit("Edit17");
    // Taken before any key is refused, so that the end of the test can compare the restored
    // description with the real earlier one.
    const QString own = description(field);
    QCOMPARE(own, QStringLiteral("Число m"));
    type(",");
    QCOMPARE(description(field), numberRule);
    QAccessibleInterface* note = QAccessible::queryAccessibleInterface(hint());
    QVERIFY(note != nullptr);
    QCOMPARE(note->text(QAccessible::Name), numberRule);
    QVERIFY(!note->state().invisible);
    // A digit is accepted in a whole number, so it must both hide the note and give the field its
    // own description back.
    type("4");
    QVERIFY(!hintShown());
    QCOMPARE(description(field), own);
    // The rule replaces the description only; the accessible name has to go on naming the field.
    QCOMPARE(field->accessibleName(), QStringLiteral("Число m"));
}

// The field holds "1" and a refused x has already brought up the note. "Accepted" includes keys
// that change no text, such as Left or Ctrl+A; Shift alone, Ctrl+5 and a second refused letter
// leave the note standing.
void TestEntryHint::goneAfterTheNextAcceptedKey_data() {
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<bool>("gone");
    QTest::addColumn<QString>("after");
    QTest::newRow("a digit") << Keys([] { type("7"); }) << true << "17";
    QTest::newRow("a mark") << Keys([] { type(","); }) << true << "1,";
    QTest::newRow("Backspace") << Keys([] { press(Qt::Key_Backspace); }) << true << "";
    QTest::newRow("Left") << Keys([] { press(Qt::Key_Left); }) << true << "1";
    QTest::newRow("Ctrl+A") << Keys([] { press(Qt::Key_A, Qt::ControlModifier); }) << true << "1";
    QTest::newRow("Enter") << Keys([] { press(Qt::Key_Return); }) << true << "1";
    QTest::newRow("Shift alone stays")
        << Keys([] { press(Qt::Key_Shift, Qt::ShiftModifier); }) << false << "1";
    QTest::newRow("Ctrl+5 stays") << Keys([] { press(Qt::Key_5, Qt::ControlModifier); }) << false
                                  << "1";
    QTest::newRow("another refused key stays") << Keys([] { type("q"); }) << false << "1";
}

void TestEntryHint::goneAfterTheNextAcceptedKey() {
    QFETCH(Keys, keys);
    QFETCH(bool, gone);
    QFETCH(QString, after);
    focusField("RadioButton7", "Edit13");
    edit("Edit13")->setText("1");
    // The refused x leaves "1" with the cursor behind it, which is why a following 7 gives "17".
    type("x");
    QVERIFY(hintShown());
    keys();
    QCOMPARE(hintShown(), !gone);
    QCOMPARE(edit("Edit13")->text(), after);
    if (gone) {
        QCOMPARE(description(edit("Edit13")), QStringLiteral("Вектор a, координата x"));
    }
}

// The focus is taken away in two ways, first by Tab and then by a click into a neighbouring field,
// since either could be handled apart from the other.
void TestEntryHint::goneWhenTheFieldLosesTheFocus() {
    focusField("RadioButton7", "Edit13");
    type("x");
    QVERIFY(hintShown());
    press(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != edit("Edit13"));
    QVERIFY(!hintShown());

    QTest::mouseClick(edit("Edit14"), Qt::LeftButton);
    type("y");
    QVERIFY(hintShown());
    QTest::mouseClick(edit("Edit15"), Qt::LeftButton);
    QVERIFY(!hintShown());
    QCOMPARE(description(edit("Edit14")), QStringLiteral("Вектор a, координата y"));
}

// The note stands just below its field, where the screen has room; a window dragged to the
// bottom of the screen has it above the field. Either way it is wholly on the screen.
void TestEntryHint::belowTheFieldOrAbove() {
    focusField("RadioButton7", "Edit13");
    QLineEdit* field = edit("Edit13");
    type("x");
    // Both rectangles are in screen coordinates, because the note's frame geometry is compared
    // with them directly.
    const QRect fieldRect(field->mapToGlobal(QPoint(0, 0)), field->size());
    const QRect area = field->screen()->availableGeometry();
    QRect note = hint()->frameGeometry();
    QCOMPARE(note.left(), fieldRect.left());
    // QRect::bottom() is the last row inside the rectangle. A field at y 100 with height 20 ends
    // at 119, so the note may start at 120 to 123.
    QVERIFY2(note.top() > fieldRect.bottom() && note.top() <= fieldRect.bottom() + 4,
             qPrintable(QStringLiteral("note at y %1, field ends at %2")
                            .arg(note.top())
                            .arg(fieldRect.bottom())));
    QVERIFY(area.contains(note));

    // The window moved so far down that the field's row is the screen's last.
    form->move(form->x(), form->y() + area.bottom() - fieldRect.bottom() - 1);
    // A window system may carry out a move late, so this waits. With the screen ending at 1039 and
    // the field at 119, the window moves by 919; the field then ends at 1038 and the mapped point
    // is 1039, one more than is asked for.
    QTRY_VERIFY(field->mapToGlobal(QPoint(0, field->height())).y() >= area.bottom() - 1);
    // The second refused key makes the note take its place again for the moved field; its geometry
    // must be read again after that.
    type("x");
    note = hint()->frameGeometry();
    QVERIFY2(note.bottom() < field->mapToGlobal(QPoint(0, 0)).y(),
             qPrintable(QStringLiteral("note ends at y %1").arg(note.bottom())));
    QVERIFY(area.contains(note));
}

// Written out instead of a QTest main macro because the tests need the program's own application
// class, which must exist before any widget. The result of qExec becomes the exit code, so
// failures reach the caller.
int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestEntryHint test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_entry_hint.moc"
