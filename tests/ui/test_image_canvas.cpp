// The canvas over the picture: that each operation lands on the pixels the plot geometry
// assumes (rectangle extent, line width, text box placement and opacity).

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QtTest>

#include "image_canvas.h"

using vectors::RgbColor;
using vectors::ui::ImageCanvas;

namespace {

// qRgb fills the alpha byte with 0xFF, so these constants compare directly with what at() returns.
QRgb rgb(RgbColor color) {
    return qRgb(color.red, color.green, color.blue);
}

const QRgb white = rgb(vectors::clWhite);
const QRgb black = rgb(vectors::clBlack);
const QRgb cream = rgb(vectors::clCream);
const QRgb red = rgb(vectors::clRed);
const QRgb navy = rgb(vectors::clNavy);

// The OR forces the alpha byte to 0xFF, which leaves the comparison with the constants above to
// the three colour channels. The coordinates must lie inside the image, as QImage::pixel gives no
// usable value outside it.
QRgb at(const ImageCanvas& canvas, int x, int y) {
    return canvas.image().pixel(x, y) | 0xFF000000;
}

// Pixels of `color` in column x between y1 and y2 inclusive.
int countInColumn(const ImageCanvas& canvas, int x, int y1, int y2, QRgb color) {
    int count = 0;
    for (int y = y1; y <= y2; ++y) {
        count += at(canvas, x, y) == color ? 1 : 0;
    }
    return count;
}

// The smallest rectangle holding every pixel that differs from `background`.
QRect changedArea(const ImageCanvas& canvas, QRgb background) {
    // A null QRect united with a pixel's rectangle gives just that rectangle, so the first
    // differing pixel starts the area. When nothing differs, the result stays QRect(), which
    // callers can compare with.
    QRect area;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (at(canvas, x, y) != background) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

} // namespace

// Each test builds its own canvas, so pen, brush and position never carry over from one test to
// another and their order does not matter.
class TestImageCanvas : public QObject {
    Q_OBJECT

private slots:
    void startsBlankWithBlackPenAndWhiteBrush() {
        ImageCanvas canvas;
        QCOMPARE(canvas.width(), 400);
        QCOMPARE(canvas.height(), 400);
        QCOMPARE(canvas.image().format(), QImage::Format_RGB32);
        QCOMPARE(changedArea(canvas, white), QRect());
        // Neither pen nor brush has been set here, so the outline and the inside show the colours
        // the canvas starts with.
        canvas.rectangle(10, 10, 20, 20);
        QCOMPARE(at(canvas, 10, 10), black);
        QCOMPARE(at(canvas, 15, 15), white);
    }

    // rectangle(x1, y1, x2, y2) covers x1..x2-1 and y1..y2-1, its outline included.
    void rectangleCoversUpToButExcludingTheSecondCorner() {
        ImageCanvas canvas;
        canvas.setBrushColor(vectors::clCream);
        // With the second corner excluded, 400 is what reaches the last row and column, 399.
        canvas.rectangle(0, 0, 400, 400);
        for (int i = 0; i < 400; ++i) {
            QCOMPARE(at(canvas, i, 0), black);
            QCOMPARE(at(canvas, i, 399), black);
            QCOMPARE(at(canvas, 0, i), black);
            QCOMPARE(at(canvas, 399, i), black);
        }
        QCOMPARE(changedArea(canvas, cream), QRect(0, 0, 400, 400));
        // One pixel in from opposite corners is already fill, so the outline is one pixel thick.
        QCOMPARE(at(canvas, 1, 1), cream);
        QCOMPARE(at(canvas, 398, 398), cream);

        canvas.setPenColor(vectors::clRed);
        canvas.setBrushColor(vectors::clNavy);
        // Covers x 100..109 and y 50..54. The checks take two opposite outline corners, the
        // inside, and then the nearest pixel beyond each of the four sides, which must still be
        // cream.
        canvas.rectangle(100, 50, 110, 55);
        QCOMPARE(at(canvas, 100, 50), red);
        QCOMPARE(at(canvas, 109, 54), red);
        QCOMPARE(at(canvas, 105, 52), navy);
        QCOMPARE(at(canvas, 110, 52), cream);
        QCOMPARE(at(canvas, 105, 55), cream);
        QCOMPARE(at(canvas, 99, 52), cream);
        QCOMPARE(at(canvas, 105, 49), cream);
    }

