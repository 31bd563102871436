/*
 * Runs a series of vector exercises in a non-modal window: tasks are posed one by one, answers
 * checked, and a summary closes the series. The state is series_, index_, finished_, checked_ and
 * solution_; handlers change it and then call render, which derives the visibility, enabling and
 * texts of the controls from it. begin leads to poseTask, check records a counted verdict, and
 * NextButtonClick goes on or finishes. Key presses reach the same steps through eventFilter.
 * Printing and saving build a worksheet from the typed variant or the current series and leave the
 * exercise state alone.
 */
#include "exercises/Unit5.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <string>
#include <vector>

#include "main_window/entry_hint.h"
#include "main_window/entry_keys.h"
#include "number_text/number_text.h"
#include "pages/page_description.h"
#include "plot_window/Unit3.h"
#include "report_window/report_file.h"
#include "shared/guard.h"
#include "shared/message_boxes.h"
#include "shared/save_dialog.h"
#include "shared/screen_placement.h"
#include "shared/window_font.h"
#include "space_picture/Unit4.h"
#include "ui_Unit5.h"

namespace vectors::ui {

namespace ex = vectors::exercises;

namespace {

// The length is passed explicitly because a string_view need not end in a null character.
QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString joinedLines(const ReportLines& lines) {
    QStringList texts;
    for (const std::string& line : lines) {
        texts << QString::fromStdString(line);
    }
    return texts.join(u'\n');
}

// «Уровень 1: целые координаты от -9 до 9.»
QString levelLine(ex::Level level) {
    return QStringLiteral("Уровень %1: %2.")
        .arg(ex::levelNumber(level))
        .arg(QString::fromStdString(ex::levelDescription(level)));
}

// Auto-repeat is left out so that holding Enter down does not press a button or check an answer
// again and again. The keypad's Enter carries KeypadModifier, which is masked off; Enter together
// with Shift, Ctrl or Alt does not count.
bool isEnter(const QKeyEvent* event) {
    const Qt::Key code = event->keyCombination().key();
    return (code == Qt::Key_Return || code == Qt::Key_Enter) && !event->isAutoRepeat() &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Neither choice checked: the buttons exclude each other, and so would keep one.
void uncheck(QRadioButton* first, QRadioButton* second) {
    for (QRadioButton* button : {first, second}) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

} // namespace

// A dialog's window, not modal, as the space picture's: kept above the main window.
TForm5::TForm5(QWidget* owner) : QWidget(owner, Qt::Dialog), ui_(std::make_unique<Ui::TForm5>()) {
    ui_->setupUi(this);
    setFormFace(this);
    // An open exercises window does not keep the application running once its other windows are
    // closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    placeForm(this, QPoint(200, 160));

    answerFields_ = {ui_->AnswerEdit1, ui_->AnswerEdit2, ui_->AnswerEdit3};
    answerCaptions_ = {ui_->AnswerCaption1, ui_->AnswerCaption2, ui_->AnswerCaption3};
    for (std::size_t i = 0; i < answerFields_.size(); ++i) {
        QLineEdit* field = answerFields_[i];
        field->setMaxLength(40);
        // Drops go through no key rule: a text comes in by the keys or the paste only.
        field->setAcceptDrops(false);
        field->installEventFilter(this);
        static_cast<QLabel*>(answerCaptions_[i])->setBuddy(field);
    }
    hint_ = new EntryHint(this);

    // Entries follow the order of allLevels, so an index in the box is also an index into that
    // array. render and StartButtonClick rely on this.
    for (const ex::Level level : ex::allLevels) {
        ui_->LevelBox->addItem(QString::number(ex::levelNumber(level)));
    }
    ui_->TaskCountBox->setValue(static_cast<int>(ex::defaultTaskCount));
    ui_->Label1->setBuddy(ui_->VariantEdit);
    ui_->Label2->setBuddy(ui_->LevelBox);
    ui_->Label3->setBuddy(ui_->TaskCountBox);

    // What a screen reader says of each control; the buttons and choices say their captions.
    ui_->VariantEdit->setAccessibleName(QStringLiteral("Номер варианта, от 1 до 9999"));
    ui_->VariantEdit->setToolTip(
        QStringLiteral("Номер варианта учителя, от 1 до 9999; пусто — своя серия задач"));
    ui_->LevelBox->setAccessibleName(QStringLiteral("Уровень"));
    ui_->TaskCountBox->setAccessibleName(QStringLiteral("Число задач"));
    ui_->SolutionMemo->setAccessibleName(QStringLiteral("Решение"));
    ui_->TaskLabel->setAccessibleDescription(QStringLiteral("Задача"));

    for (QWidget* control :
         {static_cast<QWidget*>(ui_->VariantEdit), static_cast<QWidget*>(ui_->LevelBox),
          static_cast<QWidget*>(ui_->TaskCountBox), static_cast<QWidget*>(ui_->ChoiceButton1),
          static_cast<QWidget*>(ui_->ChoiceButton2)}) {
        control->installEventFilter(this);
    }
    // The search is recursive. It runs here, before the picture windows and the save dialog are
    // made with this window as parent, so their buttons are not caught by this filter.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->installEventFilter(this);
    }

    connect(ui_->StartButton, &QPushButton::clicked, this, &TForm5::StartButtonClick);
    connect(ui_->CheckButton, &QPushButton::clicked, this, &TForm5::CheckButtonClick);
    connect(ui_->NextButton, &QPushButton::clicked, this, &TForm5::NextButtonClick);
    connect(ui_->PictureButton, &QPushButton::clicked, this, &TForm5::PictureButtonClick);
    connect(ui_->RetryButton, &QPushButton::clicked, this, &TForm5::RetryButtonClick);
    connect(ui_->PrintButton, &QPushButton::clicked, this, &TForm5::PrintButtonClick);
    connect(ui_->SaveButton, &QPushButton::clicked, this, &TForm5::SaveButtonClick);
    connect(ui_->VariantEdit, &QLineEdit::textChanged, this, &TForm5::VariantEditChange);
    // Until a series starts, render shows the description of the selected level, so a new
    // selection has to redraw the window.
    connect(ui_->LevelBox, &QComboBox::currentIndexChanged, this,
            [this] { runGuarded(this, [this] { render(); }); });

    runGuarded(this, [this] { render(); });
}

TForm5::~TForm5() = default;

// Focus returns to where the student left off: the answer of a task not yet counted, Next after a
// counted one, Retry when a finished series has wrong answers, otherwise Start.
void TForm5::showExercises() {
    show();
    raise();
    activateWindow();
    QWidget* focus = ui_->StartButton;
    if (series_ && !finished_) {
        if (!checked_ || !checked_->counted()) {
            focus = usedFields() > 0 ? static_cast<QWidget*>(answerFields_[0])
                                     : static_cast<QWidget*>(ui_->ChoiceButton1);
        } else {
            focus = ui_->NextButton;
        }
    } else if (finished_ && ui_->RetryButton->isEnabled()) {
        focus = ui_->RetryButton;
    }
    moveFocusTo(focus);
}

const ex::Series* TForm5::series() const {
    return series_ ? &*series_ : nullptr;
}

std::size_t TForm5::taskIndex() const {
    return index_;
}

// Serves one practice series: StartButtonClick uses the seed and resets it. Starting a variant in
// between leaves it waiting.
void TForm5::setNextPracticeSeed(std::uint64_t seed) {
    nextPracticeSeed_ = seed;
}

bool TForm5::finished() const {
    return finished_;
}

// Null until a plane task's picture is first asked for; the window stays owned by this form.
TForm3* TForm5::planePicture() const {
    return planePicture_.get();
}

TForm4* TForm5::spacePicture() const {
    return spacePicture_.get();
}

// Needs a series, which callers make sure of first. Do not keep the reference across begin, which
// replaces the series.
const ex::Task& TForm5::task() const {
    return series_->tasks().at(index_);
}

// Zero has two meanings: no task is posed, or the posed task is answered by a choice. Code that
// must tell them apart looks at series_ and finished_ too, as render does with posing.
std::size_t TForm5::usedFields() const {
    return series_ && !finished_ ? ex::answerFieldCount(task()) : 0;
}

// Gives -1 for an object that is not an answer field; eventFilter uses this to tell the fields
// from the other controls.
int TForm5::answerFieldIndex(const QObject* watched) const {
    for (std::size_t i = 0; i < answerFields_.size(); ++i) {
        if (answerFields_[i] == watched) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Rebuilds the controls from the state and may be called repeatedly. It leaves typed answers alone
// and changes one member, writtenWith_, which notes the decimal separator the texts were written
// with so that changeEvent can tell when they are out of date.
void TForm5::render() {
    writtenWith_ = decimalSeparator();
    // Any typed text, even an invalid number, locks the level and the task count, because
    // StartButtonClick then goes by the variant field alone.
    const bool variantTyped = !ui_->VariantEdit->text().trimmed().isEmpty();
    ui_->LevelBox->setEnabled(!variantTyped);
    ui_->TaskCountBox->setEnabled(!variantTyped);

    const bool posing = series_ && !finished_;
    // A check that did not count leaves this false: the fields stay editable and Check stays
    // enabled, while the message of that check is still shown as the verdict.
    const bool answered = posing && checked_ && checked_->counted();
    const std::size_t fields = usedFields();
    const bool choice = posing && fields == 0;

    if (!series_) {
        // currentIndex is -1 when nothing is selected; max turns that into 0, the first level.
        ui_->SeriesLabel->setText(levelLine(ex::allLevels.at(
            static_cast<std::size_t>(std::max(0, ui_->LevelBox->currentIndex())))));
        ui_->ProgressLabel->clear();
        ui_->TaskLabel->setText(QStringLiteral(
            "Выберите уровень и число задач или введите номер варианта и нажмите «Начать»."));
    } else {
        ui_->SeriesLabel->setText(seriesTitle_);
    }

    for (std::size_t i = 0; i < answerFields_.size(); ++i) {
        // With two fields in use, indexes 0 and 1 are shown and 2 is hidden. With a choice task,
        // or no task posed, fields is 0 and the whole row disappears.
        const bool used = i < fields;
        answerFields_[i]->setVisible(used);
        answerCaptions_[i]->setVisible(used);
        answerFields_[i]->setReadOnly(answered);
    }
    ui_->ChoiceButton1->setVisible(choice);
    ui_->ChoiceButton2->setVisible(choice);
    ui_->ChoiceButton1->setEnabled(!answered);
    ui_->ChoiceButton2->setEnabled(!answered);
    ui_->CheckButton->setEnabled(posing && !answered);
    ui_->NextButton->setEnabled(answered);
    ui_->PictureButton->setEnabled(answered && solution_.has_value());
    // finished_ is set only while series_ holds a value, so the series can be read here without a
    // test of its own.
    ui_->RetryButton->setEnabled(finished_ && !series_->wrongTasks().empty());

    if (posing) {
        const ex::Task& posed = task();
        // index_ counts from zero and the label from one: index_ 0 in a series of 5 reads as task
        // 1 of 5.
        ui_->ProgressLabel->setText(
            QStringLiteral("Задача %1 из %2").arg(index_ + 1).arg(series_->size()));
        ui_->TaskLabel->setText(QString::fromStdString(ex::taskWording(posed)));
        const std::vector<std::string> captions = ex::answerFieldCaptions(posed);
        for (std::size_t i = 0; i < fields; ++i) {
            const QString caption = QString::fromStdString(captions.at(i));
            static_cast<QLabel*>(answerCaptions_[i])->setText(caption);
            const QString name = fields == 1 ? QStringLiteral("Ответ")
                                             : QStringLiteral("Ответ, координата %1").arg(caption);
            answerFields_[i]->setAccessibleName(name);
            answerFields_[i]->setToolTip(name);
        }
        if (choice) {
            const auto options = ex::choiceOptions(posed);
            ui_->ChoiceButton1->setText(qt(options[0]));
            ui_->ChoiceButton2->setText(qt(options[1]));
        }
        QString verdict;
        if (checked_) {
            verdict = checked_->counted()
                          ? QString::fromStdString(ex::verdictText(posed, *checked_))
                          : QString::fromStdString(checked_->message);
        }
        ui_->VerdictLabel->setText(verdict);
        // The worked solution appears only after a wrong answer. After a right one the memo is
        // emptied, yet solution_ is kept because the picture button needs it.
        const bool wrong = answered && checked_->verdict == ex::Verdict::Wrong && solution_;
        ui_->SolutionMemo->setPlainText(wrong ? joinedLines(solution_->lines) : QString());
    } else if (finished_) {
        const ReportLines summary = ex::seriesSummary(*series_);
        ui_->ProgressLabel->setText(QStringLiteral("Серия окончена"));
        ui_->TaskLabel->clear();
        // The first summary line doubles as the verdict. The empty test is needed because front on
        // an empty list is undefined.
        ui_->VerdictLabel->setText(
            QString::fromStdString(summary.empty() ? std::string() : summary.front()));
        ui_->SolutionMemo->setPlainText(joinedLines(summary));
    } else {
        ui_->VerdictLabel->clear();
        ui_->SolutionMemo->clear();
    }
}

// The index and the finished flag must be set before poseTask, whose render and focus choice read
// them through task and usedFields.
void TForm5::begin(ex::Series series, QString title) {
    series_ = std::move(series);
    seriesTitle_ = std::move(title);
    index_ = 0;
    finished_ = false;
    poseTask();
}

// checked_ and solution_ are reset before render; otherwise the new task would be drawn as already
// answered, with read-only fields and the previous verdict. Focus moves after render, which is
// what makes this task's first field or choice visible.
void TForm5::poseTask() {
    checked_.reset();
    solution_.reset();
    hint_->dismiss();
    for (QLineEdit* field : answerFields_) {
        field->clear();
    }
    uncheck(ui_->ChoiceButton1, ui_->ChoiceButton2);
    render();
    moveFocusTo(usedFields() > 0 ? static_cast<QWidget*>(answerFields_[0])
                                 : static_cast<QWidget*>(ui_->ChoiceButton1));
}

// Judges the answer as it stands now. It does nothing without a posed task or once the answer has
// counted, so a repeated Check or Enter cannot record a second verdict for the same task.
void TForm5::check() {
    if (!series_ || finished_ || (checked_ && checked_->counted())) {
        return;
    }
    hint_->dismiss();
    const ex::Task& posed = task();
    const std::size_t fields = usedFields();
    ex::CheckResult result;
    if (fields > 0) {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < fields; ++i) {
            texts.push_back(answerFields_[i]->text().toStdString());
        }
        result = ex::checkAnswer(posed, texts);
    } else {
        // Stays empty when neither button is checked; checkChoice receives that as it is and
        // decides what to make of it.
        std::optional<std::size_t> option;
        if (ui_->ChoiceButton1->isChecked()) {
            option = 0;
        } else if (ui_->ChoiceButton2->isChecked()) {
            option = 1;
        }
        result = ex::checkChoice(posed, option);
    }
    if (!result.counted()) {
        // Not counted: the student corrects the answer and checks again.
        checked_ = result;
        render();
        if (fields > 0) {
            // The reported field is clamped to those in use: with 3 fields, a result.field of 5
            // would lead to index 2. The text is then selected so that typing replaces it.
            QLineEdit* field = answerFields_.at(std::min(result.field, fields - 1));
            moveFocusTo(field);
            field->selectAll();
        } else {
            moveFocusTo(ui_->ChoiceButton1);
        }
        return;
    }
    // The solution first: should it fail, the answer is not yet counted.
    ex::TaskSolution solution = ex::solveTask(posed);
    series_->record(index_, result.verdict);
    solution_ = std::move(solution);
    checked_ = result;
    render();
    moveFocusTo(ui_->NextButton);
}

// A typed variant takes precedence over the level and count boxes. An invalid one ends with a
// message and leaves a series in progress untouched.
void TForm5::StartButtonClick() {
    runGuarded(this, [this] {
        const QString typed = ui_->VariantEdit->text().trimmed();
        if (!typed.isEmpty()) {
            const std::optional<int> number = ex::readVariantNumber(typed.toStdString());
            if (!number) {
                showPlainMessage(this, qt(ex::variantNumberMessage));
                moveFocusTo(ui_->VariantEdit);
                ui_->VariantEdit->selectAll();
                return;
            }
            const ex::Level level = ex::variantLevel(*number);
            begin(ex::Series::variant(*number), QString::fromStdString(ex::variantTitle(*number)) +
                                                    QStringLiteral(". ") + levelLine(level));
            return;
        }
        ex::SeriesPlan plan;
        plan.level = ex::allLevels.at(static_cast<std::size_t>(ui_->LevelBox->currentIndex()));
        plan.taskCount = static_cast<std::size_t>(ui_->TaskCountBox->value());
        // value_or evaluates its argument even when a seed has been set, so a random number is
        // drawn either way and dropped if not needed.
        const std::uint64_t seed =
            nextPracticeSeed_.value_or(QRandomGenerator::global()->generate64());
        nextPracticeSeed_.reset();
        begin(ex::Series::practice(plan, seed), levelLine(plan.level));
    });
}

void TForm5::CheckButtonClick() {
    runGuarded(this, [this] { check(); });
}

// The conditions of the button are tested again because Enter in a read-only answer field calls
// this directly, without going through the button.
void TForm5::NextButtonClick() {
    runGuarded(this, [this] {
        if (!series_ || finished_ || !checked_ || !checked_->counted()) {
            return;
        }
        // With 5 tasks, index_ 3 moves on to 4, the last task; at 4 the test 5 < 5 fails and the
        // series is finished. index_ then stays on the last task.
        if (index_ + 1 < series_->size()) {
            ++index_;
            poseTask();
            return;
        }
        finished_ = true;
        // render comes before the focus move because it decides whether RetryButton is enabled,
        // and that picks the button to focus.
        render();
        moveFocusTo(ui_->RetryButton->isEnabled() ? ui_->RetryButton : ui_->StartButton);
    });
}

void TForm5::RetryButtonClick() {
    runGuarded(this, [this] {
        if (!series_ || !finished_ || series_->wrongTasks().empty()) {
            return;
        }
        // Built into a local first, since begin overwrites series_. The title argument still reads
        // the level of the old series, as it is evaluated before begin runs.
        ex::Series retry = series_->retryOfWrong();
        begin(std::move(retry),
              QStringLiteral("Работа над ошибками. ") + levelLine(series_->level()));
    });
}

// A plane task goes to the plot window; a space task, or a plane one the plot cannot scale, goes
// to the space picture. Both windows are made on first use and kept.
void TForm5::PictureButtonClick() {
    runGuarded(this, [this] {
        if (!solution_) {
            return;
        }
        const auto [page, operation] = solution_->calculation;
        if (page == Page::Plane) {
            // The plot window's picture, on a record of its own filled by the task's numbers.
            if (!planePicture_) {
                const WindowFontScope madeInItsFace;
                // The smart pointer owns the window although this form is also its parent. Members
                // are destroyed before the QWidget base deletes its children, so the window is
                // deleted once.
                planePicture_ = std::make_unique<TForm3>(pictureValues_, this);
            }
            // Starting from a fresh record keeps numbers of an earlier task out of this
            // calculation. The plot window holds a reference to pictureValues_, so the record is
            // assigned in place and the window sees the new values.
            pictureValues_ = SharedValues{};
            calculate(page, operation, solution_->fields, pictureValues_);
            // The plot window and its picture outlive one task, so the picture is cleared before
            // each new showing.
            planePicture_->clearPicture();
            try {
                planePicture_->buildVector();
                // buildVector shows the window modally, so this is reached after the user has
                // closed it.
                return;
            } catch (const ExplainedFailure&) {
                // Nothing to scale the plot by (every vector is zero): the space picture draws
                // the zero vectors as points instead.
            }
        }
        if (!spacePicture_) {
            const WindowFontScope madeInItsFace;
            spacePicture_ = std::make_unique<TForm4>(this);
        }
        spacePicture_->showSnapshot(solution_->picture);
        spacePicture_->showPicture();
    });
}

// Picks what to print or save: the current series, finished or not, when the variant field is
// empty, otherwise the typed variant, which need not have been started. An unusable number shows
// the message, focuses the field and returns nullopt with name left unset, so callers must test
// the result before using name.
std::optional<ex::Worksheet> TForm5::chosenWorksheet(QString& name) {
    const QString typed = ui_->VariantEdit->text().trimmed();
    if (typed.isEmpty() && series_) {
        name = series_->variantNumber()
                   ? QString::fromStdString(ex::variantTitle(*series_->variantNumber()))
                   : windowTitle();
        return ex::worksheetOf(*series_);
    }
    const std::optional<int> number = ex::readVariantNumber(typed.toStdString());
    if (!number) {
        showPlainMessage(this, qt(ex::variantNumberMessage));
        moveFocusTo(ui_->VariantEdit);
        ui_->VariantEdit->selectAll();
        return std::nullopt;
    }
    name = QString::fromStdString(ex::variantTitle(*number));
    return ex::worksheetOf(ex::Series::variant(*number));
}

// Lays the tasks and then the answers out as blocks of one document. The opening format goes to
// the first block of a list alone, so a single page break separates the answers from the tasks.
void TForm5::printWorksheet(const ex::Worksheet& worksheet, QPrinter& printer) {
    QTextDocument document;
    QFont face = windowFont();
    face.setPointSize(11);
    document.setDefaultFont(face);
    QTextCursor cursor(&document);
    bool first = true;
    const auto add = [&](const ReportLines& lines, const QTextBlockFormat& opening) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Later lines are given a plain format explicitly. insertBlock without a format would
            // copy that of the current block, and each answer line would then start a new page.
            const QTextBlockFormat format = i == 0 ? opening : QTextBlockFormat();
            // A new document already holds one empty block. The first line is written into it;
            // inserting another block would leave a blank line at the top.
            if (first) {
                cursor.setBlockFormat(format);
                first = false;
            } else {
                cursor.insertBlock(format);
            }
            cursor.insertText(QString::fromStdString(lines[i]));
        }
    };
    add(worksheet.tasks, QTextBlockFormat());
    QTextBlockFormat newPage;
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    add(worksheet.answers, newPage);
    printDocument(document, printer);
}

void TForm5::PrintButtonClick() {
    runGuarded(this, [this] {
        QString name;
        const std::optional<ex::Worksheet> worksheet = chosenWorksheet(name);
        if (!worksheet) {
            return;
        }
        printer_.run(this, name, [&](QPrinter& printer) { printWorksheet(*worksheet, printer); });
    });
}

void TForm5::SaveButtonClick() {
    runGuarded(this, [this] {
        QString name;
        const std::optional<ex::Worksheet> worksheet = chosenWorksheet(name);
        if (!worksheet) {
            return;
        }
        if (SaveDialog1 == nullptr) {
            SaveDialog1 = makeSaveDialog(this, QStringLiteral("SaveDialog1"), QStringLiteral("txt"),
                                         QStringLiteral("Текст (*.txt)"));
        }
        // Set on each save, because the dialog is kept while the worksheet, and with it the
        // proposed name, may have changed.
        SaveDialog1->selectFile(name + QStringLiteral(".txt"));
        const QString path = chooseSaveFile(*SaveDialog1);
        if (path.isEmpty()) {
            return;
        }
        saveReportText(path, joinedLines(ex::worksheetLines(*worksheet)));
    });
}

void TForm5::VariantEditChange() {
    runGuarded(this, [this] {
        // A variant fixes the level and the number of tasks: they show what it fixes.
        if (const std::optional<int> number =
                ex::readVariantNumber(ui_->VariantEdit->text().toStdString())) {
            // Level numbers start at one and box indexes at zero, so level 1 selects entry 0. If
            // the index changes, the box's signal already calls render once here; the call below
            // draws the final state.
            ui_->LevelBox->setCurrentIndex(ex::levelNumber(ex::variantLevel(*number)) - 1);
            ui_->TaskCountBox->setValue(static_cast<int>(ex::variantTaskCount));
        }
        // Runs for empty and invalid text as well, since render locks or unlocks the level and
        // count boxes by whether something is typed.
        render();
    });
}

// Returning true stops an event from reaching its widget. Answer fields have five event types
// handled here; for the other watched controls only Enter is taken over.
bool TForm5::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (const int field = answerFieldIndex(watched); field >= 0) {
        auto* edit = answerFields_[static_cast<std::size_t>(field)];
        // Stays false when a handler fails before its result is assigned, and the event then goes
        // on to the field as usual.
        bool eaten = false;
        runGuarded(this, [&] {
            switch (type) {
            case QEvent::KeyPress:
                eaten = answerKeyPress(edit, static_cast<QKeyEvent*>(event));
                break;
            case QEvent::ShortcutOverride:
                eaten = answerShortcutOverride(edit, static_cast<QKeyEvent*>(event));
                break;
            case QEvent::FocusOut:
                // Only a hint belonging to the field that loses focus is dismissed. The event is
                // not eaten, because the line edit has its own work to do on losing focus.
                if (hint_->field() == edit) {
                    hint_->dismiss();
                }
                break;
            case QEvent::ContextMenu:
                answerContextMenu(edit, static_cast<QContextMenuEvent*>(event)->globalPos());
                eaten = true;
                break;
            case QEvent::MouseButtonRelease: {
                // The middle button pastes the selection where the desktop has one (X11).
                const auto* mouse = static_cast<QMouseEvent*>(event);
                QClipboard* clipboard = QGuiApplication::clipboard();
                if (mouse->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
                    if (!edit->isReadOnly()) {
                        // The 0 means that nothing is replaced: unlike the paste keys, the middle
                        // button inserts at the cursor and disregards the selection.
                        pasteInto(edit, clipboard->text(QClipboard::Selection),
                                  edit->cursorPosition(), 0);
                    }
                    // Eaten for a read-only field too, and whatever the paste came to, so the line
                    // edit's own middle-button paste never runs beside pasteInto.
                    eaten = true;
                }
                break;
            }
            default:
                break;
            }
        });
        return eaten;
    }
    if (type != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent*>(event))) {
        return QWidget::eventFilter(watched, event);
    }
    // Enter: a plain window's buttons ignore it; here it presses the focused button, checks the
    // chosen answer, and starts a series from the fields above.
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
        if (button->isEnabled()) {
            button->click();
        }
        return true;
    }
    if (watched == ui_->ChoiceButton1 || watched == ui_->ChoiceButton2) {
        runGuarded(this, [this] { check(); });
        return true;
    }
    if (watched == ui_->VariantEdit || watched == ui_->LevelBox || watched == ui_->TaskCountBox) {
        // Called directly rather than by a click, so Enter starts the series in the same way as
        // the button, including the message for an invalid variant.
        StartButtonClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Carries out the key decision; true means the key is used up. For Pass, and for keys other than
// Enter in a read-only field, false lets the line edit handle the key, so arrows and copying keep
// working there.
bool TForm5::answerKeyPress(QLineEdit* edit, QKeyEvent* event) {
    if (edit->isReadOnly()) {
        // The answer is counted; Enter goes on to the next task.
        if (isEnter(event)) {
            NextButtonClick();
            return true;
        }
        return false;
    }
    const KeyDecision decision = judgeFieldKey(edit, FieldKind::Real, event);
    switch (decision.kind) {
    case KeyDecision::Pass:
        // A modifier pressed on its own changes nothing in the field, so the hint stays up.
        if (!isModifierKey(event->keyCombination().key())) {
            hint_->dismiss();
        }
        return false;
    case KeyDecision::Discard:
        return true;
    case KeyDecision::Refuse:
        refuse(edit);
        return true;
    case KeyDecision::Insert:
        hint_->dismiss();
        // insert writes over the selected text, if there is any, as ordinary typing does.
        edit->insert(decision.character);
        return true;
    case KeyDecision::Paste: {
        const Insertion place = insertion(edit);
        pasteInto(edit, QGuiApplication::clipboard()->text(), place.at, place.replacing);
        return true;
    }
    case KeyDecision::Enter: {
        hint_->dismiss();
        // On to the next coordinate; the last one checks the answer.
        const auto at = static_cast<std::size_t>(answerFieldIndex(edit));
        // With 3 fields, Enter at index 0 moves to 1 and at 1 to 2; at 2 the test 3 < 3 fails and
        // the answer is checked.
        if (at + 1 < usedFields()) {
            moveFocusTo(answerFields_[at + 1]);
        } else {
            check();
        }
        return true;
    }
    }
    return false;
}

bool TForm5::answerShortcutOverride(QLineEdit* edit, QKeyEvent* event) {
    // Keys the filter takes over are claimed for the field, so that no shortcut fires in their
    // place and their key press comes to answerKeyPress.
    if (edit->isReadOnly()) {
        return false;
    }
    // The key is only judged at this stage. Inserting, pasting or refusing waits for the key press
    // that follows, otherwise it would happen twice.
    const KeyDecision decision = judgeFieldKey(edit, FieldKind::Real, event);
    if (decision.kind == KeyDecision::Discard || decision.kind == KeyDecision::Refuse ||
        decision.kind == KeyDecision::Insert || decision.kind == KeyDecision::Paste) {
        event->accept();
        return true;
    }
    return false;
}

void TForm5::answerContextMenu(QLineEdit* edit, const QPoint& globalPosition) {
    // The field's standard menu, whose paste goes through the same judgement as the paste keys.
    QMenu* menu = edit->createStandardContextMenu();
    if (QAction* paste = pasteEntry(menu)) {
        // Cuts the link between the entry and the field, so the built-in paste does not run as
        // well. The other entries keep their connections.
        disconnect(paste, nullptr, edit, nullptr);
        connect(paste, &QAction::triggered, this, [this, edit] {
            runGuarded(this, [&] {
                // The insertion place and the clipboard are read when the entry is chosen, not
                // when the menu opens, so they reflect the field as it is then.
                const Insertion place = insertion(edit);
                pasteInto(edit, QGuiApplication::clipboard()->text(), place.at, place.replacing);
            });
        });
    }
    // popup returns at once, so the menu cannot be deleted at the end of this method; it deletes
    // itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

// The paste keys, the menu entry and the middle button all come here, so one judgement covers
// them. at is the insertion position and replacing the number of characters to be overwritten.
// With 3 fields in use judgePaste is given 3 as the vector size; with a single field it is given
// 0.
void TForm5::pasteInto(QLineEdit* edit, const QString& pasted, qsizetype at, qsizetype replacing) {
    const std::size_t fields = usedFields();
    // A vector pasted into a coordinate fills every coordinate; a number takes one field.
    const PasteDecision decision =
        judgePaste(pasted, edit->text(), at, replacing, QChar(decimalSeparator()), FieldKind::Real,
                   fields > 1 ? static_cast<qsizetype>(fields) : 0);
    const auto fill = [this, fields](const QStringList& coordinates) {
        // Stops at the shorter of the two: 2 coordinates with 3 fields would fill the first two.
        // Selecting first makes insert replace the old text instead of adding to it.
        for (qsizetype i = 0; i < coordinates.size() && static_cast<std::size_t>(i) < fields; ++i) {
            QLineEdit* field = answerFields_[static_cast<std::size_t>(i)];
            field->selectAll();
            field->insert(coordinates[i]);
        }
    };
    if (!carryOutPaste(edit, decision, pasted, at, replacing, *hint_, fill)) {
        refuse(edit);
    }
}

void TForm5::refuse(QLineEdit* edit) {
    // The separator is read at each refusal, so the hint states the rule in force at that moment.
    hint_->showFor(edit, realEntryRule(QChar(decimalSeparator())));
}

void TForm5::changeEvent(QEvent* event) {
    // A locale change that keeps the separator needs no work. Should solving fail, render is not
    // reached and writtenWith_ keeps the old mark, so a later locale change tries again.
    if (event->type() == QEvent::LocaleChange && writtenWith_ != decimalSeparator()) {
        runGuarded(this, [this] {
            if (solution_) {
                // The stored solution has its numbers already written out, so it is worked out
                // again for the same task. The recorded verdict is not touched. After the series
                // has finished, index_ still points at the last task, so task remains usable.
                solution_ = ex::solveTask(task());
            }
            render();
        });
    }
    QWidget::changeEvent(event);
}

void TForm5::hideEvent(QHideEvent* event) {
    // Hiding the window also takes down the hint, so it is not still up when the exercises are
    // shown again.
    hint_->dismiss();
    QWidget::hideEvent(event);
}

} // namespace vectors::ui
