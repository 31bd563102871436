/*
 * Paints the plot frame once at construction, then lets three buttons add vectors to that same
 * picture. The buttons differ only in the drawing function and the description entry they hand to
 * draw, which paints on Image1 and extends the text a screen reader gets. buildVector prepares the
 * shared values before showing the window.
 */
#include "Unit3.h"

#include "guard.h"
#include "image_canvas.h"
#include "plot_geometry.h"
#include "screen_placement.h"
#include "ui_Unit3.h"
#include "window_font.h"

namespace vectors::ui {

TForm3::TForm3(SharedValues& values, QWidget* parent)
    : FrameClosedDialog(parent), values_(values), ui_(std::make_unique<Ui::TForm3>()) {
    ui_->setupUi(this);
    setFont(windowFont());
    placeForm(this, QPoint(392, 131));
    ui_->Image1->draw([&](PlotCanvas& canvas) { drawPlotFrame(canvas, values_); });
    ui_->Image1->setAccessibleName(QStringLiteral("График векторов"));
    ui_->Image1->setAccessibleDescription(description_.text());
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(ui_->Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(ui_->Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
}

TForm3::~TForm3() = default;

const QImage& TForm3::picture() const {
    return ui_->Image1->picture();
}

void TForm3::buildVector() {
    preparePlot(values_);
    exec();
}

void TForm3::Button1Click() {
    draw(drawVectorA, PlotDescription::Drawing::VectorA);
}

void TForm3::Button2Click() {
    draw(drawVectorB, PlotDescription::Drawing::VectorB);
}

void TForm3::Button3Click() {
    draw(drawSumVector, PlotDescription::Drawing::SumVector);
}

void TForm3::draw(void (*drawing)(PlotCanvas&, SharedValues&), PlotDescription::Drawing described) {
    // The description entry is added after the drawing, so a drawing that throws is not described
    // as present.
    runGuarded(this, [&] {
        ui_->Image1->draw([&](PlotCanvas& canvas) { drawing(canvas, values_); });
        description_.add(described, values_);
    });
    ui_->Image1->setAccessibleDescription(description_.text());
}

} // namespace vectors::ui
