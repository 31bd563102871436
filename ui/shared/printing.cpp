#include "shared/printing.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>

#include "shared/safe_save.h"

namespace vectors::ui {

namespace {

// A printer that failed, by the name the dialog showed for it. Only a PDF printer without a
// file has none: there was nowhere to print.
PrintFailure printerFailure(const QPrinter& printer) {
    const QString name = printer.printerName();
    if (name.isEmpty()) {
        return PrintFailure("Не удалось напечатать: не выбран ни принтер, ни файл");
    }
    return PrintFailure(
        QStringLiteral("Не удалось напечатать на принтере \"%1\"").arg(name).toStdString());
}

// The PDF's content could not be made.
PrintFailure pdfFailure(const QPrinter& printer) {
    return PrintFailure(QStringLiteral("Не удалось напечатать в файл \"%1\"")
                            .arg(printer.outputFileName())
                            .toStdString());
}

bool printsToFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// Puts content on a paged device; false when the painting did not end well.
using Painting = std::function<bool(QPagedPaintDevice&)>;

// Makes in memory the PDF the printer would have written to its file, and saves it. The
// printer itself writes nothing: it would empty the old file first, whatever followed.
void printToFile(const QPrinter& printer, const Painting& paint) {
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(printer.pdfVersion());
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setPageRanges(printer.pageRanges());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        if (!paint(writer)) {
            throw pdfFailure(printer);
        }
    }
    // A painter that ended well has written the whole file, up to its end mark.
    if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF")) {
        throw pdfFailure(printer);
    }
    saveSafely(printer.outputFileName(), pdf);
}

// The picture in shades of grey, as the printer's own PDF writer makes them when the dialog
// asks for no colour.
QImage inGrey(const QImage& picture) {
    const QImage colours = picture.convertToFormat(QImage::Format_RGB32);
    QImage grey(colours.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < colours.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
        uchar* to = grey.scanLine(y);
        for (int x = 0; x < colours.width(); ++x) {
            to[x] = uchar(qGray(from[x]));
        }
    }
    return grey;
}

bool paintPicture(const QImage& picture, QPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // The painter's coordinates are the device's pixels, from the printable area's top-left
    // corner; the picture's own size is its device pixels, whatever its pixel ratio.
    const QSize area = painter.viewport().size();
    const QSize size = picture.size().scaled(area, Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint((area.width() - size.width()) / 2, 0), size), picture);
    return painter.end();
}

} // namespace

void printDocument(const QTextDocument& document, QPrinter& printer) {
    // The document lays itself out again for the page (a copy of it, with margins of 2 cm), and
    // opens the device itself, telling nothing of how it went: a PDF's end mark tells, and a
    // printer that failed is left in its error state.
    if (printsToFile(printer)) {
        printToFile(printer, [&](QPagedPaintDevice& device) {
            document.print(&device);
            return true;
        });
        return;
    }
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error) {
        throw printerFailure(printer);
    }
}

void printImage(const QImage& picture, QPrinter& printer) {
    const QImage printed = printer.colorMode() == QPrinter::GrayScale ? inGrey(picture) : picture;
    if (printsToFile(printer)) {
        printToFile(printer,
                    [&](QPagedPaintDevice& device) { return paintPicture(printed, device); });
        return;
    }
    if (!paintPicture(printed, printer) || printer.printerState() == QPrinter::Error) {
        throw printerFailure(printer);
    }
}

void printPainting(const QSizeF& size, const std::function<void(QPainter&, bool)>& paint,
                   QPrinter& printer) {
    const bool grey = printer.colorMode() == QPrinter::GrayScale;
    const auto painting = [&](QPaintDevice& device) {
        QPainter painter;
        if (!painter.begin(&device)) {
            return false;
        }
        // From the printable area's top-left corner, in the device's pixels.
        const QSizeF area = painter.viewport().size();
        if (size.width() > 0 && size.height() > 0) {
            const qreal scale =
                std::min(area.width() / size.width(), area.height() / size.height());
            painter.translate((area.width() - size.width() * scale) / 2, 0);
            painter.scale(scale, scale);
            paint(painter, grey);
        }
        return painter.end();
    };
    if (printsToFile(printer)) {
        printToFile(printer, [&](QPagedPaintDevice& device) { return painting(device); });
        return;
    }
    if (!painting(printer) || printer.printerState() == QPrinter::Error) {
        throw printerFailure(printer);
    }
}

WindowPrinter::WindowPrinter() = default;

WindowPrinter::~WindowPrinter() = default;

void WindowPrinter::run(QWidget* parent, const QString& name,
                        const std::function<void(QPrinter&)>& print) {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    printer_->setDocName(name);
    QPrintDialog dialog(printer_.get(), parent);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    print(*printer_);
}

} // namespace vectors::ui
