#pragma once
// What the printing tests share: a printer that writes a PDF file, a printer that fails, the
// failure a print throws, Qt's print dialog told to print to one (and the test of a window's
// print dialog run by its menu entry or Ctrl+P), and reading back what was printed with
// poppler's tools: the text as pdftotext extracts it, the images as pdfimages lists and
// extracts them, the page size as pdfinfo gives it.

#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <climits>
#include <functional>
#include <memory>

#include "shared/printing.h"
#include "shared/safe_save.h"
#include "support/modal_watch.h"

namespace vectors::test {

// A printer that writes a PDF file at `path`, at the resolution the print dialog's printer has.
inline std::unique_ptr<QPrinter> pdfPrinter(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

// The message the print throws, or "<no failure>": a printer's failure, or a PDF file's that
// could not be saved.
inline QString printFailureMessage(const std::function<void()>& print) {
    try {
        print();
    } catch (const ui::PrintFailure& failure) {
        return QString::fromUtf8(failure.what());
    } catch (const ui::SaveFailure& failure) {
        return QString::fromUtf8(failure.what());
    }
    return "<no failure>";
}

// The engines of a printer that fails as a real one can: it does not start, or it takes the
// pages and fails at the end, as a printer whose job the system cannot take. It draws nothing.
struct FailingEngines {
    class Print : public QPrintEngine {
    public:
        QString name;
        QPrinter::PrinterState state = QPrinter::Idle;

        bool newPage() override { return true; }
        bool abort() override { return false; }
        int metric(QPaintDevice::PaintDeviceMetric metric) const override {
            switch (metric) {
            case QPaintDevice::PdmWidth:
                return 2480; // A4 at 300 dpi
            case QPaintDevice::PdmHeight:
                return 3508;
            case QPaintDevice::PdmWidthMM:
                return 210;
            case QPaintDevice::PdmHeightMM:
                return 297;
            case QPaintDevice::PdmNumColors:
                return INT_MAX;
            case QPaintDevice::PdmDepth:
                return 32;
            case QPaintDevice::PdmDpiX:
            case QPaintDevice::PdmDpiY:
            case QPaintDevice::PdmPhysicalDpiX:
            case QPaintDevice::PdmPhysicalDpiY:
                return 300;
            case QPaintDevice::PdmDevicePixelRatio:
                return 1;
            case QPaintDevice::PdmDevicePixelRatioScaled:
                return int(QPaintDevice::devicePixelRatioFScale());
            }
            return 0;
        }
        QPrinter::PrinterState printerState() const override { return state; }
        void setProperty(PrintEnginePropertyKey, const QVariant&) override {}
        QVariant property(PrintEnginePropertyKey key) const override {
            return key == PPK_PrinterName ? QVariant(name) : QVariant();
        }
    };

    class Paint : public QPaintEngine {
    public:
        explicit Paint(Print& print) : print_(print) {}
        bool starts = false;

        bool begin(QPaintDevice*) override {
            print_.state = starts ? QPrinter::Active : QPrinter::Error;
            return starts;
        }
        bool end() override {
            print_.state = QPrinter::Error;
            return false;
        }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF&, const QTextItem&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        Type type() const override { return QPaintEngine::User; }

    private:
        Print& print_;
    };

    Print print;
    Paint paint{print};
};

// A printer named `name` (which may be empty) that fails: at the start, or at the end when it
// `starts`. Its engines are made before the printer and go after it.
class FailingPrinter : private FailingEngines, public QPrinter {
public:
    FailingPrinter(const QString& name, bool starts) {
        print.name = name;
        paint.starts = starts;
        setEngines(&print, &paint);
    }
};

// In Qt's own print dialog, where no printer is set up: names the PDF file it prints to and
// presses its print button. False when the dialog lacks either.
inline bool printToFileInDialog(QWidget* dialog, const QString& path) {
    auto* name = dialog->findChild<QLineEdit*>("filename");
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QPushButton* print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
    if (name == nullptr || print == nullptr || !name->isVisible()) {
        return false;
    }
    name->setText(path);
    print->click();
    return true;
}

// The rows of a test of a window's print dialog: opened by the menu entry or by Ctrl+P, printed
// there or cancelled.
inline void addPrintDialogRows() {
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("menu entry, printed") << true << true;
    QTest::newRow("Ctrl+P, printed") << false << true;
    QTest::newRow("menu entry, cancelled") << true << false;
}

// Runs `open`, which is to bring up Qt's print dialog over `window`; there prints to the PDF
// file `path` when `accept`, else cancels. Checks with QtTest's macros, for a test's slot.
inline void printThroughDialog(const std::function<void()>& open, QWidget* window,
                               const QString& path, bool accept) {
    QVERIFY(withModal(open, [&](QWidget* dialog) {
        QVERIFY(qobject_cast<QPrintDialog*>(dialog) != nullptr);
        QCOMPARE(dialog->parentWidget(), window);
        if (accept) {
            QVERIFY(printToFileInDialog(dialog, path));
        }
    }));
}

// Runs a tool to its end; its standard output, or a text starting with "<" that says what went
// wrong.
inline QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        return "<" + program + " failed: " + tool.errorString() + " " +
               QString::fromLocal8Bit(tool.readAllStandardError()) + ">";
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The text of the PDF file, in reading order, one string per page; {"<…>"} when it cannot be
// read.
inline QStringList pdfPages(const QString& path) {
    const QString text = toolOutput("pdftotext", {"-enc", "UTF-8", path, "-"});
    if (text.startsWith(u'<')) {
        return {text};
    }
    QStringList pages = text.split(u'\f'); // each page ends with a form feed
    pages.removeLast();
    return pages;
}

// The text without any blank, line break or page break: the printout breaks long lines where
// the page ends, inside a number as well as between words, so only the characters and their
// order can be compared.
inline QString withoutBlanks(QString text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

// One line of `pdfimages -list`.
struct PdfImage {
    int page = 0;
    QString type;
    int width = 0;
    int height = 0;
    QString encoding;
    QString interpolated;
    int xPpi = 0;
    int yPpi = 0;
};

// The images placed in the PDF file, as pdfimages lists them; {} when it cannot tell.
inline QList<PdfImage> pdfImages(const QString& path) {
    const QString listing = toolOutput("pdfimages", {"-list", path});
    QList<PdfImage> images;
    // A header line and a rule, then one line per image:
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QStringList lines = listing.split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(u' ', Qt::SkipEmptyParts);
        if (f.size() < 14) {
            return {};
        }
        images.append({f[0].toInt(), f[2], f[3].toInt(), f[4].toInt(), f[8], f[9], f[12].toInt(),
                       f[13].toInt()});
    }
    return images;
}

// The first image of the PDF file as it is stored there, extracted losslessly.
inline QImage firstPdfImage(const QString& path) {
    QTemporaryDir folder;
    const QString prefix = folder.filePath("image");
    if (toolOutput("pdfimages", {"-png", "-f", "1", "-l", "1", path, prefix}).startsWith("<")) {
        return {};
    }
    const QStringList found = QDir(folder.path()).entryList({"image-*.png"}, QDir::Files);
    return found.isEmpty() ? QImage() : QImage(folder.filePath(found.first()));
}

// The first page's size in points as pdfinfo gives it; an empty size when it cannot tell.
inline QSizeF pdfPageSize(const QString& path) {
    static const QRegularExpression pageSize(
        QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch match = pageSize.match(toolOutput("pdfinfo", {path}));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

} // namespace vectors::test
