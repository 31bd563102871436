#include "report_window/Unit2.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "shared/application_title.h"
#include "shared/guard.h"
#include "report_window/report_file.h"
#include "shared/save_dialog.h"
#include "shared/screen_placement.h"
#include "ui_Unit2.h"
#include "shared/window_font.h"

namespace vectors::ui {

namespace {

// The question before an unsaved edit would go: save, don't save, or cancel (Enter saves,
// Escape cancels).
QMessageBox::StandardButton askToSave(QWidget* parent) {
    QMessageBox box(QMessageBox::Warning, applicationTitle(),
                    QStringLiteral("Сохранить изменения?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    // In Russian whatever translations the desktop has.
    box.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // A box closed otherwise (its loop ended from outside) counts as cancelled.
    const QMessageBox::StandardButton answer = box.standardButton(box.clickedButton());
    return answer == QMessageBox::Save || answer == QMessageBox::Discard ? answer
                                                                         : QMessageBox::Cancel;
}

} // namespace

TForm2::TForm2(QWidget* parent) : FrameClosedDialog(parent), ui_(std::make_unique<Ui::TForm2>()) {
    ui_->setupUi(this);
    setFormFace(this);
    placeForm(this, QPoint(301, 262));
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    // The title's "[*]" shows as "*" while the memo holds an unsaved edit.
    connect(ui_->Memo1->document(), &QTextDocument::modificationChanged, this,
            &QWidget::setWindowModified);

    // Ctrl+C is the memo's own, for the selection; the whole report takes Ctrl+Shift+C.
    copyReportItem_ = new QAction(QStringLiteral("Копировать весь отчёт"), this);
    copyReportItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    printItem_ = new QAction(QStringLiteral("Печать…"), this);
    printItem_->setShortcut(QKeySequence::Print);
    addActions({copyReportItem_, printItem_});
    connect(copyReportItem_, &QAction::triggered, this, &TForm2::copyReportItemClick);
    connect(printItem_, &QAction::triggered, this, &TForm2::printItemClick);
    // The menu itself is made on each request, as the memo makes its standard one.
    ui_->Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_->Memo1, &QWidget::customContextMenuRequested, this, &TForm2::Memo1ContextPopup);
}

TForm2::~TForm2() = default;

void TForm2::showReport(const ReportLines& lines) {
    // Hidden, the window asks over the main window that asked for the report.
    if (editMayGo(parentWidget())) {
        ui_->Memo1->clear();
        for (const std::string& line : lines) {
            ui_->Memo1->appendPlainText(QString::fromStdString(line));
        }
        ui_->Memo1->moveCursor(QTextCursor::Start);
        // The report as filled is the text as shown, not an edit: nothing to undo, nothing to
        // save before it goes.
        ui_->Memo1->document()->clearUndoRedoStacks();
        ui_->Memo1->document()->setModified(false);
    }
    exec();
}

bool TForm2::hasUnsavedEdit() const {
    return ui_->Memo1->document()->isModified();
}

QString TForm2::memoText() const {
    // The raw text keeps the no-break spaces that toPlainText() turns into blanks; the blocks
    // are separated by U+2029 there.
    QString text = ui_->Memo1->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

void TForm2::showRecoveredText(const QString& text) {
    ui_->Memo1->setPlainText(text);
    ui_->Memo1->moveCursor(QTextCursor::Start);
    // Unsaved until saved: no undo makes it the text as shown.
    ui_->Memo1->document()->setModified(true);
    exec();
}

void TForm2::closeEvent(QCloseEvent* event) {
    if (isVisible() && !editMayGo(this)) {
        event->ignore();
        return;
    }
    FrameClosedDialog::closeEvent(event);
}

bool TForm2::editMayGo(QWidget* over) {
    if (!hasUnsavedEdit()) {
        return true;
    }
    switch (askToSave(over)) {
    case QMessageBox::Discard:
        // The user let the edit go: the text left in the memo is no longer one to keep.
        ui_->Memo1->document()->setModified(false);
        return true;
    case QMessageBox::Save: {
        bool saved = false;
        runGuarded(this, [&] { saved = saveMemo(); });
        return saved;
    }
    default:
        return false;
    }
}

QString TForm2::plainTitle() const {
    QString title = windowTitle();
    title.remove(QLatin1String("[*]"));
    return title;
}

void TForm2::printReport(QPrinter& printer) const {
    printDocument(*ui_->Memo1->document(), printer);
}

void TForm2::Button1Click() {
    runGuarded(this, [this] { saveMemo(); });
}

bool TForm2::saveMemo() {
    if (SaveDialog1 == nullptr) {
        SaveDialog1 = makeSaveDialog(this, QStringLiteral("SaveDialog1"), QStringLiteral("doc"));
    }
    const QString path = chooseSaveFile(*SaveDialog1);
    if (path.isEmpty()) {
        return false;
    }
    // The raw text keeps what the user typed (no-break spaces included); reportFileBytes turns
    // the document's paragraph separators into line ends.
    saveReportText(path, ui_->Memo1->document()->toRawText());
    ui_->Memo1->document()->setModified(false);
    return true;
}

// `position` is in the coordinates of the memo's viewport, as the memo's own menu takes it.
void TForm2::Memo1ContextPopup(const QPoint& position) {
    runGuarded(this, [&] {
        QMenu* menu = ui_->Memo1->createStandardContextMenu(position);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        menu->addAction(copyReportItem_);
        menu->addAction(printItem_);
        menu->popup(ui_->Memo1->viewport()->mapToGlobal(position));
    });
}

void TForm2::copyReportItemClick() {
    runGuarded(this, [this] { QGuiApplication::clipboard()->setText(ui_->Memo1->toPlainText()); });
}

void TForm2::printItemClick() {
    runGuarded(this, [this] {
        printer_.run(this, plainTitle(), [this](QPrinter& printer) { printReport(printer); });
    });
}

} // namespace vectors::ui
