// The windows' face: the first face of the list windowFont() names that the desktop has, and on
// a desktop with none of them the desktop's sans serif, with the windows built and shown all
// the same; the windows made in that face from the start, the desktop's face loaded for
// nothing. The test runs on the machine's fonts as they are, where the face is any of the
// list's that fontconfig offers; again on them without Liberation Sans (FACE_HIDDEN=1); and in
// font configurations of its own, each naming the font folders of one desktop, where
// WINDOW_FACE names the one face the windows must get there.

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "main_window/Unit1.h"
#include "plot_window/Unit3.h"
#include "report_window/Unit2.h"
#include "shared/window_font.h"
#include "startup/program_windows.h"
#include "support/ui_test_support.h"

namespace {

// The files of the fonts fontconfig offers that match the pattern, in any style.
QSet<QString> fontFiles(FcPattern* pattern) {
    QSet<QString> files;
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
    return files;
}

// Every file fontconfig has of the family, in any style.
QSet<QString> filesOfFamily(const QString& family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    QSet<QString> files = fontFiles(pattern);
    FcPatternDestroy(pattern);
    return files;
}

// The font files the process has mapped, as its memory map shows them: of every kind
// fontconfig offers (TrueType, OpenType, Type 1 as .t1 or .pfb, ...), told by fontconfig's list
// rather than by their names.
QSet<QString> mappedFontFiles() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return {QStringLiteral("(no /proc/self/maps)")};
    }
    FcPattern* everything = FcPatternCreate();
    const QSet<QString> fonts = fontFiles(everything);
    FcPatternDestroy(everything);
    QSet<QString> files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (const qsizetype slash = line.indexOf('/'); slash >= 0) {
            if (const QString path = QString::fromUtf8(line.mid(slash)); fonts.contains(path)) {
                files.insert(path);
            }
        }
    }
    return files;
}

// The family of the face Qt found, without the foundry Qt adds where several foundries make
// fonts of one family ("Nimbus Sans [urw]").
QString familyOf(const QFont& font) {
    static const QRegularExpression foundry(QStringLiteral(" \\[[^\\]]*\\]$"));
    return QFontInfo(font).family().remove(foundry);
}

// The configuration files fontconfig has read.
QStringList configurationFiles() {
    QStringList files;
    FcStrList* list = FcConfigGetConfigFiles(nullptr);
    while (FcChar8* file = FcStrListNext(list)) {
        files << QString::fromUtf8(reinterpret_cast<const char*>(file));
    }
    FcStrListDone(list);
    return files;
}

} // namespace

class TestWindowFont : public QObject {
    Q_OBJECT

    static bool faceHidden() { return qEnvironmentVariableIntValue("FACE_HIDDEN") == 1; }
    // The face expected in a font configuration of the test's own; empty on the machine's fonts.
    static QString expectedFace() { return qEnvironmentVariable("WINDOW_FACE"); }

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
            const QSet<QString> windowFace = filesOfFamily(familyOf(vectors::ui::windowFont()));
            QVERIFY2(windowFace.contains(loaded),
                     qPrintable(QStringList((loaded - windowFace).values()).join(u' ')));
        }
        // What is made afterwards is in the desktop's face, as ever.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Vectors"), QStringLiteral("Текст"));
        QCOMPARE(box.font(), desktop);
    }

    void theFaceOfTheList() {
        const QFont font = vectors::ui::windowFont();
        QCOMPARE(font.families().constFirst(), QStringLiteral("Liberation Sans"));
        QStringList offered; // the faces of the list fontconfig offers, in the list's order
        for (const QString& family : font.families()) {
            if (!filesOfFamily(family).isEmpty()) {
                offered << family;
            }
        }
        const QString face = familyOf(font);
        if (const QString expected = expectedFace(); !expected.isEmpty()) {
            // The run's own configuration alone, not the machine's.
            QCOMPARE(configurationFiles(), QStringList(qEnvironmentVariable("FONTCONFIG_FILE")));
            // The first face of the list the desktop has, or where it has none the desktop's
            // sans serif.
            QCOMPARE(face, expected);
            QCOMPARE(offered.value(0), font.families().contains(expected) ? expected : QString());
        } else {
            QCOMPARE(offered.contains(QStringLiteral("Liberation Sans")), !faceHidden());
            if (offered.isEmpty()) {
                QSKIP("none of the faces is installed; the desktop's sans serif stands in");
            }
            QVERIFY2(offered.contains(face),
                     qPrintable(face + QStringLiteral(", not one of ") + offered.join(u',')));
        }
        QCOMPARE(QFontInfo(font).pointSize(), 8);
        QCOMPARE(familyOf(vectors::ui::labelFont()), face);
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
