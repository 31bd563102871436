// The canvas over the picture: that each operation lands on the pixels the plot geometry
// assumes (rectangle extent, line width, text box placement and opacity), at ratio 1 and at the
// device pixel ratios of denser screens, where the picture has more pixels than the plot has;
// and that the pixels are made only when the picture is asked for.

#include <malloc.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QtTest>
#include <cstddef>
#include <optional>
#include <vector>

#include "plot_window/image_canvas.h"
#include "support/plot_canvases.h"
#include "shared/window_font.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using vectors::RgbColor;
using vectors::ui::ImageCanvas;

namespace {

QRgb rgb(RgbColor color) {
    return qRgb(color.red, color.green, color.blue);
}

const QRgb white = rgb(vectors::clWhite);
const QRgb black = rgb(vectors::clBlack);
const QRgb cream = rgb(vectors::clCream);
const QRgb red = rgb(vectors::clRed);
const QRgb navy = rgb(vectors::clNavy);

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

// The worked example, all of it or only its straight lines and rectangles, at `ratio`.
QImage workedExample(qreal ratio, bool straightOnly = false) {
    ImageCanvas canvas(400, 400, ratio);
    if (straightOnly) {
        vectors::test::StraightLinesCanvas straight(canvas);
        vectors::test::drawWorkedExample(straight);
    } else {
        vectors::test::drawWorkedExample(canvas);
    }
    return canvas.image();
}

// The bytes the process holds allocated on the heap, large blocks included: from the C
// library's allocator, or from AddressSanitizer's where it stands in for it.
long long allocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long long>(heap.uordblks + heap.hblkhd);
#endif
}

// Every pixel of a 1:1 picture as `factor` by `factor` pixels: how the 1:1 picture looks when
// stretched over a denser screen.
QImage enlarged(const QImage& image, int factor) {
    QImage result(image.width() * factor, image.height() * factor, image.format());
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            result.setPixel(x, y, image.pixel(x / factor, y / factor));
        }
    }
    result.setDevicePixelRatio(factor);
    return result;
}

// The logical pixels whose area a device pixel's area meets, along one axis, at `ratio`.
std::pair<int, int> logicalSpan(int device, qreal ratio) {
    const int first = int(std::floor(device / ratio));
    const int last = int(std::ceil((device + 1) / ratio)) - 1;
    return {first, last};
}

} // namespace

class TestImageCanvas : public QObject {
    Q_OBJECT

private slots:
    void startsBlankWithBlackPenAndWhiteBrush() {
        ImageCanvas canvas;
        QCOMPARE(canvas.width(), 400);
        QCOMPARE(canvas.height(), 400);
        QCOMPARE(canvas.image().format(), QImage::Format_RGB32);
        QCOMPARE(changedArea(canvas, white), QRect());
        canvas.rectangle(10, 10, 20, 20);
        QCOMPARE(at(canvas, 10, 10), black);
        QCOMPARE(at(canvas, 15, 15), white);
    }

    // rectangle(x1, y1, x2, y2) covers x1..x2-1 and y1..y2-1, its outline included.
    void rectangleCoversUpToButExcludingTheSecondCorner() {
        ImageCanvas canvas;
        canvas.setBrushColor(vectors::clCream);
        canvas.rectangle(0, 0, 400, 400);
        for (int i = 0; i < 400; ++i) {
            QCOMPARE(at(canvas, i, 0), black);
            QCOMPARE(at(canvas, i, 399), black);
            QCOMPARE(at(canvas, 0, i), black);
            QCOMPARE(at(canvas, 399, i), black);
        }
        QCOMPARE(changedArea(canvas, cream), QRect(0, 0, 400, 400));
        QCOMPARE(at(canvas, 1, 1), cream);
        QCOMPARE(at(canvas, 398, 398), cream);

        canvas.setPenColor(vectors::clRed);
        canvas.setBrushColor(vectors::clNavy);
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
        QCOMPARE(at(canvas, 20, 28), white);
        QCOMPARE(at(canvas, 72, 80), white);
    }

    void penWidthAndColour() {
        ImageCanvas canvas;
        canvas.setPenColor(vectors::clNavy);
        canvas.setPenWidth(2);
        canvas.moveTo(10, 100);
        canvas.lineTo(100, 100);
        for (int x = 12; x < 98; x += 7) {
            QCOMPARE(countInColumn(canvas, x, 95, 105, navy), 2);
            QVERIFY(at(canvas, x, 100) == navy);
        }
        canvas.setPenWidth(1);
        canvas.moveTo(10, 200);
        canvas.lineTo(100, 200);
        QCOMPARE(countInColumn(canvas, 50, 195, 205, navy), 1);
    }

