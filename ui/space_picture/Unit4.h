#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "shared/picture_menu.h"
#include "space_picture/space_snapshot.h"
#include "space_picture/space_view.h"

class QPrinter;

namespace Ui {
class TForm4;
}

namespace vectors::ui {

// The space picture's window: the picture of the last calculation it was given, which the
// student turns, zooms, copies, saves as PNG and prints (the picture menu both pictures share),
// with «Исходный вид» for the view it opened with. Not modal: the student goes on calculating in
// the main window, and each new calculation is handed here and drawn at once. It draws any
// snapshot, whichever page's calculation it comes from.
class TForm4 : public QWidget, private PictureSource {
    Q_OBJECT
public:
    // A window of the owner's family (kept above it, closed with it), hidden, with a blank
    // picture.
    explicit TForm4(QWidget* owner = nullptr);
    ~TForm4() override;

    // Draws the snapshot; the view stays as it was turned.
    void showSnapshot(const SpaceSnapshot& snapshot);
    // Shows the window in front of the others, the picture holding the keyboard focus.
    void showPicture();

    const SpaceView& view() const;
    // The picture as copied and saved: at the device pixel ratio of the window's screen.
    QImage picture() const;
    // Prints the picture on `printer`, drawn anew at its resolution, as «Печать…» does on the
    // printer its dialog chose. Throws PrintFailure when the printer cannot start.
    void printPicture(QPrinter& printer) const override;

protected:
    // The picture grows with the window; the row below it keeps to the bottom.
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage pictureImage() const override;
    void Button1Click();

    std::unique_ptr<Ui::TForm4> ui_;
    PictureMenu* pictureMenu_ = nullptr;
};

} // namespace vectors::ui
