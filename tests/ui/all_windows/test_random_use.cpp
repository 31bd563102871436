// Random use of the real windows: thousands of seeded random events on the main window — keys
// of every kind sent to the focused widget, pasted texts of any characters and lengths, radio
// selections, page changes (all three pages), clicks into fields, "Вычислить", "Показать
// вычисления" and "Построить вектор" — with every modal window handled and closed as it appears
// (the plot window's three buttons pressed at random first). Pastes go in by the keys and by the
// fields' context menus, as the user pastes. Checked after every event: nothing crashed or stayed
// open; every message box carried one of the system's own messages, and one that named a field
// left the cursor in it; the shared
// values changed only when a Calculate button was pressed, and the plot's fields only when
// "Построить вектор" or a drawing button was. The test makes no claim about what a key does to
// a field's text: only these invariants.
//
// The suite runs one fixed seed, so that its result does not change from run to run;
// VECTORS_RANDOM_USE_SEED gives another one (a failure names its seed), or "random" for a fresh
// one each run; VECTORS_RANDOM_USE_EVENTS sets the number of events (2000 by default).

#include <QAbstractButton>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <utility>
#include <variant>
#include <vector>

#include "main_window/Unit1.h"
#include "number_text/number_text.h"
#include "pages/page_description.h"
#include "pages/shared_values.h"
#include "plot_window/Unit3.h"
#include "report_window/Unit2.h"
#include "startup/application.h"
#include "support/context_menu.h"
#include "support/shared_values_fields.h"
#include "support/ui_test_support.h"

using vectors::SharedValues;
using vectors::test::changedFields;
using vectors::test::FieldWriter;
using vectors::test::focused;

namespace {

// The one place that knows how the program's windows are made and reached.
class Program {
public:
    QWidget* form1() const { return &windows->form1(); }
    QWidget* form2() const { return &windows->form2(); }
    QWidget* form3() const { return &windows->form3(); }
    const SharedValues& values() const { return windows->values(); }

private:
    std::unique_ptr<vectors::ui::ProgramWindows> windows = vectors::test::shownProgramWindows();
};

// A conversion failure's message, and the sentence above it, quote a field's text as the program
// carries it: through UTF-8, each NUL written as the mark \0.
QString quotedAsTheProgramDoes(const QString& fieldText) {
    return QString::fromUtf8(fieldText.toUtf8()).replace(QChar(0), QLatin1String("\\0"));
}

// The sentence above the message quotes a field's text whole, or a long one (more than 40
// characters) by its start and end around «…».
bool quotesTheText(const QString& quote, const QString& fieldText) {
    const QString whole = quotedAsTheProgramDoes(fieldText);
    if (quote == whole) {
        return true;
    }
    for (qsizetype cut = quote.indexOf(u'…'); cut >= 0; cut = quote.indexOf(u'…', cut + 1)) {
        if (fieldText.size() > 40 && whole.startsWith(quote.left(cut)) &&
            whole.endsWith(quote.mid(cut + 1))) {
            return true;
        }
    }
    return false;
}

// A text for the failure report, which travels as a C string: control characters as «?».
QString printable(QString text) {
    for (QChar& c : text) {
        if (c.unicode() < 0x20) {
            c = u'?';
        }
    }
    return text;
}

// The focused widget's name, for the list of the last events.
QString focusName() {
    const QWidget* widget = QApplication::focusWidget();
    return widget ? widget->objectName() : QStringLiteral("nothing");
}

// The messages of a zero vector where a direction is needed, as the core writes them: each
// operation that needs a direction calculated with every zero vector it can meet.
QStringList noDirectionMessages() {
    using vectors::Role;
    const vectors::Vector3 zero{0, 0, 0};
    const vectors::Vector3 one{1, 0, 0};
    QStringList messages;
    for (vectors::Operation operation :
         {vectors::Operation::AngleBetween, vectors::Operation::UnitVector,
          vectors::Operation::Projection}) {
        for (const auto& [a, b] :
             {std::pair{zero, one}, std::pair{one, zero}, std::pair{zero, zero}}) {
            vectors::InputTexts texts;
            const double coordinates[] = {a.x, a.y, a.z, b.x, b.y, b.z};
            for (int i = 0; i < 6; ++i) {
                texts.set(static_cast<Role>(static_cast<int>(Role::Ax) + i),
                          vectors::formatReal(coordinates[i]));
            }
            SharedValues scratch;
            const vectors::CalculationOutcome outcome =
                vectors::calculate(vectors::Page::Measures, operation, texts, scratch);
            if (const auto* none = std::get_if<vectors::NoDirection>(&outcome)) {
                messages << QString::fromStdString(none->message);
            }
        }
    }
    messages.removeDuplicates();
    return messages;
}

constexpr std::uint64_t suiteSeed = 20261222;

std::uint64_t seedToUse() {
    const QString asked = qEnvironmentVariable("VECTORS_RANDOM_USE_SEED");
    if (asked == QLatin1String("random")) {
        return std::random_device{}() * 0x100000000ull + std::random_device{}();
    }
    bool given = false;
    const qulonglong seed = asked.toULongLong(&given);
    return given ? seed : suiteSeed;
}

int eventsToRun() {
    bool given = false;
    const int count = qEnvironmentVariableIntValue("VECTORS_RANDOM_USE_EVENTS", &given);
    return given ? count : 2000;
}

} // namespace

