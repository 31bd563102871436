// The plane page's note on the angle: after a scalar or vector product whose typed angle the
// coordinates do not bear out, a line under the result field says what the coordinates give,
// and a screen reader hears it as the result field's description. It goes when the next plane
// calculation agrees and when any field of the page changes. It keeps to the strip between the
// result field and «Построить вектор», whole where the form's face has room for it and
// shortened otherwise, in the palette's colours. Run at scale 1 and 2, and again under a face
// the desktop imposes (IMPOSED_FONT), each run with one font configuration of its own.

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <cmath>
#include <memory>

#include "main_window/Unit1.h"
#include "startup/application.h"
#include "support/modal_watch.h"
#include "support/ui_test_support.h"

using namespace vectors::test;

namespace {

QString description(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
}

QString hintSaying(const QString& value) {
    return QStringLiteral("Угол не согласуется с координатами: по ним результат ") + value;
}

// The plane fields in the order of the form, with the operation radio buttons.
const QStringList planeFields = {"Edit13", "Edit14", "Edit15", "Edit16", "Edit17", "Edit18"};
const QString scalarProduct = QStringLiteral("RadioButton10");
const QString vectorProduct = QStringLiteral("RadioButton11");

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

double distance(QColor a, QColor b) {
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

} // namespace

class TestPlaneAngleHint : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void desktopFaceAsImposed();
    void shownWhenTheAngleDisagrees_data();
    void shownWhenTheAngleDisagrees();
    void goneWhenAFieldChanges_data();
    void goneWhenAFieldChanges();
    void goneWhenTheNextCalculationAgrees();
    void keptWhileTheResultStands();
    void fitsTheStripUnderTheField_data();
    void fitsTheStripUnderTheField();
    void shortenedWhereTheFaceIsWider();
    void readableInEitherPalette_data();
    void readableInEitherPalette();

private:
    QLabel* hint() const { return control<QLabel>(form, "PlaneAngleHint"); }
    QLineEdit* edit(const QString& name) const { return control<QLineEdit>(form, name); }
    bool hintShown() const { return hint()->isVisible(); }
    // Selects the operation, fills a, b and the angle, and presses «Вычислить».
    void calculate(const QString& radio, const QStringList& ab, const QString& angle);
    // The hint is gone, and with it the result field's description.
    void checkGone();

    std::unique_ptr<vectors::ui::ProgramWindows> windows;
    vectors::ui::TForm1* form = nullptr;
};

void TestPlaneAngleHint::init() {
    windows = shownProgramWindows();
    form = &windows->form1();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    control<QTabWidget>(form, "PageControl1")->setCurrentIndex(1);
    QVERIFY(!hintShown());
}

void TestPlaneAngleHint::cleanup() {
    form = nullptr;
    windows.reset();
}

// The run's desktop face is the one it means to impose, or the fit below would prove nothing.
void TestPlaneAngleHint::desktopFaceAsImposed() {
    const QString imposed = qEnvironmentVariable("IMPOSED_FONT");
    if (imposed.isEmpty()) {
        QSKIP("no face imposed in this run");
    }
    const QFontInfo desktop(QApplication::font());
    QCOMPARE(desktop.family(), imposed.section(u',', 0, 0));
    QCOMPARE(desktop.pointSize(), imposed.section(u',', 1).toInt());
}

void TestPlaneAngleHint::calculate(const QString& radio, const QStringList& ab,
                                   const QString& angle) {
    clickRadio(control<QRadioButton>(form, radio));
    fillFields(form, {"Edit13", ab[0], "Edit14", ab[1], "Edit15", ab[2], "Edit16", ab[3], "Edit18",
                      angle});
    QTest::mouseClick(control<QPushButton>(form, "Button3"), Qt::LeftButton);
}

void TestPlaneAngleHint::checkGone() {
    QVERIFY(!hintShown());
    QCOMPARE(description(edit("Edit12")), QString());
}

void TestPlaneAngleHint::shownWhenTheAngleDisagrees_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("ab");
    QTest::addColumn<QString>("angle");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("shown"); // empty: no hint
    QTest::newRow("scalar (2;0)·(3;4) at 60°: the coordinates make 53,13°")
        << scalarProduct << QStringList{"2", "0", "3", "4"} << "60"
        << "5" << hintSaying("равен 6");
    QTest::newRow("scalar (3;0)·(1;1) at 315°: the cosine of 45°")
        << scalarProduct << QStringList{"3", "0", "1", "1"} << "315"
        << "3" << QString();
    QTest::newRow("scalar (2;0)·(3;4) at 53°: a whole degree that rounds 53,13°")
        << scalarProduct << QStringList{"2", "0", "3", "4"} << "53"
        << "6,01815023152048" << QString();
    QTest::newRow("vector (1;1)×(3;0) at 45°: from a to b is -45°")
        << vectorProduct << QStringList{"1", "1", "3", "0"} << "45"
        << "3" << hintSaying("равен -3");
    QTest::newRow("vector (2;0)×(1;1) at 135°: the sine of 45°")
        << vectorProduct << QStringList{"2", "0", "1", "1"} << "135"
        << "2" << QString();
    QTest::newRow("scalar with a = 0: no angle to compare")
        << scalarProduct << QStringList{"0", "0", "1", "1"} << "30"
        << "0" << QString();
    QTest::newRow("vector with b = 0: no angle to compare")
        << vectorProduct << QStringList{"2", "1", "0", "0"} << "30"
        << "0" << QString();
    QTest::newRow("sum: no angle at all")
        << "RadioButton7" << QStringList{"2", "0", "3", "4"} << "60"
        << "(5;4)" << QString();
}

