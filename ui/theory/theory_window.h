#pragma once

#include <QWidget>
#include <functional>

#include "pages/shared_values.h"

class QUrl;

namespace vectors::ui {

class ChapterBrowser;

// The theory: a chapter shipped in the program's resources, in a window of its own beside the
// main window (not modal). Its numbers are written with the current decimal separator, filled
// in when the chapter is loaded and again when the separator changes. The chapter's links are
// followed here: one within the chapter scrolls to its anchor, an example link
// («Посчитать в программе») runs the example in the main window, any other link does nothing.
class TheoryWindow : public QWidget {
    Q_OBJECT
public:
    // Runs a worked example in the main window: selects the page and the operation, fills the
    // fields with the texts and calculates.
    using ExampleRunner = std::function<void(Page, Operation, const InputTexts&)>;

    explicit TheoryWindow(ExampleRunner runExample, QWidget* owner = nullptr);

    // Shows the chapter at its first topic and brings the window to the front.
    void showFirstTopic();

protected:
    // A new decimal separator or palette: the chapter is written anew.
    void changeEvent(QEvent* event) override;

private:
    void followLink(const QUrl& link);
    // Loads the chapter again, keeping the place the reader had scrolled to.
    void rewriteChapter();

    ChapterBrowser* browser_;
    ExampleRunner runExample_;
};

} // namespace vectors::ui
