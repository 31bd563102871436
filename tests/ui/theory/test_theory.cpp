// The theory chapter against the program. Every example link of the chapter, clicked as a
// student clicks it, runs its example in the main window: the page, the operation and the
// fields are the example's, the result field shows the result the chapter states, and
// «Показать вычисления» shows the lines the chapter quotes. The chapter's own links lead to
// anchors that exist; any other link leaves the page as it is; the chapter is written with the
// current decimal separator, anew when it changes. The window lies wholly inside the screen's
// available area. Run once under the comma and once under the period, and on an 800 by 600
// screen and at scale 2.

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>
#include <map>
#include <memory>

#include "conclusions/conclusions.h"
#include "main_window/Unit1.h"
#include "number_text/number_text.h"
#include "startup/application.h"
#include "support/modal_watch.h"
#include "support/ui_test_support.h"
#include "theory/theory_examples.h"
#include "theory/theory_window.h"

using vectors::Operation;
using vectors::Page;
using vectors::Role;
using vectors::ui::TheoryExample;
using vectors::ui::TheoryWindow;
using namespace vectors::test;

namespace {

// The main window's field of each role, by the form's object names.
QString fieldName(Page page, Role role) {
    using enum Role;
    static const std::map<Role, QString> space = {
        {Ax, "Edit1"}, {Ay, "Edit2"}, {Az, "Edit3"},  {Bx, "Edit4"},  {By, "Edit5"},
        {Bz, "Edit6"}, {Cx, "Edit7"}, {Cy, "Edit10"}, {Cz, "Edit11"}, {Number, "Edit8"}};
    static const std::map<Role, QString> plane = {{Ax, "Edit13"},     {Ay, "Edit14"},
                                                  {Bx, "Edit15"},     {By, "Edit16"},
                                                  {Number, "Edit17"}, {Angle, "Edit18"}};
    const auto& names = page == Page::Space ? space : plane;
    return names.at(role);
}

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A number of the examples' table as the program writes it now.
QString withSeparator(std::string_view number) {
    return text(number).replace(u'.', QChar(vectors::decimalSeparator()));
}

// How the chapter states an example's data: «a = (1,5; −2; 3)», «m = 4», «φ = 45°», with the
// typographic minus.
QStringList statedData(const TheoryExample& example) {
    std::map<QChar, QStringList> coordinatesOf;
    QStringList stated;
    for (const auto& [role, typed] : example.fields) {
        const QString number = withSeparator(typed).replace(u'-', QChar(0x2212));
        switch (role) {
        case Role::Number:
            stated << QStringLiteral("m = ") + number;
            break;
        case Role::Angle:
            stated << QStringLiteral("φ = ") + number + QStringLiteral("°");
            break;
        default: {
            const int index = static_cast<int>(role);
            coordinatesOf[QChar(u'a' + index / 3)] << number;
            break;
        }
        }
    }
    for (const auto& [letter, coordinates] : coordinatesOf) {
        stated << QString(letter) + QStringLiteral(" = (") + coordinates.join("; ") + ")";
    }
    return stated;
}

struct Link {
    QString href;
    int position;
    QString text;
};

// The links and the named anchors of the chapter as the browser holds it.
struct ChapterMarks {
    QList<Link> links;
    QHash<QString, int> anchors;
};

ChapterMarks marksOf(const QTextDocument* document) {
    ChapterMarks marks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            for (const QString& name : format.anchorNames()) {
                marks.anchors.insert(name, fragment.position());
            }
            const QString href = format.anchorHref();
            if (href.isEmpty()) {
                continue;
            }
            // One link may span several fragments; they follow each other.
            if (!marks.links.isEmpty() && marks.links.back().href == href &&
                marks.links.back().position + marks.links.back().text.size() ==
                    fragment.position()) {
                marks.links.back().text += fragment.text();
            } else {
                marks.links.append({href, fragment.position(), fragment.text()});
            }
        }
    }
    return marks;
}

// The chapter's text between two positions, one line per paragraph or line break.
QString textBetween(QTextDocument* document, int from, int to) {
    QTextCursor cursor(document);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QString selected = cursor.selectedText();
    selected.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return selected;
}

QRect characterRect(QTextBrowser* browser, int position) {
    QTextCursor cursor(browser->document());
    cursor.setPosition(position);
    const QRect before = browser->cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect after = browser->cursorRect(cursor);
    return QRect(QPoint(before.left(), before.top()), QPoint(after.left(), before.bottom()));
}

void scrollTo(QTextBrowser* browser, const Link& link) {
    QTextCursor cursor(browser->document());
    cursor.setPosition(link.position + 1);
    browser->setTextCursor(cursor);
    browser->ensureCursorVisible();
}

