#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "pages/shared_values.h"
#include "space_picture/space_snapshot.h"

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class TForm1;
}

namespace vectors::ui {

// The main window: the space and plane pages.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // What the main window asks of the program's other windows (ProgramWindows answers). Each
    // runs inside the asking handler's guard and may throw: a failure shows the error box.
    struct Requests {
        // "Показать вычисления": the calculations window shows the report, modally.
        std::function<void(const ReportLines&)> showReport;
        // "Построить вектор": the plot window computes the scale and shows itself, modally.
        std::function<void()> buildPlot;
        // "Теория" and F1: the theory window shows its first topic.
        std::function<void()> showTheory;
        // A calculation on the space page gave a result: the snapshot of what it calculated,
        // for the space picture.
        std::function<void(const SpaceSnapshot&)> spaceCalculated;
        // "Построить вектор" of the space page: the space picture shows the last snapshot
        // reported; false when there is none yet.
        std::function<bool()> showSpacePicture;
    };

    TForm1(SharedValues& values, Requests requests, QWidget* parent = nullptr);
    ~TForm1() override;

    // The operation whose radio button is selected on `page`.
    Operation selectedOperation(Page page) const;

    // A worked example of the theory, as a student would run it: selects the page and the
    // operation, types the texts into their fields and presses the page's Calculate button.
    void runExample(Page page, Operation operation, const InputTexts& texts);

protected:
    // The key handling of the entry fields and of the buttons.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct OperationButton {
        QRadioButton* button;
        Operation operation;
    };
    struct RoleField {
        Role role;
        QLineEdit* field;
    };
    // A row of the input group: shown exactly when the operation needs `role`.
    struct Row {
        Role role;
        std::vector<QWidget*> widgets;
    };
    struct PageControls {
        Page page;
        std::vector<OperationButton> operations;
        std::vector<RoleField> fields; // which field holds which role: the one table of it
        std::vector<Row> rows;
        QLineEdit* result;
        QPushButton* calculate;
    };

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void SpaceRadioButtonClick(bool checked);
    void PlaneRadioButtonClick(bool checked);
    bool EditKeyPress(const PageControls& page, QLineEdit* edit, QKeyEvent* event);
    bool EditShortcutOverride(QLineEdit* edit, QKeyEvent* event);
    bool ButtonKeyPress(QPushButton* button, QKeyEvent* event);

    void showOperationRows(Page page, Operation operation);
    void calculate(Page page);
    InputTexts inputTexts(Page page) const;
    const PageControls& controls(Page page) const;
    const PageControls* pageOfField(const QObject* field) const;
    QWidget* nextOnEnter(const PageControls& page, const QLineEdit* field) const;

    SharedValues& values_;
    Requests requests_;
    std::unique_ptr<Ui::TForm1> ui_;
    std::vector<PageControls> pages_;
};

} // namespace vectors::ui
