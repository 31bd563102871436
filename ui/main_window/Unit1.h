#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "pages/shared_values.h"
#include "space_picture/space_snapshot.h"

class QAction;
class QContextMenuEvent;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class TForm1;
}

namespace vectors::ui {

class EntryHint;

// The main window: the space page, the plane page and the page of lengths, angles and points.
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
        // «Проверь себя» and F6: the exercise window shows itself, not modally.
        std::function<void()> showExercises;
    };

    TForm1(SharedValues& values, Requests requests, QWidget* parent = nullptr);
    ~TForm1() override;

    // The operation whose radio button is selected on `page`.
    Operation selectedOperation(Page page) const;

    // A worked example of the theory, as a student would run it: selects the page and the
    // operation, types the texts into their fields and presses the page's Calculate button.
    void runExample(Page page, Operation operation, const InputTexts& texts);

protected:
    // The keys, pastes, drops and context menus of the entry and result fields, and the keys of
    // the buttons and radio buttons.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;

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
        // «Подставить как a», «Подставить как b»: the result's vector into a's or b's fields.
        QAction* resultAsA = nullptr;
        QAction* resultAsB = nullptr;
    };

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void ExerciseButtonClick();
    void SpaceRadioButtonClick(bool checked);
    void PlaneRadioButtonClick(bool checked);
    void MeasuresRadioButtonClick(bool checked);
    bool EditKeyPress(const PageControls& page, QLineEdit* edit, QKeyEvent* event);
    bool EditShortcutOverride(const PageControls& page, QLineEdit* edit, QKeyEvent* event);
    bool EditEvent(const PageControls& page, QLineEdit* edit, QEvent* event);
    bool ButtonKeyPress(QPushButton* button, QKeyEvent* event);
    bool RadioButtonKeyPress(const PageControls& page, QRadioButton* button, QKeyEvent* event);
    void EditContextMenu(const PageControls& page, QLineEdit* edit, QContextMenuEvent* event);
    void ResultContextMenu(const PageControls& page, QContextMenuEvent* event);

    // A text pasted, dropped or middle-clicked into an entry field, in place of `replacing`
    // characters from `at`: in it goes unchanged, or it fills its vector's fields, or the field
    // shows its rule and nothing changes.
    void pasteInto(const PageControls& page, QLineEdit* edit, const QString& pasted, qsizetype at,
                   qsizetype replacing);
    // The coordinates into the fields of the vector whose x is `vectorX`.
    void fillVector(const PageControls& page, Role vectorX, const QStringList& coordinates);
    // The result's vector into the fields of the vector whose x is `vectorX`.
    void substituteResult(const PageControls& page, Role vectorX);
    void refuse(const PageControls& page, QLineEdit* edit);

    void showOperationRows(Page page, Operation operation);
    void calculate(Page page);
    // The plane page's note under its result field, shown while the result is a scalar or
    // vector product whose typed angle the coordinates do not bear out; it is the result
    // field's description for a screen reader too. Set after each successful plane
    // calculation, taken away when a field of the page changes.
    void setUpPlaneAngleHint();
    void updatePlaneAngleHint(Operation operation);
    void hidePlaneAngleHint();
    InputTexts inputTexts(Page page) const;
    const PageControls& controls(Page page) const;
    const PageControls* pageOfField(const QObject* field) const;
    const PageControls* pageOfResult(const QObject* field) const;
    const PageControls* pageOfRadio(const QObject* button) const;
    Role roleOf(const PageControls& page, const QLineEdit* field) const;
    QLineEdit* fieldOf(const PageControls& page, Role role) const;
    QWidget* nextOnEnter(const PageControls& page, const QLineEdit* field) const;

    SharedValues& values_;
    Requests requests_;
    std::unique_ptr<Ui::TForm1> ui_;
    std::vector<PageControls> pages_;
    EntryHint* hint_;
};

} // namespace vectors::ui
