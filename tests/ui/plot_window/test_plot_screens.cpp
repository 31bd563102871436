// The plot window on dense screens: its picture has the device pixel ratio of the window's
// screen and is shown device pixel for device pixel; when the window moves to a screen of
// another ratio, the picture is drawn again at that ratio. Runs on two screens side by side, of
// ratio 1 and 2, and again at scale 2, where they have ratio 2 and 4.

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "plot_window/Unit3.h"
#include "plot_window/image_canvas.h"
#include "plot/plot_geometry.h"
#include "startup/program_windows.h"
#include "pages/shared_values.h"

using vectors::SharedValues;
using vectors::ui::TForm3;

namespace {

using Drawing = void (*)(vectors::PlotCanvas&, SharedValues&);

// What a canvas of its own at `ratio` gets from the frame and the drawings.
QImage referencePicture(qreal ratio, const SharedValues& calculated, Drawing drawing) {
    SharedValues values = calculated;
    vectors::ui::ImageCanvas canvas(400, 400, ratio);
    vectors::drawPlotFrame(canvas, values);
    if (drawing != nullptr) {
        vectors::preparePlot(values);
        drawing(canvas, values);
    }
    return canvas.image();
}

} // namespace

class TestPlotScreens : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vectors::ui::ProgramWindows> windows;
    TForm3* form = nullptr;
    SharedValues* shared = nullptr;

    QWidget* image() const { return form->findChild<QWidget*>("Image1"); }

    // Shows the window after a plane Sum of a = (3; 1) and b = (1; 3) and draws vector a.
    void showWithVectorA() {
        shared->a = {3, 1, 0};
        shared->b = {1, 3, 0};
        shared->r = {4, 4, 0};
        vectors::preparePlot(*shared);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QTest::mouseClick(form->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    }

private slots:
    void init() {
        windows = std::make_unique<vectors::ui::ProgramWindows>();
        form = &windows->form3();
        shared = &windows->values();
    }
    void cleanup() { windows.reset(); }

    // The frame drawn at creation, at the ratio of the screen the window will come up on: the
    // screen of its place.
    void pictureHasTheRatioOfItsScreen() {
        QCOMPARE(form->screen(), QGuiApplication::screenAt(form->geometry().center()));
        const qreal ratio = form->screen()->devicePixelRatio();
        QCOMPARE(form->picture().devicePixelRatio(), ratio);
        QCOMPARE(form->picture().size(), QSize(400, 400) * ratio);
        QCOMPARE(shared->plotCenter, 200.0);
        QCOMPARE(form->picture(), referencePicture(ratio, SharedValues{}, nullptr));
    }

    void shownDevicePixelForDevicePixel() {
        showWithVectorA();
        const QImage shown = image()->grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), form->devicePixelRatioF());
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), form->picture());
        QCOMPARE(form->picture(),
                 referencePicture(form->devicePixelRatioF(), *shared, vectors::drawVectorA));
    }

    // A screen of a ratio other than the window's, or nullptr.
    QScreen* otherScreen() const {
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen->devicePixelRatio() != form->screen()->devicePixelRatio()) {
                return screen;
            }
        }
        return nullptr;
    }

    void anotherScreensRatioDrawsThePictureAgain() {
        showWithVectorA();
        QScreen* other = otherScreen();
        if (other == nullptr) {
            QSKIP("a single screen");
        }
        const QImage before = form->picture();
        form->move(other->geometry().topLeft() + QPoint(50, 50));
        QTRY_COMPARE(form->screen(), other);
        image()->grab(); // the next paint at the new ratio
        QCOMPARE(form->picture().devicePixelRatio(), other->devicePixelRatio());
        QCOMPARE(form->picture(),
                 referencePicture(other->devicePixelRatio(), *shared, vectors::drawVectorA));
        QVERIFY(form->picture() != before);
        // Drawing goes on at the new ratio, on top of what was there.
        QTest::mouseClick(form->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        QCOMPARE(form->picture().devicePixelRatio(), other->devicePixelRatio());
        QCOMPARE(form->picture().pixelColor(QPoint(248, 197) * other->devicePixelRatio()),
                 QColor(0, 128, 0)); // the tick of b.x
    }

    // Clearing starts the record of drawings again: drawn again at another ratio, the picture
    // is the new frame alone.
    void clearedPictureStaysClearedOnAnotherScreen() {
        showWithVectorA();
        QScreen* other = otherScreen();
        if (other == nullptr) {
            QSKIP("a single screen");
        }
        form->clearPicture();
        QCOMPARE(form->picture(), referencePicture(form->devicePixelRatioF(), {}, nullptr));
        form->move(other->geometry().topLeft() + QPoint(50, 50));
        QTRY_COMPARE(form->screen(), other);
        image()->grab();
        QCOMPARE(form->picture(), referencePicture(other->devicePixelRatio(), {}, nullptr));
    }
};

QTEST_MAIN(TestPlotScreens)
#include "test_plot_screens.moc"
