#include "space_picture/Unit4.h"

#include <QPushButton>
#include <QResizeEvent>

#include "shared/guard.h"
#include "shared/screen_placement.h"
#include "shared/window_font.h"
#include "space_picture/space_canvas.h"
#include "space_picture/space_scene.h"
#include "ui_Unit4.h"

namespace vectors::ui {

namespace {

// The form's room around the picture: its margin, and the height of the row below it.
constexpr int margin = 8;
constexpr int rowHeight = 38;

} // namespace

// A dialog's window, not modal: the window manager keeps it above the main window, so that a
// click on «Вычислить!» there never hides the picture that follows the calculation.
TForm4::TForm4(QWidget* owner) : QWidget(owner, Qt::Dialog), ui_(std::make_unique<Ui::TForm4>()) {
    ui_->setupUi(this);
    setFormFace(this);
    // Destroyed with its owner; closing the main window alone ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    placeForm(this, QPoint(8, 520));
    pictureMenu_ = new PictureMenu(this, ui_->Image1, *this);
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
}

TForm4::~TForm4() = default;

void TForm4::showSnapshot(const SpaceSnapshot& snapshot) {
    ui_->Image1->setScene(buildSpaceScene(snapshot));
}

void TForm4::showPicture() {
    show();
    raise();
    activateWindow();
    ui_->Image1->setFocus(Qt::OtherFocusReason);
}

const SpaceView& TForm4::view() const {
    return ui_->Image1->view();
}

QImage TForm4::picture() const {
    return ui_->Image1->picture();
}

QImage TForm4::pictureImage() const {
    return picture();
}

void TForm4::printPicture(QPrinter& printer) const {
    ui_->Image1->printPicture(printer);
}

void TForm4::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize size = event->size();
    ui_->Image1->setGeometry(margin, margin, size.width() - 2 * margin,
                             size.height() - margin - rowHeight);
    const int row = size.height() - rowHeight + margin;
    ui_->Button1->move(margin, row);
    ui_->Label1->move(ui_->Label1->x(), row + 4);
}

void TForm4::Button1Click() {
    runGuarded(this, [this] { ui_->Image1->resetView(); });
}

} // namespace vectors::ui
