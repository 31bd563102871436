#pragma once

#include <QImage>
#include <memory>

#include "frame_closed_dialog.h"
#include "plot_canvas.h"
#include "plot_description.h"
#include "shared_values.h"

namespace Ui {
class TForm3;
}

namespace vectors::ui {

// The plot window: a 400 by 400 picture that keeps every drawing for the whole run.
class TForm3 : public FrameClosedDialog {
    Q_OBJECT
public:
    // Draws the plot frame on the new picture (this sets values.plotCenter).
    explicit TForm3(SharedValues& values, QWidget* parent = nullptr);
    ~TForm3() override;

    // "Построить вектор": preparePlot, then shows the window modally. A FloatFault from
    // preparePlot propagates (the caller runs this inside runGuarded) and nothing is shown.
    void buildVector();

    // The picture as drawn so far, at the device pixel ratio of the window's screen.
    const QImage& picture() const;

private:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void draw(void (*drawing)(PlotCanvas&, SharedValues&), PlotDescription::Drawing described);

    SharedValues& values_;
    std::unique_ptr<Ui::TForm3> ui_;
    PlotDescription description_; // of the picture, for a screen reader
};

} // namespace vectors::ui
