// The entry fields' keys: the filter's decisions over texts, selections and keys, then key events
// sent to the focused widget: which keys type what, the editing keys of the platform, where Enter
// moves the focus, Enter on a focused button and on an operation's radio button.

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "main_window/Unit1.h"
#include "main_window/entry_keys.h"
#include "startup/application.h"
#include "support/modal_watch.h"
#include "support/ui_test_support.h"

using vectors::Operation;
using vectors::Page;
using namespace vectors::test;
using vectors::ui::FieldKind;
using vectors::ui::KeyDecision;
using vectors::ui::TForm1;
// QVariant carries the table's cells, so both types are made known to the meta-type system. The
// macro has to stand at global scope, hence its place before the unnamed namespace.
Q_DECLARE_METATYPE(FieldKind)
Q_DECLARE_METATYPE(KeyDecision)

namespace {

using Keys = std::function<void()>;

// The keys go to whatever has the focus, so the same call follows the focus when an Enter in
// between has moved it.
void type(const QString& text) {
    QTest::keyClicks(focused, text);
}

// For keys that have no character of their own and for keys whose modifiers matter, such as
// Shift+Left or the keypad's digits.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focused, key, modifiers);
}

// A key press whose text is not the key's own, as a keyboard layout could deliver it.
void pressWithText(int key, const QString& text) {
    // The events are built by hand because QTest derives the text from the key, while here the two
    // must differ. The focus widget is asked for again before the release, since the press may
    // have moved the focus.
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(QApplication::focusWidget(), &down);
    QApplication::sendEvent(QApplication::focusWidget(), &up);
}

// The radio button whose operation shows `field`.
QString radioShowing(const QString& field) {
    // Holds the fields named one by one; those from Edit19 up are settled by number ranges below,
    // and the rest by the default at the end.
    static const QHash<QString, QString> radios = {
        {"Edit7", "RadioButton6"}, {"Edit10", "RadioButton6"}, {"Edit11", "RadioButton6"},
        {"Edit8", "RadioButton3"}, {"Edit17", "RadioButton9"}, {"Edit18", "RadioButton10"},
        {"Edit9", "RadioButton1"}, {"Edit12", "RadioButton7"},
    };
    // Drops the four letters of "Edit": "Edit26" gives 26, which passes the test for 24, meets the
    // one for 30 and yields RadioButton17. The ranges are tried in rising order, so the order of
    // the conditions matters.
    const int number = field.mid(4).toInt();
    if (number >= 19) {
        return number <= 24   ? "RadioButton14"  // a, b
               : number <= 30 ? "RadioButton17"  // A, B
               : number <= 33 ? "RadioButton19"  // C
               : number <= 35 ? "RadioButton18"  // α, β
                              : "RadioButton13"; // the result
    }
    // A field missing from the table belongs to the page's first operation: "Edit3" gives
    // RadioButton1 and "Edit13" gives RadioButton7.
    return radios.value(field, number <= 11 ? "RadioButton1" : "RadioButton7");
}

} // namespace

// Two kinds of test share this class. decisions, typedOverEverySelection, rules and
// enterWithoutMove call the program's functions directly with plain values; most others drive the
// real window with key events. All of them still get fresh windows from init().
class TestEntryKeys : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void decisions_data();
    void decisions();
    void typedOverEverySelection_data();
    void typedOverEverySelection();
    void rules();
    void filter_data();
    void filter();
    void everyInputFieldFilters_data();
    void everyInputFieldFilters();
    void resultFieldsTakeAnything_data();
    void resultFieldsTakeAnything();
    void editingShortcuts_data();
    void editingShortcuts();
    void shortcutsDoWhatTheMenuDoes_data();
    void shortcutsDoWhatTheMenuDoes();
    void pasteKeysAreClaimed_data();
    void pasteKeysAreClaimed();

    void enterMovesFocus_data();
    void enterMovesFocus();
    void enterReachesTheField();
    void enterFollowsTheNavigationTables_data();
    void enterFollowsTheNavigationTables();
    void enterWithoutMove_data();
    void enterWithoutMove();
    void enterEnterCalculates_data();
    void enterEnterCalculates();
    void enterOnButtonPressesOnKeyPress();
    void enterOnRadioButton_data();
    void enterOnRadioButton();

private:
    // Looks a widget up by object name in the current main window, so what it returns is good only
    // until cleanup().
    template <typename T> T* child(const QString& name) {
        return vectors::test::control<T>(form, name);
    }
    QLineEdit* edit(const QString& name) { return child<QLineEdit>(name); }
    // Selects the operation and puts the focus into the field, as a user would with the mouse.
    void focusField(const QString& radio, const QString& field);

    std::unique_ptr<vectors::ui::ProgramWindows> windows;
    TForm1* form = nullptr; // the main window of `windows`
};

void TestEntryKeys::init() {
    // A steady text cursor, so that two pictures of a focused field can be compared.
    QApplication::setCursorFlashTime(0);
    // The text cursor is made steady before the windows exist, so no field starts out with a
    // blinking one.
    windows = vectors::test::shownProgramWindows();
    form = &windows->form1();
    // Keys and focus checks need an active window; without it the application reports no focus
    // widget.
    QVERIFY(vectors::test::activate(form));
}

void TestEntryKeys::cleanup() {
    // The borrowed pointer is cleared first, so it does not outlive the windows it points into.
    form = nullptr;
    windows.reset();
}

void TestEntryKeys::focusField(const QString& radio, const QString& field) {
    auto* button = child<QRadioButton>(radio);
    vectors::test::showPageOf(form, button);
    vectors::test::clickRadio(button);
    // The operation decides which fields are visible, so a click that did not select it would make
    // the later click into the field meaningless.
    QVERIFY(button->isChecked());
    QLineEdit* target = edit(field);
    QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), target);
}