    // The text's box has its top-left corner at (x, y), is opaque in the brush colour over what
    // lay beneath, and holds the glyphs in black, whatever the desktop's palette.
    void textBoxIsOpaqueAndTopLeftPlaced() {
        ImageCanvas canvas;
        canvas.setPenColor(vectors::clRed);
        canvas.setBrushColor(vectors::clRed);
        canvas.rectangle(0, 0, 400, 400);
        canvas.setBrushColor(vectors::clCream);
        canvas.textOut(50, 60, "-12,5");

        QFont font = QGuiApplication::font();
        font.setPointSize(8);
        const QFontMetrics metrics(font, &canvas.image());
        const QRect box = changedArea(canvas, red);
        QCOMPARE(box.topLeft(), QPoint(50, 60));
        QCOMPARE(box.height(), metrics.height());
        QCOMPARE(box.width(), metrics.horizontalAdvance("-12,5"));

        const QRgb text = black;
        int textPixels = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb pixel = at(canvas, x, y);
                QVERIFY2(pixel == cream || pixel == text,
                         qPrintable(QString("at %1,%2").arg(x).arg(y)));
                textPixels += pixel == text ? 1 : 0;
            }
        }
        QVERIFY(textPixels > 10);
        QCOMPARE(at(canvas, box.left(), box.top()), cream);
    }

    // The plot window is made while the application's font is the forms' face; its texts are
    // in the desktop's all the same.
    void textInTheDesktopFontWhateverTheFontWhenMade() {
        std::optional<ImageCanvas> madeMeanwhile;
        {
            const vectors::ui::WindowFontScope formsFace;
            madeMeanwhile.emplace();
            madeMeanwhile->textOut(10, 10, "-12,5");
        }
        ImageCanvas canvas;
        canvas.textOut(10, 10, "-12,5");
        QCOMPARE(madeMeanwhile->image(), canvas.image());
    }

    void textIsUtf8() {
        ImageCanvas canvas;
        canvas.setBrushColor(vectors::clCream);
        canvas.textOut(10, 10, "\xD0\x92"); // В: two bytes, one letter
        QFont font = QGuiApplication::font();
        font.setPointSize(8);
        const QFontMetrics metrics(font, &canvas.image());
        QCOMPARE(
            changedArea(canvas, white),
            QRect(10, 10, metrics.horizontalAdvance(QString(QChar(0x0412))), metrics.height()));
    }
};

