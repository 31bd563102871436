// The space picture's painting, as the window, the clipboard, the PNG and the printer all get
// it: each vector in its colour where the scene puts its arrowheads, at device pixel ratio 1 and
// 2 and under a light and a dark desktop palette alike; drawn at the device pixels of ratio 2,
// not enlarged; every operation on every kind of extreme data painted; the legend's lines
// fitted to the picture, a line too long cut short with its whole text kept.

#include <QApplication>
#include <QPalette>
#include <QtTest>
#include <cfloat>
#include <set>
#include <tuple>

#include "number_text/number_text.h"
#include "palette/palette.h"
#include "space_picture/space_painting.h"
#include "support/space_picture_pixels.h"
#include "support/space_snapshots.h"

using namespace vectors;
using namespace vectors::test;

namespace {

// The picture's size in the window as the form lays it out.
const QSize pictureSize(584, 424);

// Near-white text on dark grey, as a desktop's dark colour scheme has it.
QPalette darkPalette() {
    QPalette palette(QColor(53, 53, 53), QColor(45, 45, 45));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText}) {
        palette.setColor(role, QColor(230, 230, 230));
    }
    palette.setColor(QPalette::Base, QColor(30, 30, 30));
    return palette;
}

SpaceView turned(int right, int down) {
    SpaceView view;
    view.turnBySteps(right, down);
    return view;
}

const Vector3 a{1, 2, 0};
const Vector3 b{3, -1, 2};
const Vector3 c{0, 1, 3};

struct Drawn {
    const char* name;
    RgbColor color;
};

} // namespace

Q_DECLARE_METATYPE(vectors::SpaceSnapshot)
Q_DECLARE_METATYPE(vectors::SpaceView)

class TestSpacePainting : public QObject {
    Q_OBJECT

private:
    QPalette original;

private slots:
    void initTestCase() {
        original = QApplication::palette();
        setDecimalSeparator(',');
    }
    void cleanup() { QApplication::setPalette(original); }

