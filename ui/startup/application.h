#pragma once
// The windows of the vectors calculator.
//
// main() creates the Application, which sets the core's decimal separator from the desktop's
// regional settings (and again on every locale change), checks the floating-point environment
// (float_environment_check.h), then ProgramWindows, which makes the main window TForm1 over
// the one SharedValues record and answers its requests with the other windows (the
// calculations window TForm2, the plot window TForm3 and the rest), each made on its first
// request. Each handler of a window is a few lines that collect field texts, call the core
// inside runGuarded (guard.h) and put the outcome into a field or a box.

#include <QApplication>
#include <QString>
#include <QTranslator>

namespace vectors::ui {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // Sets the core's decimal separator from QLocale::system(): its decimal point when that is
    // exactly one ASCII character, "." otherwise.
    static void applyDecimalSeparator();

protected:
    bool event(QEvent* event) override;

private:
    // Qt's own dialogs (the save dialog, context menus) speak Russian whatever the locale,
    // like the rest of the program.
    QTranslator qtTranslator_;
};

} // namespace vectors::ui