class TestRandomUse : public QObject {
    Q_OBJECT
private slots:
    void randomUse();

private:
    // Randomness
    int below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(random); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T> const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }
    QString randomText();

    // What the user does, each counted as one interaction
    void key(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ++interactions;
        QTest::keyClick(focused, code, modifiers);
    }
    // A character as the keyboard layout delivers it, Cyrillic included.
    void typeCharacter(QChar character) {
        ++interactions;
        QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
    }
    void clickOn(QWidget* widget) {
        ++interactions;
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    // The events
    void randomEvent();
    QString pressRandomKey();
    QString paste();
    void pasteByMenu(QLineEdit* field);
    void clickIntoField();
    void fillFields();
    QString randomNumber();
    void selectRadio();
    void pressMainButton(const char* name);
    void showPage(int index);

    // The modal windows, handled from a timer while their event loop runs
    void watchModal();
    void handleBox(QMessageBox* box);
    bool knownBox(const QMessageBox* box);
    QLineEdit* inputNamed(const QString& name) const;
    void handlePlotWindow(QWidget* form3);
    void close(QWidget* modal);

    void afterEvent(const SharedValues& before);
    void fail(const QString& what);

    template <typename T> T* child(const QString& name) const {
        return vectors::test::control<T>(program->form1(), name);
    }

    std::mt19937_64 random;
    std::unique_ptr<Program> program;
    QTimer poll;
    QList<QPointer<QWidget>> handled; // the modal windows of this event already dealt with
    QPointer<QWidget> lastModal;
    QElapsedTimer modalClock;
    int calculatePresses = 0;
    int plotPresses = 0;
    int interactions = 0;
    int boxes = 0;
    int reports = 0;
    int plots = 0;
    int results = 0;
    // The field a box of this event named, where the cursor must be once it has closed.
    QPointer<QLineEdit> namedField;
    std::deque<QString> recent; // the last events, for a failure's report
    QString failure;
    std::uint64_t seed = 0;
};

void TestRandomUse::fail(const QString& what) {
    if (!failure.isEmpty()) {
        return;
    }
    QStringList lines{
        QStringLiteral("seed %1 (VECTORS_RANDOM_USE_SEED=%1 reruns it): %2").arg(seed).arg(what),
        QStringLiteral("the last events, oldest first:")};
    for (const QString& event : recent) {
        lines << "  " + event;
    }
    failure = lines.join(u'\n');
}