// The filter's answers, key by key: the text as it will be once the key's character has replaced
// the selection decides, whatever the text was before.
void TestEntryKeys::decisions_data() {
    QTest::addColumn<QString>("text");
    // With nothing selected this is the cursor's position, and the key's character is inserted
    // there.
    QTest::addColumn<int>("start");    // of the selection, or the cursor
    QTest::addColumn<int>("selected"); // characters
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<FieldKind>("kind");
    QTest::addColumn<KeyDecision>("decision");
    // The three answers without a character carry a null QChar, and the test compares the
    // character too. An answer that is right in kind but brings a stray character would fail.
    const KeyDecision refuse{KeyDecision::Refuse, {}};
    const KeyDecision discard{KeyDecision::Discard, {}};
    const KeyDecision pass{KeyDecision::Pass, {}};
    const auto insert = [](char16_t c) { return KeyDecision{KeyDecision::Insert, QChar(c)}; };
    // The typed parameters turn a row with a missing or misplaced value into a compile error
    // instead of a wrong table.
    const auto row = [](const char* name, const char* text, int start, int selected,
                        QKeyCombination key, FieldKind kind, KeyDecision decision) {
        QTest::newRow(name) << QString(text) << start << selected << key << kind << decision;
    };
    using enum FieldKind;
    // The faults that made wrong numbers: the minus and the mark over a selection.
    row("\"-5\" all selected, minus", "-5", 0, 2, Qt::Key_Minus, Real, insert(u'-'));
    // Nothing of the old text remains: the 9 replaces both characters and the text becomes "9".
    row("\"-5\" all selected, digit", "-5", 0, 2, Qt::Key_9, Real, insert(u'9'));
    // The selected minus goes away before the new one is judged, so the text is again "-5" and the
    // key goes in.
    row("\"-5\" minus selected, minus", "-5", 0, 1, Qt::Key_Minus, Real, insert(u'-'));
    row("\"2,5\" all selected, comma", "2,5", 0, 3, Qt::Key_Comma, Real, insert(u','));
    // The old mark is selected, so the text would be "2,5" with a single mark. The period key also
    // inserts the comma, which is the mark passed to the filter.
    row("\"2,5\" mark selected, period", "2,5", 1, 1, Qt::Key_Period, Real, insert(u','));
    // Here the mark stays and the text would be "2,,", so a selection alone is not enough to admit
    // the key.
    row("\"2,5\" digit selected, comma", "2,5", 2, 1, Qt::Key_Comma, Real, refuse);
    // The selection starts behind the minus, so the text would be "--".
    row("\"-5\" digit selected, minus", "-5", 1, 1, Qt::Key_Minus, Real, refuse);
    // Each class of refused character.
    row("letter e", "1", 1, 0, Qt::Key_E, Real, refuse);
    row("Shift+E", "1", 1, 0, QKeyCombination(Qt::ShiftModifier, Qt::Key_E), Real, refuse);
    row("slash", "1", 1, 0, Qt::Key_Slash, Real, refuse);
    row("blank", "1", 1, 0, Qt::Key_Space, Real, refuse);
    row("plus", "", 0, 0, Qt::Key_Plus, Real, refuse);
    // A letter without a named key constant has its Unicode code as its key, so the filter meets
    // values outside Qt's list of names.
    row("Cyrillic letter", "", 0, 0, static_cast<Qt::Key>(0x0430), Real, refuse);
    // An unknown key counts as a character that is refused, not as a key that types nothing.
    row("a character of no known key", "", 0, 0, Qt::Key_unknown, Real, refuse);
    // The keypad modifier must not let these in: the keypad's digits, minus and decimal key are
    // taken, but its plus and slash are refused like those of the main keyboard.
    row("keypad plus", "", 0, 0, QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus), Real, refuse);
    row("keypad slash", "1", 1, 0, QKeyCombination(Qt::KeypadModifier, Qt::Key_Slash), Real,
        refuse);
    row("comma in a whole number", "2", 1, 0, Qt::Key_Comma, Whole, refuse);
    row("period in a whole number", "2", 1, 0, Qt::Key_Period, Whole, refuse);
    // A whole number has no mark but may be negative, so the minus is judged as in a real field.
    row("minus in a whole number", "", 0, 0, Qt::Key_Minus, Whole, insert(u'-'));
    // Keys that type nothing are passed or dropped without a word.
    row("Ctrl+5", "", 0, 0, QKeyCombination(Qt::ControlModifier, Qt::Key_5), Real, discard);
    // Discard and Refuse both keep the text as it is; they differ in that a refused key brings up
    // the field's rule. A chord types no character, so it must end in Discard.
    row("Alt+E", "", 0, 0, QKeyCombination(Qt::AltModifier, Qt::Key_E), Real, discard);
    row("Meta+5", "", 0, 0, QKeyCombination(Qt::MetaModifier, Qt::Key_5), Real, discard);
    row("Ctrl+Shift+5", "", 0, 0,
        QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_5), Real, discard);
    // Pass leaves the key to whoever handles it next, while Discard ends it here. Ctrl+A is passed
    // for the same reason, since the line edit itself selects the text.
    row("F2", "1", 1, 0, Qt::Key_F2, Real, pass);
    row("Escape", "1", 1, 0, Qt::Key_Escape, Real, pass);
    row("Shift alone", "1", 1, 0, QKeyCombination(Qt::ShiftModifier, Qt::Key_Shift), Real, pass);
    row("Backspace", "1", 1, 0, Qt::Key_Backspace, Real, pass);
    row("Ctrl+A", "1", 1, 0, QKeyCombination(Qt::ControlModifier, Qt::Key_A), Real, pass);
    // Pasting gets a decision of its own, and both usual chords must lead to it; passing the key
    // on would leave it open to other claimants.
    row("Ctrl+V", "1", 1, 0, QKeyCombination(Qt::ControlModifier, Qt::Key_V), Real,
        KeyDecision{KeyDecision::Paste, {}});
    row("Shift+Insert", "1", 1, 0, QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert), Real,
        KeyDecision{KeyDecision::Paste, {}});
    row("Enter", "1", 1, 0, Qt::Key_Return, Real, KeyDecision{KeyDecision::Enter, {}});
    // A text the number reader reads goes on being edited, though the keys could not type it.
    row("digit after 1,5E+30", "1,5E+30", 7, 0, Qt::Key_0, Real, insert(u'0'));
    // The text "1E-" is only a step on the way to a number, yet it must be let through, or a
    // negative exponent could not be completed.
    row("minus after 1E", "1E", 2, 0, Qt::Key_Minus, Real, insert(u'-'));
    // Even a whole field goes on with such a text: the 0 gives "$1F0". The comma two rows below is
    // refused in the same place.
    row("digit after $1F", "$1F", 3, 0, Qt::Key_0, Whole, insert(u'0'));
    row("digit after a leading blank", " 2", 2, 0, Qt::Key_5, Real, insert(u'5'));
    row("comma after $1F", "$1F", 3, 0, Qt::Key_Comma, Whole, refuse);
    // Together with the next row this shows that the resulting text decides: one more 0 is taken
    // after "1E5", giving "1E50", but not after "1E500", where it would give "1E5000".
    row("digit inside 1E5 making 1E50", "1E5", 3, 0, Qt::Key_0, Real, insert(u'0'));
    row("digit making 1E5000", "1E500", 5, 0, Qt::Key_0, Real, refuse);
}

void TestEntryKeys::decisions() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, selected);
    QFETCH(QKeyCombination, key);
    QFETCH(FieldKind, kind);
    QFETCH(KeyDecision, decision);
    // The filter gets plain values and no widget: the key, the text, the selection and the decimal
    // mark. The comma is fixed here, so the regional settings have no influence on these rows.
    const KeyDecision made = vectors::ui::filterKey(key, text, start, selected, u',', kind);
    QCOMPARE(made.kind, decision.kind);
    QCOMPARE(made.character, decision.character);
}

// Every selection of texts made of digits, marks and minus signs, under each typing key: the key
// goes in exactly when the text then is an optional minus, digits and (in a real field) at most
// one mark. For these characters the number reader reads nothing that this leaves out.
void TestEntryKeys::typedOverEverySelection_data() {
    // The rows are generated, and the expected answer is worked out in the test from a pattern, so
    // a new text or key needs no hand-written results.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QChar>("character");
    QTest::addColumn<FieldKind>("kind");
    // Holds unfinished texts as well as numbers: the empty text, a lone minus, a lone mark and
    // "-,". A user passes through these while typing, so the filter has to go on from each of
    // them.
    const QStringList texts = {"", "5", "-5", "2,5", "-2,5", ",", "-", "12", ",5", "-,"};
    // Pairs the key with the character that must arrive, which is not always the key's own: the
    // period key stands beside the comma.
    const std::pair<QKeyCombination, QChar> keys[] = {
        {Qt::Key_7, u'7'},
        {Qt::Key_Comma, u','},
        {Qt::Key_Period, u','},
        {Qt::Key_Minus, u'-'},
        {QKeyCombination(Qt::KeypadModifier, Qt::Key_Minus), u'-'},
        {QKeyCombination(Qt::KeypadModifier, Qt::Key_0), u'0'},
    };
    for (const QString& text : texts) {
        // The bound includes the text's length, for a cursor behind the last character; the inner
        // loop starts at zero for a plain cursor. "2,5" so has 10 selections and, with 6 keys and
        // 2 kinds, 120 rows.
        for (int start = 0; start <= text.size(); ++start) {
            for (int selected = 0; start + selected <= text.size(); ++selected) {
                for (const auto& [key, character] : keys) {
                    for (FieldKind kind : {FieldKind::Real, FieldKind::Whole}) {
                        // The name holds the text, the selection, the key and the kind, so a
                        // failing row can be told apart and run alone.
                        QTest::addRow("«%s» [%d,+%d) %s %s", qPrintable(text), start, selected,
                                      qPrintable(QKeySequence(key).toString()),
                                      kind == FieldKind::Real ? "real" : "whole")
                            << text << start << selected << key << character << kind;
                    }
                }
            }
        }
    }
}

