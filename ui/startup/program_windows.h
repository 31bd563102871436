#pragma once
// The program's windows and the one record of shared values they work on, made and connected
// in the order of start-up.

#include <memory>
#include <optional>

#include "pages/shared_values.h"
#include "space_picture/space_snapshot.h"

namespace vectors::ui {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TheoryWindow;

// Owns the SharedValues record and every window. The constructor makes the main window alone,
// in the forms' face from its first control (WindowFontScope), and answers its requests with
// the other windows, each made hidden on the first request for it: the calculations window,
// the plot window (whose making draws the plot frame and sets the plot centre; its pixels wait
// for the window's first paint), the space picture's window and the exercise window in the
// forms' face too, the theory window in the desktop's. Nothing is shown yet: the caller shows
// form1(). The other windows belong to the main window's family (dialogs over it, the space
// picture and the exercises above it, the theory beside it) and never keep the program running
// once it is closed.
//
// The space picture draws the snapshot of the last calculation the main window reported
// (spaceCalculated), kept here from the moment it comes, so that the picture's window, made or
// not, open or closed, always has the last one.
class ProgramWindows {
public:
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    SharedValues& values();
    TForm1& form1();
    // The calculations window and the plot window, made now if nothing has asked for them yet
    // (hidden then).
    TForm2& form2();
    TForm3& form3();
    // The theory window, or nullptr while nothing has asked for it yet.
    TheoryWindow* theoryWindow() const;
    // The space picture's window, made now if nothing has asked for it yet (hidden then).
    TForm4& form4();
    // The space picture's window, or nullptr while nothing has asked for it yet.
    TForm4* spacePictureWindow() const;
    // The exercise window «Проверь себя», made now if nothing has asked for it yet (hidden then).
    TForm5& form5();
    // The exercise window, or nullptr while nothing has asked for it yet.
    TForm5* exerciseWindow() const;

    // At start-up, with the main window shown: a report text that an earlier run kept in the
    // recovery file (report_recovery.h) is offered with «Восстановить несохранённый текст
    // отчёта?»; restored, it is shown in the calculations window as an unsaved edit. Restored or
    // declined, the file is removed then. A damaged or unreadable file is reported and moved
    // aside, never removed. Nothing happens when there is no file.
    void offerRecoveredReport();

    // When the program is ended from outside: an unsaved edit of the report goes to the
    // recovery file. Returns the program's exit status: 0 when the edit was kept or there was
    // none, 1 (with the reason on the standard error) when it could not be kept.
    int keepUnsavedReport() noexcept;

private:
    void showTheory();
    void spaceCalculated(const SpaceSnapshot& snapshot);
    bool showSpacePicture();
    void showExercises();

    // Declared in the order of creation, so destroyed in the reverse one: the values outlive
    // every window, the main window the ones over it.
    SharedValues values_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TheoryWindow> theory_;
    std::optional<SpaceSnapshot> lastSnapshot_;
    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TForm5> form5_;
};

} // namespace vectors::ui