QString TestRandomUse::randomText() {
    // Mostly short; now and then as long as a page of text.
    const int roll = below(1000);
    const int length = roll < 600   ? below(9)
                       : roll < 900 ? 9 + below(56)
                       : roll < 995 ? 65 + below(448)
                                    : 513 + below(3500);
    QString text;
    switch (below(6)) {
    case 0: { // like a number, digits runs of any length
        static const std::vector<QString> parts = {"-", "+", " ", ",", ".", "E", "e", "E-", "e+"};
        while (text.size() < length) {
            text += chance(60) ? QString::number(below(10)).repeated(1 + below(chance(5) ? 400 : 4))
                               : pick(parts);
        }
        break;
    }
    case 1: // any bytes as Latin-1: NUL and every control character among them
        for (int i = 0; i < length; ++i) {
            text += QChar(below(256));
        }
        break;
    case 2: { // any bytes read as UTF-8, broken sequences included
        QByteArray bytes;
        for (int i = 0; i < length; ++i) {
            bytes += static_cast<char>(below(256));
        }
        text = QString::fromUtf8(bytes);
        break;
    }
    case 3: { // other characters: Cyrillic, accented and combining, right-to-left, CJK, pairs
              // and lone halves of surrogates (a few scripts, so that the fonts stay few)
        static const std::vector<std::pair<char16_t, int>> blocks = {
            {0x0400, 0x60}, {0x0400, 0x60}, {0x00A0, 0x60},  {0x0300, 0x70},  {0x05D0, 0x1B},
            {0x0627, 0x20}, {0x2000, 0x70}, {0x4E00, 0x200}, {0xD800, 0x800}, {0xFFF0, 0x10}};
        for (int i = 0; i < length; ++i) {
            if (chance(5)) { // an emoji as a surrogate pair
                text += QChar(0xD83D);
                text += QChar(static_cast<char16_t>(0xDE00 + below(0x50)));
                continue;
            }
            const auto& [first, count] = pick(blocks);
            text += QChar(static_cast<char16_t>(first + below(count)));
        }
        break;
    }
    case 4: { // whole numbers, decimal and hexadecimal
        static const std::vector<QString> parts = {"$", "0x", "x", "X", "-", "+", " ",
                                                   "F", "f",  "A", "7", "0", "9", "2147483648"};
        while (text.size() < length) {
            text += pick(parts);
        }
        break;
    }
    default: { // the characters the grammar knows, with tab and NUL
        static const QString known = QStringLiteral("0123456789,.-+eE$xX \t") + QChar(0);
        for (int i = 0; i < length; ++i) {
            text += known[below(static_cast<int>(known.size()))];
        }
        break;
    }
    }
    return text.left(length);
}

void TestRandomUse::showPage(int index) {
    child<QTabWidget>("PageControl1")->setCurrentIndex(index);
}