void TestEntryKeys::typedOverEverySelection() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, selected);
    QFETCH(QKeyCombination, key);
    QFETCH(QChar, character);
    QFETCH(FieldKind, kind);
    // Either part may be empty, so "", "-" and "," match, as they must while a number is being
    // typed. The patterns are static because the function runs once per row.
    static const QRegularExpression real(QStringLiteral("^-?[0-9]*(,[0-9]*)?$"));
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]*$"));
    // Works on a copy, since the filter below must get the text from before the key. For "2,5"
    // with the last digit selected, a comma gives "2,," and is to be refused; with the mark
    // selected it gives "2,5" and goes in.
    const QString after = QString(text).replace(start, selected, character);
    const bool takes = (kind == FieldKind::Real ? real : whole).match(after).hasMatch();
    const KeyDecision made = vectors::ui::filterKey(key, text, start, selected, u',', kind);
    // Refuse is demanded, not merely anything other than Insert, because all of these keys type a
    // character and the user has to be told why it did not appear.
    QCOMPARE(made.kind, takes ? KeyDecision::Insert : KeyDecision::Refuse);
    if (takes) {
        QCOMPARE(made.character, character);
    }
}

// The rule each field shows, with the regional decimal mark.
void TestEntryKeys::rules() {
    using vectors::Role;
    using vectors::ui::entryRule;
    // The expected texts differ between these two calls in the mark alone, so the mark has to come
    // from the argument. The whole-number rules that follow name no mark.
    QCOMPARE(entryRule(Role::Ax, u','), QStringLiteral("Здесь вводятся цифры, «-» в начале и «,»"));
    QCOMPARE(entryRule(Role::Cz, u'.'), QStringLiteral("Здесь вводятся цифры, «-» в начале и «.»"));
    QCOMPARE(entryRule(Role::Number, u','), QStringLiteral("Число — целое, например 3 или -2"));
    QCOMPARE(entryRule(Role::Angle, u','),
             QStringLiteral("Угол — целое число градусов, например 30 или -45"));
}

// Here the keys go through the real field, so the rows also cover what the filter alone does not
// show: cursor movement, selections made by keys and the character that ends up in the text.
void TestEntryKeys::filter_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor"); // -1: at the end
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("after");

    QTest::newRow("digits 0…9") << "" << -1 << Keys([] { type("0123456789"); }) << "0123456789";
    QTest::newRow("keypad digits") << "" << -1 << Keys([] {
        press(Qt::Key_7, Qt::KeypadModifier);
        press(Qt::Key_0, Qt::KeypadModifier);
    }) << "70";
    // One accepted digit among refused characters shows that a refusal does not stop the keys that
    // follow it.
    QTest::newRow("letters, blank, plus discarded")
        << "" << -1 << Keys([] { type("aZ +x1"); }) << "1";
    QTest::newRow("Cyrillic letter discarded")
        << "" << -1 << Keys([] { pressWithText(0x0430, QStringLiteral("а")); }) << "";
    // The event carries an x, yet 5 appears. The next row is the reverse: an A that carries the
    // text 5 types nothing.
    QTest::newRow("the key decides, not its text: 5 typing x")
        << "" << -1 << Keys([] { pressWithText(Qt::Key_5, "x"); }) << "5";
    QTest::newRow("the key decides, not its text: A typing 5")
        << "" << -1 << Keys([] { pressWithText(Qt::Key_A, "5"); }) << "";

    QTest::newRow("1,5 typed") << "" << -1 << Keys([] { type("1,5"); }) << "1,5";
    QTest::newRow("1.5 typed gives the comma") << "" << -1 << Keys([] { type("1.5"); }) << "1,5";
    // The decimal key of the keypad is sent as a period with the keypad modifier, and the field
    // must still receive the regional mark.
    QTest::newRow("keypad decimal gives the comma")
        << "1" << -1 << Keys([] { press(Qt::Key_Period, Qt::KeypadModifier); }) << "1,";
    QTest::newRow(",5 typed") << "" << -1 << Keys([] { type(",5"); }) << ",5";
    // The cursor is before the text, so the comma would give ",1,5"; it is a mark too many
    // wherever it is placed.
    QTest::newRow("second comma at the start discarded")
        << "1,5" << 0 << Keys([] { type(","); }) << "1,5";
    // The period is dropped and the 2 after it is taken, so "1,5" becomes "1,52" and not "1,5"
    // followed by a new fraction.
    QTest::newRow("period after a comma discarded")
        << "1,5" << -1 << Keys([] { type(".2"); }) << "1,52";

    QTest::newRow("-3 typed") << "" << -1 << Keys([] { type("-3"); }) << "-3";
    QTest::newRow("minus before the text") << "3" << 0 << Keys([] { type("-"); }) << "-3";
    QTest::newRow("minus after a digit discarded") << "3" << -1 << Keys([] { type("-"); }) << "3";
    // The cursor stands between the digits, and "3-5" is not a number.
    QTest::newRow("minus inside discarded") << "35" << 1 << Keys([] { type("-"); }) << "35";
    // The cursor is at the start, where a minus is otherwise welcome, but the text would be "--3".
    QTest::newRow("second minus discarded") << "-3" << 0 << Keys([] { type("-"); }) << "-3";
    QTest::newRow("keypad minus at the start")
        << "" << -1 << Keys([] { press(Qt::Key_Minus, Qt::KeypadModifier); }) << "-";
    QTest::newRow("Home then minus") << "15" << -1 << Keys([] {
        press(Qt::Key_Home);
        type("-");
    }) << "-15";

    QTest::newRow("Backspace") << "15" << -1 << Keys([] { press(Qt::Key_Backspace); }) << "1";
    QTest::newRow("Delete") << "15" << 0 << Keys([] { press(Qt::Key_Delete); }) << "5";
    QTest::newRow("Left then a digit") << "15" << -1 << Keys([] {
        press(Qt::Key_Left);
        type("0");
    }) << "105";
    // Shift+Left has to reach the line edit unfiltered to select the 5; the 7 then takes its
    // place.
    QTest::newRow("Shift+Left selects, a digit replaces it") << "15" << -1 << Keys([] {
        press(Qt::Key_Left, Qt::ShiftModifier);
        type("7");
    }) << "17";

    // Nothing goes in front of a leading minus; a selection that takes the minus away may.
    QTest::newRow("-5, Home, 3: the digit discarded") << "" << -1 << Keys([] {
        type("-5");
        press(Qt::Key_Home);
        type("3");
    }) << "-5";
    QTest::newRow("keypad digit before the minus discarded")
        << "-5" << 0 << Keys([] { press(Qt::Key_3, Qt::KeypadModifier); }) << "-5";
    QTest::newRow("comma before the minus discarded")
        << "-5" << 0 << Keys([] { type(","); }) << "-5";
    QTest::newRow("period before the minus discarded")
        << "-5" << 0 << Keys([] { type("."); }) << "-5";
    QTest::newRow("digit after the minus") << "-5" << 1 << Keys([] { type("3"); }) << "-35";
    // Shift+Right selects the minus alone, so the 3 replaces it and "35" remains. Without the
    // selection the same digit in front of the minus is refused.
    QTest::newRow("a selection over the minus is replaced") << "-5" << 0 << Keys([] {
        press(Qt::Key_Right, Qt::ShiftModifier);
        type("3");
    }) << "35";
    // The comma replaces the whole text, and a lone mark is accepted as the start of a number such
    // as ",5".
    QTest::newRow("a selection of everything is replaced") << "-5" << 0 << Keys([] {
        press(Qt::Key_End, Qt::ShiftModifier);
        type(",");
    }) << ",";
    QTest::newRow("a selection after the minus is replaced") << "-5" << -1 << Keys([] {
        press(Qt::Key_Left, Qt::ShiftModifier);
        type("7");
    }) << "-7";

    // A selection is replaced by what is typed, the minus and the mark judged by the text then.
    QTest::newRow("-5, Ctrl+A, -9") << "-5" << -1 << Keys([] {
        press(Qt::Key_A, Qt::ControlModifier);
        type("-9");
    }) << "-9";
    QTest::newRow("-5, Home, Shift+End, -9") << "-5" << -1 << Keys([] {
        press(Qt::Key_Home);
        press(Qt::Key_End, Qt::ShiftModifier);
        type("-9");
    }) << "-9";
    QTest::newRow("2,5, Ctrl+A, ,7") << "2,5" << -1 << Keys([] {
        press(Qt::Key_A, Qt::ControlModifier);
        type(",7");
    }) << ",7";
    // The two steps to the left select ",5", so the old mark goes away together with its digit.
    // The period then gives "2," and the 1 completes "2,1".
    QTest::newRow("2,5, Shift+Left twice, .1") << "2,5" << -1 << Keys([] {
        press(Qt::Key_Left, Qt::ShiftModifier);
        press(Qt::Key_Left, Qt::ShiftModifier);
        type(".1");
    }) << "2,1";
    QTest::newRow("1/5 keeps 15 (the slash refused, with the rule shown)")
        << "" << -1 << Keys([] { type("1/5"); }) << "15";

    QTest::newRow("Ctrl+digit discarded")
        << "" << -1 << Keys([] { press(Qt::Key_5, Qt::ControlModifier); }) << "";
    QTest::newRow("Alt+digit discarded")
        << "" << -1 << Keys([] { press(Qt::Key_5, Qt::AltModifier); }) << "";
}

