// What start-up prepares ahead of the first window: fontconfig's configuration read on a
// thread of its own, and the style's group box picture put into the pixmap cache; and what it
// leaves out: the image-format plugins.

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QStyle>
#include <QtTest>

#include "startup/application.h"
#include "startup/font_warmup.h"
#include "shared/program_icon.h"

namespace {

// fontconfig's configuration as the warm-up left it, before any window asked for a font.
FcConfig* warmedConfig = nullptr;

const QString groupBoxPicture =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");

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
    // Loaded as the style loads it: out of the cache, so no image plugin is asked.
    QVERIFY(!QPixmap(groupBoxPicture).isNull());
    QCOMPARE(loadedImagePlugins(), QStringList());
}

void TestStartup::groupBoxPaintsWithoutImagePlugins() {
    QGroupBox box(QStringLiteral("Операции"));
    box.resize(200, 120);
    const QImage shot = box.grab().toImage();
    QVERIFY(!shot.isNull());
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