QString TestRandomUse::pressRandomKey() {
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    static const std::vector<Key> special = {{Qt::Key_Return, {}},
                                             {Qt::Key_Enter, Qt::KeypadModifier},
                                             {Qt::Key_Tab, {}},
                                             {Qt::Key_Backtab, Qt::ShiftModifier},
                                             {Qt::Key_F1, {}},
                                             {Qt::Key_Backspace, {}},
                                             {Qt::Key_Delete, {}},
                                             {Qt::Key_Left, {}},
                                             {Qt::Key_Right, {}},
                                             {Qt::Key_Up, {}},
                                             {Qt::Key_Down, {}},
                                             {Qt::Key_Home, {}},
                                             {Qt::Key_End, {}},
                                             {Qt::Key_Escape, {}},
                                             {Qt::Key_Space, {}},
                                             {Qt::Key_Insert, {}},
                                             {Qt::Key_PageUp, {}},
                                             {Qt::Key_PageDown, {}},
                                             {Qt::Key_Left, Qt::ShiftModifier},
                                             {Qt::Key_Home, Qt::ShiftModifier},
                                             {Qt::Key_End, Qt::ShiftModifier},
                                             {Qt::Key_Tab, Qt::ControlModifier},
                                             // the editing shortcuts
                                             {Qt::Key_C, Qt::ControlModifier},
                                             {Qt::Key_X, Qt::ControlModifier},
                                             {Qt::Key_V, Qt::ControlModifier},
                                             {Qt::Key_Z, Qt::ControlModifier},
                                             {Qt::Key_Y, Qt::ControlModifier},
                                             {Qt::Key_A, Qt::ControlModifier},
                                             {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
                                             {Qt::Key_Insert, Qt::ShiftModifier},
                                             {Qt::Key_Insert, Qt::ControlModifier},
                                             {Qt::Key_Delete, Qt::ShiftModifier},
                                             {Qt::Key_Backspace, Qt::ControlModifier}};
    const QString target = focusName();
    const int roll = below(100);
    Key chosen;
    if (roll < 30) {
        chosen = {static_cast<Qt::Key>(Qt::Key_0 + below(10)),
                  chance(10) ? Qt::KeypadModifier : Qt::NoModifier};
    } else if (roll < 45) {
        static const std::vector<Qt::Key> marks = {Qt::Key_Comma, Qt::Key_Period, Qt::Key_Minus,
                                                   Qt::Key_Plus};
        chosen = {pick(marks), chance(10) ? Qt::KeypadModifier : Qt::NoModifier};
    } else if (roll < 55) {
        static const std::vector<Qt::KeyboardModifiers> modifiers = {
            Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
            Qt::AltModifier};
        chosen = {static_cast<Qt::Key>(Qt::Key_A + below(26)), pick(modifiers)};
    } else if (roll < 60) {
        // A Cyrillic letter as a Russian layout delivers it.
        const QChar letter(static_cast<char16_t>(0x430 + below(32)));
        typeCharacter(letter);
        return QStringLiteral("«%1» typed in %2").arg(letter).arg(target);
    } else {
        chosen = pick(special);
    }
    key(chosen.key, chosen.modifiers);
    return QStringLiteral("key %1 in %2")
        .arg(QKeySequence(chosen.key | chosen.modifiers).toString(), target);
}

// The paste entry of the field's context menu, clicked as the user clicks it.
void TestRandomUse::pasteByMenu(QLineEdit* field) {
    ++interactions;
    const QString key =
        u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    const bool opened =
        vectors::test::withContextMenu(field, QPoint(5, 5), [this, &key](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->text().endsWith(key)) {
                    if (!action->isEnabled()) {
                        return; // an empty clipboard: the entry is greyed out
                    }
                    const QPoint at = menu->actionGeometry(action).center();
                    QTest::mouseMove(menu, at);
                    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
                    return;
                }
            }
            fail(QStringLiteral("the menu of %1 has no paste entry").arg(focusName()));
        });
    if (!opened) {
        fail(QStringLiteral("no context menu on %1").arg(field->objectName()));
    }
}

QString TestRandomUse::paste() {
    const QString text = randomText();
    QGuiApplication::clipboard()->setText(text);
    const QString about = QStringLiteral("paste of %1 characters «%2» into %3")
                              .arg(text.size())
                              .arg(printable(text.left(40)), focusName());
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (field && chance(60)) {
        pasteByMenu(field);
        return about + " by the menu";
    }
    // Ctrl+V and Shift+Insert paste; Shift+V and Ctrl+Insert are among the misses.
    const Qt::Key code = chance(50) ? Qt::Key_V : Qt::Key_Insert;
    const Qt::KeyboardModifier modifier = chance(50) ? Qt::ControlModifier : Qt::ShiftModifier;
    key(code, modifier);
    return about + " by key";
}

