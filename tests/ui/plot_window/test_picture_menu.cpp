// The plot picture leaves the window through its context menu: copied to the clipboard, saved
// as PNG through the safe-save path, printed (to a PDF file, saved the same way), and cleared to
// a new frame. What leaves is the picture's own device pixels; the test runs again at scale 2,
// where there are four of them to each pixel of the plot.

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "plot/plot_geometry.h"
#include "plot_window/Unit3.h"
#include "plot_window/image_canvas.h"
#include "startup/process_setup.h"
#include "support/context_menu.h"
#include "support/file_dialog_typing.h"
#include "support/modal_watch.h"
#include "support/print_test_support.h"
#include "support/save_test_support.h"
#include "support/ui_test_support.h"

using vectors::SharedValues;
using namespace vectors::test;
using vectors::ui::TForm3;

namespace {

const QString copyEntry = QStringLiteral("Копировать изображение");
const QString saveEntry = QStringLiteral("Сохранить изображение…");
const QString printEntry = QStringLiteral("Печать…");
const QString clearEntry = QStringLiteral("Очистить рисунок");

// The picture's menu as the user reads it, shortcuts shown.
QStringList pictureMenuEntries() {
    return {copyEntry + "\tCtrl+C", saveEntry + "\tCtrl+S", printEntry + "\tCtrl+P", "—",
            clearEntry};
}

using Drawing = void (*)(vectors::PlotCanvas&, SharedValues&);

// What a canvas of its own at `ratio` gets from the frame, then from the drawings at the scale
// of `calculated`.
QImage referencePicture(qreal ratio, const SharedValues& calculated,
                        const std::vector<Drawing>& drawings) {
    SharedValues values = calculated;
    vectors::ui::ImageCanvas canvas(400, 400, ratio);
    vectors::drawPlotFrame(canvas, values);
    for (Drawing drawing : drawings) {
        drawing(canvas, values);
    }
    return canvas.image();
}

// The same pixels, whatever the format and the pixel ratio an image was read back with.
QImage comparable(const QImage& image, qreal ratio) {
    QImage result = image.convertToFormat(QImage::Format_RGB32);
    result.setDevicePixelRatio(ratio);
    return result;
}

QStringList hiddenAndVisible(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

class TestPictureMenu : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vectors::ui::ProgramWindows> windows;
    TForm3* form = nullptr;

    QWidget* image() const { return control<QWidget>(form, "Image1"); }
    QPushButton* button(const char* name) const { return control<QPushButton>(form, name); }
    qreal ratio() const { return form->picture().devicePixelRatio(); }

    // "Построить вектор" after a plane Sum of a = (3; 1) and b = (1; 3); `inside` works in the
    // open plot window.
    void inPlotWindow(const std::function<void(QWidget*)>& inside) {
        SharedValues& values = windows->values();
        values.a = {3, 1, 0};
        values.b = {1, 3, 0};
        values.r = {4, 4, 0};
        QVERIFY(withModal([&] { form->buildVector(); },
                          [&](QWidget* modal) {
                              QVERIFY(QTest::qWaitForWindowExposed(modal));
                              inside(modal);
                          }));
    }

    // Opens the picture's menu with a right click on it and clicks the entry.
    void pick(const QString& entry) {
        QVERIFY(withContextMenu(image(), QPoint(120, 80),
                                [&](QMenu* menu) { clickEntry(menu, entry); }));
    }

    // Saves the picture through its menu as `name` in `folder`, answering Yes when the dialog
    // asks before replacing a file; `beforeEnter` runs just before the name is entered. Returns
    // the message box that followed the dialog, if one did.
    SeenBox saveAs(
        const QString& folder, const QString& name,
        const std::function<void()>& beforeEnter = [] {}) {
        std::optional<LaterBox> later; // made once the dialog's own question is out of the way
        bool dialogSeen = false;
        const bool menuSeen = withContextMenu(image(), QPoint(120, 80), [&](QMenu* menu) {
            dialogSeen = withModal([&] { clickEntry(menu, saveEntry); },
                                   [&](QWidget* dialog) {
                                       QCOMPARE(dialog->objectName(), QString("SavePictureDialog"));
                                       typeName(dialog, folder, name);
                                       beforeEnter();
                                       withModal([&] { QTest::keyClick(focused, Qt::Key_Return); },
                                                 [&](QWidget* box) {
                                                     auto* question =
                                                         qobject_cast<QMessageBox*>(box);
                                                     QVERIFY(question != nullptr);
                                                     question->button(QMessageBox::Yes)->click();
                                                     later.emplace();
                                                 });
                                       if (!later) {
                                           later.emplace();
                                       }
                                   });
        });
        if (!menuSeen || !dialogSeen) {
            SeenBox missing;
            missing.seen = true;
            missing.text = "<no menu or no save dialog>";
            return missing;
        }
        return later ? later->seen : SeenBox{};
    }

private slots:
    void init() {
        windows = shownProgramWindows();
        form = &windows->form3();
        QVERIFY(QTest::qWaitForWindowExposed(&windows->form1()));
    }
    void cleanup() { windows.reset(); }

    // Start-up makes neither the menus nor anything of printing: the first printer made loads
    // the system's print support, which the process has not loaded until «Печать…». (First in
    // the run, before any other case has printed.)
    void menusAndPrintingWaitForFirstUse() {
        const auto printSupportLoaded = [] {
            return readAll("/proc/self/maps").contains("libcupsprintersupport");
        };
        QVERIFY(!printSupportLoaded());
        for (QWidget* window :
             {static_cast<QWidget*>(form), static_cast<QWidget*>(&windows->form2())}) {
            QVERIFY(window->findChildren<QMenu*>().isEmpty());
            QVERIFY(window->findChildren<QPrintDialog*>().isEmpty());
        }
        inPlotWindow(
            [&](QWidget*) { QVERIFY(withModal([&] { pick(printEntry); }, [](QWidget*) {})); });
        QVERIFY(printSupportLoaded());
        QCOMPARE(form->findChildren<QMenu*>().size(), 1);
    }

    void entriesWithTheirShortcuts() {
        QStringList seen;
        inPlotWindow([&](QWidget*) {
            QVERIFY(withContextMenu(image(), QPoint(120, 80),
                                    [&](QMenu* menu) { seen = entries(menu); }));
        });
        QCOMPARE(seen, pictureMenuEntries());
    }

    // The menu key, wherever the focus is, opens the same menu over the picture.
    void menuKeyOpensTheMenu() {
        QStringList seen;
        QPoint shownAt;
        inPlotWindow([&](QWidget* modal) {
            QVERIFY(activate(modal));
            button("Button2")->setFocus();
            QVERIFY(withContextMenu(
                button("Button2"), QPoint(5, 5),
                [&](QMenu* menu) {
                    seen = entries(menu);
                    shownAt = menu->pos();
                },
                QContextMenuEvent::Keyboard));
        });
        QCOMPARE(seen, pictureMenuEntries());
        QVERIFY(QRect(image()->mapToGlobal(QPoint(0, 0)), image()->size()).contains(shownAt));
    }

    void copyPutsThePictureOnTheClipboard_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("menu entry") << true;
        QTest::newRow("Ctrl+C") << false;
    }
    void copyPutsThePictureOnTheClipboard() {
        QFETCH(bool, byMenu);
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText("not a picture");
        QCOMPARE(clipboard->text(), QString("not a picture")); // the platform has a clipboard
        inPlotWindow([&](QWidget* modal) {
            QTest::mouseClick(button("Button1"), Qt::LeftButton);
            if (byMenu) {
                pick(copyEntry);
            } else {
                QVERIFY(activate(modal));
                QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
            }
        });
        QVERIFY(clipboard->mimeData()->hasImage());
        const QImage copied = clipboard->image();
        QCOMPARE(copied.size(), QSize(400, 400) * ratio());
        QCOMPARE(comparable(copied, ratio()),
                 referencePicture(ratio(), windows->values(), {vectors::drawVectorA}));
        QCOMPARE(comparable(copied, ratio()), form->picture());
    }