void TestEntryKeys::filter() {
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(Keys, keys);
    QFETCH(QString, after);
    focusField("RadioButton7", "Edit13");
    QLineEdit* field = edit("Edit13");
    // The order matters: setText puts the cursor at the end, so the row's own position has to be
    // set afterwards.
    field->setText(before);
    field->setCursorPosition(cursor < 0 ? before.size() : cursor);
    keys();
    QCOMPARE(field->text(), after);
    // None of these rows presses Enter or Tab, so a focus that has moved means the filter let a
    // key do something else.
    QCOMPARE(QApplication::focusWidget(), field);
}

// The coordinates take a decimal mark; the number m and the angle are whole numbers.
void TestEntryKeys::everyInputFieldFilters_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // The three numbers missing up to 36, namely 9, 12 and 36, are the result fields, which are
    // tested separately because they filter nothing.
    for (int i : {1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 13, 14, 15, 16, 17, 18, 19,
                  20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35}) {
        const QString name = QString("Edit%1").arg(i);
        // In these three fields the comma of the typed text is refused, so "15" is left where the
        // others have "1,5".
        const bool whole = i == 8 || i == 17 || i == 18;
        QTest::newRow(qPrintable(name)) << name << QString(whole ? "15" : "1,5");
    }
}

void TestEntryKeys::everyInputFieldFilters() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    focusField(radioShowing(field), field);
    // In a coordinate the a is refused, the 1 and the comma go in, the period is a second mark,
    // the minus comes after a digit, the 5 goes in and the blank is refused. That leaves "1,5".
    type("a1,.-5 ");
    QCOMPARE(edit(field)->text(), typed);
    press(Qt::Key_Home);
    // At the start of the text the minus is taken in every one of these fields, the angle and the
    // number included.
    type("-");
    QCOMPARE(edit(field)->text(), "-" + typed);
}

void TestEntryKeys::resultFieldsTakeAnything_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("Edit9") << "Edit9";
    QTest::newRow("Edit12") << "Edit12";
    QTest::newRow("Edit36") << "Edit36";
}

void TestEntryKeys::resultFieldsTakeAnything() {
    QFETCH(QString, field);
    focusField(radioShowing(field), field);
    // The period must also stay a period: replacing it by the regional mark belongs to the input
    // fields alone.
    type("a1.-5 ");
    QCOMPARE(edit(field)->text(), QStringLiteral("a1.-5 "));
}

// Every binding the platform gives the standard editing keys, each with what it must do to the
// field "12" (the cursor at its end) with "99" on the clipboard.
void TestEntryKeys::editingShortcuts_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<Keys>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("clipboard");
    // Holds the preparation and the state expected afterwards for one standard action, so that all
    // of the platform's bindings for it share one description.
    struct Effect {
        QKeySequence::StandardKey standard;
        const char* name;
        Keys before;
        const char* text;
        const char* selected;
        const char* clipboard;
    };
    // Asks for the focused field at the moment of the call. The table is built before the row's
    // windows exist, so a pointer to a field could not be stored in it.
    const auto field = [] { return static_cast<QLineEdit*>(QApplication::focusWidget()); };
    // For undo, typing 3 makes "123" and the key takes it back to "12". For cut, the selected 2
    // moves to the clipboard and "1" is left. Copy must keep both the text and the selection.
    const QList<Effect> effects = {
        {QKeySequence::Undo, "undo", [] { type("3"); }, "12", "", "99"},
        {QKeySequence::Redo, "redo",
         [field] {
             type("3");
             field()->undo();
         },
         "123", "", "99"},
        {QKeySequence::Cut, "cut", [field] { field()->setSelection(1, 1); }, "1", "", "2"},
        {QKeySequence::Copy, "copy", [field] { field()->setSelection(1, 1); }, "12", "2", "2"},
        {QKeySequence::Paste, "paste", [] {}, "1299", "", "99"},
        {QKeySequence::SelectAll, "select all", [] {}, "12", "12", "99"},
    };
    for (const Effect& effect : effects) {
        const QList<QKeySequence> bindings = QKeySequence::keyBindings(effect.standard);
        // Without this an action that has no binding would add no rows and pass unnoticed.
        QVERIFY2(!bindings.isEmpty(), effect.name);
        for (const QKeySequence& binding : bindings) {
            // Only the first chord of a binding goes into the row, since the test presses a single
            // combination.
            QTest::addRow("%s: %s", effect.name, qPrintable(binding.toString()))
                << binding[0] << effect.before << QString(effect.text) << QString(effect.selected)
                << QString(effect.clipboard);
        }
    }
}