void TestPlaneAngleHint::shownWhenTheAngleDisagrees() {
    QFETCH(QString, radio);
    QFETCH(QStringList, ab);
    QFETCH(QString, angle);
    QFETCH(QString, result);
    QFETCH(QString, shown);
    calculate(radio, ab, angle);
    QCOMPARE(edit("Edit12")->text(), result);
    if (shown.isEmpty()) {
        checkGone();
        return;
    }
    QVERIFY(hintShown());
    QCOMPARE(hint()->text(), shown);
    QCOMPARE(hint()->toolTip(), shown);
    // A screen reader hears it with the result field, and as the line itself.
    QCOMPARE(description(edit("Edit12")), shown);
    QCOMPARE(QAccessible::queryAccessibleInterface(hint())->text(QAccessible::Name), shown);
}

void TestPlaneAngleHint::goneWhenAFieldChanges_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    for (const QString& field : planeFields) {
        QTest::newRow(qPrintable(field + " typed into")) << field << int(Qt::Key_7);
    }
    QTest::newRow("Edit18 Backspace") << "Edit18" << int(Qt::Key_Backspace);
    QTest::newRow("Edit13 Backspace") << "Edit13" << int(Qt::Key_Backspace);
}

// Hidden fields too: the number keeps its text while the product is shown.
void TestPlaneAngleHint::goneWhenAFieldChanges() {
    QFETCH(QString, field);
    QFETCH(int, key);
    edit("Edit17")->setText("3");
    calculate(scalarProduct, {"2", "0", "3", "4"}, "60");
    QVERIFY(hintShown());
    QLineEdit* changed = edit(field);
    if (!changed->isVisible()) {
        // The number's field is hidden for a product; it is changed the way a program would.
        changed->setText(changed->text() + "7");
    } else {
        QVERIFY(activate(form));
        QTest::mouseClick(changed, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), changed);
        QTest::keyClick(focused, Qt::Key(key));
    }
    checkGone();
    // The result field keeps its text; the note has simply nothing to stand for now.
    QCOMPARE(edit("Edit12")->text(), QString("5"));
}

// Without any field changing: another operation on the same numbers agrees.
void TestPlaneAngleHint::goneWhenTheNextCalculationAgrees() {
    calculate(vectorProduct, {"1", "1", "3", "0"}, "45");
    QCOMPARE(hint()->text(), hintSaying("равен -3"));
    clickRadio(control<QRadioButton>(form, scalarProduct));
    QTest::mouseClick(control<QPushButton>(form, "Button3"), Qt::LeftButton);
    QCOMPARE(edit("Edit12")->text(), QString("3"));
    checkGone();
    // And back: the same disagreement shows the note again.
    clickRadio(control<QRadioButton>(form, vectorProduct));
    QTest::mouseClick(control<QPushButton>(form, "Button3"), Qt::LeftButton);
    QCOMPARE(hint()->text(), hintSaying("равен -3"));
}

// What leaves the shown result as it is leaves its note: another operation selected without
// calculating, a calculation on the space page; and a press of Calculate with a needed field
// empty brings back no note that went with the field's change.
void TestPlaneAngleHint::keptWhileTheResultStands() {
    calculate(scalarProduct, {"2", "0", "3", "4"}, "60");
    QVERIFY(hintShown());
    clickRadio(control<QRadioButton>(form, "RadioButton12"));
    QVERIFY(hintShown());
    control<QTabWidget>(form, "PageControl1")->setCurrentIndex(0);
    fillFields(
        form, {"Edit1", "1", "Edit2", "2", "Edit3", "3", "Edit4", "4", "Edit5", "5", "Edit6", "6"});
    QTest::mouseClick(control<QPushButton>(form, "Button1"), Qt::LeftButton);
    control<QTabWidget>(form, "PageControl1")->setCurrentIndex(1);
    QVERIFY(hintShown());
    QCOMPARE(description(edit("Edit12")), hintSaying("равен 6"));

    // The product again, then a needed field emptied: the note goes with the change, and the
    // message about the empty field brings nothing back.
    clickRadio(control<QRadioButton>(form, scalarProduct));
    edit("Edit16")->clear();
    checkGone();
    const SeenBox box = expectMessageBox(
        [&] { QTest::mouseClick(control<QPushButton>(form, "Button3"), Qt::LeftButton); });
    QVERIFY(box.seen);
    checkGone();
}