void TestRandomUse::clickIntoField() {
    const int page = below(3);
    showPage(page);
    static const std::vector<QString> spaceFields = {"Edit1",  "Edit2", "Edit3", "Edit4",
                                                     "Edit5",  "Edit6", "Edit7", "Edit10",
                                                     "Edit11", "Edit8", "Edit9"};
    static const std::vector<QString> planeFields = {"Edit13", "Edit14", "Edit15", "Edit16",
                                                     "Edit17", "Edit18", "Edit12"};
    static const std::vector<QString> measuresFields = [] {
        std::vector<QString> names;
        for (int i = 19; i <= 36; ++i) {
            names.push_back(QStringLiteral("Edit%1").arg(i));
        }
        return names;
    }();
    auto* field = child<QLineEdit>(pick(page == 0   ? spaceFields
                                        : page == 1 ? planeFields
                                                    : measuresFields));
    if (field->isVisible()) {
        clickOn(field);
    }
}

// A number as a student would enter it; now and then one at the edges of the double range.
QString TestRandomUse::randomNumber() {
    QString text = chance(20) ? QStringLiteral("-") : QString();
    text += QString::number(below(chance(80) ? 100 : 100000));
    if (chance(40)) {
        text += QChar(vectors::decimalSeparator()) + QString::number(below(1000));
    }
    if (chance(10)) {
        static const std::vector<int> exponents = {-330, -320, -308, -30, -3, 3, 30, 300, 308, 309};
        text += QStringLiteral("E%1").arg(pick(exponents));
    }
    return text;
}

// Fills the visible input fields of a page, mostly by typing digits and the separator, now and
// then by pasting, as a student enters a calculation.
void TestRandomUse::fillFields() {
    const int page = below(3);
    showPage(page);
    static const std::vector<QString> spaceInputs = {"Edit1", "Edit2", "Edit3",  "Edit4",  "Edit5",
                                                     "Edit6", "Edit7", "Edit10", "Edit11", "Edit8"};
    static const std::vector<QString> planeInputs = {"Edit13", "Edit14", "Edit15",
                                                     "Edit16", "Edit17", "Edit18"};
    static const std::vector<QString> measuresInputs = [] {
        std::vector<QString> names;
        for (int i = 19; i <= 35; ++i) {
            names.push_back(QStringLiteral("Edit%1").arg(i));
        }
        return names;
    }();
    for (const QString& name : page == 0 ? spaceInputs : page == 1 ? planeInputs : measuresInputs) {
        auto* field = child<QLineEdit>(name);
        if (!field->isVisible() || chance(10)) {
            continue;
        }
        clickOn(field);
        key(Qt::Key_End);
        key(Qt::Key_Home, Qt::ShiftModifier);
        key(Qt::Key_Delete);
        const QString number = randomNumber();
        if (chance(70)) {
            for (const QChar c : number) {
                ++interactions;
                QTest::keyClick(focused, c.toLatin1()); // the key of the character
            }
        } else {
            QGuiApplication::clipboard()->setText(number);
            pasteByMenu(field);
        }
    }
}

void TestRandomUse::selectRadio() {
    const int number = 1 + below(19);
    showPage(number <= 6 ? 0 : number <= 12 ? 1 : 2);
    ++interactions;
    vectors::test::clickRadio(child<QRadioButton>(QStringLiteral("RadioButton%1").arg(number)));
}

void TestRandomUse::pressMainButton(const char* name) {
    auto* button = child<QPushButton>(name);
    const auto oneOf = [name](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(),
                           [name](const char* one) { return qstrcmp(name, one) == 0; });
    };
    const bool spacePage = oneOf({"Button1", "Button2", "Button6"});
    const bool measuresPage = oneOf({"Button7", "Button8", "Button9"});
    showPage(spacePage ? 0 : measuresPage ? 2 : 1);
    if (chance(80)) {
        clickOn(button);
    } else {
        // Enter on the focused button, as the Enter chain of the fields arrives there.
        button->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
    }
}

