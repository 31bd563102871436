// The plot window: the frame drawn at creation, "Построить вектор" with its scale failure, the
// three buttons drawing on the one picture that lasts the whole run; and the main window's
// "Построить вектор" reaching it.

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "arithmetic/float_fault.h"
#include "main_window/Unit1.h"
#include "number_text/number_text.h"
#include "plot/plot_geometry.h"
#include "plot_window/Unit3.h"
#include "plot_window/image_canvas.h"
#include "report_window/Unit2.h"
#include "shared/guard.h"
#include "support/modal_watch.h"
#include "support/ui_test_support.h"

using vectors::SharedValues;
using namespace vectors::test;
using vectors::ui::ImageCanvas;
using vectors::ui::TForm3;

// Two test classes run here over the same picture logic. TestUnit3 drives a lone plot window bound
// to a SharedValues it owns, while TestPlotFromMainWindow reaches the window through the main
// window's buttons. The order is the same in both: creating the window draws the frame and sets
// plotCenter, the vectors are stored, buildVector derives plotScale and opens the window, and a
// click in it adds a vector. Expected pictures come from referencePicture, which replays the
// drawing functions on a separate canvas, and a few pixels are also checked against hand-worked
// coordinates. The metatype declaration lets a SharedValues be a column of a data table.
Q_DECLARE_METATYPE(SharedValues)

namespace {

// qRgb sets alpha to 255, which is what at() forces on every pixel it reads, so the two can be
// compared with ==.
QRgb rgb(vectors::RgbColor color) {
    return qRgb(color.red, color.green, color.blue);
}

const QRgb black = rgb(vectors::clBlack);
const QRgb cream = rgb(vectors::clCream);
const QRgb gray = rgb(vectors::clGray);
const QRgb navy = rgb(vectors::clNavy);

// Takes picture pixels, with y growing downwards. The alpha byte is overwritten so that only the
// colour decides a comparison.
QRgb at(const QImage& image, int x, int y) {
    return image.pixel(x, y) | 0xFF000000;
}

// What a plane Sum of a = (3; 1) and b = (1; 3) leaves in the shared values.
void plainSum(SharedValues& values) {
    // The largest coordinate is r's 4, which gives the scale 190 / 4 = 47.5. The tip of a then
    // falls at 200 + 3·47.5 = 342.5 and 200 - 1·47.5 = 152.5, drawn at (342, 152).
    values.a = {3, 1, 0};
    values.b = {1, 3, 0};
    values.r = {4, 4, 0};
}

// The picture an independent canvas gets from the same drawing calls: the reference for what
// the window's buttons must have drawn.
using Drawing = void (*)(vectors::PlotCanvas&, SharedValues&);
// Leaves the caller's values alone by working on a copy, because the frame and the scale are
// written into the values it is given. An empty list yields the bare frame.
QImage referencePicture(const SharedValues& calculated, const std::vector<Drawing>& drawings) {
    SharedValues values = calculated;
    ImageCanvas canvas;
    vectors::drawPlotFrame(canvas, values);
    // Zero vectors have no scale, so preparing the plot for a frame-only reference made from
    // SharedValues{} would fail.
    if (!drawings.empty()) {
        vectors::preparePlot(values);
    }
    // The order counts: each drawing goes on top of the ones before it.
    for (Drawing drawing : drawings) {
        drawing(canvas, values);
    }
    return canvas.image();
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The counter watches from its construction on, so earlier paints are not counted. Qt drops
    // the filter by itself when the counter is destroyed.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Returning false passes the event on, so the widget still paints while it is being
        // counted.
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

} // namespace

class TestUnit3 : public QObject {
    Q_OBJECT

private:
    // Declared before the form, which works on this object and not on a copy. Members are
    // destroyed in reverse order, so the form goes first.
    SharedValues values;
    std::unique_ptr<TForm3> form;

    // Finds by object name; a name that does not exist gives nullptr.
    QPushButton* button(const char* name) const { return form->findChild<QPushButton*>(name); }

