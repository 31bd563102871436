#include "Unit2.h"

#include <QFileDialog>

#include "guard.h"
#include "report_file.h"
#include "screen_placement.h"
#include "ui_Unit2.h"
#include "window_font.h"

namespace vectors::ui {

TForm2::TForm2(QWidget* parent) : FrameClosedDialog(parent), ui_(std::make_unique<Ui::TForm2>()) {
    ui_->setupUi(this);
    setFont(windowFont());
    placeForm(this, QPoint(301, 262));
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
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

void TForm2::Button1Click() {
    runGuarded(this, [this] { saveMemo(); });
}

void TForm2::saveMemo() {
    if (SaveDialog1 == nullptr) {
        SaveDialog1 = new QFileDialog(this);
        SaveDialog1->setObjectName("SaveDialog1");
        // Qt's own dialog everywhere: the default suffix and the overwrite question behave the
        // same on every desktop.
        SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
        SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
        SaveDialog1->setFileMode(QFileDialog::AnyFile);
        SaveDialog1->setDefaultSuffix("doc");
    }
    if (SaveDialog1->exec() != QDialog::Accepted) {
        return;
    }
    const QStringList chosen = SaveDialog1->selectedFiles();
    if (chosen.isEmpty()) {
        return;
    }
    // The raw text keeps what the user typed (no-break spaces included); reportFileBytes turns
    // the document's paragraph separators into line ends.
    saveReportText(chosen.first(), ui_->Memo1->document()->toRawText());
}

} // namespace vectors::ui
