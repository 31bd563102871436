#pragma once

#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "exercises/exercises.h"
#include "pages/shared_values.h"
#include "shared/printing.h"

class QEvent;
class QFileDialog;
class QKeyEvent;
class QLineEdit;
class QPrinter;
class QTextDocument;

namespace Ui {
class TForm5;
}

namespace vectors::ui {

class EntryHint;
class TForm3;
class TForm4;

// «Проверь себя»: the exercise window. The student picks a level and a number of tasks, or types
// a teacher's variant number, and starts a series; the window poses one task at a time in the
// core's words, takes the answer (a number, a vector's coordinates or a choice) in fields with
// the main window's key rules, and says «Верно!» or «Неверно» with the right answer and the
// worked solution, whose picture it opens from the task's own record of values. The series ends
// with the score and the kinds that went wrong, which the student can try again. A variant goes
// to the printer as a worksheet with its answer key on a page of its own, or to a text file.
//
// Not modal: the main window stays usable meanwhile, and nothing here ever touches its fields,
// its results, its record of shared values or its pictures.
class TForm5 : public QWidget {
    Q_OBJECT
public:
    // A window of the owner's family (closed with it), hidden.
    explicit TForm5(QWidget* owner = nullptr);
    ~TForm5() override;

    // Shows the window in front of the others, the focus where the student is: in the answer
    // of the task posed, or on «Начать».
    void showExercises();

    // The series under way; nullptr before the first start.
    const exercises::Series* series() const;
    // The index of the task posed (or last posed) in series().
    std::size_t taskIndex() const;
    // Whether the series has been answered to its end and its score is shown.
    bool finished() const;
    // The seed of the next practice series «Начать» makes, in place of a random one, so that a
    // run can be repeated.
    void setNextPracticeSeed(std::uint64_t seed);

    // Puts the worksheet on the printer: the tasks, then the answers from a new page. Throws
    // PrintFailure when the printer fails, SaveFailure when a PDF file cannot be saved.
    static void printWorksheet(const exercises::Worksheet& worksheet, QPrinter& printer);

    // The task's own pictures, made on their first opening; nullptr before.
    TForm3* planePicture() const;
    TForm4* spacePicture() const;

protected:
    // The keys, pastes and menus of the answer fields; Enter on the buttons and the choices.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A new decimal separator: every number shown is written anew.
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void StartButtonClick();
    void CheckButtonClick();
    void NextButtonClick();
    void PictureButtonClick();
    void RetryButtonClick();
    void PrintButtonClick();
    void SaveButtonClick();
    void VariantEditChange();

    void begin(exercises::Series series, QString title);
    // The worksheet «Печать варианта…» and «Сохранить вариант…» take: the variant typed, or the
    // series under way when no number is typed. None when neither is there, or the typed text
    // is no variant number: the window has said so and put the cursor into the number's field.
    std::optional<exercises::Worksheet> chosenWorksheet(QString& name);
    // Writes every text of the window from the state: the task, the fields' captions, the
    // verdict, the solution or the score.
    void render();
    void poseTask();
    void check();
    bool answerKeyPress(QLineEdit* edit, QKeyEvent* event);
    bool answerShortcutOverride(QLineEdit* edit, QKeyEvent* event);
    void answerContextMenu(QLineEdit* edit, const QPoint& globalPosition);
    void pasteInto(QLineEdit* edit, const QString& pasted, qsizetype at, qsizetype replacing);
    void refuse(QLineEdit* edit);
    // The answer fields the task posed uses, in order.
    std::size_t usedFields() const;
    int answerFieldIndex(const QObject* watched) const;
    const exercises::Task& task() const;

    std::unique_ptr<Ui::TForm5> ui_;
    std::array<QLineEdit*, 3> answerFields_{};
    std::array<QWidget*, 3> answerCaptions_{};
    EntryHint* hint_ = nullptr;

    std::optional<exercises::Series> series_;
    std::optional<std::uint64_t> nextPracticeSeed_;
    QString seriesTitle_;
    std::size_t index_ = 0;
    // The last counted answer to the task posed, or the message of one not counted.
    std::optional<exercises::CheckResult> checked_;
    std::optional<exercises::TaskSolution> solution_;
    bool finished_ = false;
    char writtenWith_ = 0; // the decimal separator the texts were written with

    // The task's own record of values and pictures: the main window's are never touched.
    SharedValues pictureValues_;
    std::unique_ptr<TForm3> planePicture_;
    std::unique_ptr<TForm4> spacePicture_;

    WindowPrinter printer_;
    QFileDialog* SaveDialog1 = nullptr;
};

} // namespace vectors::ui