    // Opens the window with "Построить вектор" and lets `inside` work in it.
    bool opened(const std::function<void(QWidget*)>& inside) {
        // buildVector does not return until the window is closed, so whatever needs the open
        // window has to happen inside the callback.
        return withModal([&] { form->buildVector(); }, inside);
    }

private slots:
    void init() {
        // The reset has to come before the form is made, since making it writes plotCenter into
        // these values. The new form also gives each data row a picture without earlier drawings.
        values = SharedValues{};
        form = std::make_unique<TForm3>(values);
    }
    void cleanup() { form.reset(); }

    void layout() {
        QCOMPARE(form->windowTitle(), QString("Построение вектора"));
        QCOMPARE(form->font().pointSize(), 8);
        QCOMPARE(form->size(), QSize(417, 474));
        QCOMPARE(form->pos(), QPoint(392, 131)); // the frame's outer corner
        QWidget* image = form->findChild<QWidget*>("Image1");
        QVERIFY(image != nullptr);
        QCOMPARE(image->geometry(), QRect(8, 8, 400, 400));
        QCOMPARE(image->focusPolicy(), Qt::NoFocus);
        QCOMPARE(button("Button1")->geometry(), QRect(24, 424, 75, 25));
        QCOMPARE(button("Button2")->geometry(), QRect(120, 424, 75, 25));
        QCOMPARE(button("Button3")->geometry(), QRect(272, 424, 121, 25));
        // Cyrillic capitals А (U+0410) and В (U+0412), not the Latin look-alikes.
        QCOMPARE(button("Button1")->text(), QString("Вектор \u0410"));
        QCOMPARE(button("Button2")->text(), QString("Вектор \u0412"));
        QCOMPARE(button("Button3")->text(), QString("Суммирующий вектор"));
    }

    void focusOrder() {
        plainSum(values);
        QStringList order;
        QVERIFY(opened([&](QWidget* modal) {
            // Focus moves by keyboard only in an active window.
            QVERIFY(activate(modal));
            button("Button1")->setFocus();
            // Three Tabs from Button1 go once round the ring and back to it, which also shows that
            // the picture takes no turn.
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(focused, Qt::Key_Tab);
                order << QApplication::focusWidget()->objectName();
            }
        }));
        QCOMPARE(order, (QStringList{"Button2", "Button3", "Button1"}));
    }

