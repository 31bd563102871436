// The windows' face: Liberation Sans where it is installed, and on a desktop without it the
// first installed face of the fallbacks, with the windows built and shown all the same; the
// windows made in that face from the start, the desktop's face loaded for nothing. The second
// run of this test hides Liberation Sans from the font database (FACE_HIDDEN=1).

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSet>
#include <QtTest>

#include "main_window/Unit1.h"
#include "report_window/Unit2.h"
#include "plot_window/Unit3.h"
#include "startup/program_windows.h"
#include "support/ui_test_support.h"
#include "shared/window_font.h"

namespace {

// The font files the process has mapped, as its memory map shows them.
QSet<QString> mappedFontFiles() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return {QStringLiteral("(no /proc/self/maps)")};
    }
    QSet<QString> files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromUtf8(line.mid(line.indexOf('/')));
        if (line.contains('/') &&
            (path.endsWith(QLatin1String(".ttf")) || path.endsWith(QLatin1String(".otf")) ||
             path.endsWith(QLatin1String(".ttc")) || path.endsWith(QLatin1String(".pfb")))) {
            files.insert(path);
        }
    }
    return files;
}

// Every file fontconfig has of the family, in any style.
QSet<QString> filesOfFamily(const QString& family) {
    QSet<QString> files;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* found = FcFontList(nullptr, pattern, objects);
    for (int i = 0; found != nullptr && i < found->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
            files.insert(QString::fromUtf8(reinterpret_cast<const char*>(file)));
        }
    }
    if (found != nullptr) {
        FcFontSetDestroy(found);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return files;
}

} // namespace

class TestWindowFont : public QObject {
    Q_OBJECT

    static bool faceHidden() { return qEnvironmentVariableIntValue("FACE_HIDDEN") == 1; }

private slots:
    // First, while no font has been loaded: the windows made and the main window drawn load
    // the windows' face alone. Made in the desktop's face first, the controls would load it (and
    // be laid out in it) before the window's face reached them.
    void windowsMadeInTheirOwnFace() {
        const QFont desktop = QGuiApplication::font();
        {
            vectors::ui::ProgramWindows windows;
            QCOMPARE(QGuiApplication::font(), desktop);
            windows.form1().show();
            QVERIFY(QTest::qWaitForWindowExposed(&windows.form1()));
            QVERIFY(!windows.form1().grab().isNull());
            const QSet<QString> loaded = mappedFontFiles();
            QVERIFY(!loaded.isEmpty());
            const QSet<QString> windowFace =
                filesOfFamily(QFontInfo(vectors::ui::windowFont()).family());
            QVERIFY2(windowFace.contains(loaded),
                     qPrintable(QStringList((loaded - windowFace).values()).join(u' ')));
        }
        // What is made afterwards is in the desktop's face, as ever.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Vectors"), QStringLiteral("Текст"));
        QCOMPARE(box.font(), desktop);
    }

    void theFirstInstalledFaceOfTheList() {
        const QStringList installed = QFontDatabase::families();
        QCOMPARE(installed.contains(QStringLiteral("Liberation Sans")), !faceHidden());
        const QFont font = vectors::ui::windowFont();
        QCOMPARE(font.families().constFirst(), QStringLiteral("Liberation Sans"));
        QString expected;
        for (const QString& family : font.families()) {
            if (installed.contains(family)) {
                expected = family;
                break;
            }
        }
        if (expected.isEmpty()) {
            QSKIP("none of the faces is installed; the desktop's sans serif stands in");
        }
        QCOMPARE(QFontInfo(font).family(), expected);
        QCOMPARE(QFontInfo(font).pointSize(), 8);
        QCOMPARE(QFontInfo(vectors::ui::labelFont()).family(), expected);
    }

    void windowsShowWithWhateverFaceThereIs() {
        vectors::ui::ProgramWindows windows;
        vectors::ui::TForm1& form1 = windows.form1();
        for (QWidget* form :
             {static_cast<QWidget*>(&form1), static_cast<QWidget*>(&windows.form2()),
              static_cast<QWidget*>(&windows.form3())}) {
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form));
            QCOMPARE(form->font().pointSize(), 8);
        }
        const QFontInfo label(vectors::test::control<QLabel>(&form1, "Label1")->font());
        QVERIFY(label.bold());
        QCOMPARE(label.pixelSize(), 19);
    }
};

QTEST_MAIN(TestWindowFont)
#include "test_window_font.moc"
