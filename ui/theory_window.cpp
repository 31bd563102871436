#include "theory_window.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The document is compiled into the windows library; a static library's resources are
// registered only when asked for by name.
static void registerTheoryDocument() {
    Q_INIT_RESOURCE(theory);
}

namespace vectors::ui {

TheoryWindow::TheoryWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), browser_(new QTextBrowser(this)) {
    registerTheoryDocument();
    setWindowTitle(QStringLiteral("Теория"));
    // Owned by the main window and destroyed with it; closing the main window alone ends the
    // program even while the theory is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    browser_->setObjectName(QStringLiteral("TheoryText"));
    browser_->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(620, 520);
}

void TheoryWindow::showFirstTopic() {
    browser_->setSource(QUrl(QStringLiteral("qrc:/theory/theory.html#topic1")));
    show();
    raise();
    activateWindow();
}

} // namespace vectors::ui
