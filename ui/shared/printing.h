#pragma once
// Printing from the windows: the print dialog, and apart from it the step that puts a window's
// content on a printer, so that the content goes the same way to any printer, with or without
// the dialog. Printing to a PDF file is a save: the PDF is made in memory, with the page
// layout, resolution and page range the dialog chose, and saved through the safe save
// (safe_save.h) like the report, so that the same rules and messages apply to the file.

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class QImage;
class QPainter;
class QPrinter;
class QSizeF;
class QTextDocument;
class QWidget;

namespace vectors::ui {

// A print that did not happen; what() is the message for the error box (UTF-8), naming the
// printer, or the PDF file whose content could not be made.
class PrintFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Prints the text of the document, broken into lines and pages to fit the printer's pages.
// Throws PrintFailure when the printer fails, SaveFailure when a PDF file cannot be saved.
void printDocument(const QTextDocument& document, QPrinter& printer);

// Prints the picture on one page, as large as the page's printable area takes it with its
// proportions kept, at the top and centred across. Every device pixel of the picture reaches the
// printer as it is: not smoothed, not compressed with losses (in shades of grey when the dialog
// asked for them). Throws PrintFailure when the printer fails, SaveFailure when a PDF file
// cannot be saved.
void printImage(const QImage& picture, QPrinter& printer);

// Prints a painting of `size` logical pixels on one page, as large as the page's printable area
// takes it with its proportions kept, at the top and centred across. `paint` draws in those
// pixels on a painter scaled to the page, so that its lines and letters come out at the
// printer's own resolution instead of as a picture's pixels; `grey` tells it that the dialog
// asked for shades of grey, which a PDF file made in memory does not give by itself. Throws
// PrintFailure when the printer fails, SaveFailure when a PDF file cannot be saved.
void printPainting(const QSizeF& size,
                   const std::function<void(QPainter& painter, bool grey)>& paint,
                   QPrinter& printer);

// The printer of one window. It is made on the first print, so that print support costs nothing
// before, and kept, so that the dialog comes up with the choices made the time before.
class WindowPrinter {
public:
    WindowPrinter();
    ~WindowPrinter();
    WindowPrinter(const WindowPrinter&) = delete;
    WindowPrinter& operator=(const WindowPrinter&) = delete;

    // Runs the print dialog over `parent` for the document `name` (which names the file when
    // printing to one); when the user accepts, `print` puts the content on the chosen printer.
    void run(QWidget* parent, const QString& name, const std::function<void(QPrinter&)>& print);

private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace vectors::ui
