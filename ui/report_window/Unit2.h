#pragma once

#include <memory>

#include "shared/frame_closed_dialog.h"
#include "shared/printing.h"
#include "pages/shared_values.h"

class QAction;
class QCloseEvent;
class QFileDialog;
class QPrinter;

namespace Ui {
class TForm2;
}

namespace vectors::ui {

// The calculations window: the worked calculation as editable text, saving it, printing it and
// copying it whole. The memo's context menu is its standard one with the last two added.
//
// An edit of the memo is never lost without a word: closing the window, or replacing its text by
// a new report, after an edit asks «Сохранить изменения?» first, and the title carries the
// editors' mark ("Вычисления*") while an edit is unsaved. Filling the memo with a report is no
// edit, and neither is a text put back to how it was shown or saved (the document's undo state
// decides).
class TForm2 : public FrameClosedDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // Clears the memo, appends the lines one per memo line and shows the window modally. With an
    // unsaved edit in the memo it asks first: "Не сохранять" goes on, "Сохранить" goes on once
    // the save has succeeded; "Отмена", or a save cancelled or failed, shows the window with the
    // text it has, the edit kept.
    void showReport(const ReportLines& lines);

    // Whether the memo holds an edit made since its text was last shown or saved.
    bool hasUnsavedEdit() const;

    // The memo's whole current text as the user sees it, line breaks as "\n" and every other
    // character as the memo holds it (no-break spaces included).
    QString memoText() const;

    // Puts a text back into the memo as an unsaved edit (the text of a run that was ended before
    // it was saved) and shows the window modally.
    void showRecoveredText(const QString& text);

    // Prints the memo's whole current text on `printer`, as «Печать…» does on the printer its
    // dialog chose. Throws PrintFailure when the printer fails, SaveFailure when a PDF file
    // cannot be saved.
    void printReport(QPrinter& printer) const;

protected:
    // The frame's close control: asks first when the memo holds an unsaved edit, and keeps the
    // window open when the answer or the save says so.
    void closeEvent(QCloseEvent* event) override;

private:
    void Button1Click();
    // Runs the save dialog and saves the memo; false when the user cancelled the dialog. Throws
    // SaveFailure when the save fails.
    bool saveMemo();
    // Whether the memo's text may be replaced or left: no unsaved edit, or the user said so in
    // the question over `over` (and the save it asked for went well).
    bool editMayGo(QWidget* over);
    // The title without the modified mark's placeholder, as documents and jobs are named.
    QString plainTitle() const;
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
