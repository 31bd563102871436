#include "main_window/Unit1.h"

#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <algorithm>
#include <variant>

#include "main_window/button_pictures.h"
#include "main_window/entry_keys.h"
#include "main_window/field_names.h"
#include "number_text/number_text.h"
#include "pages/page_description.h"
#include "shared/guard.h"
#include "shared/message_boxes.h"
#include "shared/screen_placement.h"
#include "shared/window_font.h"
#include "ui_Unit1.h"

namespace vectors::ui {

namespace {

// What the field makes of a typed character: it replaces the selection, if there is one, and
// goes in at the cursor otherwise.
KeyDecision judgeKey(const QLineEdit* edit, const QKeyEvent* event) {
    const bool selection = edit->hasSelectedText();
    return filterKey(event->keyCombination(), edit->text(),
                     selection ? edit->selectionStart() : edit->cursorPosition(),
                     selection ? edit->selectionLength() : 0, QChar(decimalSeparator()));
}

// "Label" and a number: the captions the form places on both pages.
bool isNumberedLabel(const QString& name) {
    constexpr qsizetype prefix = 5;
    if (name.size() <= prefix || !name.startsWith(QLatin1String("Label"))) {
        return false;
    }
    return std::all_of(name.begin() + prefix, name.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

TForm1::TForm1(SharedValues& values, Requests requests, QWidget* parent)
    : QWidget(parent), values_(values), requests_(std::move(requests)),
      ui_(std::make_unique<Ui::TForm1>()) {
    ui_->setupUi(this);
    setFont(windowFont());
    // The frame's outer corner; the size in the form is the client area.
    placeForm(this, QPoint(256, 133));

    // Labels keep the bold 19-pixel face, and fit their text. Most labels repeat one of a few
    // texts (";", ")"), so each text is measured once.
    const QFont bold = labelFont();
    QHash<QString, QSize> fitted;
    for (QLabel* label : findChildren<QLabel*>()) {
        if (!isNumberedLabel(label->objectName())) {
            continue;
        }
        label->setFont(bold);
        const auto known = fitted.constFind(label->text());
        if (known != fitted.cend()) {
            label->resize(*known);
        } else {
            label->adjustSize();
            fitted.insert(label->text(), label->size());
        }
    }
    const QIcon exitIcon = exitPicture();
    const QIcon theoryIcon = theoryPicture();
    ui_->BitBtn2->setIcon(exitIcon);
    ui_->BitBtn3->setIcon(exitIcon);
    ui_->BitBtn1->setIcon(theoryIcon);
    ui_->BitBtn4->setIcon(theoryIcon);

    using enum Role;
    using enum Operation;
    pages_.push_back({Page::Space,
                      {{ui_->RadioButton1, Sum},
                       {ui_->RadioButton2, Difference},
                       {ui_->RadioButton3, NumberProduct},
                       {ui_->RadioButton4, ScalarProduct},
                       {ui_->RadioButton5, VectorProduct},
                       {ui_->RadioButton6, MixedProduct}},
                      {{Ax, ui_->Edit1},
                       {Ay, ui_->Edit2},
                       {Az, ui_->Edit3},
                       {Bx, ui_->Edit4},
                       {By, ui_->Edit5},
                       {Bz, ui_->Edit6},
                       {Cx, ui_->Edit7},
                       {Cy, ui_->Edit10},
                       {Cz, ui_->Edit11},
                       {Number, ui_->Edit8}},
                      {{Ax,
                        {ui_->Label1, ui_->Edit1, ui_->Label2, ui_->Edit2, ui_->Label3, ui_->Edit3,
                         ui_->Label4}},
                       {Bx,
                        {ui_->Label5, ui_->Edit4, ui_->Label6, ui_->Edit5, ui_->Label7, ui_->Edit6,
                         ui_->Label8}},
                       {Cx,
                        {ui_->Label9, ui_->Edit7, ui_->Label12, ui_->Edit10, ui_->Label13,
                         ui_->Edit11, ui_->Label14}},
                       {Number, {ui_->Label10, ui_->Edit8}}},
                      ui_->Edit9,
                      ui_->Button1});
    pages_.push_back({Page::Plane,
                      {{ui_->RadioButton7, Sum},
                       {ui_->RadioButton8, Difference},
                       {ui_->RadioButton9, NumberProduct},
                       {ui_->RadioButton10, ScalarProduct},
                       {ui_->RadioButton11, VectorProduct},
                       {ui_->RadioButton12, Length}},
                      {{Ax, ui_->Edit13},
                       {Ay, ui_->Edit14},
                       {Bx, ui_->Edit15},
                       {By, ui_->Edit16},
                       {Number, ui_->Edit17},
                       {Angle, ui_->Edit18}},
                      {{Ax, {ui_->Label16, ui_->Edit13, ui_->Label17, ui_->Edit14, ui_->Label18}},
                       {Bx, {ui_->Label19, ui_->Edit15, ui_->Label20, ui_->Edit16, ui_->Label21}},
                       {Number, {ui_->Label22, ui_->Edit17}},
                       {Angle, {ui_->Label23, ui_->Edit18}}},
                      ui_->Edit12,
                      ui_->Button3});

    for (const PageControls& page : pages_) {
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
            // Announced by what it holds, not by the title of its group.
            const QString name = fieldName(input.role);
            input.field->setAccessibleName(name);
            input.field->setToolTip(name);
        }
        showOperationRows(page.page, selectedOperation(page.page));
    }
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->installEventFilter(this);
    }

    connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui_->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui_->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui_->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui_->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(ui_->Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TForm1::BitBtn1Click);
}

TForm1::~TForm1() = default;

Operation TForm1::selectedOperation(Page page) const {
    for (const OperationButton& choice : controls(page).operations) {
        if (choice.button->isChecked()) {
            return choice.operation;
        }
    }
    return Operation::Sum; // the buttons are exclusive and one starts checked
}

void TForm1::runExample(Page page, Operation operation, const InputTexts& texts) {
    const PageControls& shown = controls(page);
    ui_->PageControl1->setCurrentWidget(page == Page::Space ? ui_->TabSheet1 : ui_->TabSheet2);
    for (const OperationButton& choice : shown.operations) {
        if (choice.operation == operation) {
            choice.button->setChecked(true); // shows the operation's rows
        }
    }
    for (const RoleField& input : shown.fields) {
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

void TForm1::Button2Click() {
    runGuarded(this, [this] {
        requests_.showReport(buildReport(Page::Space, selectedOperation(Page::Space), values_,
                                         ui_->Edit9->text().toStdString()));
    });
}

void TForm1::Button4Click() {
    runGuarded(this, [this] {
        requests_.showReport(buildReport(Page::Plane, selectedOperation(Page::Plane), values_,
                                         ui_->Edit12->text().toStdString()));
    });
}

void TForm1::Button5Click() {
    runGuarded(this, [this] { requests_.buildPlot(); });
}

void TForm1::Button6Click() {
    runGuarded(this, [this] {
        if (!requests_.showSpacePicture()) {
            showPlainMessage(
                this, QStringLiteral(
                          "Сначала выполните вычисление на странице «Векторы в пространстве»."));
        }
    });
}

void TForm1::BitBtn1Click() {
    runGuarded(this, [this] { requests_.showTheory(); });
}

void TForm1::BitBtn2Click() {
    close();
}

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

void TForm1::showOperationRows(Page page, Operation operation) {
    const std::vector<Role> needed = neededRoles(page, operation);
    for (const Row& row : controls(page).rows) {
        const bool shown = std::find(needed.begin(), needed.end(), row.role) != needed.end();
        for (QWidget* widget : row.widgets) {
            widget->setVisible(shown);
        }
    }
}

void TForm1::calculate(Page page) {
    const Operation operation = selectedOperation(page);
    const InputTexts texts = inputTexts(page);
    const CalculationOutcome outcome = vectors::calculate(page, operation, texts, values_);
    if (const auto* text = std::get_if<std::string>(&outcome)) {
        controls(page).result->setText(QString::fromStdString(*text));
        if (page == Page::Space) {
            requests_.spaceCalculated(snapshotOfSpaceCalculation(operation, values_));
        }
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
    return pages_[page == Page::Space ? 0 : 1];
}

const TForm1::PageControls* TForm1::pageOfField(const QObject* field) const {
    for (const PageControls& page : pages_) {
        for (const RoleField& input : page.fields) {
            if (input.field == field) {
                return &page;
            }
        }
    }
    return nullptr;
}

QWidget* TForm1::nextOnEnter(const PageControls& page, const QLineEdit* field) const {
    const auto held =
        std::find_if(page.fields.begin(), page.fields.end(),
                     [field](const RoleField& input) { return input.field == field; });
    if (held == page.fields.end()) {
        return nullptr;
    }
    const EnterTarget target =
        nextFieldOnEnter(page.page, selectedOperation(page.page), held->role);
    switch (target.kind) {
    case EnterTarget::Nowhere:
        break;
    case EnterTarget::CalculateButton:
        return page.calculate;
    case EnterTarget::Field:
        for (const RoleField& input : page.fields) {
            if (input.role == target.role) {
                return input.field;
            }
        }
        break;
    }
    return nullptr;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) {
        return QWidget::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (const PageControls* page = pageOfField(watched)) {
        auto* edit = static_cast<QLineEdit*>(watched);
        return type == QEvent::KeyPress ? EditKeyPress(*page, edit, key)
                                        : EditShortcutOverride(edit, key);
    }
    if (auto* button = qobject_cast<QPushButton*>(watched); button && type == QEvent::KeyPress) {
        return ButtonKeyPress(button, key);
    }
    return QWidget::eventFilter(watched, event);
}

bool TForm1::EditKeyPress(const PageControls& page, QLineEdit* edit, QKeyEvent* event) {
    const KeyDecision decision = judgeKey(edit, event);
    switch (decision.kind) {
    case KeyDecision::Pass:
        return false;
    case KeyDecision::Discard:
        return true;
    case KeyDecision::Insert:
        edit->insert(decision.character);
        return true;
    case KeyDecision::Enter:
        if (QWidget* next = nextOnEnter(page, edit)) {
            // A move by keyboard, shown as Tab shows it: styles draw the focus ring only in a
            // window that has seen the focus move by keyboard, which Qt notes for Tab alone.
            window()->setAttribute(Qt::WA_KeyboardFocusChange);
            next->setFocus(Qt::TabFocusReason);
        }
        return false; // Enter reaches the field as well
    }
    return false;
}

bool TForm1::EditShortcutOverride(QLineEdit* edit, QKeyEvent* event) {
    // Keys the filter takes over are claimed for the field, so that no shortcut fires in
    // their place and their key press comes to EditKeyPress to be eaten.
    const KeyDecision decision = judgeKey(edit, event);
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
    if ((code == Qt::Key_Return || code == Qt::Key_Enter) && !event->isAutoRepeat()) {
        button->click();
        return true;
    }
    return false;
}

} // namespace vectors::ui
