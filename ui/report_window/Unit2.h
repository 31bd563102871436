#pragma once

#include <memory>

#include "shared/frame_closed_dialog.h"
#include "shared/printing.h"
#include "pages/shared_values.h"

class QAction;
class QFileDialog;
class QPrinter;

namespace Ui {
class TForm2;
}

namespace vectors::ui {

// The calculations window: the worked calculation as editable text, saving it, printing it and
// copying it whole. The memo's context menu is its standard one with the last two added.
class TForm2 : public FrameClosedDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // Clears the memo, appends the lines one per memo line and shows the window modally.
    void showReport(const ReportLines& lines);

    // Prints the memo's whole current text on `printer`, as «Печать…» does on the printer its
    // dialog chose. Throws PrintFailure when the printer fails, SaveFailure when a PDF file
    // cannot be saved.
    void printReport(QPrinter& printer) const;

private:
    void Button1Click();
    void saveMemo();
    void Memo1ContextPopup(const QPoint& position);
    void copyReportItemClick();
    void printItemClick();

    std::unique_ptr<Ui::TForm2> ui_;
    // Made on the first save and kept, so that it remembers its folder for the next one.
    QFileDialog* SaveDialog1 = nullptr;
    // The entries added to the memo's context menu; the window holds them so that their
    // shortcuts work without the menu.
    QAction* copyReportItem_ = nullptr;
    QAction* printItem_ = nullptr;
    WindowPrinter printer_;
};

} // namespace vectors::ui
