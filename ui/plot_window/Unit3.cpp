/*
 * Runs the plot dialog, where each button adds one arrow to a lasting picture and one sentence to
 * its description for a screen reader. The shared values are held by reference, so a click draws
 * what they contain at that moment, and they must outlive the dialog. The scale has to be prepared
 * before the window opens, which buildVector does; the frame is drawn earlier, with the window's
 * creation.
 */
#include "plot_window/Unit3.h"

#include <QAction>

#include "arithmetic/float_fault.h"
#include "number_text/number_text.h"
#include "plot/plot_geometry.h"
#include "plot_window/image_canvas.h"
#include "shared/guard.h"
#include "shared/printing.h"
#include "shared/screen_placement.h"
#include "shared/window_font.h"
#include "ui_Unit3.h"

namespace vectors::ui {

namespace {

// What a student can do when the plot has no scale: the scale divides the plot's half width by
// the largest magnitude among the x and y of a, b and r, which preparePlot has stored.
QString plotFailureSentence(const FloatFault& fault, const SharedValues& values) {
    // Tested before the kind of fault: when all six coordinates are zero there is nothing to draw,
    // whichever fault the division raised.
    if (values.plotMax == 0) {
        return QStringLiteral("Нечего строить: векторы a, b и результат на плоскости нулевые. "
                              "Выполните вычисление с ненулевыми векторами на странице «Векторы "
                              "на плоскости».");
    }
    // The largest magnitude is not zero here, but the quotient is too big: a half width of 200
    // over 1e-307 would be 2e309, past the roughly 1.8e308 that a double holds.
    if (fault.kind() == FloatFaultKind::Overflow) {
        return QStringLiteral("Векторы слишком малы, чтобы их нарисовать: наибольшая по модулю "
                              "координата векторов a, b и результата равна %1, и масштаб рисунка "
                              "для неё больше наибольшего числа, которое хранит программа. "
                              "Выполните вычисление с векторами покрупнее на странице «Векторы "
                              "на плоскости».")
            .arg(QString::fromStdString(formatReal(values.plotMax)));
    }
    // An empty sentence tells buildVector to pass the fault on as it came.
    return {};
}

} // namespace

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

// Defined here because the header only declares Ui::TForm3, and unique_ptr needs the complete type
// to delete it.
TForm3::~TForm3() = default;

const QImage& TForm3::picture() const {
    return ui_->Image1->picture();
}

// QImage shares its pixels until one side changes, so the copy is cheap and later drawing does not
// alter it.
QImage TForm3::pictureImage() const {
    return picture();
}

// The picture is not cleared here, so arrows drawn at an earlier scale are still there when the
// window opens again.
void TForm3::buildVector() {
    try {
        preparePlot(values_);
    } catch (const FloatFault& fault) {
        const QString sentence = plotFailureSentence(fault, values_);
        if (sentence.isEmpty()) {
            throw;
        }
        throw ExplainedFailure(sentence, fault);
    }
    exec();
}

// The frame goes first on the new canvas, so that arrows land over it. The description is reset
// together with the picture, or a screen reader would go on naming arrows that are gone.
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

// The description is added after the drawing: if the drawing throws, add is skipped and no
// sentence claims that arrow.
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
