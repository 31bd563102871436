#include "main_window/Unit1.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "conclusions/conclusions.h"
#include "main_window/button_pictures.h"
#include "main_window/entry_hint.h"
#include "main_window/entry_keys.h"
#include "main_window/failure_messages.h"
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

KeyDecision judgeKey(const QLineEdit* edit, Role role, const QKeyEvent* event) {
    return judgeFieldKey(edit, fieldKind(role), event);
}

// The events the window's filter looks at; every other passes at once.
bool isFilteredEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::FocusOut:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
        return true;
    default:
        return false;
    }
}

qsizetype dimensionOf(Page page) {
    return static_cast<qsizetype>(pageDescription(page).coordinates);
}

// The x role of the vector or point that `role` is a coordinate of; nothing for the numbers.
std::optional<Role> vectorXOf(Role role) {
    switch (role) {
    case Role::Ax:
    case Role::Ay:
    case Role::Az:
        return Role::Ax;
    case Role::Bx:
    case Role::By:
    case Role::Bz:
        return Role::Bx;
    case Role::Cx:
    case Role::Cy:
    case Role::Cz:
        return Role::Cx;
    case Role::PointAx:
    case Role::PointAy:
    case Role::PointAz:
        return Role::PointAx;
    case Role::PointBx:
    case Role::PointBy:
    case Role::PointBz:
        return Role::PointBx;
    case Role::PointCx:
    case Role::PointCy:
    case Role::PointCz:
        return Role::PointCx;
    case Role::Number:
    case Role::Angle:
    case Role::Alpha:
    case Role::Beta:
        break;
    }
    return std::nullopt;
}

// Puts the cursor into a field named by a message, on whichever page of `pages` it is, with its
// text selected so that typing replaces it.
void putCursorInto(QTabWidget* pages, QLineEdit* field) {
    if (field == nullptr) {
        return;
    }
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->widget(i)->isAncestorOf(field)) {
            pages->setCurrentIndex(i);
        }
    }
    moveFocusTo(field);
    field->selectAll();
}

// "Label" and a number: the captions the form places on both pages.
bool isNumberedLabel(const QString& name) {
    constexpr qsizetype prefix = 5;
    if (name.size() <= prefix || !name.startsWith(QLatin1String("Label"))) {
        return false;
    }
    return std::all_of(name.begin() + prefix, name.end(), [](QChar c) { return c.isDigit(); });
}

// Fits the numbered labels within `area` to their texts, but those on the pages `left`. Most
// labels repeat one of a few texts (";", ")"), so each text is measured once.
void fitNumberedLabels(const QWidget* area, const std::vector<QWidget*>& left = {}) {
    QHash<QString, QSize> fitted;
    for (QLabel* label : area->findChildren<QLabel*>()) {
        const bool onLeftPage = std::any_of(
            left.begin(), left.end(), [label](QWidget* page) { return page->isAncestorOf(label); });
        if (!isNumberedLabel(label->objectName()) || onLeftPage) {
            continue;
        }
        const auto known = fitted.constFind(label->text());
        if (known != fitted.cend()) {
            label->resize(*known);
        } else {
            label->adjustSize();
            fitted.insert(label->text(), label->size());
        }
    }
}

} // namespace