    void frameDrawnAtCreation() {
        QCOMPARE(values.plotCenter, 200.0);
        const QImage& picture = form->picture();
        QCOMPARE(picture.size(), QSize(400, 400));
        QCOMPARE(picture, referencePicture(SharedValues{}, {}));
        // The corners and one point on each side lie on the outermost pixels, 0 and 399, where the
        // border must be.
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(399, 0), QPoint(0, 399), QPoint(399, 399), QPoint(100, 0),
              QPoint(0, 300), QPoint(399, 250), QPoint(50, 399)}) {
            QCOMPARE(at(picture, corner.x(), corner.y()), black);
        }
        QCOMPARE(at(picture, 50, 50), cream);
        QCOMPARE(at(picture, 300, 350), cream);
        QCOMPARE(at(picture, 200, 100), gray); // vertical axis
        QCOMPARE(at(picture, 100, 200), gray); // horizontal axis
        QCOMPARE(at(picture, 203, 13), gray);  // a barb of the upward arrow
        QCOMPARE(at(picture, 387, 197), gray); // a barb of the rightward arrow
    }

    // Without a scale the window does not open: the box says why in a student's words, the
    // fault's own message below, and nothing changes but the largest magnitude noted.
    void buildVectorFailure_data() {
        QTest::addColumn<SharedValues>("calculated");
        QTest::addColumn<QString>("text");
        const QString nothing =
            "Нечего строить: векторы a, b и результат на плоскости нулевые. Выполните "
            "вычисление с ненулевыми векторами на странице «Векторы на плоскости».\n"
            "Floating point division by zero.";
        // Only the number differs between the rows that are too small, so each passes the largest
        // magnitude as the program writes it.
        const auto tooSmall = [](const QString& largest) {
            return "Векторы слишком малы, чтобы их нарисовать: наибольшая по модулю координата "
                   "векторов a, b и результата равна " +
                   largest +
                   ", и масштаб рисунка для неё больше наибольшего числа, которое хранит "
                   "программа. Выполните вычисление с векторами покрупнее на странице «Векторы "
                   "на плоскости».\nFloating point overflow.";
        };
        QTest::newRow("before any calculation") << SharedValues{} << nothing;
        // Only x and y count for the plot. With both zero in all three vectors, the z values 5, 1
        // and 6 do not help and the scale still divides by zero.
        SharedValues alongZ;
        alongZ.a = {0, 0, 5};
        alongZ.b = {0, 0, 1};
        alongZ.r = {0, 0, 6};
        QTest::newRow("space vectors along z") << alongZ << nothing;
        SharedValues denormal;
        // The magnitude counts, so the sign is absent from the text. Doubles this small hold fewer
        // digits, so the nearest one shows as 9.99999999999997E-311 at fifteen digits; the
        // separator is asked for at run time.
        denormal.b = {0, -1E-310, 0};
        QTest::newRow("b.y -1E-310, written as the nearest double")
            << denormal
            << tooSmall(QStringLiteral("9%1").arg(QChar(vectors::decimalSeparator())) +
                        "99999999999997E-311");
        SharedValues justTooSmall;
        // 190 / 1E-306 is 1.9E308, just above the largest double, about 1.797E308. r.x has the
        // magnitude 5E-307, which is smaller, so the message names a.x.
        justTooSmall.a = {1E-306, 0, 0};
        justTooSmall.r = {-5E-307, 0, 0};
        QTest::newRow("a.x 1E-306: 190 / 1E-306 overflows") << justTooSmall << tooSmall("1E-306");
    }

    void buildVectorFailure() {
        QFETCH(SharedValues, calculated);
        QFETCH(QString, text);
        values = calculated;
        // Assigning the row's values has overwritten the centre that the form's creation stored,
        // so it is put back.
        values.plotCenter = 200;
        // The guard turns the exception into the message box. The direct call further down checks
        // the exception type itself, without the guard.
        const auto box = expectMessageBox(
            [&] { vectors::ui::runGuarded(nullptr, [&] { form->buildVector(); }); });
        QVERIFY(box.seen);
        QCOMPARE(box.text, text);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(!form->isVisible());
        QVERIFY_THROWS_EXCEPTION(vectors::ui::ExplainedFailure, form->buildVector());
        // Neither of the two failed attempts has stored a scale.
        QCOMPARE(values.plotScale, 0.0);
    }

    void opensShowingWhatIsDrawn() {
        plainSum(values);
        QImage shown;
        QWidget* seen = nullptr;
        QVERIFY(opened([&](QWidget* modal) {
            seen = modal;
            shown = form->findChild<QWidget*>("Image1")->grab().toImage();
        }));
        QCOMPARE(seen, form.get());
        QCOMPARE(values.plotScale, 47.5);
        // QImage equality also compares the formats, and a grabbed pixmap may come in another one,
        // hence the conversion.
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), form->picture());
    }

    void vectorAOfTheWorkedExample() {
        plainSum(values);
        QVERIFY(opened([&](QWidget*) { QTest::mouseClick(button("Button1"), Qt::LeftButton); }));
        const QImage& picture = form->picture();
        // The line (200, 200)-(342, 152), two pixels wide.
        for (int x = 205; x <= 325; x += 10) { // short of the arrowhead
            // The line climbs 48 pixels over 142. At x = 205 the ideal y is 200 - 5·48/142, about
            // 198.3, so rows 193 to 203 are searched.
            const double ideal = 200 - (x - 200) * 48.0 / 142;
            int near = 0;
            for (int y = int(ideal) - 5; y <= int(ideal) + 5; ++y) {
                if (at(picture, x, y) == navy) {
                    // A navy pixel in the searched rows but 2.5 or more away from the line fails
                    // at once; the count afterwards checks the thickness, with 3 allowed where the
                    // slope steps to the next row.
                    QVERIFY2(std::abs(y - ideal) < 2.5, qPrintable(QString("%1,%2").arg(x).arg(y)));
                    ++near;
                }
            }
            QVERIFY2(near >= 2 && near <= 3, qPrintable(QString("column %1: %2").arg(x).arg(near)));
        }
        QCOMPARE(at(picture, 338, 157), navy); // barb towards (338, 158)
        QCOMPARE(at(picture, 336, 151), navy); // barb towards (336, 152)
        QCOMPARE(at(picture, 342, 199), navy); // tick at a.x
        QCOMPARE(at(picture, 199, 152), navy); // tick at a.y
        // The label «3» at (338, 206): an opaque cream box with the digit in black.
        const QRgb text = black;
        int textPixels = 0;
        for (int y = 206; y < 206 + 13; ++y) {
            for (int x = 338; x < 338 + 5; ++x) {
                const QRgb pixel = at(picture, x, y);
                // Any blended shade fails here, so the digit must be drawn without smoothing. The
                // count below then proves that there is a digit and not just an empty box.
                QVERIFY(pixel == cream || pixel == text);
                textPixels += pixel == text ? 1 : 0;
            }
        }
        QVERIFY(textPixels > 5);
        QCOMPARE(picture, referencePicture(values, {vectors::drawVectorA}));
    }

    void buttonsDrawTheirVector_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Drawing>("drawing");
        // The cast turns the function into the exact pointer type of the column, which the data
        // stream requires.
        QTest::newRow("Вектор А → drawVectorA") << "Button1" << Drawing(vectors::drawVectorA);
        QTest::newRow("Вектор В → drawVectorB") << "Button2" << Drawing(vectors::drawVectorB);
        QTest::newRow("Суммирующий вектор → drawSumVector")
            << "Button3" << Drawing(vectors::drawSumVector);
    }
    void buttonsDrawTheirVector() {
        QFETCH(QString, name);
        QFETCH(Drawing, drawing);
        plainSum(values);
        QVERIFY(
            opened([&](QWidget*) { QTest::mouseClick(button(qPrintable(name)), Qt::LeftButton); }));
        QCOMPARE(form->picture(), referencePicture(values, {drawing}));
    }

    void eachDrawingRepaintsTheImage() {
        plainSum(values);
        int before = 0;
        int after = 0;
        QVERIFY(opened([&](QWidget* modal) {
            QVERIFY(QTest::qWaitForWindowExposed(modal));
            PaintCounter counter(form->findChild<QWidget*>("Image1"));
            // Paints still pending from the opening are let through first, so that they land in
            // `before` and are not taken for the button's.
            QTest::qWait(20);
            before = counter.count;
            QTest::mouseClick(button("Button2"), Qt::LeftButton);
            // The repaint arrives through the event loop after the click, so the check has to wait
            // for it.
            QTRY_VERIFY(counter.count > before);
            after = counter.count;
        }));
        // If the callback gave up early, `after` is still 0 and this fails too.
        QVERIFY(after > before);
    }

    // Closing hides the window; the picture keeps everything, and a new scale draws on top.
    void drawingsLastAcrossOpenings() {
        plainSum(values);
        QVERIFY(opened([&](QWidget*) { QTest::mouseClick(button("Button1"), Qt::LeftButton); }));
        QVERIFY(!form->isVisible());
        // A copy, not a reference: it keeps its pixels when the window later draws on its own
        // picture.
        const QImage afterFirst = form->picture();
        QImage shownAgain;
        QVERIFY(opened([&](QWidget*) { shownAgain = form->picture(); }));
        QCOMPARE(shownAgain, afterFirst);

        // Same scale: pressing again changes nothing.
        QVERIFY(opened([&](QWidget*) { QTest::mouseClick(button("Button1"), Qt::LeftButton); }));
        QCOMPARE(form->picture(), afterFirst);

        // Larger vectors: the new a lands at the smaller scale, the old one stays.
        values.a = {8, 2, 0};
        // r.x = 9 is now the largest, so the scale drops to 190 / 9, about 21.1, and the new a
        // ends near (369, 158). At x = 338 its line runs near y = 165, clear of the old arrowhead
        // pixel at (338, 157) checked below.
        values.r = {9, 5, 0};
        QVERIFY(opened([&](QWidget*) { QTest::mouseClick(button("Button1"), Qt::LeftButton); }));
        QCOMPARE(values.plotScale, 190.0 / 9);
        QCOMPARE(at(form->picture(), 338, 157), navy); // the old arrowhead
        QVERIFY(form->picture() != afterFirst);
    }

    void escapeDoesNotClose() {
        plainSum(values);
        bool stillOpen = false;
        QVERIFY(opened([&](QWidget* modal) { vectors::test::pressEscapeIn(modal, stillOpen); }));
        QVERIFY(stillOpen);
    }
};