    void savedPngIsThePicture() {
        QTemporaryDir folder;
        QImage drawn;
        SeenBox box;
        inPlotWindow([&](QWidget*) {
            QTest::mouseClick(button("Button1"), Qt::LeftButton);
            QTest::mouseClick(button("Button3"), Qt::LeftButton);
            drawn = form->picture();
            box = saveAs(folder.path(), "plot");
        });
        QVERIFY2(!box.seen, qPrintable(box.text));
        // The default suffix, and nothing else left in the folder.
        QCOMPARE(hiddenAndVisible(folder.path()), QStringList{"plot.png"});
        QImageReader reader(folder.filePath("plot.png"));
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage saved = reader.read();
        QCOMPARE(saved.size(), QSize(400, 400) * ratio());
        QCOMPARE(comparable(saved, ratio()), drawn);
        QCOMPARE(drawn, referencePicture(ratio(), windows->values(),
                                         {vectors::drawVectorA, vectors::drawSumVector}));
    }

    // Past the file-size limit the save fails after the dialog's question was answered Yes: the
    // error box says so and the old file stays as it was, with nothing left beside it.
    void failedSaveKeepsTheOldFile() {
        vectors::ui::setUpProcess(); // as the program's start-up: a short write, not a signal
        QTemporaryDir folder;
        const QString path = folder.filePath("plot.png");
        QVERIFY(writeAll(path, "the old picture"));
        FileSizeLimit limit;
        QVERIFY(limit.known());
        SeenBox box;
        inPlotWindow([&](QWidget*) {
            box = saveAs(folder.path(), "plot.png", [&] { QVERIFY(limit.lower(16)); });
        });
        QVERIFY(limit.restore());
        QVERIFY(box.seen);
        QCOMPARE(box.text, QString::fromStdString(writeFailureText(EFBIG)) + ".");
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(readAll(path), QByteArray("the old picture"));
        QCOMPARE(hiddenAndVisible(folder.path()), QStringList{"plot.png"});
    }

