// What start-up prepares ahead of the first window: fontconfig's configuration read on a
// thread of its own, and the style's group box picture put into the pixmap cache under the key
// Qt's own loading finds it by; and what it leaves out: the image-format plugins.

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QtTest>

#include "shared/program_icon.h"
#include "startup/application.h"
#include "startup/font_warmup.h"
#include "startup/style_pictures.h"

namespace {

// fontconfig's configuration as the warm-up left it, before any window asked for a font.
FcConfig* warmedConfig = nullptr;

const QString groupBoxPicture =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");

// How many pixels of the picture are of the colour.
qsizetype pixelsOf(const QImage& picture, QRgb colour) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    qsizetype count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            count += (rgb.pixel(x, y) | 0xff000000) == (colour | 0xff000000) ? 1 : 0;
        }
    }
    return count;
}

// A group box as the main window has them, drawn by the style.
QImage groupBoxShot() {
    QGroupBox box(QStringLiteral("Операции"));
    box.resize(200, 120);
    return box.grab().toImage();
}

// The image-format plugins the process has loaded, as its memory map shows them.
QStringList loadedImagePlugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return {QStringLiteral("(no /proc/self/maps)")};
    }
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/")) {
            plugins << QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1));
        }
    }
    plugins.removeDuplicates();
    return plugins;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void fontDatabaseUsesTheWarmedConfiguration();
    void styleFindsTheCachedGroupBoxPicture();
    void groupBoxPaintsWithoutImagePlugins();
    void styleDrawsWhatIsCachedUnderTheKey();
    void windowIconWithoutImagePlugins();
    // Last: reading the file the style's way loads the image plugins.
    void cachedPictureHasTheFilesPixels();
};

void TestStartup::fontDatabaseUsesTheWarmedConfiguration() {
    QVERIFY(warmedConfig != nullptr);
    QVERIFY(!QFontDatabase::families().isEmpty());
    // Qt's font database took the configuration the warm-up loaded instead of reading its own.
    QCOMPARE(FcConfigGetCurrent(), warmedConfig);
}

void TestStartup::styleFindsTheCachedGroupBoxPicture() {
    QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
    QPixmap cached;
    QVERIFY(QPixmapCache::find(vectors::ui::groupBoxPictureKey(), &cached));
    // Loaded as the style loads it: the pixmap cached at start-up itself, not a second copy
    // read from the file, so no image plugin is asked. A key of Qt's own other than the one
    // computed would load the file again, and the copy would be another pixmap.
    const QPixmap loaded(groupBoxPicture);
    QVERIFY(!loaded.isNull());
    QCOMPARE(loaded.cacheKey(), cached.cacheKey());
    QCOMPARE(loadedImagePlugins(), QStringList());
}

void TestStartup::groupBoxPaintsWithoutImagePlugins() {
    QVERIFY(!groupBoxShot().isNull());
    QCOMPARE(loadedImagePlugins(), QStringList());
}

void TestStartup::styleDrawsWhatIsCachedUnderTheKey() {
    // What the style draws a group box frame from is the pixmap under the computed key: in its
    // place a picture of one colour that the real one lacks, the frame shows that colour.
    const QString key = vectors::ui::groupBoxPictureKey();
    QPixmap picture;
    QVERIFY(QPixmapCache::find(key, &picture));
    const QRgb marker = qRgb(255, 0, 255);
    QCOMPARE(pixelsOf(groupBoxShot(), marker), 0);
    QPixmap marked(picture.size());
    marked.fill(QColor(marker));
    QVERIFY(QPixmapCache::insert(key, marked));
    const QImage shot = groupBoxShot();
    QVERIFY(QPixmapCache::insert(key, picture));
    // The frame's edges at least: two sides of the box's height and two of its width.
    QVERIFY2(pixelsOf(shot, marker) > 2 * 100 + 2 * 200,
             qPrintable(QString::number(pixelsOf(shot, marker))));
    QCOMPARE(loadedImagePlugins(), QStringList());
}

void TestStartup::windowIconWithoutImagePlugins() {
    const QIcon icon = vectors::ui::programIcon();
    for (const QSize& size : icon.availableSizes()) {
        QVERIFY(!icon.pixmap(size).isNull());
    }
    QCOMPARE(loadedImagePlugins(), QStringList());
}

void TestStartup::cachedPictureHasTheFilesPixels() {
    // What QPixmap(path) makes of the file by itself: the image reader given no format, its
    // picture turned into a pixmap.
    QImageReader reader(groupBoxPicture);
    const QImage fromFile = reader.read();
    QVERIFY(!fromFile.isNull());
    QCOMPARE(QPixmap(groupBoxPicture).toImage(), QPixmap::fromImage(fromFile).toImage());
}

int main(int argc, char** argv) {
    // As the program starts: fontconfig on its own thread while the application comes up.
    vectors::ui::FontWarmup fonts;
    vectors::ui::Application app(argc, argv);
    fonts.join();
    warmedConfig = FcConfigGetCurrent();
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup.moc"