// Scrolls the link into view and clicks its first character with the mouse. Returns the text of
// the box the click opened, if it opened one (the box is then closed, so that nothing hangs).
QString clickLink(QTextBrowser* browser, const Link& link) {
    scrollTo(browser, link);
    QString boxText;
    withModal(
        [&] {
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, {},
                              characterRect(browser, link.position).center());
        },
        [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            boxText = box ? box->text() : modal->windowTitle();
        },
        2000);
    return boxText;
}

} // namespace

class TestTheory : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void examplesRunAsTheChapterSays();
    void everyLinkLeadsSomewhere();
    void internalLinksScrollToTheirAnchors();
    void otherLinksKeepThePage_data();
    void otherLinksKeepThePage();
    void separatorChangeRewritesTheChapter();
    void failingExampleShowsTheErrorBox();
    void coloursComeFromThePalette();
    void whollyInsideTheAvailableArea();

private:
    template <typename T> T* child(const QString& name) {
        return control<T>(&windows->form1(), name);
    }
    // Opens the theory with the plane page's «Теория» button, as the student does.
    void openTheory();
    // The lines «Показать вычисления» of the page shows.
    QStringList reportOf(Page page);
    QString chapterText() const { return browser->toPlainText(); }
    void checkColours(const QPalette& palette);

    std::unique_ptr<vectors::ui::ProgramWindows> windows;
    TheoryWindow* theory = nullptr;
    QTextBrowser* browser = nullptr;
};

void TestTheory::init() {
    QCOMPARE(vectors::decimalSeparator(), QLocale::system().decimalPoint().front().toLatin1());
    windows = shownProgramWindows();
    QVERIFY(QTest::qWaitForWindowExposed(&windows->form1()));
    openTheory();
}

void TestTheory::cleanup() {
    windows.reset();
    theory = nullptr;
    browser = nullptr;
    vectors::ui::Application::applyDecimalSeparator();
}

void TestTheory::openTheory() {
    child<QTabWidget>("PageControl1")->setCurrentIndex(1);
    QTest::mouseClick(child<QPushButton>("BitBtn4"), Qt::LeftButton);
    theory = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<TheoryWindow*>(window); found && found->isVisible()) {
            theory = found;
        }
    }
    QVERIFY(theory);
    QVERIFY(QTest::qWaitForWindowExposed(theory));
    browser = theory->findChild<QTextBrowser*>("TheoryText");
    QVERIFY(browser);
}

QStringList TestTheory::reportOf(Page page) {
    QString memo = "<no report window>";
    const QString button = page == Page::Space ? "Button2" : "Button4";
    withModal([&] { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); },
              [&](QWidget* modal) {
                  if (modal == &windows->form2()) {
                      memo = windows->form2().findChild<QPlainTextEdit*>("Memo1")->toPlainText();
                  }
              });
    QStringList lines = memo.split(u'\n');
    // The lines the report always had; the chapter's examples do not quote the conclusions
    // under them.
    const QString heading =
        QString::fromUtf8(vectors::conclusionsHeading.data(),
                          static_cast<qsizetype>(vectors::conclusionsHeading.size()));
    if (const qsizetype at = lines.indexOf(heading); at >= 0) {
        lines = lines.mid(0, at);
    }
    return lines;
}

void TestTheory::examplesRunAsTheChapterSays() {
    // In the chapter's order, one after another in the same windows, as a student reads on.
    const ChapterMarks marks = marksOf(browser->document());
    int followed = 0;
    for (const Link& link : marks.links) {
        if (!link.href.startsWith("example:")) {
            continue;
        }
        const QString name = link.href.mid(8);
        const TheoryExample* example = vectors::ui::findTheoryExample(name.toStdString());
        QVERIFY2(example, qPrintable(name));
        const QString where = name + ": ";
        const QString result = withSeparator(example->result);

        const QString box = clickLink(browser, link);
        QVERIFY2(box.isEmpty(), qPrintable(where + "a box: " + box));
        ++followed;

        std::vector<Role> given;
        for (const auto& field : example->fields) {
            given.push_back(field.first);
        }
        QVERIFY2(given == vectors::neededRoles(example->page, example->operation),
                 qPrintable(where + "not every needed field"));

        const bool space = example->page == Page::Space;
        QCOMPARE(child<QTabWidget>("PageControl1")->currentIndex(), space ? 0 : 1);
        QVERIFY2(windows->form1().selectedOperation(example->page) == example->operation,
                 qPrintable(where + "operation"));
        for (const auto& [role, typed] : example->fields) {
            auto* field = child<QLineEdit>(fieldName(example->page, role));
            QVERIFY2(field->isVisible(), qPrintable(where + field->objectName()));
            QCOMPARE(field->text(), withSeparator(typed));
        }
        const QString shown = child<QLineEdit>(space ? "Edit9" : "Edit12")->text();
        QVERIFY2(shown == result, qPrintable(where + shown + " ≠ " + result));

        // The example's text runs from its anchor to its link.
        QVERIFY2(marks.anchors.contains(name), qPrintable(where + "no anchor"));
        const QString stated = textBetween(browser->document(), marks.anchors[name], link.position);
        QVERIFY2(stated.contains(result), qPrintable(where + "result not stated"));
        for (const QString& data : statedData(*example)) {
            QVERIFY2(stated.contains(data), qPrintable(where + data + " not stated"));
        }
        for (const QString& line : reportOf(example->page)) {
            QVERIFY2(stated.contains(line), qPrintable(where + "report line not quoted: " + line));
        }
    }
    QCOMPARE(followed, static_cast<int>(vectors::ui::theoryExamples().size()));
}

