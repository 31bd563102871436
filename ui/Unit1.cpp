#include "Unit1.h"

#include "ui_Unit1.h"

namespace vectors::ui {

TForm1::TForm1(SharedValues& values, QWidget* parent)
    : QWidget(parent), values(values), ui(std::make_unique<Ui::TForm1>()) {
    ui->setupUi(this);
}

TForm1::~TForm1() = default;

void TForm1::setOtherWindows(TForm2* f2, TForm3* f3) {
    form2 = f2;
    form3 = f3;
}

} // namespace vectors::ui
