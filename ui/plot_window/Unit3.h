#pragma once

#include <QImage>
#include <memory>

#include "shared/frame_closed_dialog.h"
#include "plot/plot_canvas.h"
#include "plot_window/plot_description.h"
#include "shared/picture_menu.h"
#include "pages/shared_values.h"

class QAction;
class QPrinter;

namespace Ui {
class TForm3;
}

namespace vectors::ui {

// The plot window: a 400 by 400 picture that keeps every drawing until the user clears it.
// The picture's context menu copies it, saves it as PNG, prints it (the picture menu both
// pictures share) and clears it.
class TForm3 : public FrameClosedDialog, private PictureSource {
    Q_OBJECT
public:
    // Draws the plot frame on the new picture (this sets values.plotCenter).
    explicit TForm3(SharedValues& values, QWidget* parent = nullptr);
    ~TForm3() override;

    // "Построить вектор": preparePlot, then shows the window modally. A FloatFault from
    // preparePlot propagates as an ExplainedFailure that says what a student can do (the caller
    // runs this inside runGuarded) and nothing is shown.
    void buildVector();

    // The picture as drawn so far, at the device pixel ratio of the window's screen.
    const QImage& picture() const;

    // «Очистить рисунок»: a new picture with the frame, as the window's creation draws it. The
    // scale stays, and the buttons go on drawing with it.
    void clearPicture();

    // Prints the picture on `printer`, as «Печать…» does on the printer its dialog chose.
    // Throws PrintFailure when the printer fails, SaveFailure when a PDF file cannot be saved.
    void printPicture(QPrinter& printer) const override;

private:
    QImage pictureImage() const override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void draw(void (*drawing)(PlotCanvas&, SharedValues&), PlotDescription::Drawing described);
    void clearPictureItemClick();

    SharedValues& values_;
    std::unique_ptr<Ui::TForm3> ui_;
    // The picture's menu: the shared entries and the window's own «Очистить рисунок».
    PictureMenu* pictureMenu_ = nullptr;
    QAction* clearPictureItem_ = nullptr;
    PlotDescription description_; // of the picture, for a screen reader
};

} // namespace vectors::ui