void TestRandomUse::randomEvent() {
    const int roll = below(100);
    if (roll < 40) {
        recent.push_back(pressRandomKey());
    } else if (roll < 48) {
        recent.push_back(paste());
    } else if (roll < 54) {
        recent.push_back("click into a field");
        clickIntoField();
    } else if (roll < 57) {
        // Select a field's whole text with the keyboard and delete it, so that a long paste
        // does not stay for the rest of the run.
        recent.push_back("erase a field");
        clickIntoField();
        key(Qt::Key_End);
        key(Qt::Key_Home, Qt::ShiftModifier);
        key(chance(50) ? Qt::Key_Backspace : Qt::Key_Delete);
    } else if (roll < 65) {
        recent.push_back("fill the fields");
        fillFields();
    } else if (roll < 73) {
        recent.push_back("radio");
        selectRadio();
    } else if (roll < 75) {
        recent.push_back("page");
        showPage(below(3));
    } else if (roll < 88) {
        static const std::vector<const char*> calculates = {"Button1", "Button3", "Button7"};
        const char* name = pick(calculates);
        recent.push_back(QStringLiteral("calculate %1").arg(name));
        pressMainButton(name);
    } else if (roll < 94) {
        static const std::vector<const char*> reports = {"Button2", "Button4", "Button8"};
        const char* name = pick(reports);
        recent.push_back(QStringLiteral("show calculations %1").arg(name));
        pressMainButton(name);
    } else {
        // The plot of the plane page, or the space picture of the space page or the page of
        // lengths, angles and points.
        static const std::vector<const char*> pictures = {"Button5", "Button6", "Button9"};
        const char* name = pick(pictures);
        recent.push_back(QStringLiteral("build vector %1").arg(name));
        pressMainButton(name);
    }
}

void TestRandomUse::watchModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        return;
    }
    if (handled.contains(modal)) {
        // Closed by a queued action; one still open long after it was dealt with hangs.
        if (modal == lastModal && modalClock.elapsed() > 5000) {
            fail(QStringLiteral("the modal window «%1» does not close").arg(modal->windowTitle()));
            modal->hide();
        }
        return;
    }
    handled.append(modal);
    lastModal = modal;
    modalClock.start();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        handleBox(box);
    } else if (modal == program->form2()) {
        ++reports;
        if (modal->findChild<QPlainTextEdit*>("Memo1")->toPlainText().isEmpty()) {
            fail("the calculations window shows no report");
        }
        close(modal);
    } else if (modal == program->form3()) {
        ++plots;
        handlePlotWindow(modal);
    } else {
        fail(QStringLiteral("an unexpected modal window: %1 «%2»")
                 .arg(modal->metaObject()->className(), modal->windowTitle()));
        close(modal);
    }
}

void TestRandomUse::handleBox(QMessageBox* box) {
    ++boxes;
    const QString text = box->text();
    recent.push_back("  box: " + printable(text.left(80)));
    if (!knownBox(box)) {
        fail(QStringLiteral("a box that is not the system's own: icon %1, «%2»")
                 .arg(box->icon())
                 .arg(printable(text.left(300))));
    }
    close(box);
}

QLineEdit* TestRandomUse::inputNamed(const QString& name) const {
    for (QLineEdit* field : program->form1()->findChildren<QLineEdit*>()) {
        const bool input = field->objectName() != "Edit9" && field->objectName() != "Edit12" &&
                           field->objectName() != "Edit36";
        if (input && field->isVisible() && field->accessibleName() == name) {
            return field;
        }
    }
    return nullptr;
}

