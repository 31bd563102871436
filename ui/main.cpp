#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "application.h"
#include "font_warmup.h"

int main(int argc, char** argv) {
    vectors::ui::FontWarmup fonts;
    // The application sets the decimal separator before any window exists.
    vectors::ui::Application app(argc, argv);
    fonts.join();
    vectors::SharedValues values;
    vectors::ui::TForm1 form1(values);
    // The other two windows are dialogs owned by the main window: hidden until asked for,
    // and never what keeps the program running once the main window is closed.
    vectors::ui::TForm2 form2(&form1);
    vectors::ui::TForm3 form3(values, &form1);
    form1.setOtherWindows(&form2, &form3);
    form1.show();
    return app.exec();
}
