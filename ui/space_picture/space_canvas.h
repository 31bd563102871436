#pragma once
// The space picture's control: the scene of one calculation, built once when the calculation
// comes, painted for its view at the control's size and the device pixel ratio of its screen.
// The student turns it with the mouse and the keys and zooms it with the wheel and + and -;
// each of them changes the view alone, and the next paint projects the same scene for it.

#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <optional>

#include "space_picture/space_painting.h"
#include "space_picture/space_scene.h"
#include "space_picture/space_view.h"

class QPrinter;

namespace vectors::ui {

// Takes the keyboard focus by a click or Tab and shows it with a frame (never part of the
// picture that is copied, saved or printed). Its tooltip lists the keys; over a line of the
// legend cut short it shows the whole line instead. A screen reader meets it as a picture named
// «Рисунок векторов в пространстве», its description the sentences of what is drawn.
class SpaceCanvas : public QWidget {
    Q_OBJECT
public:
    explicit SpaceCanvas(QWidget* parent = nullptr);
    ~SpaceCanvas() override;

    // Shows the scene; the view stays as the student turned it.
    void setScene(SpaceScene scene);
    bool hasScene() const { return scene_.has_value(); }
    const SpaceView& view() const { return view_; }
    // Home: the default view at zoom 1.
    void resetView();

    // The picture as the control shows it without its focus frame: at the control's size and
    // the device pixel ratio of its screen, or of `ratio`. A cream picture without a scene.
    QImage picture() const;
    QImage picture(qreal ratio) const;
    // Prints the picture drawn anew for the printer (printPainting). Throws PrintFailure, or
    // SaveFailure for a PDF file.
    void printPicture(QPrinter& printer) const;

    // Where the legend's lines are at the control's size.
    SpacePictureLayout layout() const;
    // What the tooltip shows at `position`.
    QString toolTipAt(const QPoint& position) const;

    // The keys, as the tooltip lists them.
    static QString keysText();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void paint(QPainter& painter, const QSizeF& size, bool grey = false) const;

    std::optional<SpaceScene> scene_;
    SpaceView view_;
    // The last position of a drag of the left button, while one goes on.
    std::optional<QPointF> dragFrom_;
    // Eighths of a degree of the wheel not yet made into whole notches (touchpads send less).
    int wheelRest_ = 0;
};

} // namespace vectors::ui