// The system's own boxes: "Недостаточно данных!" naming an empty field; a field's text that
// is not a number or too large, the field named and its text quoted, the reader's message
// below; a computed value too large; the plot without a scale; an arithmetic fault alone.
bool TestRandomUse::knownBox(const QMessageBox* box) {
    const QString text = box->text();
    static const QRegularExpression empty(QStringLiteral("^Недостаточно данных!\nНе заполнено "
                                                         "поле «([^»]+)»\\.$"));
    if (const QRegularExpressionMatch match = empty.match(text); match.hasMatch()) {
        QLineEdit* field = inputNamed(match.captured(1));
        namedField = field;
        return box->icon() == QMessageBox::NoIcon && field != nullptr && field->text().isEmpty();
    }
    // A zero vector where a direction is needed, and the space picture asked for before any
    // calculation it draws.
    static const QStringList plain =
        noDirectionMessages() +
        QStringList{
            QStringLiteral("Сначала выполните вычисление на странице «Векторы в пространстве»."),
            QStringLiteral("Сначала выполните вычисление на странице «Длины, углы, точки» "
                           "или «Векторы в пространстве».")};
    if (plain.contains(text)) {
        return box->icon() == QMessageBox::NoIcon;
    }
    if (box->icon() != QMessageBox::Critical) {
        return false;
    }
    static const QStringList faults = {"Floating point overflow.",
                                       "Floating point division by zero.",
                                       "Invalid floating point operation."};
    if (faults.contains(text)) {
        return true;
    }
    const QString beyond = QStringLiteral(
        "по модулю больше наибольшего числа, которое хранит программа \\(1,79769313486232E308\\)");
    const QRegularExpression fieldFailure(
        QStringLiteral("^Поле «([^»]+)»: «(.*)» — (не число|не целое число|слишком большое по "
                       "модулю целое число: допустимы целые от -2147483648 до 2147483647|"
                       "слишком большое число: %1)\\.\n(.*)$")
            .arg(beyond),
        QRegularExpression::DotMatchesEverythingOption);
    if (const QRegularExpressionMatch match = fieldFailure.match(text); match.hasMatch()) {
        QLineEdit* field = inputNamed(match.captured(1));
        namedField = field;
        if (field == nullptr || !quotesTheText(match.captured(2), field->text())) {
            return false;
        }
        const QString quoted = quotedAsTheProgramDoes(field->text());
        const QString below = match.captured(4);
        if (match.captured(3).startsWith(QStringLiteral("слишком большое число"))) {
            return below == QStringLiteral("Floating point overflow.");
        }
        const bool whole = match.captured(3).contains(QStringLiteral("цел"));
        return below == QStringLiteral("'%1' is not a valid %2 value.")
                            .arg(quoted, whole ? "integer" : "floating point");
    }
    static const QRegularExpression resultFailure(
        QStringLiteral("^(Результат|Результат \\(координата [xyz]\\)) слишком велик|"
                       "Произведение координат [xyz] векторов a и b слишком велико|"
                       "Длина вектора [ab] слишком велика"));
    if (resultFailure.match(text).hasMatch()) {
        const QRegularExpression tail(": " + beyond + "\\.\nFloating point overflow\\.$");
        return tail.match(text).hasMatch();
    }
    static const QString nothingToDraw =
        QStringLiteral("Нечего строить: векторы a, b и результат на плоскости нулевые. Выполните "
                       "вычисление с ненулевыми векторами на странице «Векторы на плоскости».\n"
                       "Floating point division by zero.");
    static const QRegularExpression tooSmall(QStringLiteral(
        "^Векторы слишком малы, чтобы их нарисовать: наибольшая по модулю координата векторов a, "
        "b и результата равна [0-9,E-]+, и масштаб рисунка для неё больше наибольшего числа, "
        "которое хранит программа\\. Выполните вычисление с векторами покрупнее на странице "
        "«Векторы на плоскости»\\.\nFloating point overflow\\.$"));
    return text == nothingToDraw || tooSmall.match(text).hasMatch();
}