void TestPlaneAngleHint::fitsTheStripUnderTheField_data() {
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("ab");
    QTest::addColumn<QString>("angle");
    QTest::newRow("a short value: 6") << scalarProduct << QStringList{"2", "0", "3", "4"} << "60";
    QTest::newRow("the longest value: -6,17283950617265E-310")
        << scalarProduct
        << QStringList{"-1,11111111111111E-150", "-2,2222222222222E-150", "-3,33333333333333E-160",
                       "4,4444444444444E-160"}
        << "7";
    QTest::newRow("zero by the typed decimals: 0")
        << vectorProduct << QStringList{"0,1", "0,2", "0,3", "0,6"} << "40";
}

// The note stays within the 19 pixels between the result field and «Построить вектор», covers
// no other control of the page, and shows its whole text where the form's face has room for it
// (Liberation Sans 8, as every run here has it): otherwise it would be shortened with «…», the
// whole text still in its tooltip and its spoken name.
void TestPlaneAngleHint::fitsTheStripUnderTheField() {
    QFETCH(QString, radio);
    QFETCH(QStringList, ab);
    QFETCH(QString, angle);
    calculate(radio, ab, angle);
    QVERIFY(hintShown());
    QLabel* label = hint();
    const QString whole = label->toolTip();
    QVERIFY(whole.startsWith(hintSaying(QString())));

    // Its face is the form's, not one the desktop imposes.
    const QFontInfo face(label->font());
    QCOMPARE(face.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(face.pointSize(), 8);
    const QFontMetrics metrics = label->fontMetrics();
    QVERIFY2(metrics.horizontalAdvance(whole) <= label->contentsRect().width(),
             qPrintable(QStringLiteral("%1 px for %2 px")
                            .arg(metrics.horizontalAdvance(whole))
                            .arg(label->contentsRect().width())));
    QCOMPARE(label->text(), whole);
    QVERIFY(label->sizeHint().width() <= label->width());
    QVERIFY(metrics.height() <= label->height());

    // Between the field (y 400 to 421) and the buttons below it (y 440).
    const QRect strip = label->geometry();
    QVERIFY(strip.top() >= edit("Edit12")->geometry().bottom() + 1);
    QVERIFY(strip.bottom() < control<QPushButton>(form, "Button5")->geometry().top());
    QWidget* page = label->parentWidget();
    for (QObject* child : page->children()) {
        auto* other = qobject_cast<QWidget*>(child);
        if (other == nullptr || other == label || other->isWindow() || !other->isVisible()) {
            continue;
        }
        QVERIFY2(!other->geometry().intersects(strip), qPrintable(other->objectName()));
    }
    QVERIFY(page->rect().contains(strip));
}

// A face wider than the form's (a machine without Liberation Sans falls back to another) gets
// the note shortened to the strip, its whole text kept for the tooltip and a screen reader.
void TestPlaneAngleHint::shortenedWhereTheFaceIsWider() {
    QFont wide(QStringLiteral("DejaVu Sans"));
    wide.setPixelSize(16);
    hint()->setFont(wide);
    calculate(scalarProduct, {"2", "0", "3", "4"}, "60");
    QVERIFY(hintShown());
    const QString whole = hintSaying("равен 6");
    QVERIFY(hint()->fontMetrics().horizontalAdvance(whole) > hint()->contentsRect().width());
    QVERIFY(hint()->text().endsWith(QChar(0x2026)));
    QVERIFY(whole.startsWith(hint()->text().chopped(1)));
    QVERIFY(hint()->sizeHint().width() <= hint()->width());
    QCOMPARE(hint()->toolTip(), whole);
    QCOMPARE(description(edit("Edit12")), whole);
}

void TestPlaneAngleHint::readableInEitherPalette_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// Drawn in the palette's window text on the window's colour: strokes far from the background
// under a light palette and a dark one.
void TestPlaneAngleHint::readableInEitherPalette() {
    QFETCH(bool, dark);
    const QPalette original = QApplication::palette();
    if (dark) {
        QApplication::setPalette(darkPalette());
    }
    calculate(scalarProduct, {"2", "0", "3", "4"}, "60");
    QVERIFY(hintShown());
    const QImage picture = hint()->grab().toImage();
    // The background is what most of the strip shows.
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ++counts[picture.pixel(x, y)];
        }
    }
    QRgb most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(most)) {
            most = it.key();
        }
    }
    const QColor background = QColor::fromRgb(most);
    int strokes = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (distance(picture.pixelColor(x, y), background) > 150) {
                ++strokes;
            }
        }
    }
    QApplication::setPalette(original);
    QVERIFY2(strokes > 100, qPrintable(QString::number(strokes)));
}

int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestPlaneAngleHint test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_plane_angle_hint.moc"