void TestEntryKeys::editingShortcuts() {
    QFETCH(QKeyCombination, key);
    QFETCH(Keys, before);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(QString, clipboard);
    focusField("RadioButton7", "Edit13");
    QLineEdit* field = edit("Edit13");
    // setText also clears the undo history, so the undo and redo rows meet only what their own
    // preparation has typed.
    field->setText("12");
    // Filled before the preparation and the key, so that "99" afterwards proves the action left
    // the clipboard alone, and "2" that it wrote to it.
    QGuiApplication::clipboard()->setText("99");
    before();
    press(key.key(), key.keyboardModifiers());
    QCOMPARE(field->text(), text);
    QCOMPARE(field->selectedText(), selected);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(QApplication::focusWidget(), field);
}

// The entries of the fields' context menu that show a key: that key does what the entry does.
void TestEntryKeys::shortcutsDoWhatTheMenuDoes_data() {
    QTest::addColumn<QString>("entry");
    // The fields' menu is the standard one of a line edit: undo, redo, cut, copy, paste and
    // select all show their keys after a tab.
    QLineEdit probe;
    // The caller owns a menu made by createStandardContextMenu, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(probe.createStandardContextMenu());
    int withKeys = 0;
    for (const QAction* action : menu->actions()) {
        // An action's text holds its label, a tab and then the key as shown to the user; entries
        // without a tab show no key and have nothing to compare.
        if (action->text().contains(u'\t')) {
            // The row's name leaves out the ampersand that marks the mnemonic, while the row's
            // value keeps the text as it is, because the test looks the entry up by it.
            QTest::newRow(qPrintable(QString(action->text()).remove(u'&').replace(u'\t', u' ')))
                << action->text();
            ++withKeys;
        }
    }
    // Guards the table itself: on a platform or style whose menu shows no keys, the loop would add
    // too few rows and the test would prove little.
    QCOMPARE(withKeys, 6);
}

// Runs the same action twice from the same starting state, first through the menu and then through
// the key, and compares the outcomes. No expected text is written down, so the menu is the
// measure.
void TestEntryKeys::shortcutsDoWhatTheMenuDoes() {
    QFETCH(QString, entry);
    focusField("RadioButton9", "Edit17");
    QLineEdit* field = edit("Edit17");
    // Takes the part behind the tab. It is parsed as native text because menus show keys in the
    // platform's own notation.
    const QKeySequence key =
        QKeySequence::fromString(entry.section(u'\t', 1), QKeySequence::NativeText);
    QCOMPARE(key.count(), 1);

    struct State {
        QString text;
        QString selected;
        QString clipboard;
    };
    // "1" set and "23" typed, so that there is something to undo (and after an undo, for the
    // redo entry, something to redo); "2" selected; "99" on the clipboard.
    const bool undone = QKeySequence::keyBindings(QKeySequence::Redo).contains(key);
    // Called before each of the two runs, so the key does not start from what the menu entry has
    // left. setText drops the old history, which makes the undo steps the same both times.
    const auto prepare = [field, undone] {
        QGuiApplication::clipboard()->setText("99");
        field->setText("1");
        type("23");
        if (undone) {
            field->undo();
        }
        // The selection comes last, because setting the text, typing and undoing would all change
        // it.
        field->setSelection(1, 1);
    };
    const auto state = [field] {
        return State{field->text(), field->selectedText(), QGuiApplication::clipboard()->text()};
    };

    // Has to come before the menu is made: undo, cut or paste would otherwise be disabled for lack
    // of history, selection or clipboard text.
    prepare();
    // The menu as it opens now: it enables its entries by the field's state.
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QAction* action = nullptr;
    for (QAction* candidate : menu->actions()) {
        action = candidate->text() == entry ? candidate : action;
    }
    QVERIFY(action);
    // Triggering a disabled action does nothing. The two runs could then agree without anything
    // having been tested.
    QVERIFY(action->isEnabled());
    action->trigger();
    const State byMenu = state();
    prepare();
    press(key[0].key(), key[0].keyboardModifiers());
    const State byKey = state();
    QCOMPARE(byKey.text, byMenu.text);
    QCOMPARE(byKey.selected, byMenu.selected);
    QCOMPARE(byKey.clipboard, byMenu.clipboard);
}

// The paste keys are the field's, whatever else might claim them: each pastes the clipboard's
// number into the field, in place of the selection.
void TestEntryKeys::pasteKeysAreClaimed_data() {
    QTest::addColumn<QKeyCombination>("key");
    for (const QKeySequence& binding : QKeySequence::keyBindings(QKeySequence::Paste)) {
        QTest::newRow(qPrintable(binding.toString())) << binding[0];
    }
}

void TestEntryKeys::pasteKeysAreClaimed() {
    QFETCH(QKeyCombination, key);
    focusField("RadioButton7", "Edit13");
    QLineEdit* field = edit("Edit13");
    field->setText("123");
    field->setSelection(1, 1);
    // The text has an E and a plus, which the keys refuse, so it can only have arrived by pasting.
    // The selected 2 of "123" gives way to it: 1, then 1,5E+300, then 3.
    QGuiApplication::clipboard()->setText("1,5E+300");
    // A window shortcut on the same chord would normally take the key before the field sees it.
    // The field has to claim the key first, which shows in the shortcut not firing.
    QShortcut rival(QKeySequence(key), form);
    QSignalSpy fired(&rival, &QShortcut::activated);
    press(key.key(), key.keyboardModifiers());
    QCOMPARE(field->text(), QStringLiteral("11,5E+3003"));
    QCOMPARE(fired.count(), 0);
}