    // A FIFO is refused before anything opens it: its reader, here held open, gets nothing.
    void fifoTargetRefused() {
        QTemporaryDir folder;
        const QString path = folder.filePath("pipe.png");
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
        const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        SeenBox box;
        inPlotWindow([&](QWidget*) { box = saveAs(folder.path(), "pipe.png"); });
        char byte = 0;
        const ssize_t got = ::read(reader, &byte, 1);
        ::close(reader);
        QVERIFY(box.seen);
        QCOMPARE(box.text, "Cannot create file \"" + path + "\". Not a regular file.");
        QCOMPARE(got, ssize_t(0)); // no writer ever came
        struct stat status {};
        QVERIFY(::lstat(QFile::encodeName(path).constData(), &status) == 0);
        QVERIFY(S_ISFIFO(status.st_mode));
        QCOMPARE(hiddenAndVisible(folder.path()), QStringList{"pipe.png"});
    }

    // A new frame, as at creation; the scale stays, and the buttons go on drawing with it. The
    // frame is drawn on a new canvas: vector a, drawn last, leaves the pen navy, and the frame
    // drawn with it would have a navy outline.
    void clearingGivesANewFrame() {
        QImage cleared;
        QImage drawnAgain;
        double scaleAfterClearing = 0;
        inPlotWindow([&](QWidget*) {
            for (const char* name : {"Button3", "Button2", "Button1"}) {
                QTest::mouseClick(button(name), Qt::LeftButton);
            }
            QVERIFY(form->picture() != referencePicture(ratio(), {}, {}));
            pick(clearEntry);
            cleared = form->picture();
            scaleAfterClearing = windows->values().plotScale;
            QTest::mouseClick(button("Button2"), Qt::LeftButton);
            drawnAgain = form->picture();
        });
        QCOMPARE(cleared, referencePicture(ratio(), {}, {}));
        QCOMPARE(scaleAfterClearing, 47.5);
        QCOMPARE(windows->values().plotCenter, 200.0);
        QCOMPARE(drawnAgain, referencePicture(ratio(), windows->values(), {vectors::drawVectorB}));
        // Shown that way on the screen too.
        QCOMPARE(comparable(image()->grab().toImage(), ratio()), drawnAgain);
    }