void TestTheory::everyLinkLeadsSomewhere() {
    const ChapterMarks marks = marksOf(browser->document());
    QVERIFY(marks.links.size() > static_cast<qsizetype>(vectors::ui::theoryExamples().size()));
    QHash<QString, int> exampleLinks;
    int previousExampleLink = -1;
    for (const Link& link : marks.links) {
        if (link.href.startsWith('#')) {
            QVERIFY2(marks.anchors.contains(link.href.mid(1)), qPrintable(link.href));
            continue;
        }
        const QUrl url(link.href);
        QVERIFY2(url.scheme() == "example", qPrintable("a link out of the chapter: " + link.href));
        QVERIFY2(vectors::ui::findTheoryExample(url.path().toStdString()),
                 qPrintable("no such example: " + link.href));
        QCOMPARE(link.text, QStringLiteral("Посчитать в программе"));
        ++exampleLinks[url.path()];
        // Each example's text begins after the previous example's link.
        const int start = marks.anchors.value(url.path(), -1);
        QVERIFY2(start > previousExampleLink && start < link.position, qPrintable(link.href));
        previousExampleLink = link.position;
    }
    for (const TheoryExample& example : vectors::ui::theoryExamples()) {
        QVERIFY2(exampleLinks.value(text(example.name)) == 1, qPrintable(text(example.name)));
    }
}

void TestTheory::internalLinksScrollToTheirAnchors() {
    const QString before = chapterText();
    const ChapterMarks marks = marksOf(browser->document());
    int followed = 0;
    for (const Link& link : marks.links) {
        if (!link.href.startsWith('#')) {
            continue;
        }
        const QString name = link.href.mid(1);
        QCOMPARE(clickLink(browser, link), QString());
        ++followed;
        QCOMPARE(browser->source().fragment(), name);
        const QRect target = characterRect(browser, marks.anchors.value(name));
        QVERIFY2(browser->viewport()->rect().contains(target.center()), qPrintable(name));
    }
    QVERIFY(followed > 20);
    QCOMPARE(chapterText(), before);
    QVERIFY(child<QLineEdit>("Edit12")->text().isEmpty());
}

void TestTheory::otherLinksKeepThePage_data() {
    QTest::addColumn<QString>("link");
    QTest::newRow("web") << "https://example.org/vectors.html";
    QTest::newRow("file") << "file:///etc/hostname";
    QTest::newRow("mail") << "mailto:student@example.org";
    QTest::newRow("another resource") << "qrc:/theory/theory.qrc";
    QTest::newRow("unknown example") << "example:plane-cube";
    QTest::newRow("empty example") << "example:";
    QTest::newRow("unknown scheme") << "vectors:run";
}

void TestTheory::otherLinksKeepThePage() {
    QFETCH(QString, link);
    // The link is added to the chapter's end and clicked there, as if the chapter held it.
    QTextCursor end(browser->document());
    end.movePosition(QTextCursor::End);
    end.insertHtml(QStringLiteral("<p><a href=\"%1\">ссылка</a></p>").arg(link));
    const QList<Link> links = marksOf(browser->document()).links;
    QCOMPARE(links.back().href, link);
    scrollTo(browser, links.back());
    const QString html = browser->toHtml();
    const QUrl source = browser->source();
    const int place = browser->verticalScrollBar()->value();

    QCOMPARE(clickLink(browser, links.back()), QString());
    QCoreApplication::processEvents();
    QCOMPARE(browser->toHtml(), html);
    QCOMPARE(browser->source(), source);
    QCOMPARE(browser->verticalScrollBar()->value(), place);
    QVERIFY(child<QLineEdit>("Edit12")->text().isEmpty());
    QVERIFY(child<QLineEdit>("Edit13")->text().isEmpty());
}

