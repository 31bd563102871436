#include "shared/printing.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>

namespace vectors::ui {

namespace {

PrintFailure startFailure(const QPrinter& printer) {
    const QString where = printer.outputFileName().isEmpty()
                              ? QStringLiteral("на принтере \"%1\"").arg(printer.printerName())
                              : QStringLiteral("в файл \"%1\"").arg(printer.outputFileName());
    return PrintFailure(QStringLiteral("Не удалось напечатать %1").arg(where).toStdString());
}

} // namespace

void printDocument(const QTextDocument& document, QPrinter& printer) {
    // The document lays itself out again for the page (a copy of it, with margins of 2 cm),
    // and opens the printer itself; a printer that did not start is left in its error state.
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error) {
        throw startFailure(printer);
    }
}

void printImage(const QImage& picture, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw startFailure(printer);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // The painter's coordinates are the printer's device pixels, from the printable area's
    // top-left corner; the picture's own size is its device pixels, whatever its pixel ratio.
    const QSize area = painter.viewport().size();
    const QSize size = picture.size().scaled(area, Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint((area.width() - size.width()) / 2, 0), size), picture);
    painter.end();
}

void printPainting(const QSizeF& size, const std::function<void(QPainter&)>& paint,
                   QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw startFailure(printer);
    }
    // From the printable area's top-left corner, in the printer's device pixels.
    const QSizeF area = painter.viewport().size();
    if (size.width() > 0 && size.height() > 0) {
        const qreal scale = std::min(area.width() / size.width(), area.height() / size.height());
        painter.translate((area.width() - size.width() * scale) / 2, 0);
        painter.scale(scale, scale);
        paint(painter);
    }
    painter.end();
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
