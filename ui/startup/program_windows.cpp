#include "startup/program_windows.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <exception>

#include "main_window/Unit1.h"
#include "report_window/Unit2.h"
#include "report_window/report_recovery.h"
#include "plot_window/Unit3.h"
#include "space_picture/Unit4.h"
#include "exercises/Unit5.h"
#include "theory/theory_window.h"
#include "shared/application_title.h"
#include "shared/window_font.h"

namespace vectors::ui {

namespace {

enum class RestoreAnswer { Restore, Decline, None };

// «Восстановить несохранённый текст отчёта?»: "Восстановить" (Enter) or "Не восстанавливать"
// (Escape), or no answer when the box's loop was ended from outside (the program is ending).
RestoreAnswer askToRestore(QWidget* parent) {
    QMessageBox box(QMessageBox::Question, applicationTitle(),
                    QStringLiteral("Восстановить несохранённый текст отчёта?"),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* restore = box.addButton(QStringLiteral("Восстановить"), QMessageBox::YesRole);
    QPushButton* decline = box.addButton(QStringLiteral("Не восстанавливать"), QMessageBox::NoRole);
    box.setDefaultButton(restore);
    box.setEscapeButton(decline);
    box.exec();
    if (box.clickedButton() == restore) {
        return RestoreAnswer::Restore;
    }
    return box.clickedButton() == decline ? RestoreAnswer::Decline : RestoreAnswer::None;
}

// The message for a recovery file that cannot be taken, moved aside (or not) as it says.
QString damagedFileMessage(const RecoveryFile& found, const QString& path, const QString& aside,
                           const QString& asideFailure) {
    QString message =
        QStringLiteral("Несохранённый текст отчёта не восстановлен: файл «%1» ").arg(path);
    if (found.state == RecoveryFile::State::Unreadable) {
        message += QStringLiteral("не читается (%1).").arg(found.reason);
    } else {
        message += QStringLiteral("повреждён.");
    }
    if (!aside.isEmpty()) {
        message += QStringLiteral(" Файл сохранён под именем «%1».").arg(aside);
    } else {
        message += QStringLiteral(" Отложить его не удалось (%1), он оставлен на месте.")
                       .arg(asideFailure);
    }
    return message;
}

void showWarning(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Warning, applicationTitle(), message, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

ProgramWindows::ProgramWindows() {
    // The requests reach the windows through this owner, so they find them made: the main
    // window can ask nothing before the constructor has returned.
    TForm1::Requests requests{
        [this](const ReportLines& lines) { form2().showReport(lines); },
        [this] { form3().buildVector(); },
        [this] { showTheory(); },
        [this](const SpaceSnapshot& snapshot) { spaceCalculated(snapshot); },
        [this] { return showSpacePicture(); },
        [this] { showExercises(); },
    };
    const WindowFontScope madeInItsFace;
    form1_ = std::make_unique<TForm1>(values_, std::move(requests));
}

ProgramWindows::~ProgramWindows() = default;

SharedValues& ProgramWindows::values() {
    return values_;
}

TForm1& ProgramWindows::form1() {
    return *form1_;
}

TForm2& ProgramWindows::form2() {
    // Made on the first request: the first report shows it, and start-up pays nothing for it.
    if (!form2_) {
        const WindowFontScope madeInItsFace;
        form2_ = std::make_unique<TForm2>(form1_.get());
    }
    return *form2_;
}

TForm3& ProgramWindows::form3() {
    // Made on the first request, which draws the plot frame (and sets the plot centre) as the
    // window's creation always has, before anything is drawn with it.
    if (!form3_) {
        const WindowFontScope madeInItsFace;
        form3_ = std::make_unique<TForm3>(values_, form1_.get());
    }
    return *form3_;
}

TheoryWindow* ProgramWindows::theoryWindow() const {
    return theory_.get();
}

void ProgramWindows::offerRecoveredReport() {
    const QString path = reportRecoveryPath();
    const RecoveryFile found = readRecoveryFile(path);
    switch (found.state) {
    case RecoveryFile::State::Missing:
        return;
    case RecoveryFile::State::Read: {
        const RestoreAnswer answer = askToRestore(form1_.get());
        if (answer == RestoreAnswer::None) {
            return; // offered again at the next start
        }
        // Restored, the text is the memo's now and goes to the file again only as an unsaved
        // edit; declined, the user let it go.
        QFile::remove(path);
        if (answer == RestoreAnswer::Restore) {
            form2().showRecoveredText(found.text);
        }
        return;
    }
    case RecoveryFile::State::Damaged:
    case RecoveryFile::State::Unreadable: {
        QString asideFailure;
        const QString aside = keepRecoveryFileAside(path, asideFailure);
        showWarning(form1_.get(), damagedFileMessage(found, path, aside, asideFailure));
        return;
    }
    }
}

int ProgramWindows::keepUnsavedReport() noexcept {
    try {
        // A report window never made holds no edit.
        if (form2_ && form2_->hasUnsavedEdit()) {
            saveRecoveryFile(reportRecoveryPath(), form2_->memoText());
        }
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Несохранённый текст отчёта не сохранён: %s\n", failure.what());
    } catch (...) {
        std::fprintf(stderr, "Несохранённый текст отчёта не сохранён.\n");
    }
    return 1;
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

TForm5& ProgramWindows::form5() {
    // Made on the first request: start-up pays nothing for exercises nobody may open.
    if (!form5_) {
        const WindowFontScope madeInItsFace;
        form5_ = std::make_unique<TForm5>(form1_.get());
    }
    return *form5_;
}

TForm5* ProgramWindows::exerciseWindow() const {
    return form5_.get();
}

void ProgramWindows::showExercises() {
    form5().showExercises();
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
