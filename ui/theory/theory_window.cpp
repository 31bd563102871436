#include "theory/theory_window.h"

#include <QEvent>
#include <QFile>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "shared/guard.h"
#include "shared/screen_placement.h"
#include "number_text/number_text.h"
#include "theory/theory_examples.h"

// The document is compiled into the windows library; a static library's resources are
// registered only when asked for by name.
static void registerTheoryDocument() {
    Q_INIT_RESOURCE(theory);
}

namespace vectors::ui {

namespace {

const QUrl chapterUrl(QStringLiteral("qrc:/theory/theory.html"));
const QUrl firstTopic(QStringLiteral("qrc:/theory/theory.html#topic1"));

} // namespace

// The chapter writes "{,}" for the decimal mark of its numbers; the browser puts the current
// separator in its place each time it loads the chapter.
class ChapterBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override {
        if (type != QTextDocument::HtmlResource ||
            name.adjusted(QUrl::RemoveFragment) != chapterUrl) {
            return QTextBrowser::loadResource(type, name);
        }
        QFile file(QStringLiteral(":/theory/theory.html"));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        writtenWith = decimalSeparator();
        return QString::fromUtf8(file.readAll())
            .replace(QLatin1String("{,}"), QString(QLatin1Char(writtenWith)));
    }

    // The separator the chapter was last written with.
    char writtenWith = 0;
};

TheoryWindow::TheoryWindow(ExampleRunner runExample, QWidget* owner)
    : QWidget(owner, Qt::Window), browser_(new ChapterBrowser(this)),
      runExample_(std::move(runExample)) {
    registerTheoryDocument();
    setWindowTitle(QStringLiteral("Теория"));
    // Owned by the main window and destroyed with it; closing the main window alone ends the
    // program even while the theory is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    browser_->setObjectName(QStringLiteral("TheoryText"));
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &TheoryWindow::followLink);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(680, 560);
    // Beside the main window, at the right of a desktop of the forms' size; wholly on a smaller
    // screen, made smaller where it would not fit.
    placeWindow(this, QPoint(592, 96));
    browser_->setSource(firstTopic);
}

void TheoryWindow::showFirstTopic() {
    if (browser_->writtenWith != decimalSeparator()) {
        rewriteChapter();
    }
    browser_->setSource(firstTopic);
    show();
    raise();
    activateWindow();
}

void TheoryWindow::changeEvent(QEvent* event) {
    // The numbers take the separator and the links the palette's link colour when the chapter
    // is written. The application sets a new separator before the widgets hear of the change.
    const QEvent::Type type = event->type();
    if (type == QEvent::PaletteChange ||
        (type == QEvent::LocaleChange && browser_->writtenWith != decimalSeparator())) {
        rewriteChapter();
    }
    QWidget::changeEvent(event);
}

void TheoryWindow::followLink(const QUrl& link) {
    runGuarded(this, [&] {
        if (link.scheme() == QLatin1String("example")) {
            const TheoryExample* example = findTheoryExample(link.path().toStdString());
            if (example && runExample_) {
                runExample_(example->page, example->operation, typedTexts(*example));
            }
            return;
        }
        // Only the chapter's own anchors are followed; another document would replace it.
        const QUrl target = browser_->source().resolved(link);
        if (target.adjusted(QUrl::RemoveFragment) == chapterUrl) {
            browser_->setSource(target);
        }
    });
}

void TheoryWindow::rewriteChapter() {
    if (browser_->source().isEmpty()) {
        return;
    }
    QScrollBar* bar = browser_->verticalScrollBar();
    const int place = bar->value();
    browser_->reload();
    bar->setValue(place);
}

} // namespace vectors::ui