    void vectorsInTheirColours_data() {
        QTest::addColumn<SpaceSnapshot>("snapshot");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("dark");
        const std::pair<const char*, SpaceSnapshot> snapshots[] = {
            {"a×b", snapshotOf(PictureOperation::VectorProduct, a, b, {}, 0, {4, -2, -7}, 0)},
            {"a+b", snapshotOf(PictureOperation::Sum, a, b, {}, 0, {4, 1, 2}, 0)},
            {"(a,b,c)", snapshotOf(PictureOperation::MixedProduct, a, b, c, 0, {}, -17)},
        };
        for (const auto& [name, snapshot] : snapshots) {
            for (const qreal ratio : {1.0, 2.0}) {
                for (const bool dark : {false, true}) {
                    QTest::addRow("%s, ratio %g, %s palette", name, ratio, dark ? "dark" : "light")
                        << snapshot << ratio << dark;
                }
            }
        }
    }
    // Where the scene puts an arrowhead of a, b, c or the result, the picture shows its colour
    // (seen through the translucent faces in front of it), whatever the desktop's palette. In
    // some views an arrowhead is crossed by another line everywhere; over the default view and
    // a round of others each vector shows.
    void vectorsInTheirColours() {
        QFETCH(SpaceSnapshot, snapshot);
        QFETCH(qreal, ratio);
        QFETCH(bool, dark);
        if (dark) {
            QApplication::setPalette(darkPalette());
        }
        const SpaceScene scene = buildSpaceScene(snapshot);
        const QRectF area = ui::layOutSpacePicture(scene, QSizeF(pictureSize)).scene;
        std::vector<Drawn> drawn = {{"a", palette::vectorA}, {"b", palette::vectorB}};
        if (snapshot.operation == PictureOperation::MixedProduct) {
            drawn.push_back({"c", palette::vectorC});
        } else {
            drawn.push_back({"result", palette::result});
        }
        std::vector<SpaceView> views = {SpaceView{}};
        for (int right = 0; right < 24; right += 5) {
            for (const int down : {-2, 1, 3}) {
                views.push_back(turned(right, down));
            }
        }
        std::vector<int> seen(drawn.size(), 0);
        long unveiled = 0;
        for (const SpaceView& view : views) {
            const QImage image = ui::renderSpacePicture(scene, view, pictureSize, ratio);
            QCOMPARE(image.size(), pictureSize * ratio);
            QCOMPARE(image.devicePixelRatio(), ratio);
            const Picture picture = paintedProjection(scene, view, QSizeF(pictureSize));
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                const std::vector<HeadSpot> spots = headSpots(picture, drawn[i].color, area);
                for (const HeadSpot& spot : spots) {
                    const QColor pixel = pixelAt(image, spot.at);
                    QVERIFY2(shows(pixel, spot),
                             qPrintable(QStringLiteral("%1 at %2,%3, view %4/%5: %6, not %7")
                                            .arg(drawn[i].name)
                                            .arg(spot.at.x)
                                            .arg(spot.at.y)
                                            .arg(view.azimuth())
                                            .arg(view.elevation())
                                            .arg(pixel.name(), spot.color.name())));
                    unveiled += spot.veiled ? 0 : 1;
                }
                seen[i] += static_cast<int>(spots.size());
            }
        }
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            QVERIFY2(seen[i] >= 3,
                     qPrintable(QStringLiteral("%1: %2 places").arg(drawn[i].name).arg(seen[i])));
        }
        QVERIFY(unveiled > 0);
        // The same pixels under either palette.
        const QImage image = ui::renderSpacePicture(scene, SpaceView{}, pictureSize, ratio);
        QApplication::setPalette(dark ? original : darkPalette());
        QCOMPARE(ui::renderSpacePicture(scene, SpaceView{}, pictureSize, ratio), image);
    }

    // At ratio 2 the lines and letters are drawn at the device's resolution: the picture is not
    // the picture of ratio 1 enlarged, and its edges have shades that an enlargement lacks.
    void drawnAtTheDevicePixelsOfRatio2() {
        const SpaceScene scene =
            buildSpaceScene(snapshotOf(PictureOperation::MixedProduct, a, b, c, 0, {}, -17));
        const QImage once = ui::renderSpacePicture(scene, SpaceView{}, pictureSize, 1);
        const QImage twice = ui::renderSpacePicture(scene, SpaceView{}, pictureSize, 2);
        QCOMPARE(twice.size(), once.size() * 2);
        QImage enlarged =
            once.scaled(once.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        enlarged.setDevicePixelRatio(2);
        QVERIFY(twice != enlarged);
        // In an enlargement every 2 by 2 block is one colour; drawn at ratio 2, many are not.
        int mixedBlocks = 0;
        for (int y = 0; y + 1 < twice.height(); y += 2) {
            for (int x = 0; x + 1 < twice.width(); x += 2) {
                const QRgb p = twice.pixel(x, y);
                if (twice.pixel(x + 1, y) != p || twice.pixel(x, y + 1) != p ||
                    twice.pixel(x + 1, y + 1) != p) {
                    ++mixedBlocks;
                }
            }
        }
        QVERIFY2(mixedBlocks > 1000, qPrintable(QString::number(mixedBlocks)));
    }

    void everyOperationOnExtremeData_data() {
        QTest::addColumn<SpaceSnapshot>("snapshot");
        for (const NamedSnapshot& named : extremeSnapshots()) {
            QTest::newRow(named.name.c_str()) << named.snapshot;
        }
    }
    // Zeros, 1e300, the largest doubles, denormals, non-finite values: each operation's picture
    // is painted with its axes and its legend, at the window's size and at sizes far from it.
    void everyOperationOnExtremeData() {
        QFETCH(SpaceSnapshot, snapshot);
        const SpaceScene scene = buildSpaceScene(snapshot);
        const QImage image = ui::renderSpacePicture(scene, turned(1, 1), pictureSize, 1);
        const ui::SpacePictureLayout layout = ui::layOutSpacePicture(scene, QSizeF(pictureSize));
        QVERIFY(!layout.lines.empty());
        QVERIFY(layout.legend.height() > 0);
        const QColor background = qColorOf(palette::background);
        int sceneInk = 0;
        int legendInk = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) != background) {
                    (y < layout.scene.bottom() ? sceneInk : legendInk) += 1;
                }
            }
        }
        QVERIFY2(sceneInk > 300, qPrintable(QString::number(sceneInk)));
        QVERIFY2(legendInk > 100, qPrintable(QString::number(legendInk)));
        for (const QSize size : {QSize(1, 1), QSize(40, 30), QSize(3000, 200)}) {
            QCOMPARE(ui::renderSpacePicture(scene, SpaceView{}, size, 2).size(), size * 2);
        }
    }

    // Fifteen digits in each coordinate fit the window's legend; a line longer than the band
    // (a combination with coefficients of fifteen digits) is cut short with «…» and keeps its
    // whole text.
    void legendLinesFit() {
        const double big = -1.23456789012345E+300;
        const Vector3 v{big, big, big};
        const SpaceScene sum =
            buildSpaceScene(snapshotOf(PictureOperation::Sum, v, v, {}, 0, v, 0));
        const ui::SpacePictureLayout layout = ui::layOutSpacePicture(sum, QSizeF(pictureSize));
        QCOMPARE(layout.lines.size(), std::size_t(3));
        const QString coordinates =
            "(-1,23456789012345E300;-1,23456789012345E300;-1,23456789012345E300)";
        for (const ui::LegendLine& line : layout.lines) {
            QVERIFY2(!line.elided, qPrintable(line.whole));
            QCOMPARE(line.value, coordinates);
            QVERIFY(line.box.right() <= pictureSize.width() - 8);
            QVERIFY(line.box.bottom() <= pictureSize.height());
        }
        QCOMPARE(layout.lines[2].whole, "a+b = " + coordinates);

        SpaceSnapshot combination =
            snapshotOf(PictureOperation::LinearCombination, v, v, {}, big, v, 0);
        const SpaceScene scene = buildSpaceScene(combination);
        const ui::SpacePictureLayout cut = ui::layOutSpacePicture(scene, QSizeF(pictureSize));
        const ui::LegendLine& last = cut.lines.back();
        QVERIFY(last.elided);
        QVERIFY(last.value.endsWith(u'…'));
        QVERIFY(last.box.right() <= pictureSize.width() - 8);
        QCOMPARE(last.whole, last.name + " = " + coordinates);
    }
};

QTEST_MAIN(TestSpacePainting)
#include "test_space_painting.moc"
