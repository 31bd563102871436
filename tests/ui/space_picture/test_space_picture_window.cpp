// The space picture's window with the main window, as a student uses them: «Построить вектор»
// on the space page (its place, name and key), its message before any space calculation, the
// window made on first use and not modal, the picture of the calculation that has just given
// a result, following each new one while it is open; turned by the arrow keys and the mouse,
// zoomed by the wheel and + and -, Home and «Исходный вид» back to the view it opened with; the
// focus frame, the tooltips and what a screen reader reads. The picture is compared with the
// painting of the expected snapshot's scene, at the device pixel ratio of the run (the test runs
// again at scale 2).

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "number_text/number_text.h"
#include "palette/palette.h"
#include "space_picture/Unit4.h"
#include "space_picture/space_canvas.h"
#include "space_picture/space_painting.h"
#include "startup/application.h"
#include "support/modal_watch.h"
#include "support/space_picture_pixels.h"
#include "support/space_snapshots.h"
#include "support/ui_test_support.h"

using namespace vectors;
using namespace vectors::test;
using vectors::ui::SpaceCanvas;
using vectors::ui::TForm4;

namespace {

const QString firstCalculate =
    QStringLiteral("Сначала выполните вычисление на странице «Векторы в пространстве».");

// The view after the keys: steps to the right and down, then zoom steps.
SpaceView viewAfter(int right, int down, int zoom) {
    SpaceView view;
    view.turnBySteps(right, down);
    view.zoomBy(zoom);
    return view;
}

QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    if (!interface) {
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    }
    return interface;
}

} // namespace

Q_DECLARE_METATYPE(vectors::SpaceView)

class TestSpacePictureWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ui::ProgramWindows> windows;

    QWidget* form1() const { return &windows->form1(); }
    template <typename T> T* child(const char* name) const { return control<T>(form1(), name); }
    TForm4* form4() const { return windows->spacePictureWindow(); }
    SpaceCanvas* canvas() const { return control<SpaceCanvas>(form4(), "Image1"); }

    // A calculation on the space page through its fields and «Вычислить!».
    void calculate(const char* radio, const QStringList& fieldsAndTexts) {
        child<QTabWidget>("PageControl1")->setCurrentIndex(0);
        clickRadio(child<QRadioButton>(radio));
        fillFields(form1(), fieldsAndTexts);
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    }
    void calculateVectorProduct() {
        calculate("RadioButton5", {"Edit1", "1", "Edit2", "2", "Edit3", "0", "Edit4", "3", "Edit5",
                                   "-1", "Edit6", "2"});
        QCOMPARE(child<QLineEdit>("Edit9")->text(), QString("(4;-2;-7)"));
    }
    void pressBuildVector() {
        QTest::mouseClick(child<QPushButton>("Button6"), Qt::LeftButton);
        QVERIFY(form4() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(form4()));
    }

    // The picture the window must show for the snapshot in its present view.
    QImage expected(const SpaceSnapshot& snapshot) const {
        return ui::renderSpacePicture(buildSpaceScene(snapshot), form4()->view(), canvas()->size(),
                                      canvas()->devicePixelRatioF());
    }
    static SpaceSnapshot vectorProduct() {
        return snapshotOf(PictureOperation::VectorProduct, {1, 2, 0}, {3, -1, 2}, {}, 0,
                          {4, -2, -7}, 0);
    }

