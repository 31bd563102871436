#pragma once

#include <QWidget>
#include <memory>

#include "shared_values.h"

namespace Ui {
class TForm1;
}

namespace vectors::ui {

class TForm2;
class TForm3;

// The main window: the space and plane pages.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(SharedValues& values, QWidget* parent = nullptr);
    ~TForm1() override;

    // The calculations and plot windows, created after this one.
    void setOtherWindows(TForm2* form2, TForm3* form3);

private:
    SharedValues& values;
    std::unique_ptr<Ui::TForm1> ui;
    TForm2* form2 = nullptr;
    TForm3* form3 = nullptr;
};

} // namespace vectors::ui
