#include "Unit2.h"

#include "ui_Unit2.h"

namespace vectors::ui {

TForm2::TForm2(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TForm2>()) {
    ui->setupUi(this);
}

TForm2::~TForm2() = default;

void TForm2::showReport(const ReportLines&) {}

} // namespace vectors::ui
