#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "application.h"

int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    vectors::SharedValues values;
    vectors::ui::TForm1 form1(values);
    vectors::ui::TForm2 form2(&form1);
    vectors::ui::TForm3 form3(values, &form1);
    form1.setOtherWindows(&form2, &form3);
    form1.show();
    return app.exec();
}
