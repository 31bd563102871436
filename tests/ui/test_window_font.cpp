// The windows' face: Liberation Sans where it is installed, and on a desktop without it the
// first installed face of the fallbacks, with the windows built and shown all the same. The
// second run of this test hides Liberation Sans from the font database (FACE_HIDDEN=1).

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QtTest>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "program_windows.h"
#include "ui_test_support.h"
#include "window_font.h"

class TestWindowFont : public QObject {
    Q_OBJECT

    static bool faceHidden() { return qEnvironmentVariableIntValue("FACE_HIDDEN") == 1; }

private slots:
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