TForm1::TForm1(SharedValues& values, Requests requests, QWidget* parent)
    : QWidget(parent), values_(values), requests_(std::move(requests)),
      ui_(std::make_unique<Ui::TForm1>()), hint_(new EntryHint(this)) {
    ui_->setupUi(this);
    setFormFace(this);
    // The frame's outer corner; the size in the form is the client area.
    placeForm(this, QPoint(256, 133));

    // Labels keep the bold 19-pixel face, and fit their text: those of the page shown first
    // now, those of every other page when it is first shown, before it is painted. Measuring a
    // text of a script not met yet loads the bold face for that script and searches its
    // fallbacks (the measures page's α and β), which the first frame need not wait for.
    const QFont bold = labelFont();
    for (QLabel* label : findChildren<QLabel*>()) {
        if (isNumberedLabel(label->objectName())) {
            label->setFont(bold);
        }
    }
    std::vector<QWidget*> unfitted;
    for (int i = 0; i < ui_->PageControl1->count(); ++i) {
        unfitted.push_back(ui_->PageControl1->widget(i));
    }
    auto fitLabelsOnce = [unfitted](QWidget* page) mutable {
        const auto waiting = std::find(unfitted.begin(), unfitted.end(), page);
        if (waiting != unfitted.end()) {
            unfitted.erase(waiting);
            fitNumberedLabels(page);
        }
    };
    fitNumberedLabels(this, unfitted);
    fitLabelsOnce(ui_->PageControl1->currentWidget());
    connect(ui_->PageControl1, &QTabWidget::currentChanged, this,
            [this, fitLabelsOnce](int index) mutable {
                fitLabelsOnce(ui_->PageControl1->widget(index));
            });
    const QIcon exitIcon = exitPicture();
    const QIcon theoryIcon = theoryPicture();
    ui_->BitBtn2->setIcon(exitIcon);
    ui_->BitBtn3->setIcon(exitIcon);
    ui_->BitBtn5->setIcon(exitIcon);
    ui_->BitBtn1->setIcon(theoryIcon);
    ui_->BitBtn4->setIcon(theoryIcon);
    ui_->BitBtn6->setIcon(theoryIcon);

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
    // No operation needs both vectors and points, so the rows of A and B stand where those of a
    // and b do, C and α share a place, and every operation's rows start at the top.
    pages_.push_back({Page::Measures,
                      {{ui_->RadioButton13, Length},
                       {ui_->RadioButton14, AngleBetween},
                       {ui_->RadioButton15, UnitVector},
                       {ui_->RadioButton16, Projection},
                       {ui_->RadioButton17, VectorByPoints},
                       {ui_->RadioButton18, LinearCombination},
                       {ui_->RadioButton19, TriangleArea}},
                      {{Ax, ui_->Edit19},
                       {Ay, ui_->Edit20},
                       {Az, ui_->Edit21},
                       {Bx, ui_->Edit22},
                       {By, ui_->Edit23},
                       {Bz, ui_->Edit24},
                       {PointAx, ui_->Edit25},
                       {PointAy, ui_->Edit26},
                       {PointAz, ui_->Edit27},
                       {PointBx, ui_->Edit28},
                       {PointBy, ui_->Edit29},
                       {PointBz, ui_->Edit30},
                       {PointCx, ui_->Edit31},
                       {PointCy, ui_->Edit32},
                       {PointCz, ui_->Edit33},
                       {Alpha, ui_->Edit34},
                       {Beta, ui_->Edit35}},
                      {{Ax,
                        {ui_->Label24, ui_->Edit19, ui_->Label25, ui_->Edit20, ui_->Label26,
                         ui_->Edit21, ui_->Label27}},
                       {Bx,
                        {ui_->Label28, ui_->Edit22, ui_->Label29, ui_->Edit23, ui_->Label30,
                         ui_->Edit24, ui_->Label31}},
                       {PointAx,
                        {ui_->Label32, ui_->Edit25, ui_->Label33, ui_->Edit26, ui_->Label34,
                         ui_->Edit27, ui_->Label35}},
                       {PointBx,
                        {ui_->Label36, ui_->Edit28, ui_->Label37, ui_->Edit29, ui_->Label38,
                         ui_->Edit30, ui_->Label39}},
                       {PointCx,
                        {ui_->Label40, ui_->Edit31, ui_->Label41, ui_->Edit32, ui_->Label42,
                         ui_->Edit33, ui_->Label43}},
                       {Alpha, {ui_->Label44, ui_->Edit34}},
                       {Beta, {ui_->Label45, ui_->Edit35}}},
                      ui_->Edit36,
                      ui_->Button7});

    for (const PageControls& page : pages_) {
        for (const OperationButton& choice : page.operations) {
            connect(choice.button, &QRadioButton::toggled, this,
                    page.page == Page::Space   ? &TForm1::SpaceRadioButtonClick
                    : page.page == Page::Plane ? &TForm1::PlaneRadioButtonClick
                                               : &TForm1::MeasuresRadioButtonClick);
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
    setUpPlaneAngleHint();
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->installEventFilter(this);
    }
    for (PageControls& page : pages_) {
        for (const OperationButton& choice : page.operations) {
            choice.button->installEventFilter(this);
        }
        page.result->installEventFilter(this);
        // The result's vector reused as a or b, from the field's context menu or by its keys
        // while the field has the focus.
        const auto reuse = [this, &page](const QString& text, Qt::Key key, Role vectorX) {
            auto* action = new QAction(text, page.result);
            action->setShortcut(QKeySequence(Qt::ALT | key));
            action->setShortcutContext(Qt::WidgetShortcut);
            action->setEnabled(false);
            page.result->addAction(action);
            connect(action, &QAction::triggered, this, [this, &page, vectorX] {
                runGuarded(this, [&] { substituteResult(page, vectorX); });
            });
            return action;
        };
        page.resultAsA = reuse(QStringLiteral("Подставить как a"), Qt::Key_A, Role::Ax);
        page.resultAsB = reuse(QStringLiteral("Подставить как b"), Qt::Key_B, Role::Bx);
        connect(page.result, &QLineEdit::textChanged, this, [&page](const QString& text) {
            const bool vector = vectorCoordinates(text, dimensionOf(page.page)).has_value();
            page.resultAsA->setEnabled(vector);
            page.resultAsB->setEnabled(vector);
        });
    }

    connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui_->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui_->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui_->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui_->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(ui_->Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(ui_->Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(ui_->Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(ui_->Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui_->BitBtn6, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TForm1::BitBtn1Click);
    // «Проверь себя» on every page; F6 is the shortcut of the shown page's button.
    for (QPushButton* button : {ui_->ExerciseButton1, ui_->ExerciseButton2, ui_->ExerciseButton3}) {
        connect(button, &QPushButton::clicked, this, &TForm1::ExerciseButtonClick);
    }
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
    // The tabs are in the order of the pages.
    ui_->PageControl1->setCurrentIndex(static_cast<int>(pageIndex(page)));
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
    runGuarded(this, [this, page] { calculate(page); });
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

void TForm1::Button7Click() {
    runGuarded(this, [this] { calculate(Page::Measures); });
}

void TForm1::Button8Click() {
    runGuarded(this, [this] {
        requests_.showReport(buildReport(Page::Measures, selectedOperation(Page::Measures), values_,
                                         ui_->Edit36->text().toStdString()));
    });
}

void TForm1::Button9Click() {
    // The space picture draws the last calculation of either page that it draws.
    runGuarded(this, [this] {
        if (!requests_.showSpacePicture()) {
            showPlainMessage(this, QStringLiteral("Сначала выполните вычисление на странице "
                                                  "«Длины, углы, точки» или «Векторы в "
                                                  "пространстве»."));
        }
    });
}

void TForm1::BitBtn1Click() {
    runGuarded(this, [this] { requests_.showTheory(); });
}

void TForm1::ExerciseButtonClick() {
    runGuarded(this, [this] { requests_.showExercises(); });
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

void TForm1::MeasuresRadioButtonClick(bool checked) {
    if (checked) {
        showOperationRows(Page::Measures, selectedOperation(Page::Measures));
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
    // Once a box that names a field has closed, the cursor goes there, its text selected.
    const auto putCursor = [this, page](Role role) {
        putCursorInto(ui_->PageControl1, fieldOf(controls(page), role));
    };
    CalculationOutcome outcome;
    try {
        outcome = vectors::calculate(page, operation, texts, values_);
    } catch (const std::exception& failure) {
        // On to the guard's error box, in the student's words above the failure's own.
        if (const std::optional<FailureSentence> said =
                explainCalculationFailure(page, operation, texts, failure)) {
            std::function<void()> afterBox;
            if (said->field) {
                afterBox = [putCursor, role = *said->field] { putCursor(role); };
            }
            throw ExplainedFailure(said->sentence, failure, std::move(afterBox));
        }
        throw;
    }
    if (const auto* text = std::get_if<std::string>(&outcome)) {
        controls(page).result->setText(QString::fromStdString(*text));
        if (page != Page::Plane) {
            // The space picture draws the space page and the page of lengths, angles and points.
            requests_.spaceCalculated(snapshotOfCalculation(page, operation, values_));
        } else {
            updatePlaneAngleHint(operation);
        }
    } else if (std::holds_alternative<NotEnoughData>(outcome)) {
        const std::optional<Role> empty = firstEmptyField(page, operation, texts);
        showPlainMessage(this, empty ? notEnoughDataText(*empty)
                                     : QStringLiteral("Недостаточно данных!"));
        if (empty) {
            putCursor(*empty);
        }
    } else if (const auto* none = std::get_if<NoDirection>(&outcome)) {
        // A zero vector where a direction is needed: said as "Недостаточно данных!" is, and
        // the cursor put into the vector's first field.
        showPlainMessage(this, QString::fromStdString(none->message));
        putCursor(none->field);
    }
}

void TForm1::setUpPlaneAngleHint() {
    ui_->PlaneAngleHint->hide();
    for (const RoleField& input : controls(Page::Plane).fields) {
        connect(input.field, &QLineEdit::textChanged, this, &TForm1::hidePlaneAngleHint);
    }
}

void TForm1::updatePlaneAngleHint(Operation operation) {
    const std::optional<std::string> hint = planeAngleHint(operation, values_);
    if (!hint) {
        hidePlaneAngleHint();
        return;
    }
    const QString text = QString::fromStdString(*hint);
    QLabel* label = ui_->PlaneAngleHint;
    // The strip under the field is as wide as the page allows; a face wider than the form's
    // shortens the note, whose whole text is its tooltip and its spoken name.
    label->setText(
        label->fontMetrics().elidedText(text, Qt::ElideRight, label->contentsRect().width()));
    label->setToolTip(text);
    label->setAccessibleName(text);
    label->show();
    ui_->Edit12->setAccessibleDescription(text);
}

void TForm1::hidePlaneAngleHint() {
    QLabel* label = ui_->PlaneAngleHint;
    if (label->isHidden() && label->text().isEmpty()) {
        return;
    }
    label->hide();
    label->clear();
    label->setToolTip({});
    label->setAccessibleName({});
    ui_->Edit12->setAccessibleDescription({});
}

InputTexts TForm1::inputTexts(Page page) const {
    InputTexts texts;
    for (const RoleField& input : controls(page).fields) {
        texts.set(input.role, input.field->text().toStdString());
    }
    return texts;
}

const TForm1::PageControls& TForm1::controls(Page page) const {
    return pages_[pageIndex(page)]; // made in the order of the pages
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

const TForm1::PageControls* TForm1::pageOfResult(const QObject* field) const {
    for (const PageControls& page : pages_) {
        if (page.result == field) {
            return &page;
        }
    }
    return nullptr;
}

const TForm1::PageControls* TForm1::pageOfRadio(const QObject* button) const {
    for (const PageControls& page : pages_) {
        for (const OperationButton& choice : page.operations) {
            if (choice.button == button) {
                return &page;
            }
        }
    }
    return nullptr;
}

Role TForm1::roleOf(const PageControls& page, const QLineEdit* field) const {
    for (const RoleField& input : page.fields) {
        if (input.field == field) {
            return input.role;
        }
    }
    return Role::Ax; // every entry field is in its page's table
}

QLineEdit* TForm1::fieldOf(const PageControls& page, Role role) const {
    for (const RoleField& input : page.fields) {
        if (input.role == role) {
            return input.field;
        }
    }
    return nullptr;
}

QWidget* TForm1::nextOnEnter(const PageControls& page, const QLineEdit* field) const {
    const EnterTarget target =
        nextFieldOnEnter(page.page, selectedOperation(page.page), roleOf(page, field));
    switch (target.kind) {
    case EnterTarget::Nowhere:
        break;
    case EnterTarget::CalculateButton:
        return page.calculate;
    case EnterTarget::Field:
        return fieldOf(page, target.role);
    }
    return nullptr;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!isFilteredEvent(type)) {
        return QWidget::eventFilter(watched, event);
    }
    if (const PageControls* page = pageOfField(watched)) {
        auto* edit = static_cast<QLineEdit*>(watched);
        bool eaten = false;
        // Keys, pastes and drops are judged by the number reader of the core.
        runGuarded(this, [&] { eaten = EditEvent(*page, edit, event); });
        return eaten;
    }
    if (type == QEvent::ContextMenu) {
        if (const PageControls* page = pageOfResult(watched)) {
            ResultContextMenu(*page, static_cast<QContextMenuEvent*>(event));
            return true;
        }
    }
    if (type != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
        return ButtonKeyPress(button, key);
    }
    if (const PageControls* page = pageOfRadio(watched)) {
        return RadioButtonKeyPress(*page, static_cast<QRadioButton*>(watched), key);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    hint_->follow();
}

void TForm1::hideEvent(QHideEvent* event) {
    hint_->dismiss();
    QWidget::hideEvent(event);
}

bool TForm1::EditEvent(const PageControls& page, QLineEdit* edit, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return EditKeyPress(page, edit, static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride:
        return EditShortcutOverride(page, edit, static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        if (hint_->field() == edit) {
            hint_->dismiss();
        }
        return false;
    case QEvent::ContextMenu:
        EditContextMenu(page, edit, static_cast<QContextMenuEvent*>(event));
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasText()) {
            return false;
        }
        pasteInto(page, edit, drop->mimeData()->text(),
                  edit->cursorPositionAt(drop->position().toPoint()), 0);
        drop->acceptProposedAction();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The middle button pastes the selection where the desktop has one (X11).
        const auto* mouse = static_cast<QMouseEvent*>(event);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection()) {
            return false;
        }
        pasteInto(page, edit, clipboard->text(QClipboard::Selection), edit->cursorPosition(), 0);
        return true;
    }
    default:
        return false;
    }
}

bool TForm1::EditKeyPress(const PageControls& page, QLineEdit* edit, QKeyEvent* event) {
    const KeyDecision decision = judgeKey(edit, roleOf(page, edit), event);
    switch (decision.kind) {
    case KeyDecision::Pass:
        if (!isModifierKey(event->keyCombination().key())) {
            hint_->dismiss();
        }
        return false;
    case KeyDecision::Discard:
        return true;
    case KeyDecision::Refuse:
        refuse(page, edit);
        return true;
    case KeyDecision::Insert:
        hint_->dismiss();
        edit->insert(decision.character);
        return true;
    case KeyDecision::Paste: {
        const Insertion place = insertion(edit);
        pasteInto(page, edit, QGuiApplication::clipboard()->text(), place.at, place.replacing);
        return true;
    }
    case KeyDecision::Enter:
        hint_->dismiss();
        if (QWidget* next = nextOnEnter(page, edit)) {
            moveFocusTo(next);
        }
        return false; // Enter reaches the field as well
    }
    return false;
}

bool TForm1::EditShortcutOverride(const PageControls& page, QLineEdit* edit, QKeyEvent* event) {
    // Keys the filter takes over are claimed for the field, so that no shortcut fires in
    // their place and their key press comes to EditKeyPress.
    const KeyDecision decision = judgeKey(edit, roleOf(page, edit), event);
    if (decision.kind == KeyDecision::Discard || decision.kind == KeyDecision::Refuse ||
        decision.kind == KeyDecision::Insert || decision.kind == KeyDecision::Paste) {
        event->accept();
        return true;
    }
    return false;
}

void TForm1::EditContextMenu(const PageControls& page, QLineEdit* edit, QContextMenuEvent* event) {
    // The field's standard menu, whose paste goes through the same judgement as the paste keys.
    QMenu* menu = edit->createStandardContextMenu();
    if (QAction* paste = pasteEntry(menu)) {
        disconnect(paste, nullptr, edit, nullptr);
        connect(paste, &QAction::triggered, this, [this, &page, edit] {
            runGuarded(this, [&] {
                const Insertion place = insertion(edit);
                pasteInto(page, edit, QGuiApplication::clipboard()->text(), place.at,
                          place.replacing);
            });
        });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TForm1::ResultContextMenu(const PageControls& page, QContextMenuEvent* event) {
    QMenu* menu = page.result->createStandardContextMenu();
    menu->addSeparator();
    menu->addAction(page.resultAsA);
    menu->addAction(page.resultAsB);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TForm1::pasteInto(const PageControls& page, QLineEdit* edit, const QString& pasted,
                       qsizetype at, qsizetype replacing) {
    const Role role = roleOf(page, edit);
    const std::optional<Role> vectorX = vectorXOf(role);
    // A vector fills the coordinates of its vector or point; the numbers take none.
    const PasteDecision decision =
        judgePaste(pasted, edit->text(), at, replacing, QChar(decimalSeparator()), fieldKind(role),
                   vectorX ? dimensionOf(page.page) : 0);
    const auto fill = [&](const QStringList& coordinates) {
        fillVector(page, *vectorX, coordinates);
    };
    if (!carryOutPaste(edit, decision, pasted, at, replacing, *hint_, fill)) {
        refuse(page, edit);
    }
}

void TForm1::fillVector(const PageControls& page, Role vectorX, const QStringList& coordinates) {
    for (qsizetype i = 0; i < coordinates.size(); ++i) {
        const auto role = static_cast<Role>(static_cast<int>(vectorX) + static_cast<int>(i));
        if (QLineEdit* field = fieldOf(page, role)) {
            // As an edit of the field's own, which undo takes back.
            field->selectAll();
            field->insert(coordinates[i]);
        }
    }
}

void TForm1::substituteResult(const PageControls& page, Role vectorX) {
    if (const std::optional<QStringList> coordinates =
            vectorCoordinates(page.result->text(), dimensionOf(page.page))) {
        fillVector(page, vectorX, *coordinates);
    }
}

void TForm1::refuse(const PageControls& page, QLineEdit* edit) {
    hint_->showFor(edit, entryRule(roleOf(page, edit), QChar(decimalSeparator())));
}

bool TForm1::RadioButtonKeyPress(const PageControls& page, QRadioButton* button, QKeyEvent* event) {
    // Enter on an operation goes on to its first field, as Enter goes on along the fields.
    const Qt::Key code = event->keyCombination().key();
    if ((code != Qt::Key_Return && code != Qt::Key_Enter) || event->isAutoRepeat()) {
        return false;
    }
    button->setChecked(true);
    const std::vector<Role> needed = neededRoles(page.page, selectedOperation(page.page));
    if (!needed.empty()) {
        if (QLineEdit* first = fieldOf(page, needed.front())) {
            moveFocusTo(first);
        }
    }
    return true;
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