// The main window's "Построить вектор" (Button5 on the plane page), with the three windows made
// as the program makes them.
class TestPlotFromMainWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vectors::ui::ProgramWindows> windows;
    // Borrowed from `windows`, so it is valid only between init and cleanup.
    TForm3* form3 = nullptr;

    template <typename T> T* child(const char* name) const {
        return vectors::test::control<T>(&windows->form1(), name);
    }

private slots:
    void init() {
        windows = vectors::test::shownProgramWindows();
        form3 = &windows->form3();
        QVERIFY(QTest::qWaitForWindowExposed(&windows->form1()));
        QVERIFY(!windows->form2().isVisible());
        QVERIFY(!form3->isVisible());
        // The plane page must be in front for its buttons to receive clicks.
        child<QTabWidget>("PageControl1")->setCurrentIndex(1);
    }
    void cleanup() { windows.reset(); }

    void beforeAnyCalculation() {
        bool plotOpened = false;
        const auto box = expectMessageBox([&] {
            QTest::mouseClick(child<QPushButton>("Button5"), Qt::LeftButton);
            plotOpened = form3->isVisible();
        });
        QVERIFY(box.seen);
        QCOMPARE(box.text,
                 QString("Нечего строить: векторы a, b и результат на плоскости нулевые. Выполните "
                         "вычисление с ненулевыми векторами на странице «Векторы на плоскости».\n"
                         "Floating point division by zero."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(!plotOpened);
        QVERIFY(!form3->isVisible());
    }

    void afterPlaneSumShowsTheFrameOnly() {
        // Fills in a = (3; 1) and b = (1; 3). No radio button is clicked, so the test relies on
        // the sum being the operation selected at start.
        fillFields(&windows->form1(), {"Edit13", "3", "Edit14", "1", "Edit15", "1", "Edit16", "3"});
        QTest::mouseClick(child<QPushButton>("Button3"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>("Edit12")->text(), QString("(4;4)"));

        QWidget* seen = nullptr;
        QImage shown;
        QVERIFY(withModal([&] { QTest::mouseClick(child<QPushButton>("Button5"), Qt::LeftButton); },
                          [&](QWidget* modal) {
                              seen = modal;
                              // Taken while the window is open and before any of its buttons is
                              // pressed: opening it sets the scale but draws no vector.
                              shown = form3->picture();
                          }));
        // QCOMPARE needs both sides to have the same type, hence the cast to the base class.
        QCOMPARE(seen, static_cast<QWidget*>(form3));
        QCOMPARE(shown, referencePicture(SharedValues{}, {}));
        QCOMPARE(windows->values().plotScale, 47.5);
        QVERIFY(!form3->isVisible());
    }
};

// Widgets need the application object, so it comes first. Each qExec returns its number of
// failures, and the sum becomes the exit code, 0 only when both classes pass. Both get the same
// arguments, so a test named on the command line is looked up in both classes.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestUnit3 window;
    TestPlotFromMainWindow fromMain;
    int failed = QTest::qExec(&window, argc, argv);
    failed += QTest::qExec(&fromMain, argc, argv);
    return failed;
}

#include "test_plot_window.moc"