void TestTheory::separatorChangeRewritesTheChapter() {
    const char system = vectors::decimalSeparator();
    const char other = system == ',' ? '.' : ',';
    // Every stated result and a number of the text, with this separator and no other mark.
    const auto writtenWith = [this](char separator) {
        const QString chapter = chapterText();
        const QChar mark(separator);
        bool all = !chapter.contains("{,}") &&
                   chapter.contains(QStringLiteral("√6") + mark + "25 = 2" + mark + "5");
        for (const TheoryExample& example : vectors::ui::theoryExamples()) {
            all = all && chapter.contains(text(example.result).replace(u'.', mark));
        }
        return all;
    };
    QVERIFY(writtenWith(system));
    QVERIFY(!writtenWith(other));

    // Open at the plot: the reader stays there while the chapter is rewritten.
    browser->scrollToAnchor("plot");
    const int place = browser->verticalScrollBar()->value();
    QVERIFY(place > 0);

    vectors::setDecimalSeparator(other);
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(theory, &change);
    QVERIFY(writtenWith(other));
    QCOMPARE(browser->verticalScrollBar()->value(), place);

    // The desktop's announcement reaches the application first: it reads the separator back
    // from the regional settings, then the open chapter is rewritten with it.
    QEvent announced(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &announced);
    QCOMPARE(vectors::decimalSeparator(), system);
    QVERIFY(writtenWith(system));
    QCOMPARE(browser->verticalScrollBar()->value(), place);

    // A change while the theory is closed shows when it is opened again.
    theory->close();
    vectors::setDecimalSeparator(other);
    openTheory();
    QVERIFY(writtenWith(other));
    QCOMPARE(browser->source(), QUrl("qrc:/theory/theory.html#topic1"));
}

void TestTheory::failingExampleShowsTheErrorBox() {
    // The example runs inside the guard of the Calculate button: a text that is not a number
    // ends in the error box, never in Qt's frames.
    vectors::InputTexts texts;
    texts.set(Role::Ax, "1");
    texts.set(Role::Ay, "abc");
    texts.set(Role::Bx, "1");
    texts.set(Role::By, "1");
    const SeenBox box =
        expectMessageBox([&] { windows->form1().runExample(Page::Plane, Operation::Sum, texts); });
    QVERIFY(box.seen);
    QCOMPARE(box.text, QStringLiteral("Поле «Вектор a, координата y»: «abc» — не число.\n"
                                      "'abc' is not a valid floating point value."));
    QVERIFY(child<QLineEdit>("Edit12")->text().isEmpty());
    QCOMPARE(child<QLineEdit>("Edit14")->text(), QStringLiteral("abc"));
}

void TestTheory::checkColours(const QPalette& palette) {
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        QVERIFY(!block.blockFormat().hasProperty(QTextFormat::BackgroundBrush));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QByteArray where = it.fragment().text().toUtf8();
            QVERIFY2(!format.hasProperty(QTextFormat::BackgroundBrush), where);
            if (format.anchorHref().isEmpty()) {
                QVERIFY2(!format.hasProperty(QTextFormat::ForegroundBrush), where);
            } else {
                QVERIFY2(format.foreground().color() == palette.color(QPalette::Link), where);
            }
        }
    }
}

void TestTheory::coloursComeFromThePalette() {
    // Text takes the reader's palette, light or dark: no fragment has a colour or a background
    // of its own but the links, which take the palette's link colour, again when it changes.
    const QPalette light = QApplication::palette();
    checkColours(light);
    QPalette dark(QColor(40, 40, 40), QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Link, QColor(120, 170, 255));
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    checkColours(dark);
    QApplication::setPalette(light);
}

// Its place beside the main window where the screen has room; on a smaller screen, moved in, and
// made smaller where it would not fit with the frame the forms assume (4 pixels, a title bar of
// 23) until the window manager tells. Under a window manager: tests/smoke/theory_window.sh.
void TestTheory::whollyInsideTheAvailableArea() {
    const QRect area = theory->screen()->availableGeometry();
    const QRect frame = theory->frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4 in %5x%6")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())
                                                  .arg(area.width())
                                                  .arg(area.height())));
    // Its own size where that fits, else the area's less the frame.
    const QSize room = area.size().shrunkBy(QMargins(4, 23, 4, 4));
    QCOMPARE(theory->size(), QSize(680, 560).boundedTo(room));
    if (area.width() >= 1280) {
        QCOMPARE(theory->frameGeometry().topLeft(), QPoint(592, 96));
    }
}

int main(int argc, char** argv) {
    // The program's application: it takes the separator from the regional settings, and again
    // on every announced change.
    vectors::ui::Application app(argc, argv);
    TestTheory test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_theory.moc"
