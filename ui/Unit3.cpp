#include "Unit3.h"

#include "guard.h"
#include "image_canvas.h"
#include "plot_geometry.h"
#include "screen_placement.h"
#include "ui_Unit3.h"
#include "window_font.h"

namespace vectors::ui {

TForm3::TForm3(SharedValues& values, QWidget* parent)
    : FrameClosedDialog(parent), values(values), ui(std::make_unique<Ui::TForm3>()) {
    ui->setupUi(this);
    setFont(windowFont());
    placeForm(this, QPoint(392, 131));
    ui->Image1->draw([&](PlotCanvas& canvas) { drawPlotFrame(canvas, values); });
    connect(ui->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
}

TForm3::~TForm3() = default;

const QImage& TForm3::picture() const {
    return ui->Image1->picture();
}

void TForm3::buildVector() {
    preparePlot(values);
    exec();
}

void TForm3::Button1Click() {
    draw(drawVectorA);
}

void TForm3::Button2Click() {
    draw(drawVectorB);
}

void TForm3::Button3Click() {
    draw(drawSumVector);
}

void TForm3::draw(void (*drawing)(PlotCanvas&, SharedValues&)) {
    runGuarded(this,
               [&] { ui->Image1->draw([&](PlotCanvas& canvas) { drawing(canvas, values); }); });
}

} // namespace vectors::ui
