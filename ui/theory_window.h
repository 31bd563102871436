#pragma once

#include <QWidget>

class QTextBrowser;

namespace vectors::ui {

// The theory: a document shipped in the program's resources, in a window of its own beside
// the main window (not modal). The main window keeps one and shows it again on each request.
class TheoryWindow : public QWidget {
    Q_OBJECT
public:
    explicit TheoryWindow(QWidget* owner = nullptr);

    // Shows the document at its first topic and brings the window to the front.
    void showFirstTopic();

private:
    QTextBrowser* browser_;
};

} // namespace vectors::ui
