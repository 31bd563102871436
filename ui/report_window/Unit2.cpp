#include "report_window/Unit2.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>

#include "shared/guard.h"
#include "report_window/report_file.h"
#include "shared/save_dialog.h"
#include "shared/screen_placement.h"
#include "ui_Unit2.h"
#include "shared/window_font.h"

namespace vectors::ui {

TForm2::TForm2(QWidget* parent) : FrameClosedDialog(parent), ui_(std::make_unique<Ui::TForm2>()) {
    ui_->setupUi(this);
    setFormFace(this);
    placeForm(this, QPoint(301, 262));
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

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
    ui_->Memo1->clear();
    for (const std::string& line : lines) {
        ui_->Memo1->appendPlainText(QString::fromStdString(line));
    }
    ui_->Memo1->moveCursor(QTextCursor::Start);
    exec();
}

void TForm2::printReport(QPrinter& printer) const {
    printDocument(*ui_->Memo1->document(), printer);
}

void TForm2::Button1Click() {
    runGuarded(this, [this] { saveMemo(); });
}

void TForm2::saveMemo() {
    if (SaveDialog1 == nullptr) {
        SaveDialog1 = makeSaveDialog(this, QStringLiteral("SaveDialog1"), QStringLiteral("doc"));
    }
    const QString path = chooseSaveFile(*SaveDialog1);
    if (path.isEmpty()) {
        return;
    }
    // The raw text keeps what the user typed (no-break spaces included); reportFileBytes turns
    // the document's paragraph separators into line ends.
    saveReportText(path, ui_->Memo1->document()->toRawText());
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
        printer_.run(this, windowTitle(), [this](QPrinter& printer) { printReport(printer); });
    });
}

} // namespace vectors::ui