    // The printed page holds the one picture, stored with every device pixel as it is, square
    // pixels across the printable width of a portrait page and the height of a landscape one.
    void printedPdfHoldsThePicture_data() {
        QTest::addColumn<int>("orientation");
        QTest::newRow("portrait") << int(QPageLayout::Portrait);
        QTest::newRow("landscape") << int(QPageLayout::Landscape);
    }
    void printedPdfHoldsThePicture() {
        QFETCH(int, orientation);
        QTemporaryDir folder;
        const QString path = folder.filePath("plot.pdf");
        auto printer = pdfPrinter(path);
        printer->setPageOrientation(QPageLayout::Orientation(orientation));
        SharedValues& values = windows->values();
        values.a = {3, 1, 0};
        values.b = {1, 3, 0};
        values.r = {4, 4, 0};
        vectors::preparePlot(values);
        form->findChild<QPushButton*>("Button1")->click();
        form->printPicture(*printer);

        const QList<PdfImage> images = pdfImages(path);
        QCOMPARE(images.size(), 1);
        const PdfImage& placed = images.first();
        QCOMPARE(placed.page, 1);
        QCOMPARE(QSize(placed.width, placed.height), form->picture().size());
        QCOMPARE(placed.encoding, QString("image")); // not JPEG
        QCOMPARE(placed.interpolated, QString("no"));
        QCOMPARE(placed.xPpi, placed.yPpi);
        const QRectF printable = printer->pageLayout().paintRect(QPageLayout::Inch);
        const double fitted = std::min(printable.width(), printable.height());
        QVERIFY2(std::abs(placed.xPpi - form->picture().width() / fitted) <= 1,
                 qPrintable(QString("%1 ppi over %2 in").arg(placed.xPpi).arg(fitted)));
        QCOMPARE(comparable(firstPdfImage(path), ratio()), form->picture());
    }

    // Printing in grey gives the picture in the shades the printer's own PDF writer gives it.
    void greyPdfAsThePrintersOwn() {
        QTemporaryDir folder;
        SharedValues& values = windows->values();
        values.a = {3, 1, 0};
        values.b = {1, 3, 0};
        values.r = {4, 4, 0};
        vectors::preparePlot(values);
        form->findChild<QPushButton*>("Button3")->click();
        const auto greyPrinter = [&](const QString& name) {
            auto printer = pdfPrinter(folder.filePath(name));
            printer->setColorMode(QPrinter::GrayScale);
            return printer;
        };
        auto printer = greyPrinter("plot.pdf");
        form->printPicture(*printer);
        // The printer itself, painting the picture anywhere on its page.
        auto own = greyPrinter("own.pdf");
        {
            QPainter painter(own.get());
            painter.drawImage(QPoint(0, 0), form->picture());
        }
        const QImage printed = firstPdfImage(folder.filePath("plot.pdf"));
        const QImage reference = firstPdfImage(folder.filePath("own.pdf"));
        QVERIFY(!reference.isNull());
        QVERIFY(reference.isGrayscale());
        QCOMPARE(comparable(printed, 1), comparable(reference, 1));
    }