private slots:
    void init() {
        windows = shownProgramWindows();
        QVERIFY(QTest::qWaitForWindowExposed(form1()));
    }
    void cleanup() { windows.reset(); }

    // Beside «Теория» as the plane page's «Построить вектор» is, on nothing else, named for a
    // screen reader, its key in its tooltip; after «Теория» in the page's focus order.
    void buttonOnTheSpacePage() {
        auto* button = child<QPushButton>("Button6");
        QCOMPARE(button->parentWidget()->objectName(), QString("TabSheet1"));
        QCOMPARE(button->geometry(), QRect(104, 445, 113, 25));
        QCOMPARE(button->text(), QString("Построить вектор"));
        QCOMPARE(button->shortcut(), QKeySequence(Qt::Key_F5));
        QVERIFY(button->toolTip().endsWith("(F5)"));
        QCOMPARE(accessible(button)->text(QAccessible::Name),
                 QString("Построить рисунок векторов в пространстве"));
        for (const QObject* object : button->parentWidget()->children()) {
            const auto* other = qobject_cast<const QWidget*>(object);
            if (other != nullptr && other != button) {
                QVERIFY2(!other->geometry().intersects(button->geometry()),
                         qPrintable(other->objectName()));
            }
        }
        child<QTabWidget>("PageControl1")->setCurrentIndex(0);
        QVERIFY(activate(form1()));
        child<QWidget>("BitBtn1")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focused, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button));
    }

    // Start-up makes no picture window; the first press makes it.
    void windowMadeOnFirstUse() {
        QVERIFY(form4() == nullptr);
        QVERIFY(form1()->findChildren<TForm4*>().isEmpty());
        calculateVectorProduct();
        QVERIFY(form4() == nullptr);
        pressBuildVector();
        QCOMPARE(form1()->findChildren<TForm4*>(), QList<TForm4*>{form4()});
        QCOMPARE(form4()->windowTitle(), QString("Векторы в пространстве"));
        QVERIFY(form4()->isWindow());
        QVERIFY(!form4()->testAttribute(Qt::WA_QuitOnClose));
        // A dialog's window of the main window's, which the window manager keeps above it.
        QCOMPARE(form4()->windowType(), Qt::Dialog);
        QCOMPARE(form4()->windowHandle()->transientParent(), form1()->windowHandle());
    }

    void beforeAnySpaceCalculation_data() {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("planeFirst");
        QTest::newRow("button") << false << false;
        QTest::newRow("F5") << true << false;
        QTest::newRow("after a plane calculation") << false << true;
    }
    // The plain message box, and no window; a plane calculation or a failed space one is none.
    void beforeAnySpaceCalculation() {
        QFETCH(bool, byKey);
        QFETCH(bool, planeFirst);
        if (planeFirst) {
            child<QTabWidget>("PageControl1")->setCurrentIndex(1);
            fillFields(form1(), {"Edit13", "3", "Edit14", "1", "Edit15", "1", "Edit16", "3"});
            QTest::mouseClick(child<QPushButton>("Button3"), Qt::LeftButton);
            QCOMPARE(child<QLineEdit>("Edit12")->text(), QString("(4;4)"));
            // An empty needed field on the space page: no result, no snapshot.
            child<QTabWidget>("PageControl1")->setCurrentIndex(0);
            QVERIFY(expectMessageBox([&] {
                        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
                    }).seen);
        }
        child<QTabWidget>("PageControl1")->setCurrentIndex(0);
        QVERIFY(activate(form1()));
        const SeenBox box = expectMessageBox([&] {
            if (byKey) {
                child<QWidget>("Edit1")->setFocus();
                QTest::keyClick(focused, Qt::Key_F5);
                QTest::qWait(300); // the button shows its press first
            } else {
                QTest::mouseClick(child<QPushButton>("Button6"), Qt::LeftButton);
            }
        });
        QVERIFY(box.seen);
        QCOMPARE(box.text, firstCalculate);
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, QStringList{"OK"});
        QVERIFY(form4() == nullptr);
    }

    // The student's first picture: a×b for a = (1; 2; 0), b = (3; −1; 2). Not modal: the main
    // window goes on taking input, and the picture holds the keyboard focus.
    void showsTheCalculation() {
        calculateVectorProduct();
        pressBuildVector();
        QVERIFY(form4()->isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(QTest::qWaitForWindowActive(form4()));
        QVERIFY(canvas()->hasFocus());
        QCOMPARE(form4()->view().azimuth(), SpaceView::defaultAzimuth);
        QCOMPARE(form4()->picture(), expected(vectorProduct()));
        QCOMPARE(form4()->picture().devicePixelRatio(), canvas()->devicePixelRatioF());
        QStringList legend;
        for (const ui::LegendLine& line : canvas()->layout().lines) {
            legend << line.whole;
        }
        QCOMPARE(legend, QStringList({"a = (1;2;0)", "b = (3;-1;2)", "a×b = (4;-2;-7)"}));
        // The main window still works while the picture is open.
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>("Edit9")->text(), QString("(4;-2;-7)"));
    }

    // While the window is open each new space calculation is drawn at once, in the view the
    // student turned to; one that fails, and one on the plane page, change nothing.
    void followsEachCalculation() {
        calculateVectorProduct();
        pressBuildVector();
        QTest::keyClick(canvas(), Qt::Key_Right);
        const SpaceView turned = form4()->view();
        calculate("RadioButton1", {"Edit1", "2", "Edit2", "0", "Edit3", "1", "Edit4", "-1", "Edit5",
                                   "3", "Edit6", "0,5"});
        QCOMPARE(child<QLineEdit>("Edit9")->text(), QString("(1;3;1,5)"));
        const SpaceSnapshot sum =
            snapshotOf(PictureOperation::Sum, {2, 0, 1}, {-1, 3, 0.5}, {}, 0, {1, 3, 1.5}, 0);
        QCOMPARE(form4()->view().azimuth(), turned.azimuth());
        QCOMPARE(form4()->picture(), expected(sum));
        QVERIFY(form4()->isVisible());

        const SeenBox failed = expectMessageBox([&] {
            child<QLineEdit>("Edit1")->setText("");
            QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
        });
        QCOMPARE(failed.text,
                 QString("Недостаточно данных!\nНе заполнено поле «Вектор a, координата x»."));
        child<QTabWidget>("PageControl1")->setCurrentIndex(1);
        fillFields(form1(), {"Edit13", "7", "Edit14", "1", "Edit15", "1", "Edit16", "3"});
        QTest::mouseClick(child<QPushButton>("Button3"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>("Edit12")->text(), QString("(8;4)"));
        QCOMPARE(form4()->picture(), expected(sum));
    }

    // Closed, it still takes each calculation, and opens again on the last.
    void reopensOnTheLastCalculation() {
        calculateVectorProduct();
        pressBuildVector();
        form4()->close();
        QVERIFY(!form4()->isVisible());
        calculate("RadioButton6", {"Edit1", "1", "Edit2", "2", "Edit3", "0", "Edit4", "3", "Edit5",
                                   "-1", "Edit6", "2", "Edit7", "0", "Edit10", "1", "Edit11", "3"});
        QCOMPARE(child<QLineEdit>("Edit9")->text(), QString("-23"));
        pressBuildVector();
        QCOMPARE(form4()->picture(), expected(snapshotOf(PictureOperation::MixedProduct, {1, 2, 0},
                                                         {3, -1, 2}, {0, 1, 3}, 0, {}, -23)));
    }

    void keysTurnAndZoom_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<SpaceView>("view");
        QTest::newRow("Right") << QList<int>{Qt::Key_Right} << viewAfter(1, 0, 0);
        QTest::newRow("Left") << QList<int>{Qt::Key_Left} << viewAfter(-1, 0, 0);
        QTest::newRow("Down") << QList<int>{Qt::Key_Down} << viewAfter(0, 1, 0);
        QTest::newRow("Up") << QList<int>{Qt::Key_Up} << viewAfter(0, -1, 0);
        QTest::newRow("Up past the pole") << QList<int>(8, Qt::Key_Up) << viewAfter(0, -8, 0);
        QTest::newRow("24 × Right: a full turn")
            << QList<int>(24, Qt::Key_Right) << viewAfter(0, 0, 0);
        QTest::newRow("+") << QList<int>{Qt::Key_Plus} << viewAfter(0, 0, 1);
        QTest::newRow("= (+ without Shift)") << QList<int>{Qt::Key_Equal} << viewAfter(0, 0, 1);
        QTest::newRow("-") << QList<int>{Qt::Key_Minus, Qt::Key_Minus} << viewAfter(0, 0, -2);
        QTest::newRow("Home after turns and zoom")
            << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Plus, Qt::Key_Home}
            << viewAfter(0, 0, 0);
    }
    // Keys to the focused picture turn it as stated, and the picture is drawn in the new view.
    void keysTurnAndZoom() {
        QFETCH(QList<int>, keys);
        QFETCH(SpaceView, view);
        calculateVectorProduct();
        pressBuildVector();
        QVERIFY(activate(form4()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(canvas()));
        for (const int key : keys) {
            QTest::keyClick(focused, Qt::Key(key));
        }
        QCOMPARE(form4()->view().azimuth(), view.azimuth());
        QCOMPARE(form4()->view().elevation(), view.elevation());
        QCOMPARE(form4()->view().zoomSteps(), view.zoomSteps());
        QCOMPARE(form4()->picture(),
                 ui::renderSpacePicture(buildSpaceScene(vectorProduct()), view, canvas()->size(),
                                        canvas()->devicePixelRatioF()));
    }

    // The keypad's + and -, and keys with Ctrl, which are not the picture's.
    void keypadZoomsAndControlKeysPass() {
        calculateVectorProduct();
        pressBuildVector();
        QVERIFY(activate(form4()));
        QTest::keyClick(focused, Qt::Key_Plus, Qt::KeypadModifier);
        QTest::keyClick(focused, Qt::Key_Plus, Qt::KeypadModifier);
        QTest::keyClick(focused, Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(form4()->view().zoomSteps(), 1);
        QTest::keyClick(focused, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(form4()->view().azimuth(), SpaceView::defaultAzimuth);
    }

    // A drag with the left button turns the view by the pixels dragged (to the right: the front
    // turns right; downwards: the top tips toward the viewer); the right button turns nothing.
    void mouseTurns() {
        calculateVectorProduct();
        pressBuildVector();
        QWidget* picture = canvas();
        const QPoint start(200, 150);
        QTest::mousePress(picture, Qt::LeftButton, {}, start);
        QTest::mouseMove(picture, start + QPoint(20, 10));
        QTest::mouseMove(picture, start + QPoint(40, -20));
        QTest::mouseRelease(picture, Qt::LeftButton, {}, start + QPoint(40, -20));
        SpaceView dragged;
        dragged.drag(40, -20);
        QCOMPARE(form4()->view().azimuth(), dragged.azimuth());
        QCOMPARE(form4()->view().elevation(), dragged.elevation());
        QCOMPARE(form4()->picture(),
                 ui::renderSpacePicture(buildSpaceScene(vectorProduct()), dragged, canvas()->size(),
                                        canvas()->devicePixelRatioF()));
        // After the release a move turns nothing.
        QTest::mouseMove(picture, start);
        QCOMPARE(form4()->view().azimuth(), dragged.azimuth());
        QTest::mousePress(picture, Qt::RightButton, {}, start);
        QTest::mouseMove(picture, start + QPoint(50, 50));
        QTest::mouseRelease(picture, Qt::RightButton, {}, start + QPoint(50, 50));
        QCOMPARE(form4()->view().azimuth(), dragged.azimuth());
        QCOMPARE(form4()->view().elevation(), dragged.elevation());
        // A click gives it the focus.
        child<QLineEdit>("Edit9")->setFocus();
        QVERIFY(activate(form4()));
        QTest::mouseClick(picture, Qt::LeftButton, {}, start);
        QVERIFY(picture->hasFocus());
    }

    // A notch of the wheel zooms one step; half notches add up.
    void wheelZooms() {
        calculateVectorProduct();
        pressBuildVector();
        const auto turnWheel = [&](int eighths) {
            const QPointF at(100, 100);
            QWheelEvent wheel(at, canvas()->mapToGlobal(at), QPoint(), QPoint(0, eighths),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(canvas(), &wheel);
        };
        turnWheel(120);
        QCOMPARE(form4()->view().zoomSteps(), 1);
        turnWheel(60);
        QCOMPARE(form4()->view().zoomSteps(), 1);
        turnWheel(60);
        QCOMPARE(form4()->view().zoomSteps(), 2);
        turnWheel(-360);
        QCOMPARE(form4()->view().zoomSteps(), -1);
    }

    // «Исходный вид» gives back the view it opened with, and the keys stay with the picture.
    void resetButton() {
        calculateVectorProduct();
        pressBuildVector();
        QTest::keyClick(canvas(), Qt::Key_Down);
        QTest::keyClick(canvas(), Qt::Key_Plus);
        QVERIFY(activate(form4()));
        QTest::mouseClick(control<QPushButton>(form4(), "Button1"), Qt::LeftButton);
        QCOMPARE(form4()->view().elevation(), SpaceView::defaultElevation);
        QCOMPARE(form4()->view().zoomSteps(), 0);
        QVERIFY(canvas()->hasFocus());
    }

    // The focus shows as a frame round the picture on the screen, never in the picture itself.
    void focusFrame() {
        calculateVectorProduct();
        pressBuildVector();
        QVERIFY(activate(form4()));
        QVERIFY(canvas()->hasFocus());
        const QColor frame(0, 120, 215);
        const auto framed = [&] {
            const QImage shown = canvas()->grab().toImage();
            const qreal ratio = shown.devicePixelRatio();
            return shown.pixelColor(int(1 * ratio), int(canvas()->height() / 2 * ratio)) == frame;
        };
        QVERIFY(framed());
        QCOMPARE(form4()->picture().pixelColor(1, form4()->picture().height() / 2),
                 qColorOf(palette::background));
        QTest::keyClick(focused, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Button1"));
        QVERIFY(!framed());
        // Without the frame the screen shows what is copied, saved and printed.
        QImage shown = canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, form4()->picture());
    }

    // The picture's tooltip lists the keys; over a legend line cut short, the whole line.
    void tooltips() {
        calculateVectorProduct();
        pressBuildVector();
        const QString keys = canvas()->toolTip();
        for (const char* key :
             {"стрелки", "колесо", "+ и -", "Home", "Ctrl+C", "Ctrl+S", "Ctrl+P"}) {
            QVERIFY2(keys.contains(QString::fromUtf8(key)), key);
        }
        QCOMPARE(canvas()->toolTipAt(QPoint(100, 100)), keys);
        // A combination with coefficients of fifteen digits, as a snapshot of a later page.
        const double big = -1.23456789012345E+300;
        form4()->showSnapshot(snapshotOf(PictureOperation::LinearCombination, {big, big, big},
                                         {big, big, big}, {}, big, {big, big, big}, 0));
        const ui::LegendLine last = canvas()->layout().lines.back();
        QVERIFY(last.elided);
        QCOMPARE(canvas()->toolTipAt(last.box.center().toPoint()), last.whole);
        // A screen reader hears it whole too.
        const QString wholeValue = last.whole.mid(last.name.size() + 3);
        QVERIFY(!last.value.contains(wholeValue));
        QVERIFY(accessible(canvas())
                    ->text(QAccessible::Description)
                    .contains("Вектор " + last.name + " " + wholeValue + "."));
    }

    // A screen reader meets a picture with a name, described by what is drawn; the description
    // follows each calculation.
    void screenReader() {
        calculateVectorProduct();
        pressBuildVector();
        QAccessibleInterface* picture = accessible(canvas());
        QCOMPARE(picture->role(), QAccessible::Graphic);
        QCOMPARE(picture->text(QAccessible::Name), QString("Рисунок векторов в пространстве"));
        QCOMPARE(picture->text(QAccessible::Description),
                 QString("Оси координат x, y и z из начала координат O, деления через 2. "
                         "Вектор a (1;2;0). Вектор b (3;-1;2). Вектор a×b (4;-2;-7). Он "
                         "перпендикулярен векторам a и b; его длина — площадь параллелограмма на "
                         "векторах a и b, S = √69 ≈ 8,31."));
        QVERIFY(picture->state().focusable);
        calculate("RadioButton4", {"Edit1", "1", "Edit2", "2", "Edit3", "0", "Edit4", "3", "Edit5",
                                   "-1", "Edit6", "2"});
        QVERIFY(
            picture->text(QAccessible::Description).contains("Скалярное произведение a·b = 1."));
        // A value the sentences give rounded is read whole after them.
        form4()->showSnapshot(
            snapshotOf(PictureOperation::Length, {1, 2, 3}, {}, {}, 0, {}, 3.74165738677394));
        const QString description = picture->text(QAccessible::Description);
        QVERIFY2(description.endsWith("Длина вектора |a| = √14 ≈ 3,74. |a| = 3,74165738677394."),
                 qPrintable(description));
    }

    // The picture grows with the window and is drawn at its new size.
    void growsWithTheWindow() {
        calculateVectorProduct();
        pressBuildVector();
        const QSize before = canvas()->size();
        QCOMPARE(before, QSize(584, 424));
        form4()->resize(form4()->size() + QSize(100, 60));
        QCOMPARE(canvas()->size(), before + QSize(100, 60));
        QCOMPARE(control<QPushButton>(form4(), "Button1")->geometry().bottom(),
                 form4()->height() - 6);
        QCOMPARE(form4()->picture(), expected(vectorProduct()));
    }
};

int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestSpacePictureWindow window;
    return QTest::qExec(&window, argc, argv);
}

#include "test_space_picture_window.moc"