void TestEntryKeys::enterMovesFocus_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("target");
    // One path serves all the operations that use the same fields in the same order; the last name
    // in it is the page's Calculate button.
    struct Chain {
        const char* operation;
        QStringList radios;
        QStringList path;
    };
    const QList<Chain> chains = {
        {"space Sum, Difference, scalar and vector products",
         {"RadioButton1", "RadioButton2", "RadioButton4", "RadioButton5"},
         {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Button1"}},
        {"space NumberProduct", {"RadioButton3"}, {"Edit1", "Edit2", "Edit3", "Edit8", "Button1"}},
        {"space MixedProduct",
         {"RadioButton6"},
         {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit10", "Edit11",
          "Button1"}},
        {"plane Sum, Difference",
         {"RadioButton7", "RadioButton8"},
         {"Edit13", "Edit14", "Edit15", "Edit16", "Button3"}},
        {"plane NumberProduct", {"RadioButton9"}, {"Edit13", "Edit14", "Edit17", "Button3"}},
        {"plane scalar and vector products",
         {"RadioButton10", "RadioButton11"},
         {"Edit13", "Edit14", "Edit15", "Edit16", "Edit18", "Button3"}},
        {"plane Length", {"RadioButton12"}, {"Edit13", "Edit14", "Button3"}},
        {"measures Length, UnitVector",
         {"RadioButton13", "RadioButton15"},
         {"Edit19", "Edit20", "Edit21", "Button7"}},
        {"measures AngleBetween, Projection",
         {"RadioButton14", "RadioButton16"},
         {"Edit19", "Edit20", "Edit21", "Edit22", "Edit23", "Edit24", "Button7"}},
        {"measures VectorByPoints",
         {"RadioButton17"},
         {"Edit25", "Edit26", "Edit27", "Edit28", "Edit29", "Edit30", "Button7"}},
        {"measures LinearCombination",
         {"RadioButton18"},
         {"Edit19", "Edit20", "Edit21", "Edit22", "Edit23", "Edit24", "Edit34", "Edit35",
          "Button7"}},
        {"measures TriangleArea",
         {"RadioButton19"},
         {"Edit25", "Edit26", "Edit27", "Edit28", "Edit29", "Edit30", "Edit31", "Edit32", "Edit33",
          "Button7"}},
    };
    for (const Chain& chain : chains) {
        for (const QString& radio : chain.radios) {
            // Each neighbouring pair of the path becomes a row of its own. The first chain has 7
            // names, so 6 steps, and with its 4 radio buttons gives 24 rows.
            for (qsizetype i = 0; i + 1 < chain.path.size(); ++i) {
                QTest::addRow("%s (%s): %s → %s", chain.operation, qPrintable(radio),
                              qPrintable(chain.path[i]), qPrintable(chain.path[i + 1]))
                    << radio << chain.path[i] << chain.path[i + 1];
            }
        }
    }
}

void TestEntryKeys::enterMovesFocus() {
    QFETCH(QString, radio);
    QFETCH(QString, field);
    QFETCH(QString, target);
    focusField(radio, field);
    // Taken as a plain QWidget because the target is a field in most rows and a button in the last
    // of each path.
    QWidget* next = child<QWidget>(target);
    // A picture from before the focus arrives, needed further down to prove that the style draws
    // focus at all.
    const QImage unfocused = next->grab().toImage();
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), target);
    // Arriving on the Calculate button does not press it.
    QVERIFY(edit("Edit9")->text().isEmpty());
    QVERIFY(edit("Edit12")->text().isEmpty());
    QVERIFY(edit("Edit36")->text().isEmpty());

    // The widget shows the focus as the style shows keyboard focus: as it looks when Tab and
    // Shift+Tab bring the focus back to it.
    const QImage byEnter = next->grab().toImage();
    // Tab and then Shift+Tab leave the target and come back to it by keyboard, which gives the
    // reference picture. The picture after Enter therefore has to be taken before this.
    press(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != next);
    press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), next);
    const QImage byTab = next->grab().toImage();
    // If the style drew nothing for the focus, the last comparison would hold for any two
    // pictures; this check makes it mean something.
    QVERIFY2(byTab != unfocused, "the style shows no keyboard focus");
    QVERIFY2(byEnter == byTab, "the focus that Enter moved does not show");
}

// Uses the keypad's Enter, a different key code from Return. The field must still emit
// returnPressed exactly once, so moving the focus must neither swallow the key nor deliver it
// twice.
void TestEntryKeys::enterReachesTheField() {
    focusField("RadioButton7", "Edit13");
    QSignalSpy returnPressed(edit("Edit13"), &QLineEdit::returnPressed);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(returnPressed.count(), 1);
    QCOMPARE(QApplication::focusWidget(), edit("Edit14"));
}

// A row is one operation with all input fields of its page, whether the operation shows them or
// not; the test sorts out the hidden ones itself.
void TestEntryKeys::enterFollowsTheNavigationTables_data() {
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("fields");
    const QStringList space = {"Edit1", "Edit2", "Edit3", "Edit4",  "Edit5",
                               "Edit6", "Edit7", "Edit8", "Edit10", "Edit11"};
    const QStringList plane = {"Edit13", "Edit14", "Edit15", "Edit16", "Edit17", "Edit18"};
    QStringList measures;
    for (int i = 19; i <= 35; ++i) {
        measures << QString("Edit%1").arg(i);
    }
    using enum Operation;
    const std::pair<const char*, Operation> spaceRadios[] = {
        {"RadioButton1", Sum},           {"RadioButton2", Difference},
        {"RadioButton3", NumberProduct}, {"RadioButton4", ScalarProduct},
        {"RadioButton5", VectorProduct}, {"RadioButton6", MixedProduct}};
    const std::pair<const char*, Operation> planeRadios[] = {{"RadioButton7", Sum},
                                                             {"RadioButton8", Difference},
                                                             {"RadioButton9", NumberProduct},
                                                             {"RadioButton10", ScalarProduct},
                                                             {"RadioButton11", VectorProduct},
                                                             {"RadioButton12", Length}};
    for (const auto& [radio, operation] : spaceRadios) {
        QTest::newRow(radio) << Page::Space << QString(radio) << operation << space;
    }
    for (const auto& [radio, operation] : planeRadios) {
        QTest::newRow(radio) << Page::Plane << QString(radio) << operation << plane;
    }
    const std::pair<const char*, Operation> measuresRadios[] = {
        {"RadioButton13", Length},         {"RadioButton14", AngleBetween},
        {"RadioButton15", UnitVector},     {"RadioButton16", Projection},
        {"RadioButton17", VectorByPoints}, {"RadioButton18", LinearCombination},
        {"RadioButton19", TriangleArea}};
    for (const auto& [radio, operation] : measuresRadios) {
        QTest::newRow(radio) << Page::Measures << QString(radio) << operation << measures;
    }
}