    // The picture's PDF is saved as the report is: a missing folder, a full disk and a device
    // in its place get the same messages, and the old file stays as it was.
    void pdfFailuresKeepWhatWasThere_data() {
        QTest::addColumn<QString>("where"); // "full" for a full disk, else the path
        QTest::addColumn<int>("error");     // 0 for a refused target
        QTest::newRow("missing folder → ENOENT") << QString("missing/plot.pdf") << ENOENT;
        QTest::newRow("full disk → ENOSPC, the old PDF whole") << QString("full") << ENOSPC;
        QTest::newRow("/dev/full → refused, not written") << QString("/dev/full") << 0;
    }
    void pdfFailuresKeepWhatWasThere() {
        QFETCH(QString, where);
        QFETCH(int, error);
        QTemporaryDir folder;
        std::unique_ptr<TmpfsMount> disk;
        QString path = where.startsWith('/') ? where : folder.filePath(where);
        const QByteArray old = "%PDF-1.4 the old PDF";
        if (where == "full") {
            disk = std::make_unique<TmpfsMount>(folder.filePath("disk"), "size=64k");
            QCOMPARE(disk->problem(), QString());
            path = disk->path() + "/plot.pdf";
            QVERIFY(writeAll(path, old));
            QVERIFY(fillUp(disk->path()));
        }
        auto printer = pdfPrinter(path);
        const QString message = printFailureMessage([&] { form->printPicture(*printer); });
        const QString expected =
            QString::fromStdString(error == ENOSPC ? writeFailureText(error)
                                   : error != 0    ? createFailureText(path, error)
                                                   : createFailureText(path, "Not a regular file"));
        QCOMPARE(message, expected);
        if (where == "full") {
            QCOMPARE(readAll(path), old);
            QCOMPARE(hiddenAndVisible(disk->path()), (QStringList{"filler", "plot.pdf"}));
        } else if (where == "/dev/full") {
            struct stat status {};
            QVERIFY(::stat("/dev/full", &status) == 0);
            QVERIFY(S_ISCHR(status.st_mode));
        } else {
            QVERIFY(!QFileInfo::exists(path));
        }
    }

    // A printer that fails, at the start or at the end of the page, is named in the message.
    void failingPrinterNamed_data() {
        QTest::addColumn<bool>("starts");
        QTest::newRow("does not start") << false;
        QTest::newRow("fails at the end") << true;
    }
    void failingPrinterNamed() {
        QFETCH(bool, starts);
        FailingPrinter printer("Кабинет 12", starts);
        QCOMPARE(printFailureMessage([&] { form->printPicture(printer); }),
                 QString("Не удалось напечатать на принтере \"Кабинет 12\""));
    }

    // «Печать…» and Ctrl+P run the print dialog over the window; printing there prints the
    // picture, cancelling prints nothing.
    void printEntryRunsThePrintDialog_data() { addPrintDialogRows(); }
    void printEntryRunsThePrintDialog() {
        QFETCH(bool, byMenu);
        QFETCH(bool, accepted);
        QTemporaryDir folder;
        const QString path = folder.filePath("plot.pdf");
        inPlotWindow([&](QWidget* modal) {
            QTest::mouseClick(button("Button2"), Qt::LeftButton);
            const auto open = [&] {
                if (byMenu) {
                    pick(printEntry);
                } else {
                    QVERIFY(activate(modal));
                    QTest::keyClick(focused, Qt::Key_P, Qt::ControlModifier);
                }
            };
            printThroughDialog(open, form, path, accepted);
        });
        if (!accepted) {
            QVERIFY(QDir(folder.path()).isEmpty());
            return;
        }
        QCOMPARE(pdfImages(path).size(), 1);
        QCOMPARE(comparable(firstPdfImage(path), ratio()),
                 referencePicture(ratio(), windows->values(), {vectors::drawVectorB}));
    }
};

int main(int argc, char** argv) {
    // Before any thread starts: the tmpfs mounts stay the test's own.
    ownMounts();
    QApplication app(argc, argv);
    TestPictureMenu menu;
    return QTest::qExec(&menu, argc, argv);
}

#include "test_picture_menu.moc"