    void linesStartAtTheCurrentPosition() {
        ImageCanvas canvas;
        canvas.moveTo(20, 30);
        canvas.lineTo(20, 80); // down
        canvas.lineTo(70, 80); // on from where the last line ended, without a move
        for (int y = 30; y < 80; ++y) {
            QCOMPARE(at(canvas, 20, y), black);
        }
        for (int x = 20; x < 70; ++x) {
            QCOMPARE(at(canvas, x, 80), black);
        }
        QCOMPARE(at(canvas, 21, 50), white);
        QCOMPARE(at(canvas, 45, 79), white);
        QCOMPARE(at(canvas, 45, 81), white);
        // Two pixels off the ends, not one, so a pen cap reaching a pixel past an end would still
        // pass.
        QCOMPARE(at(canvas, 20, 28), white);
        QCOMPARE(at(canvas, 72, 80), white);
    }

    void penWidthAndColour() {
        ImageCanvas canvas;
        canvas.setPenColor(vectors::clNavy);
        canvas.setPenWidth(2);
        canvas.moveTo(10, 100);
        canvas.lineTo(100, 100);
        // Samples columns 12, 19 and so on to 96, clear of both line ends. Exactly two navy rows
        // are wanted and one must be row 100; the second may lie on either side.
        for (int x = 12; x < 98; x += 7) {
            QCOMPARE(countInColumn(canvas, x, 95, 105, navy), 2);
            QVERIFY(at(canvas, x, 100) == navy);
        }
        canvas.setPenWidth(1);
        // Only the width was changed, so the line is still expected in navy.
        canvas.moveTo(10, 200);
        canvas.lineTo(100, 200);
        QCOMPARE(countInColumn(canvas, 50, 195, 205, navy), 1);
    }

    // The text's box has its top-left corner at (x, y), is opaque in the brush colour over what
    // lay beneath, and holds the glyphs in the window-text colour.
    void textBoxIsOpaqueAndTopLeftPlaced() {
        ImageCanvas canvas;
        canvas.setPenColor(vectors::clRed);
        canvas.setBrushColor(vectors::clRed);
        // Pen and brush are both red, which makes the canvas one flat colour; whatever then
        // differs from red is the text box alone.
        canvas.rectangle(0, 0, 400, 400);
        canvas.setBrushColor(vectors::clCream);
        canvas.textOut(50, 60, "-12,5");

        // The expected size comes from the application font at 8 points, measured for the canvas
        // image so that its resolution counts. A change of the canvas font has to be repeated here
        // and in textIsUtf8.
        QFont font = QGuiApplication::font();
        font.setPointSize(8);
        const QFontMetrics metrics(font, &canvas.image());
        const QRect box = changedArea(canvas, red);
        QCOMPARE(box.topLeft(), QPoint(50, 60));
        QCOMPARE(box.height(), metrics.height());
        QCOMPARE(box.width(), metrics.horizontalAdvance("-12,5"));

        const QRgb text = QGuiApplication::palette().color(QPalette::WindowText).rgb();
        int textPixels = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb pixel = at(canvas, x, y);
                // Only the two exact colours are accepted, so a blended pixel at a smoothed glyph
                // edge would fail, as would red showing through the box.
                QVERIFY2(pixel == cream || pixel == text,
                         qPrintable(QString("at %1,%2").arg(x).arg(y)));
                textPixels += pixel == text ? 1 : 0;
            }
        }
        // Without this an empty cream box would pass the loop above.
        QVERIFY(textPixels > 10);
        QCOMPARE(at(canvas, box.left(), box.top()), cream);
    }

    void textIsUtf8() {
        ImageCanvas canvas;
        canvas.setBrushColor(vectors::clCream);
        // D0 92 decodes to 0x10 << 6 | 0x12 = 0x412. Bytes taken one by one as Latin-1 would make
        // two characters, and the box would not have the width of the one letter.
        canvas.textOut(10, 10, "\xD0\x92"); // В: two bytes, one letter
        QFont font = QGuiApplication::font();
        font.setPointSize(8);
        const QFontMetrics metrics(font, &canvas.image());
        QCOMPARE(
            changedArea(canvas, white),
            QRect(10, 10, metrics.horizontalAdvance(QString(QChar(0x0412))), metrics.height()));
    }
};

// The font and palette calls need an application object, which this macro creates before the tests
// run.
QTEST_MAIN(TestImageCanvas)
#include "test_image_canvas.moc"