// The same canvas at device pixel ratios above 1.
class TestImageCanvasRatio : public QObject {
    Q_OBJECT

private slots:
    // The geometry sees the logical size; the picture has the device pixels.
    void logicalSizeOverDevicePixels_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("devicePixels");
        QTest::newRow("1") << qreal(1) << QSize(400, 400);
        QTest::newRow("1.5") << qreal(1.5) << QSize(600, 600);
        QTest::newRow("2") << qreal(2) << QSize(800, 800);
        QTest::newRow("below 1 counts as 1") << qreal(0.5) << QSize(400, 400);
    }
    void logicalSizeOverDevicePixels() {
        QFETCH(qreal, ratio);
        QFETCH(QSize, devicePixels);
        ImageCanvas canvas(400, 400, ratio);
        QCOMPARE(canvas.width(), 400);
        QCOMPARE(canvas.height(), 400);
        QCOMPARE(canvas.image().size(), devicePixels);
        QCOMPARE(canvas.image().devicePixelRatio(), std::max(ratio, qreal(1)));
        vectors::SharedValues values;
        vectors::drawPlotFrame(canvas, values);
        QCOMPARE(values.plotCenter, 200.0);
    }

    // Each horizontal and vertical line and each rectangle edge covers exactly the device
    // pixels of the logical pixels it covers at ratio 1: the 1:1 picture enlarged.
    void straightLinesCoverTheirLogicalPixels_data() {
        QTest::addColumn<int>("ratio");
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
    }
    void straightLinesCoverTheirLogicalPixels() {
        QFETCH(int, ratio);
        const QImage atOne = workedExample(1, true);
        const QImage dense = workedExample(ratio, true);
        QCOMPARE(dense, enlarged(atOne, ratio));
        // Pixels of the black outline, the grey axes and every tick are there to compare.
        QCOMPARE(atOne.pixel(0, 0) | 0xFF000000, black);
        QCOMPARE(atOne.pixel(342, 199) | 0xFF000000, navy);
    }

    // The slanted lines and the text take the finer pixels: within every label, some logical
    // pixel is not one colour on all its device pixels, which no stretched 1:1 picture has.
    void labelsAreDrawnAtTheFinerResolution() {
        ImageCanvas canvas(400, 400, 2);
        vectors::test::LabelKeepingCanvas keeping(canvas);
        vectors::test::drawWorkedExample(keeping);
        const QImage& dense = canvas.image();
        QVERIFY(dense != enlarged(workedExample(1), 2));
        QCOMPARE(keeping.labels.size(), std::size_t(6));
        for (const auto& label : keeping.labels) {
            int mixed = 0;
            for (int y = label.y; y < label.y + 12; ++y) {
                for (int x = label.x; x < label.x + 6 * int(label.text.size()); ++x) {
                    const QRgb corner = dense.pixel(2 * x, 2 * y);
                    const bool uniform = dense.pixel(2 * x + 1, 2 * y) == corner &&
                                         dense.pixel(2 * x, 2 * y + 1) == corner &&
                                         dense.pixel(2 * x + 1, 2 * y + 1) == corner;
                    mixed += uniform ? 0 : 1;
                }
            }
            QVERIFY2(mixed > 0, label.text.c_str());
        }
    }

    // At ratio 1.5 a logical pixel has one or two device pixels in each direction, and a device
    // pixel may be shared by two logical ones. The straight lines and rectangles stay within
    // their logical pixels' area, and none of their logical pixels is lost.
    void fractionalRatioStaysInsideAndLosesNothing() {
        const qreal ratio = 1.5;
        const QImage atOne = workedExample(1, true);
        const QImage dense = workedExample(ratio, true);
        QCOMPARE(dense.size(), QSize(600, 600));
        std::vector<bool> shown(400 * 400); // logical pixels whose colour a device pixel has
        for (int y = 0; y < dense.height(); ++y) {
            const auto [top, bottom] = logicalSpan(y, ratio);
            for (int x = 0; x < dense.width(); ++x) {
                const auto [left, right] = logicalSpan(x, ratio);
                const QRgb pixel = dense.pixel(x, y);
                bool inside = false;
                for (int ly = top; ly <= bottom; ++ly) {
                    for (int lx = left; lx <= right; ++lx) {
                        if (atOne.pixel(lx, ly) == pixel) {
                            inside = true;
                            shown[std::size_t(ly * 400 + lx)] = true;
                        }
                    }
                }
                QVERIFY2(inside, qPrintable(QString("device pixel %1,%2").arg(x).arg(y)));
            }
        }
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 400; ++x) {
                QVERIFY2(shown[std::size_t(y * 400 + x)],
                         qPrintable(QString("logical pixel %1,%2 lost").arg(x).arg(y)));
            }
        }
    }

    // Drawing keeps a record of operations; the picture's pixels (2.5 MB here) are made when the
    // picture is first asked for, so that a plot window not shown yet holds none.
    void pixelsMadeWhenThePictureIsAskedFor() {
        const long long before = allocatedBytes();
        ImageCanvas canvas(400, 400, 2);
        vectors::SharedValues values;
        vectors::drawPlotFrame(canvas, values);
        QCOMPARE(values.plotCenter, 200.0);
        QVERIFY(allocatedBytes() - before < 100'000);
        QCOMPARE(canvas.image().size(), QSize(800, 800));
        QVERIFY(allocatedBytes() - before >= 800 * 800 * 4);
        QCOMPARE(canvas.image().pixel(0, 0) | 0xFF000000, black);
        QCOMPARE(canvas.image().pixel(5, 5) | 0xFF000000, cream);
    }

    // Drawn again at another ratio, the picture is what a canvas at that ratio would have drawn,
    // and later drawings go on from the same pen, brush and position.
    void anotherRatioDrawsEverythingAgain() {
        ImageCanvas moved(400, 400, 1);
        ImageCanvas dense(400, 400, 2);
        for (ImageCanvas* canvas : {&moved, &dense}) {
            vectors::test::drawWorkedExample(*canvas);
        }
        moved.setDevicePixelRatio(2);
        QCOMPARE(moved.image(), dense.image());
        for (ImageCanvas* canvas : {&moved, &dense}) {
            canvas->lineTo(10, 390); // on from where the last tick ended, in black
            canvas->textOut(20, 20, "5");
        }
        QCOMPARE(moved.image(), dense.image());
        moved.setDevicePixelRatio(1);
        QCOMPARE(moved.image().size(), QSize(400, 400));
    }
};

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TestImageCanvas atOne;
    TestImageCanvasRatio dense;
    return QTest::qExec(&atOne, argc, argv) | QTest::qExec(&dense, argc, argv);
}
#include "test_image_canvas.moc"
