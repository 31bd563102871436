#include "Unit3.h"

#include "ui_Unit3.h"

namespace vectors::ui {

TForm3::TForm3(SharedValues& values, QWidget* parent)
    : QDialog(parent), values(values), ui(std::make_unique<Ui::TForm3>()) {
    ui->setupUi(this);
}

TForm3::~TForm3() = default;

void TForm3::buildVector() {}

} // namespace vectors::ui
