#include "startup/program_windows.h"

#include "main_window/Unit1.h"
#include "plot_window/Unit3.h"
#include "report_window/Unit2.h"
#include "shared/window_font.h"
#include "space_picture/Unit4.h"
#include "theory/theory_window.h"

namespace vectors::ui {

ProgramWindows::ProgramWindows() {
    // The requests reach the windows through this owner, so they find them made: the main
    // window can ask nothing before the constructor has returned.
    TForm1::Requests requests{
        [this](const ReportLines& lines) { form2_->showReport(lines); },
        [this] { form3_->buildVector(); },
        [this] { showTheory(); },
        [this](const SpaceSnapshot& snapshot) { spaceCalculated(snapshot); },
        [this] { return showSpacePicture(); },
    };
    const WindowFontScope madeInTheirFace;
    form1_ = std::make_unique<TForm1>(values_, std::move(requests));
    form2_ = std::make_unique<TForm2>(form1_.get());
    form3_ = std::make_unique<TForm3>(values_, form1_.get());
}

ProgramWindows::~ProgramWindows() = default;

SharedValues& ProgramWindows::values() {
    return values_;
}

TForm1& ProgramWindows::form1() {
    return *form1_;
}

TForm2& ProgramWindows::form2() {
    return *form2_;
}

TForm3& ProgramWindows::form3() {
    return *form3_;
}

TheoryWindow* ProgramWindows::theoryWindow() const {
    return theory_.get();
}

TForm4& ProgramWindows::form4() {
    // Made on the first request: start-up pays nothing for a picture nobody may open.
    if (!form4_) {
        const WindowFontScope madeInItsFace;
        form4_ = std::make_unique<TForm4>(form1_.get());
        if (lastSnapshot_) {
            form4_->showSnapshot(*lastSnapshot_);
        }
    }
    return *form4_;
}

TForm4* ProgramWindows::spacePictureWindow() const {
    return form4_.get();
}

void ProgramWindows::spaceCalculated(const SpaceSnapshot& snapshot) {
    lastSnapshot_ = snapshot;
    // The open picture follows; a closed one is ready for its next opening.
    if (form4_) {
        form4_->showSnapshot(snapshot);
    }
}

bool ProgramWindows::showSpacePicture() {
    if (!lastSnapshot_) {
        return false;
    }
    form4().showPicture();
    return true;
}

void ProgramWindows::showTheory() {
    // Made on the first request: its document costs start-up time nobody may need.
    if (!theory_) {
        // Its worked examples run in the main window.
        theory_ = std::make_unique<TheoryWindow>(
            [this](Page page, Operation operation, const InputTexts& texts) {
                form1_->runExample(page, operation, texts);
            },
            form1_.get());
    }
    theory_->showFirstTopic();
}

} // namespace vectors::ui
