// Under a dark desktop palette the plot keeps its own colours, its labels dark on the cream
// picture like everything else on it, while the pictures of the "Выход" and "Теория" buttons
// take the palette's colours and stand out from the buttons under a light palette and a dark one.
// The exercise window's texts take the palette's colours too: light on dark.

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>

#include "exercises/Unit5.h"
#include "main_window/button_pictures.h"
#include "plot_window/image_canvas.h"
#include "support/plot_canvases.h"

using vectors::test::LabelKeepingCanvas;

namespace {

// Near-white text on dark grey, as a desktop's dark colour scheme has it.
QPalette darkPalette() {
    QPalette palette(QColor(53, 53, 53), QColor(45, 45, 45));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText}) {
        palette.setColor(role, QColor(230, 230, 230));
    }
    palette.setColor(QPalette::Base, QColor(30, 30, 30));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    return palette;
}

double distance(QColor a, QColor b) {
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

// How far, on average, the picture's drawn pixels lie from the button's colour.
double contrastWith(const QImage& picture, QColor button) {
    double sum = 0;
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.alpha() >= 128) {
                sum += distance(pixel, button);
                ++drawn;
            }
        }
    }
    return drawn == 0 ? 0 : sum / drawn;
}

QImage pictureOf(const QIcon& icon) {
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestDarkPalette : public QObject {
    Q_OBJECT

private:
    QPalette original;

private slots:
    void initTestCase() { original = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(original); }

    void plotLabelsAreDarkOnTheCreamPicture() {
        QApplication::setPalette(darkPalette());
        vectors::ui::ImageCanvas canvas;
        LabelKeepingCanvas keeping(canvas);
        vectors::test::drawWorkedExample(keeping);
        QCOMPARE(keeping.labels.size(), std::size_t(6));
        const QColor cream(255, 251, 240);
        const QImage& picture = canvas.image();
        for (const auto& label : keeping.labels) {
            // The label's box and a little beyond; nothing else is drawn there.
            const QRect area(label.x, label.y, 7 * int(label.text.size()), 13);
            int dark = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor pixel = picture.pixelColor(x, y);
                    if (pixel == cream) {
                        continue;
                    }
                    QVERIFY2(qGray(pixel.rgb()) < 100,
                             qPrintable(QStringLiteral("«%1» at %2,%3: %4")
                                            .arg(QString::fromStdString(label.text))
                                            .arg(x)
                                            .arg(y)
                                            .arg(pixel.name())));
                    ++dark;
                }
            }
            QVERIFY2(dark >= 4, qPrintable(QString::fromStdString(label.text)));
        }
    }

    void buttonPicturesStandOut_data() {
        QTest::addColumn<QIcon>("icon");
        QTest::addColumn<QPalette>("palette");
        const QPalette light = original;
        QTest::newRow("Выход, light") << vectors::ui::exitPicture() << light;
        QTest::newRow("Теория, light") << vectors::ui::theoryPicture() << light;
        QTest::newRow("Выход, dark") << vectors::ui::exitPicture() << darkPalette();
        QTest::newRow("Теория, dark") << vectors::ui::theoryPicture() << darkPalette();
    }
    void buttonPicturesStandOut() {
        QFETCH(QIcon, icon);
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        const double contrast = contrastWith(pictureOf(icon), palette.color(QPalette::Button));
        QVERIFY2(contrast > 100, qPrintable(QString::number(contrast)));
    }

    void exerciseTextsFollowThePalette_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPalette::ColorRole>("ground");
        QTest::newRow("task") << "TaskLabel" << QPalette::Window;
        QTest::newRow("solution") << "SolutionMemo" << QPalette::Base;
        QTest::newRow("verdict") << "VerdictLabel" << QPalette::Window;
    }
    // The window made under a light palette, the desktop then turned dark: each text is drawn
    // in the dark palette's light colour on its dark ground.
    void exerciseTextsFollowThePalette() {
        QFETCH(QString, control);
        QFETCH(QPalette::ColorRole, ground);
        vectors::ui::TForm5 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* number = form.findChild<QLineEdit*>("VariantEdit");
        number->setText("4127");
        form.findChild<QPushButton*>("StartButton")->click();
        form.findChild<QLineEdit*>("AnswerEdit1")->setText("100");
        form.findChild<QPushButton*>("CheckButton")->click(); // a verdict and a solution
        QApplication::setPalette(darkPalette());
        QWidget* shown = form.findChild<QWidget*>(control);
        QVERIFY(shown != nullptr);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(shown)) {
            QVERIFY(!memo->toPlainText().isEmpty());
            shown = memo->viewport();
        } else {
            QVERIFY(!qobject_cast<QLabel*>(shown)->text().isEmpty());
        }
        const QImage picture = shown->grab().toImage();
        const QColor back = darkPalette().color(ground);
        int light = 0;
        int other = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                if (distance(pixel, back) < 10) {
                    continue;
                }
                (qGray(pixel.rgb()) > 150 ? light : other) += 1;
            }
        }
        QVERIFY2(light > 20 && light > other,
                 qPrintable(QStringLiteral("%1 light, %2 other").arg(light).arg(other)));
    }

    // A picture drawn once is drawn again in the new colours when the desktop's palette changes.
    void buttonPictureFollowsAPaletteChange() {
        const QIcon icon = vectors::ui::exitPicture();
        const QImage underLight = pictureOf(icon);
        QApplication::setPalette(darkPalette());
        const QImage underDark = pictureOf(icon);
        QVERIFY(underDark != underLight);
        QVERIFY(contrastWith(underDark, QColor(53, 53, 53)) > 100);
    }
};

QTEST_MAIN(TestDarkPalette)
#include "test_dark_palette.moc"
