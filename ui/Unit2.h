#pragma once

#include <memory>

#include "frame_closed_dialog.h"
#include "shared_values.h"

class QFileDialog;

namespace Ui {
class TForm2;
}

namespace vectors::ui {

// The calculations window: the worked calculation as editable text, and saving it.
class TForm2 : public FrameClosedDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // Clears the memo, appends the lines one per memo line and shows the window modally.
    void showReport(const ReportLines& lines);

private:
    void Button1Click();
    void saveMemo();

    std::unique_ptr<Ui::TForm2> ui_;
    // Made on the first save and kept, so that it remembers its folder for the next one.
    QFileDialog* SaveDialog1 = nullptr;
};

} // namespace vectors::ui
