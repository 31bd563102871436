#include "theory/theory_window.h"

#include <QEvent>
#include <QFile>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QVBoxLayout>
#include <vector>

#include "number_text/number_text.h"
#include "shared/guard.h"
#include "shared/screen_placement.h"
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

const QString formulaStart = QStringLiteral("<span class=\"f\">");
const QString formulaEnd = QStringLiteral("</span>");
constexpr QChar wordJoiner(0x2060);

// One piece of a formula's HTML: a tag, or one character of its text with the source that
// writes it (an entity such as "&lt;", or the character itself).
struct FormulaPiece {
    QString source;
    QChar character; // null for a tag
};

QChar entityCharacter(const QString& entity) {
    if (entity == QLatin1String("&lt;")) {
        return u'<';
    }
    if (entity == QLatin1String("&gt;")) {
        return u'>';
    }
    if (entity == QLatin1String("&amp;")) {
        return u'&';
    }
    return QChar::Nbsp; // &nbsp; and whatever else stands for one character
}

std::vector<FormulaPiece> formulaPieces(const QString& html) {
    std::vector<FormulaPiece> pieces;
    for (qsizetype i = 0; i < html.size();) {
        const QChar c = html[i];
        if (c == u'<' || c == u'&') {
            const qsizetype end = html.indexOf(c == u'<' ? u'>' : u';', i);
            const qsizetype next = end < 0 ? html.size() : end + 1;
            const QString source = html.mid(i, next - i);
            pieces.push_back({source, c == u'<' ? QChar() : entityCharacter(source)});
            i = next;
        } else if (c.isSpace()) {
            // A run of blanks and line ends is one blank in HTML; here it is one that never breaks.
            while (i < html.size() && html[i].isSpace()) {
                ++i;
            }
            pieces.push_back({QString(QChar::Nbsp), QChar::Nbsp});
        } else {
            pieces.push_back({QString(c), c});
            ++i;
        }
    }
    return pieces;
}

// A formula's HTML that no line can break: its blanks are no-break spaces, and a word joiner
// stands wherever the Unicode line-breaking rules would still let a line end (after "|", "/",
// "-", say, as in |a|·|b| or a/|a|).
QString unbreakable(const QString& html) {
    const std::vector<FormulaPiece> pieces = formulaPieces(html);
    QString text;
    std::vector<std::size_t> pieceOf; // the piece of each character of the text
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].character.isNull()) {
            text += pieces[i].character;
            pieceOf.push_back(i);
        }
    }
    std::vector<bool> joinBefore(pieces.size(), false);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < text.size();
         at = breaks.toNextBoundary()) {
        joinBefore[pieceOf[static_cast<std::size_t>(at)]] = true;
    }
    QString result;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (joinBefore[i]) {
            result += wordJoiner;
        }
        result += pieces[i].source;
    }
    return result;
}

// The chapter's formulas, each inside <span class="f">…</span>, made unbreakable.
QString formulasKeptWhole(const QString& html) {
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = html.indexOf(formulaStart, from);
        const qsizetype inner = start + formulaStart.size();
        const qsizetype end = start < 0 ? -1 : html.indexOf(formulaEnd, inner);
        if (end < 0) {
            break;
        }
        result += QStringView(html).mid(from, inner - from);
        result += unbreakable(html.mid(inner, end - inner));
        from = end;
    }
    result += QStringView(html).mid(from);
    return result;
}

} // namespace

// The chapter writes "{,}" for the decimal mark of its numbers; the browser puts the current
// separator in its place each time it loads the chapter, and keeps each formula on one line.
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
        return formulasKeptWhole(
            QString::fromUtf8(file.readAll())
                .replace(QLatin1String("{,}"), QString(QLatin1Char(writtenWith))));
    }

    // A copied selection has plain blanks and no word joiners: the formulas are unbreakable
    // only on the screen.
    QMimeData* createMimeDataFromSelection() const override {
        auto* data = new QMimeData;
        QString text = textCursor().selection().toPlainText();
        text.remove(wordJoiner).replace(QChar::Nbsp, u' ');
        data->setText(text);
        return data;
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
