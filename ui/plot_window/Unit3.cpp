#include "plot_window/Unit3.h"

#include <QAction>

#include "shared/guard.h"
#include "plot_window/image_canvas.h"
#include "plot/plot_geometry.h"
#include "shared/printing.h"
#include "shared/screen_placement.h"
#include "ui_Unit3.h"
#include "shared/window_font.h"

namespace vectors::ui {

TForm3::TForm3(SharedValues& values, QWidget* parent)
    : FrameClosedDialog(parent), values_(values), ui_(std::make_unique<Ui::TForm3>()) {
    ui_->setupUi(this);
    setFormFace(this);
    placeForm(this, QPoint(392, 131));
    // The first picture is made the way «Очистить рисунок» makes a new one.
    clearPicture();
    ui_->Image1->setAccessibleName(QStringLiteral("График векторов"));
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(ui_->Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(ui_->Button3, &QPushButton::clicked, this, &TForm3::Button3Click);

    pictureMenu_ = new PictureMenu(this, ui_->Image1, *this);
    clearPictureItem_ = new QAction(QStringLiteral("Очистить рисунок"), this);
    addAction(clearPictureItem_);
    connect(clearPictureItem_, &QAction::triggered, this, &TForm3::clearPictureItemClick);
    pictureMenu_->addOwnEntries({clearPictureItem_});
}

TForm3::~TForm3() = default;

const QImage& TForm3::picture() const {
    return ui_->Image1->picture();
}

QImage TForm3::pictureImage() const {
    return picture();
}

void TForm3::buildVector() {
    preparePlot(values_);
    exec();
}

void TForm3::clearPicture() {
    ui_->Image1->clear();
    ui_->Image1->draw([&](PlotCanvas& canvas) { drawPlotFrame(canvas, values_); });
    description_ = PlotDescription();
    ui_->Image1->setAccessibleDescription(description_.text());
}

void TForm3::printPicture(QPrinter& printer) const {
    printImage(picture(), printer);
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
    runGuarded(this, [&] {
        ui_->Image1->draw([&](PlotCanvas& canvas) { drawing(canvas, values_); });
        description_.add(described, values_);
    });
    ui_->Image1->setAccessibleDescription(description_.text());
}

void TForm3::clearPictureItemClick() {
    runGuarded(this, [this] { clearPicture(); });
}

} // namespace vectors::ui