// Every field of the page with each operation, against the navigation tables of the entry
// rules written out row by row. A row for a field the operation does not need cannot be met
// (the field is hidden, so Enter never reaches it); such fields are only counted here.
void TestEntryKeys::enterFollowsTheNavigationTables() {
    QFETCH(Page, page);
    QFETCH(QString, radio);
    QFETCH(Operation, operation);
    QFETCH(QStringList, fields);
    struct Move {
        const char* field;
        QList<Operation> when; // empty: any operation
        const char* target;    // empty: no move
    };
    using enum Operation;
    // Searched from the top, and the first fitting row wins. A row with an empty list of
    // operations therefore has to stand after the special ones for the same field: Edit8 leads to
    // Button1 for NumberProduct, and the row below it catches everything else.
    static const QList<Move> navigation = {
        {"Edit1", {}, "Edit2"},
        {"Edit2", {}, "Edit3"},
        {"Edit3", {NumberProduct}, "Edit8"},
        {"Edit3", {Sum, Difference, ScalarProduct, VectorProduct, MixedProduct}, "Edit4"},
        {"Edit4", {}, "Edit5"},
        {"Edit5", {}, "Edit6"},
        {"Edit6", {Sum, Difference, ScalarProduct, VectorProduct}, "Button1"},
        {"Edit6", {MixedProduct}, "Edit7"},
        {"Edit6", {NumberProduct}, ""},
        {"Edit7", {}, "Edit10"},
        {"Edit10", {}, "Edit11"},
        {"Edit11", {}, "Button1"},
        {"Edit8", {NumberProduct}, "Button1"},
        {"Edit8", {}, ""},
        {"Edit13", {}, "Edit14"},
        {"Edit14", {Sum, Difference, ScalarProduct, VectorProduct}, "Edit15"},
        {"Edit14", {NumberProduct}, "Edit17"},
        {"Edit14", {Length}, "Button3"},
        {"Edit15", {}, "Edit16"},
        {"Edit16", {Sum, Difference}, "Button3"},
        {"Edit16", {ScalarProduct, VectorProduct}, "Edit18"},
        {"Edit16", {}, ""},
        {"Edit17", {NumberProduct}, "Button3"},
        {"Edit17", {}, ""},
        {"Edit18", {ScalarProduct, VectorProduct}, "Button3"},
        {"Edit18", {}, ""},
        {"Edit19", {}, "Edit20"},
        {"Edit20", {}, "Edit21"},
        {"Edit21", {Length, UnitVector}, "Button7"},
        {"Edit21", {AngleBetween, Projection, LinearCombination}, "Edit22"},
        {"Edit22", {}, "Edit23"},
        {"Edit23", {}, "Edit24"},
        {"Edit24", {AngleBetween, Projection}, "Button7"},
        {"Edit24", {LinearCombination}, "Edit34"},
        {"Edit24", {}, ""},
        {"Edit25", {}, "Edit26"},
        {"Edit26", {}, "Edit27"},
        {"Edit27", {}, "Edit28"},
        {"Edit28", {}, "Edit29"},
        {"Edit29", {}, "Edit30"},
        {"Edit30", {VectorByPoints}, "Button7"},
        {"Edit30", {TriangleArea}, "Edit31"},
        {"Edit30", {}, ""},
        {"Edit31", {}, "Edit32"},
        {"Edit32", {}, "Edit33"},
        {"Edit33", {}, "Button7"},
        {"Edit34", {LinearCombination}, "Edit35"},
        {"Edit34", {}, ""},
        {"Edit35", {LinearCombination}, "Button7"},
        {"Edit35", {}, ""},
    };
    const auto tableTarget = [&](const QString& field) {
        for (const Move& move : navigation) {
            if (field == QLatin1String(move.field) &&
                (move.when.isEmpty() || move.when.contains(operation))) {
                return QString(move.target);
            }
        }
        // A text that is no widget's name, so a visible field left out of the table makes the
        // comparison fail instead of counting as "no move".
        return QStringLiteral("<no row>");
    };

    // The page is chosen by its index here, because the table names the page itself and not just a
    // widget on it.
    child<QTabWidget>("PageControl1")->setCurrentIndex(static_cast<int>(vectors::pageIndex(page)));
    auto* button = child<QRadioButton>(radio);
    vectors::test::clickRadio(button);
    QVERIFY(button->isChecked());
    // Both lists are gathered over the whole page and compared once, so a failure does not hide
    // the state of the fields after it.
    QStringList expected;
    QStringList moved;
    qsizetype hidden = 0;
    for (const QString& name : fields) {
        QLineEdit* field = edit(name);
        // The visibility follows from the operation selected above, so the operation has to be
        // chosen before this loop.
        if (!field->isVisible()) {
            ++hidden;
            continue;
        }
        // The focus is set directly for each field. Following the chain instead would miss the
        // fields after the first wrong step.
        field->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), field);
        press(Qt::Key_Return);
        QWidget* now = QApplication::focusWidget();
        expected << name + " -> " + tableTarget(name);
        // A focus that stays put is written as an empty name, which matches the empty target in
        // the table.
        moved << name + " -> " + (now == field ? QString() : now->objectName());
    }
    QCOMPARE(moved, expected);
    // Keeps the skipping honest: a needed field that was hidden by mistake would otherwise drop
    // out of both lists unnoticed. NumberProduct in space shows 4 of the 10 fields, so 6 are
    // skipped and 4 roles must be needed.
    QCOMPARE(static_cast<std::size_t>(fields.size() - hidden),
             vectors::neededRoles(page, operation).size());
}

// The pairs fall into two groups: roles that exist on the page but belong to other operations, and
// roles the page does not have at all.
void TestEntryKeys::enterWithoutMove_data() {
    QTest::addColumn<Page>("page");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<vectors::Role>("role");
    // Fields the operation does not need are hidden, so these are met by the rules alone.
    using vectors::Role;
    QTest::newRow("space NumberProduct: b.z")
        << Page::Space << Operation::NumberProduct << Role::Bz;
    QTest::newRow("space NumberProduct: b.x")
        << Page::Space << Operation::NumberProduct << Role::Bx;
    QTest::newRow("space Sum: number") << Page::Space << Operation::Sum << Role::Number;
    QTest::newRow("space Sum: c.x") << Page::Space << Operation::Sum << Role::Cx;
    QTest::newRow("space MixedProduct: number")
        << Page::Space << Operation::MixedProduct << Role::Number;
    QTest::newRow("plane NumberProduct: b.y")
        << Page::Plane << Operation::NumberProduct << Role::By;
    QTest::newRow("plane Length: b.y") << Page::Plane << Operation::Length << Role::By;
    QTest::newRow("plane Sum: number") << Page::Plane << Operation::Sum << Role::Number;
    QTest::newRow("plane ScalarProduct: number")
        << Page::Plane << Operation::ScalarProduct << Role::Number;
    QTest::newRow("plane Difference: angle") << Page::Plane << Operation::Difference << Role::Angle;
    QTest::newRow("plane NumberProduct: angle")
        << Page::Plane << Operation::NumberProduct << Role::Angle;
    QTest::newRow("a.z, which the plane page lacks") << Page::Plane << Operation::Sum << Role::Az;
    QTest::newRow("measures Length: b.x") << Page::Measures << Operation::Length << Role::Bx;
    QTest::newRow("measures UnitVector: A.x")
        << Page::Measures << Operation::UnitVector << Role::PointAx;
    QTest::newRow("measures VectorByPoints: C.x")
        << Page::Measures << Operation::VectorByPoints << Role::PointCx;
    QTest::newRow("measures AngleBetween: α")
        << Page::Measures << Operation::AngleBetween << Role::Alpha;
    QTest::newRow("measures TriangleArea: a.x")
        << Page::Measures << Operation::TriangleArea << Role::Ax;
    QTest::newRow("measures LinearCombination: c.x, which the page lacks")
        << Page::Measures << Operation::LinearCombination << Role::Cx;
}

void TestEntryKeys::enterWithoutMove() {
    QFETCH(Page, page);
    QFETCH(Operation, operation);
    QFETCH(vectors::Role, role);
    // A default-made EnterTarget stands for "no move", so the whole value is compared and not just
    // one part of it.
    QCOMPARE(vectors::ui::nextFieldOnEnter(page, operation, role), vectors::ui::EnterTarget{});
}

void TestEntryKeys::enterEnterCalculates_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("first");
    // Typed in this order with an Enter after each, so their number has to match the operation's
    // fields exactly for the focus to end on the button.
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("resultField");
    QTest::addColumn<QString>("result");
    QTest::newRow("plane Sum from Edit13")
        << "RadioButton7"
        << "Edit13" << QStringList{"1", "2", "3", "4"} << "Button3"
        << "Edit12"
        << "(4;6)";
    // Two coordinates with a whole root: 9 and 16 make 25, and its root is 5.
    QTest::newRow("plane Length from Edit13") << "RadioButton12"
                                              << "Edit13" << QStringList{"3", "4"} << "Button3"
                                              << "Edit12"
                                              << "5";
    QTest::newRow("space Sum from Edit1")
        << "RadioButton1"
        << "Edit1" << QStringList{"1", "2", "3", "4", "5", "6"} << "Button1"
        << "Edit9"
        << "(5;7;9)";
    // The determinant of the rows (1;2;3), (4;5;6), (7;8;10) is 1·2 − 2·(−2) + 3·(−3) = −3. With 9
    // as the last number it would be 0.
    QTest::newRow("space MixedProduct from Edit1")
        << "RadioButton6"
        << "Edit1" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "10"} << "Button1"
        << "Edit9"
        << "-3";
    // The decimal factor comes from a coordinate, since the number itself must be whole: 0,5, 1
    // and -2 times 4 give 2, 4 and -8.
    QTest::newRow("space NumberProduct with a decimal comma")
        << "RadioButton3"
        << "Edit1" << QStringList{"0,5", "1", "-2", "4"} << "Button1"
        << "Edit9"
        << "(2;4;-8)";
    // From A at the origin the sides are (1;2;0) and (3;-1;2). Their vector product is (4;-2;-7),
    // its length is the root of 69, and half of that is the area.
    QTest::newRow("measures TriangleArea from Edit25")
        << "RadioButton19"
        << "Edit25" << QStringList{"0", "0", "0", "1", "2", "0", "3", "-1", "2"} << "Button7"
        << "Edit36"
        << "4,15331193145904";
    // The first component is -0,5·2 + 0,5·1 = -0,5, and the others follow in the same way. The
    // last number is typed as ",5", so a text that starts with the mark must also be read as a
    // number.
    QTest::newRow("measures LinearCombination with decimal and negative α, β")
        << "RadioButton18"
        << "Edit19" << QStringList{"2", "-1", "3", "1", "4", "-2", "-0,5", ",5"} << "Button7"
        << "Edit36"
        << "(-0,5;2,5;-2,5)";
}

