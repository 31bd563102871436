// The space picture leaves its window through the menu both pictures share: copied to the
// clipboard and saved as PNG at the window's device pixels (the test runs again at scale 2,
// where there are four of them to each logical pixel), and printed drawn anew at the printer's
// resolution: lines and letters, not a picture's pixels.

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <memory>
#include <optional>

#include "palette/palette.h"
#include "space_picture/Unit4.h"
#include "space_picture/space_canvas.h"
#include "space_picture/space_painting.h"
#include "startup/application.h"
#include "support/context_menu.h"
#include "support/file_dialog_typing.h"
#include "support/modal_watch.h"
#include "support/print_test_support.h"
#include "support/save_test_support.h"
#include "support/space_picture_pixels.h"
#include "support/space_snapshots.h"
#include "support/ui_test_support.h"

using namespace vectors;
using namespace vectors::test;
using vectors::ui::TForm4;

namespace {

const QString copyEntry = QStringLiteral("Копировать изображение");
const QString saveEntry = QStringLiteral("Сохранить изображение…");
const QString printEntry = QStringLiteral("Печать…");

SpaceSnapshot vectorProduct() {
    return snapshotOf(PictureOperation::VectorProduct, {1, 2, 0}, {3, -1, 2}, {}, 0, {4, -2, -7},
                      0);
}

QImage comparable(const QImage& image, qreal ratio) {
    QImage result = image.convertToFormat(QImage::Format_RGB32);
    result.setDevicePixelRatio(ratio);
    return result;
}

// The page as poppler draws it, at `dpi`.
QImage renderedPage(const QString& pdf, int dpi) {
    QTemporaryDir folder;
    const QString prefix = folder.filePath("page");
    if (toolOutput("pdftoppm",
                   {"-png", "-r", QString::number(dpi), "-f", "1", "-l", "1", pdf, prefix})
            .startsWith("<")) {
        return {};
    }
    const QStringList found = QDir(folder.path()).entryList({"page*.png"}, QDir::Files);
    return found.isEmpty() ? QImage() : QImage(folder.filePath(found.first()));
}

int pixelsOf(const QImage& image, RgbColor color) {
    const QColor wanted = qColorOf(color);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == wanted ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class TestSpacePictureMenu : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ui::ProgramWindows> windows;
    TForm4* form = nullptr;

    QWidget* picture() const { return control<QWidget>(form, "Image1"); }
    qreal ratio() const { return picture()->devicePixelRatioF(); }
    QImage expected() const {
        return ui::renderSpacePicture(buildSpaceScene(vectorProduct()), form->view(),
                                      picture()->size(), ratio());
    }

    // a×b for a = (1; 2; 0), b = (3; −1; 2) on the space page, then «Построить вектор».
    void openOnVectorProduct() {
        QWidget* form1 = &windows->form1();
        control<QTabWidget>(form1, "PageControl1")->setCurrentIndex(0);
        clickRadio(control<QRadioButton>(form1, "RadioButton5"));
        fillFields(form1, {"Edit1", "1", "Edit2", "2", "Edit3", "0", "Edit4", "3", "Edit5", "-1",
                           "Edit6", "2"});
        QTest::mouseClick(control<QPushButton>(form1, "Button1"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(form1, "Button6"), Qt::LeftButton);
        form = windows->spacePictureWindow();
        QVERIFY(form != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(activate(form));
    }

    void pick(const QString& entry) {
        QVERIFY(withContextMenu(picture(), QPoint(120, 80),
                                [&](QMenu* menu) { clickEntry(menu, entry); }));
    }

private slots:
    void init() {
        windows = shownProgramWindows();
        QVERIFY(QTest::qWaitForWindowExposed(&windows->form1()));
    }
    void cleanup() { windows.reset(); }

    // The menu is made on its first request, the printer on the first print.
    void menuWaitsForFirstUse() {
        openOnVectorProduct();
        QVERIFY(form->findChildren<QMenu*>().isEmpty());
        QVERIFY(form->findChildren<QPrintDialog*>().isEmpty());
        QVERIFY(form->findChildren<QFileDialog*>().isEmpty());
        QStringList seen;
        QVERIFY(withContextMenu(picture(), QPoint(120, 80),
                                [&](QMenu* menu) { seen = entries(menu); }));
        QCOMPARE(seen, QStringList({copyEntry + "\tCtrl+C", saveEntry + "\tCtrl+S",
                                    printEntry + "\tCtrl+P"}));
        QCOMPARE(form->findChildren<QMenu*>().size(), 1);
    }

    // The menu key, wherever the focus is in the window, opens the menu over the picture.
    void menuKeyOpensTheMenu() {
        openOnVectorProduct();
        auto* reset = control<QPushButton>(form, "Button1");
        reset->setFocus();
        QStringList seen;
        QPoint shownAt;
        QVERIFY(withContextMenu(
            reset, QPoint(5, 5),
            [&](QMenu* menu) {
                seen = entries(menu);
                shownAt = menu->pos();
            },
            QContextMenuEvent::Keyboard));
        QCOMPARE(seen.size(), 3);
        QVERIFY(QRect(picture()->mapToGlobal(QPoint(0, 0)), picture()->size()).contains(shownAt));
    }

    void copyPutsThePictureOnTheClipboard_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("menu entry") << true;
        QTest::newRow("Ctrl+C") << false;
    }
    // At the window's device pixels, in the view the student turned to, without the focus
    // frame.
    void copyPutsThePictureOnTheClipboard() {
        QFETCH(bool, byMenu);
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText("not a picture");
        openOnVectorProduct();
        QTest::keyClick(focused, Qt::Key_Left);
        if (byMenu) {
            pick(copyEntry);
        } else {
            QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
        }
        QVERIFY(clipboard->mimeData()->hasImage());
        const QImage copied = clipboard->image();
        QCOMPARE(copied.size(), QSize(584, 424) * ratio());
        QCOMPARE(comparable(copied, ratio()), expected());
        QCOMPARE(form->view().azimuth(), SpaceView::defaultAzimuth + SpaceView::turnStep);
    }

    void savedPngIsThePicture_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("menu entry") << true;
        QTest::newRow("Ctrl+S") << false;
    }
    void savedPngIsThePicture() {
        QFETCH(bool, byMenu);
        QTemporaryDir folder;
        openOnVectorProduct();
        const auto open = [&] {
            if (byMenu) {
                pick(saveEntry);
            } else {
                QTest::keyClick(focused, Qt::Key_S, Qt::ControlModifier);
            }
        };
        QVERIFY(withModal(open, [&](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QString("SavePictureDialog"));
            enterName(dialog, folder.path(), "space");
        }));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"space.png"});
        QImageReader reader(folder.filePath("space.png"));
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage saved = reader.read();
        QCOMPARE(saved.size(), QSize(584, 424) * ratio());
        QCOMPARE(comparable(saved, ratio()), expected());
    }

    // Drawn anew for the printer: the PDF holds no picture's pixels but lines and the legend's
    // text, and poppler's drawing of the page shows a, b and a×b in their colours.
    void printedAtThePrintersResolution() {
        openOnVectorProduct();
        QTemporaryDir folder;
        const QString path = folder.filePath("space.pdf");
        auto printer = pdfPrinter(path);
        form->printPicture(*printer);
        QCOMPARE(pdfImages(path).size(), 0);
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 1);
        const QString text = withoutBlanks(pages.first());
        for (const char* line : {"a=(1;2;0)", "b=(3;-1;2)", "a×b=(4;-2;-7)", "S=√69≈8,31"}) {
            QVERIFY2(text.contains(QString::fromUtf8(line)), line);
        }
        const QImage page = renderedPage(path, 100);
        QVERIFY(!page.isNull());
        for (const RgbColor color : {palette::vectorA, palette::vectorB, palette::result}) {
            QVERIFY2(
                pixelsOf(page, color) >= 10,
                qPrintable(qColorOf(color).name() + ": " + QString::number(pixelsOf(page, color))));
        }
    }

    // Printing in grey gives shades of grey, in a PDF file as on a printer.
    void printedInGrey() {
        openOnVectorProduct();
        QTemporaryDir folder;
        const QString path = folder.filePath("grey.pdf");
        auto printer = pdfPrinter(path);
        printer->setColorMode(QPrinter::GrayScale);
        form->printPicture(*printer);
        const QImage page = renderedPage(path, 100).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!page.isNull());
        int coloured = 0;
        int drawn = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor pixel = page.pixelColor(x, y);
                coloured += pixel.red() != pixel.green() || pixel.green() != pixel.blue() ? 1 : 0;
                drawn += pixel.lightness() < 128 ? 1 : 0;
            }
        }
        QCOMPARE(coloured, 0);
        QVERIFY2(drawn > 200, qPrintable(QString::number(drawn)));
    }

    // The PDF is saved as a report is: a missing folder gets the save's message and leaves no
    // file; an old file stays whole when the new one cannot be made. A printer that fails is
    // named.
    void printFailuresAreReported() {
        openOnVectorProduct();
        QTemporaryDir folder;
        const QString path = folder.filePath("missing/space.pdf");
        auto printer = pdfPrinter(path);
        QCOMPARE(printFailureMessage([&] { form->printPicture(*printer); }),
                 QString::fromStdString(createFailureText(path, ENOENT)));
        QVERIFY(!QFileInfo::exists(path));
        for (const bool starts : {false, true}) {
            FailingPrinter failing("Кабинет 12", starts);
            QCOMPARE(printFailureMessage([&] { form->printPicture(failing); }),
                     QString("Не удалось напечатать на принтере \"Кабинет 12\""));
        }
    }

    // «Печать…» and Ctrl+P run the print dialog over the window.
    void printEntryRunsThePrintDialog_data() { addPrintDialogRows(); }
    void printEntryRunsThePrintDialog() {
        QFETCH(bool, byMenu);
        QFETCH(bool, accepted);
        QTemporaryDir folder;
        const QString path = folder.filePath("space.pdf");
        openOnVectorProduct();
        const auto open = [&] {
            if (byMenu) {
                pick(printEntry);
            } else {
                QTest::keyClick(focused, Qt::Key_P, Qt::ControlModifier);
            }
        };
        printThroughDialog(open, form, path, accepted);
        if (!accepted) {
            QVERIFY(QDir(folder.path()).isEmpty());
            return;
        }
        QVERIFY(withoutBlanks(pdfPages(path).value(0)).contains("a×b=(4;-2;-7)"));
    }
};

int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestSpacePictureMenu menu;
    return QTest::qExec(&menu, argc, argv);
}

#include "test_space_picture_menu.moc"
