/*
 * Runs the two-page vector calculator window, one page for space and one for the plane. The
 * constructor describes each page in a table of radio buttons, input fields, rows and result line,
 * and the other methods work from these tables. A calculation reads the checked operation and the
 * field texts, passes them with the shared values to the space or plane routines, and shows the
 * outcome; reports are then built from the same shared values. Key presses in the input fields and
 * on the push buttons pass through one event filter, which decides what may be typed and where
 * Enter leads.
 */
#include "Unit1.h"

#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <algorithm>
#include <variant>

#include "Unit2.h"
#include "Unit3.h"
#include "button_pictures.h"
#include "entry_keys.h"
#include "guard.h"
#include "message_boxes.h"
#include "number_text.h"
#include "plane_operations.h"
#include "plane_report.h"
#include "space_operations.h"
#include "space_report.h"
#include "theory_window.h"
#include "ui_Unit1.h"

namespace vectors::ui {

namespace {

// Where a typed character goes: it replaces the selection, if there is one.
qsizetype insertionPoint(const QLineEdit* edit) {
    // With ".5" selected in "12.5" the cursor may stand at 2 or at 4, depending on the direction
    // of selecting, but a typed character lands at 2 either way.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

// "Label" and a number: the captions the form places on both pages.
bool isNumberedLabel(const QString& name) {
    constexpr qsizetype prefix = 5;
    // The size test also turns away a bare "Label": all_of is true for an empty range, so without
    // it a name with no digits would pass.
    if (name.size() <= prefix || !name.startsWith(QLatin1String("Label"))) {
        return false;
    }
    return std::all_of(name.begin() + prefix, name.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

// The order matters: setupUi creates the widgets, the page tables then collect pointers to them,
// and only after that can the loops below connect signals and install filters from the tables.
TForm1::TForm1(SharedValues& values, QWidget* parent)
    : QWidget(parent), values(values), ui(std::make_unique<Ui::TForm1>()) {
    ui->setupUi(this);
    // The frame's outer corner; the size in the form is the client area.
    move(256, 133);

    // Labels keep the bold 19-pixel face whatever the window's font, and fit their text. Most
    // labels repeat one of a few texts (";", ")"), so each text is measured once.
    QFont labelFont = font();
    labelFont.setBold(true);
    labelFont.setPixelSize(19);
    // Text alone is enough as the key because each label measured here has just been given the
    // same font.
    QHash<QString, QSize> fitted;
    for (QLabel* label : findChildren<QLabel*>()) {
        if (!isNumberedLabel(label->objectName())) {
            continue;
        }
        label->setFont(labelFont);
        const auto known = fitted.constFind(label->text());
        if (known != fitted.cend()) {
            label->resize(*known);
        } else {
            // Must follow setFont, since the size is worked out from the font in force at that
            // moment.
            label->adjustSize();
            fitted.insert(label->text(), label->size());
        }
    }
    const QIcon exitIcon = exitPicture();
    const QIcon theoryIcon = theoryPicture();
    ui->BitBtn2->setIcon(exitIcon);
    ui->BitBtn3->setIcon(exitIcon);
    ui->BitBtn1->setIcon(theoryIcon);
    ui->BitBtn4->setIcon(theoryIcon);

    using enum Role;
    using enum Operation;
    // Space has to be pushed first and Plane second, because controls() finds a page by its
    // position. A row carries the role of its first field: Ax stands for the whole group of Edit1,
    // Edit2 and Edit3 with the labels around them, and showing or hiding goes by that role alone.
    pages.push_back(
        {Page::Space,
         {{ui->RadioButton1, Sum},
          {ui->RadioButton2, Difference},
          {ui->RadioButton3, NumberProduct},
          {ui->RadioButton4, ScalarProduct},
          {ui->RadioButton5, VectorProduct},
          {ui->RadioButton6, MixedProduct}},
         {{Ax, ui->Edit1},
          {Ay, ui->Edit2},
          {Az, ui->Edit3},
          {Bx, ui->Edit4},
          {By, ui->Edit5},
          {Bz, ui->Edit6},
          {Cx, ui->Edit7},
          {Cy, ui->Edit10},
          {Cz, ui->Edit11},
          {Number, ui->Edit8}},
         {{Ax, {ui->Label1, ui->Edit1, ui->Label2, ui->Edit2, ui->Label3, ui->Edit3, ui->Label4}},
          {Bx, {ui->Label5, ui->Edit4, ui->Label6, ui->Edit5, ui->Label7, ui->Edit6, ui->Label8}},
          {Cx,
           {ui->Label9, ui->Edit7, ui->Label12, ui->Edit10, ui->Label13, ui->Edit11, ui->Label14}},
          {Number, {ui->Label10, ui->Edit8}}},
         ui->Edit9});
    // The plane page has no z fields, and it takes an angle and offers Length where the space page
    // offers MixedProduct.
    pages.push_back({Page::Plane,
                     {{ui->RadioButton7, Sum},
                      {ui->RadioButton8, Difference},
                      {ui->RadioButton9, NumberProduct},
                      {ui->RadioButton10, ScalarProduct},
                      {ui->RadioButton11, VectorProduct},
                      {ui->RadioButton12, Length}},
                     {{Ax, ui->Edit13},
                      {Ay, ui->Edit14},
                      {Bx, ui->Edit15},
                      {By, ui->Edit16},
                      {Number, ui->Edit17},
                      {Angle, ui->Edit18}},
                     {{Ax, {ui->Label16, ui->Edit13, ui->Label17, ui->Edit14, ui->Label18}},
                      {Bx, {ui->Label19, ui->Edit15, ui->Label20, ui->Edit16, ui->Label21}},
                      {Number, {ui->Label22, ui->Edit17}},
                      {Angle, {ui->Label23, ui->Edit18}}},
                     ui->Edit12});

    for (const PageControls& page : pages) {
        // The toggled signal also fires when setChecked is called from code, so runExample gets
        // the right rows without asking for them.
        for (const OperationButton& choice : page.operations) {
            connect(choice.button, &QRadioButton::toggled, this,
                    page.page == Page::Space ? &TForm1::SpaceRadioButtonClick
                                             : &TForm1::PlaneRadioButtonClick);
        }
        for (const RoleField& input : page.fields) {
            input.field->installEventFilter(this);
            // Every character must arrive as a key press for the filter to judge it; an input
            // method would commit composed text past it.
            input.field->setAttribute(Qt::WA_InputMethodEnabled, false);
        }
        // The button checked at the start sends no signal through the connections just made, so
        // the first set of rows is chosen here.
        showOperationRows(page.page, selectedOperation(page.page));
    }
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->installEventFilter(this);
    }

    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    // The shortcut is a child of the window and goes with it; F1 opens the theory just as the two
    // theory buttons do.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TForm1::BitBtn1Click);
}

TForm1::~TForm1() = default;

// Either pointer may be null: the report and drawing handlers test theirs before use and then do
// nothing.
void TForm1::setOtherWindows(TForm2* f2, TForm3* f3) {
    form2 = f2;
    form3 = f3;
}

Operation TForm1::selectedOperation(Page page) const {
    for (const OperationButton& choice : controls(page).operations) {
        if (choice.button->isChecked()) {
            return choice.operation;
        }
    }
    return Operation::Sum; // the buttons are exclusive and one starts checked
}

// Replays an example as if the user had entered it: page, operation, field texts, then the page's
// own calculate handler. The operation must be set before that last step, because calculate()
// reads it back from the radio buttons.
void TForm1::runExample(Page page, Operation operation, const InputTexts& texts) {
    const PageControls& shown = controls(page);
    ui->PageControl1->setCurrentWidget(page == Page::Space ? ui->TabSheet1 : ui->TabSheet2);
    for (const OperationButton& choice : shown.operations) {
        if (choice.operation == operation) {
            // If the button is already checked no signal comes, and none is needed, as its rows
            // are already on view.
            choice.button->setChecked(true); // shows the operation's rows
        }
    }
    for (const RoleField& input : shown.fields) {
        // A null pointer means the example has no text for this role, and the field then keeps
        // what it held.
        if (const std::string* text = texts.get(input.role)) {
            input.field->setText(QString::fromStdString(*text));
        }
    }
    raise();
    activateWindow();
    if (page == Page::Space) {
        Button1Click();
    } else {
        Button3Click();
    }
}

void TForm1::Button1Click() {
    runGuarded(this, [this] { calculate(Page::Space); });
}

void TForm1::Button3Click() {
    runGuarded(this, [this] { calculate(Page::Plane); });
}

// The report combines the operation checked now, the shared values and the text standing in the
// result line; the input fields are not read again.
void TForm1::Button2Click() {
    runGuarded(this, [this] {
        if (form2) {
            form2->showReport(buildSpaceReport(selectedOperation(Page::Space), values,
                                               ui->Edit9->text().toStdString()));
        }
    });
}

void TForm1::Button4Click() {
    runGuarded(this, [this] {
        if (form2) {
            form2->showReport(buildPlaneReport(selectedOperation(Page::Plane), values,
                                               ui->Edit12->text().toStdString()));
        }
    });
}

void TForm1::Button5Click() {
    runGuarded(this, [this] {
        if (form3) {
            form3->buildVector();
        }
    });
}

void TForm1::BitBtn1Click() {
    // Created on first use and kept in theory, so later calls bring back the same window. Its
    // callback captures this form and must not be called once the form is gone.
    if (!theory) {
        theory = new TheoryWindow(
            [this](Page page, Operation operation, const InputTexts& texts) {
                runExample(page, operation, texts);
            },
            this);
    }
    theory->showFirstTopic();
}

void TForm1::BitBtn2Click() {
    close();
}

// Changing the choice toggles two buttons, one off and one on. Only the second call counts, so the
// rows are rebuilt once.
void TForm1::SpaceRadioButtonClick(bool checked) {
    if (checked) {
        showOperationRows(Page::Space, selectedOperation(Page::Space));
    }
}

void TForm1::PlaneRadioButtonClick(bool checked) {
    if (checked) {
        showOperationRows(Page::Plane, selectedOperation(Page::Plane));
    }
}

// A row is shown or hidden as a whole. If the needed roles include Ax but not Bx, the first
// vector's fields and labels appear and the second's disappear. Hidden fields keep their text, so
// it is there again when the row returns.
void TForm1::showOperationRows(Page page, Operation operation) {
    const std::vector<Role> needed = neededRoles(page, operation);
    for (const Row& row : controls(page).rows) {
        const bool shown = std::find(needed.begin(), needed.end(), row.role) != needed.end();
        for (QWidget* widget : row.widgets) {
            widget->setVisible(shown);
        }
    }
}

// Every field's text is passed on, hidden ones included; the operation tells the calculating
// routine which of them matter.
void TForm1::calculate(Page page) {
    const Operation operation = selectedOperation(page);
    const InputTexts texts = inputTexts(page);
    const CalculationOutcome outcome = page == Page::Space
                                           ? calculateSpace(operation, texts, values)
                                           : calculatePlane(operation, texts, values);
    // A string in the outcome is the finished result. Any other alternative brings up the message
    // and leaves the previous text in the result line.
    if (const auto* text = std::get_if<std::string>(&outcome)) {
        controls(page).result->setText(QString::fromStdString(*text));
    } else {
        showPlainMessage(this, QStringLiteral("Недостаточно данных!"));
    }
}

InputTexts TForm1::inputTexts(Page page) const {
    InputTexts texts;
    for (const RoleField& input : controls(page).fields) {
        texts.set(input.role, input.field->text().toStdString());
    }
    return texts;
}

const TForm1::PageControls& TForm1::controls(Page page) const {
    // Relies on the order in which the constructor fills pages.
    return pages[page == Page::Space ? 0 : 1];
}

// Returns null for anything that is not an input field, including the result lines Edit9 and
// Edit12, so the key rules do not apply to those. The pointer refers into pages and holds only
// while that vector is left unchanged.
const TForm1::PageControls* TForm1::pageOfField(const QObject* field) const {
    for (const PageControls& page : pages) {
        for (const RoleField& input : page.fields) {
            if (input.field == field) {
                return &page;
            }
        }
    }
    return nullptr;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Qt sends ShortcutOverride ahead of the key press to ask whether the focused widget wants the
    // key for itself; both types arrive as a QKeyEvent, which makes the cast below valid.
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) {
        return QWidget::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (const PageControls* page = pageOfField(watched)) {
        // The cast needs no check because pageOfField matched the object against the stored line
        // edits.
        auto* edit = static_cast<QLineEdit*>(watched);
        return type == QEvent::KeyPress ? EditKeyPress(*page, edit, key)
                                        : EditShortcutOverride(edit, key);
    }
    if (auto* button = qobject_cast<QPushButton*>(watched); button && type == QEvent::KeyPress) {
        return ButtonKeyPress(button, key);
    }
    return QWidget::eventFilter(watched, event);
}

// Returning true eats the key press; returning false lets the line edit handle it in its usual
// way.
bool TForm1::EditKeyPress(const PageControls& page, QLineEdit* edit, QKeyEvent* event) {
    const KeyDecision decision = filterKey(event->keyCombination(), edit->text(),
                                           insertionPoint(edit), QChar(decimalSeparator()));
    switch (decision.kind) {
    case KeyDecision::Pass:
        return false;
    case KeyDecision::Discard:
        return true;
    case KeyDecision::Insert:
        // Inserts the character chosen by the filter, which need not be the one typed, and
        // replaces any selection. The key itself must then be eaten, or the field would receive a
        // second character.
        edit->insert(decision.character);
        return true;
    case KeyDecision::Enter: {
        const QString target =
            nextFieldOnEnter(page.page, selectedOperation(page.page), edit->objectName());
        // An empty name means there is nowhere to go, and the focus stays. Otherwise the tab
        // reason makes a line edit select its whole text, so that the next typing replaces the old
        // number.
        if (auto* next = target.isEmpty() ? nullptr : findChild<QWidget*>(target)) {
            next->setFocus(Qt::TabFocusReason);
        }
        return false; // Enter reaches the field as well
    }
    }
    return false;
}

bool TForm1::EditShortcutOverride(QLineEdit* edit, QKeyEvent* event) {
    // Keys the filter takes over are claimed for the field, so that no shortcut fires in
    // their place and their key press comes to EditKeyPress to be eaten.
    const KeyDecision decision = filterKey(event->keyCombination(), edit->text(),
                                           insertionPoint(edit), QChar(decimalSeparator()));
    // Pass and Enter are left unclaimed, so shortcuts on those keys still work while a field has
    // the focus.
    if (decision.kind == KeyDecision::Discard || decision.kind == KeyDecision::Insert) {
        event->accept();
        return true;
    }
    return false;
}

bool TForm1::ButtonKeyPress(QPushButton* button, QKeyEvent* event) {
    // A plain window's buttons ignore Enter; here Enter presses the focused button at once, so
    // that Enter, Enter, ... carries the entry on through Calculate. The release of the Enter
    // that moved the focus onto the button presses nothing, nor does a held key.
    const Qt::Key code = event->keyCombination().key();
    // Return is the main key and Enter the one on the keypad. When Enter is held in a field, the
    // first press moves the focus here and the repeats that follow are ignored.
    if ((code == Qt::Key_Return || code == Qt::Key_Enter) && !event->isAutoRepeat()) {
        button->click();
        return true;
    }
    // Other keys, such as Space, go on to the button's own handling.
    return false;
}

} // namespace vectors::ui