void TestEntryKeys::enterEnterCalculates() {
    QFETCH(QString, radio);
    QFETCH(QString, first);
    QFETCH(QStringList, numbers);
    QFETCH(QString, button);
    QFETCH(QString, resultField);
    QFETCH(QString, result);
    focusField(radio, first);
    // No field is focused by name inside the loop: a wrong move by any Enter would put the later
    // numbers into wrong fields and spoil the result.
    for (const QString& number : numbers) {
        type(number);
        press(Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), button);
    // The Enter that brought the focus to the button must not also have pressed it; the
    // calculation belongs to the next one.
    QVERIFY(edit(resultField)->text().isEmpty());
    // Wrapped in a watch for modal boxes, because an error box would otherwise wait for a user and
    // stop the test.
    const bool boxShown =
        vectors::test::withModal([] { press(Qt::Key_Return); }, [](QWidget*) {}, 2000);
    QVERIFY(!boxShown);
    QCOMPARE(edit(resultField)->text(), result);
}

// Presses and releases are sent separately here, to show which of them acts: a lone release and an
// auto-repeated press do nothing, and a fresh press clicks once.
void TestEntryKeys::enterOnButtonPressesOnKeyPress() {
    focusField("RadioButton7", "Edit13");
    auto* button = child<QPushButton>("Button3");
    // Focused directly, without Enter along the fields, so that the fields stay empty and a click
    // is certain to bring up a message box.
    button->setFocus(Qt::TabFocusReason);
    QSignalSpy clicked(button, &QPushButton::clicked);

    // A wrong press would open a box; the watch closes it rather than hang.
    const auto noPress = [](const std::function<void()>& keys) {
        return !vectors::test::withModal(
            keys, [](QWidget*) {}, 2000);
    };
    QVERIFY(noPress([] { QTest::keyRelease(focused, Qt::Key_Return); }));
    QCOMPARE(clicked.count(), 0);
    QVERIFY(noPress([button] {
        // The last argument marks the event as an auto-repeat, as sent while a key is held down. A
        // user who holds Enter in the last field would otherwise press the button on arriving
        // there.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(button, &held);
    }));
    QCOMPARE(clicked.count(), 0);

    // Every field is empty: the press brings up "Недостаточно данных!" before the release.
    const auto box =
        vectors::test::expectMessageBox([] { QTest::keyPress(focused, Qt::Key_Return); });
    // Only a key press has been sent so far, so a box that is seen now cannot depend on the
    // release.
    QVERIFY(box.seen);
    QCOMPARE(box.text, QStringLiteral("Недостаточно данных!\nНе заполнено поле «Вектор a, "
                                      "координата x»."));
    QCOMPARE(clicked.count(), 1);
    // The box took the activation and put the cursor into the empty field; the release,
    // whether it comes to the field or to the button, presses nothing.
    QCOMPARE(form->focusWidget(), edit("Edit13"));
    QVERIFY(vectors::test::activate(form));
    QVERIFY(noPress([] { QTest::keyRelease(focused, Qt::Key_Return); }));
    // Sent to the button by name as well, since the focus is in the field by now and the release
    // before this one went there.
    QVERIFY(noPress([button] { QTest::keyRelease(button, Qt::Key_Return); }));
    QCOMPARE(clicked.count(), 1);
}

// Enter on an operation's radio button selects that operation and goes on to its first field.
void TestEntryKeys::enterOnRadioButton_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("shown"); // a field the operation shows
    for (int i = 1; i <= 12; ++i) {
        const QString radio = QString("RadioButton%1").arg(i);
        // Lists the operations that have a field of their own to look for. The others fall back to
        // Edit4 in space and Edit14 in the plane, which their operations show.
        static const QHash<int, QString> shown = {
            {3, "Edit8"}, {6, "Edit11"}, {9, "Edit17"}, {10, "Edit18"}, {11, "Edit18"}};
        QTest::newRow(qPrintable(radio)) << radio << QString(i <= 6 ? "Edit1" : "Edit13")
                                         << shown.value(i, i <= 6 ? "Edit4" : "Edit14");
    }
    const QStringList measures[] = {
        {"RadioButton13", "Edit19", "Edit21"}, {"RadioButton14", "Edit19", "Edit24"},
        {"RadioButton15", "Edit19", "Edit21"}, {"RadioButton16", "Edit19", "Edit22"},
        {"RadioButton17", "Edit25", "Edit30"}, {"RadioButton18", "Edit19", "Edit35"},
        {"RadioButton19", "Edit25", "Edit33"}};
    for (const QStringList& row : measures) {
        QTest::newRow(qPrintable(row[0])) << row[0] << row[1] << row[2];
    }
}

void TestEntryKeys::enterOnRadioButton() {
    QFETCH(QString, radio);
    QFETCH(QString, first);
    QFETCH(QString, shown);
    auto* button = child<QRadioButton>(radio);
    // "RadioButton" has eleven letters, so "RadioButton14" gives 14.
    const int number = radio.mid(11).toInt();
    vectors::test::showPageOf(form, button);
    // The focus on the button, by keyboard, its operation not selected yet.
    const bool firstOfItsPage = number == 1 || number == 7 || number == 13;
    vectors::test::clickRadio(child<QRadioButton>(
        QString("RadioButton%1").arg(firstOfItsPage ? number + 1 : number - 1)));
    QVERIFY(!button->isChecked());
    // Focus alone does not check a radio button, whereas a click would select the operation and
    // leave Enter nothing to do.
    button->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), button);
    press(Qt::Key_Return);
    QVERIFY(button->isChecked());
    QCOMPARE(QApplication::focusWidget(), edit(first));
    QVERIFY(edit(shown)->isVisible());
    // Enter goes on along the fields from there.
    press(Qt::Key_Return);
    // Shows that the field reached this way is an ordinary stop on the path, from which a further
    // Enter moves on.
    QVERIFY(QApplication::focusWidget() != edit(first));
}

int main(int argc, char** argv) {
    // The program's own application object has to exist before the test creates any widget, and it
    // takes the arguments before QtTest reads them.
    vectors::ui::Application app(argc, argv);
    TestEntryKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_entry_keys.moc"