void TestRandomUse::handlePlotWindow(QWidget* form3) {
    static const std::vector<QString> buttons = {"Button1", "Button2", "Button3"};
    const int presses = below(7);
    for (int i = 0; i < presses; ++i) {
        const bool byKey = chance(20);
        const QString name = pick(buttons);
        // Queued, so that a box a drawing might open runs in the window's own event loop
        // and this watch still sees it.
        QTimer::singleShot(0, form3, [this, form3, name, byKey] {
            auto* button = form3->findChild<QPushButton*>(name);
            ++interactions;
            if (byKey) {
                button->setFocus(Qt::TabFocusReason);
                QTest::keyClick(button, Qt::Key_Space);
            } else {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        });
    }
    if (chance(20)) {
        // Escape does not close the window; the close control below does.
        QTimer::singleShot(0, form3, [this, form3] {
            ++interactions;
            QTest::keyClick(form3, Qt::Key_Escape);
        });
    }
    close(form3);
}

void TestRandomUse::close(QWidget* modal) {
    const int way = below(3);
    QTimer::singleShot(0, modal, [this, modal, way] {
        ++interactions;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && way == 0) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (box && way == 1) {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (box) {
            QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
        } else {
            modal->close(); // the frame's close control
        }
    });
}

void TestRandomUse::afterEvent(const SharedValues& before) {
    if (QWidget* left = QApplication::activeModalWidget()) {
        fail(QStringLiteral("a modal window stayed open: «%1»").arg(left->windowTitle()));
        left->hide();
    }
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    // A box that named a field left the cursor there.
    if (namedField && program->form1()->focusWidget() != namedField) {
        fail(QStringLiteral("the box named %1, the cursor is in %2")
                 .arg(namedField->objectName(), program->form1()->focusWidget()
                                                    ? program->form1()->focusWidget()->objectName()
                                                    : QStringLiteral("nothing")));
    }
    namedField = nullptr;
    const SharedValues& after = program->values();
    if (!changedFields(before, after, FieldWriter::Calculation).empty() && calculatePresses == 0) {
        fail("the shared values changed without a Calculate button pressed");
    }
    if (!changedFields(before, after, FieldWriter::Plot).empty() && plotPresses == 0) {
        fail("the plot's values changed without «Построить вектор» or a drawing pressed");
    }
    // Keys may have opened the theory or pressed "Выход": any other window is closed again, the
    // main window shown again.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != program->form1() && window->isVisible()) {
            window->close();
        }
    }
    if (!program->form1()->isVisible()) {
        program->form1()->show();
    }
    if (QApplication::activeWindow() != program->form1() &&
        !vectors::test::activate(program->form1())) {
        fail("the main window cannot be made active again");
    }
    handled.clear();
    while (recent.size() > 30) {
        recent.pop_front();
    }
}

void TestRandomUse::randomUse() {
    seed = seedToUse();
    random.seed(seed);
    const int events = eventsToRun();
    qInfo("seed %llu, %d events", static_cast<unsigned long long>(seed), events);

    // The test shows the main window again whenever a key presses "Выход".
    QApplication::setQuitOnLastWindowClosed(false);
    program = std::make_unique<Program>();
    QVERIFY(QTest::qWaitForWindowExposed(program->form1()));
    QVERIFY(vectors::test::activate(program->form1()));

    const auto count = [](int& counter) { return [&counter] { ++counter; }; };
    QVERIFY(noDirectionMessages().size() == 5);
    for (const char* name : {"Button1", "Button3", "Button7"}) {
        connect(child<QPushButton>(name), &QAbstractButton::clicked, this, count(calculatePresses));
    }
    connect(child<QPushButton>("Button5"), &QAbstractButton::clicked, this, count(plotPresses));
    for (const char* name : {"Button1", "Button2", "Button3"}) {
        connect(program->form3()->findChild<QPushButton*>(name), &QAbstractButton::clicked, this,
                count(plotPresses));
    }
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, this, &TestRandomUse::watchModal);
    poll.start();

    QElapsedTimer clock;
    clock.start();
    int done = 0;
    for (; done < events && failure.isEmpty(); ++done) {
        const SharedValues before = program->values();
        calculatePresses = 0;
        plotPresses = 0;
        const int boxesBefore = boxes;
        randomEvent();
        afterEvent(before);
        // A calculation that showed no box put its result into the field.
        results += calculatePresses > 0 && boxes == boxesBefore ? 1 : 0;
    }
    poll.stop();
    qInfo("%d events, %d interactions in %lld ms: %d results, %d message boxes, %d reports, "
          "%d plot windows",
          done, interactions, static_cast<long long>(clock.elapsed()), results, boxes, reports,
          plots);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    program.reset();
}

int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestRandomUse test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_random_use.moc"
