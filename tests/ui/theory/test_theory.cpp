// The theory chapter against the program. Every example link of the chapter, clicked as a
// student clicks it, runs its example in the main window: the page, the operation and the
// fields are the example's, the result field shows the result the chapter states, the plane
// page's note on the angle appears where the chapter quotes it, and «Показать вычисления»
// shows the lines the chapter quotes, the conclusions under them included. No formula of the
// chapter breaks across lines, and none runs past the window's right edge. The chapter's own
// links lead to anchors that exist; any other link leaves the page as it is; the chapter is
// written with the current decimal separator, anew when it changes. The window lies wholly
// inside the screen's available area. Run once under the comma and once under the period, and
// on an 800 by 600 screen and at scale 2.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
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
    static const std::map<Role, QString> measures = {
        {Ax, "Edit19"},      {Ay, "Edit20"},      {Az, "Edit21"},      {Bx, "Edit22"},
        {By, "Edit23"},      {Bz, "Edit24"},      {PointAx, "Edit25"}, {PointAy, "Edit26"},
        {PointAz, "Edit27"}, {PointBx, "Edit28"}, {PointBy, "Edit29"}, {PointBz, "Edit30"},
        {PointCx, "Edit31"}, {PointCy, "Edit32"}, {PointCz, "Edit33"}, {Alpha, "Edit34"},
        {Beta, "Edit35"}};
    const auto& names = page == Page::Space ? space : page == Page::Plane ? plane : measures;
    return names.at(role);
}

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A number of the examples' table as the program writes it now.
QString withSeparator(std::string_view number) {
    return text(number).replace(u'.', QChar(vectors::decimalSeparator()));
}

// How the chapter states an example's data: «a = (1,5; −2; 3)», a point «A(1; 2; 3)», «m = 4»,
// «φ = 45°», «α = 3», with the typographic minus.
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
        case Role::Alpha:
            stated << QStringLiteral("α = ") + number;
            break;
        case Role::Beta:
            stated << QStringLiteral("β = ") + number;
            break;
        default: {
            const int index = static_cast<int>(role);
            const int point = index - static_cast<int>(Role::PointAx);
            coordinatesOf[point >= 0 ? QChar(u'A' + point / 3) : QChar(u'a' + index / 3)] << number;
            break;
        }
        }
    }
    for (const auto& [letter, coordinates] : coordinatesOf) {
        const bool point = letter.isUpper();
        stated << QString(letter) + (point ? QStringLiteral("(") : QStringLiteral(" = (")) +
                      coordinates.join("; ") + ")";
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

constexpr QChar wordJoiner(0x2060);

// The chapter's text as a reader reads it: the formulas' no-break spaces as blanks, their word
// joiners, which only keep them on one line, left out.
QString asRead(QString text) {
    return text.remove(wordJoiner).replace(QChar::Nbsp, u' ');
}

// The chapter's text between two positions, one line per paragraph or line break.
QString textBetween(QTextDocument* document, int from, int to) {
    QTextCursor cursor(document);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QString selected = cursor.selectedText();
    selected.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return asRead(selected);
}

// The formulas of the chapter's source, <span class="f">…</span>, as the reader reads them: the
// tags left out, the entities and blanks as the browser shows them, the decimal mark current.
QStringList chapterFormulas() {
    QFile file(QStringLiteral(":/theory/theory.html"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString html = QString::fromUtf8(file.readAll());
    static const QRegularExpression formula(QStringLiteral("<span class=\"f\">(.*?)</span>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList formulas;
    for (const QRegularExpressionMatch& match : formula.globalMatch(html)) {
        QString text = match.captured(1);
        text.remove(tag)
            .replace(blanks, QStringLiteral(" "))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&nbsp;"), QLatin1String(" "))
            .replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("{,}"), QString(QChar(vectors::decimalSeparator())));
        formulas << text.trimmed();
    }
    return formulas;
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
    void formulasStayOnOneLine();
    void nothingRunsPastTheRightEdge();
    void copiedTextHasPlainBlanks();

private:
    template <typename T> T* child(const QString& name) {
        return control<T>(&windows->form1(), name);
    }
    // Opens the theory with the plane page's «Теория» button, as the student does.
    void openTheory();
    // The lines «Показать вычисления» of the page shows.
    QStringList reportOf(Page page);
    QString resultOf(Page page) {
        return child<QLineEdit>(page == Page::Space   ? "Edit9"
                                : page == Page::Plane ? "Edit12"
                                                      : "Edit36")
            ->text();
    }
    QString chapterText() const { return asRead(browser->toPlainText()); }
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
    const QString button = page == Page::Space   ? "Button2"
                           : page == Page::Plane ? "Button4"
                                                 : "Button8";
    withModal([&] { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); },
              [&](QWidget* modal) {
                  if (modal == &windows->form2()) {
                      memo = windows->form2().findChild<QPlainTextEdit*>("Memo1")->toPlainText();
                  }
              });
    // Every line, the conclusions under their heading included: the chapter quotes them all.
    const QStringList lines = memo.split(u'\n');
    const QString heading =
        QString::fromUtf8(vectors::conclusionsHeading.data(),
                          static_cast<qsizetype>(vectors::conclusionsHeading.size()));
    if (!lines.contains(heading)) {
        return lines + QStringList{"<no conclusions under the report>"};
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

        QCOMPARE(child<QTabWidget>("PageControl1")->currentIndex(),
                 static_cast<int>(vectors::pageIndex(example->page)));
        QVERIFY2(windows->form1().selectedOperation(example->page) == example->operation,
                 qPrintable(where + "operation"));
        for (const auto& [role, typed] : example->fields) {
            auto* field = child<QLineEdit>(fieldName(example->page, role));
            QVERIFY2(field->isVisible(), qPrintable(where + field->objectName()));
            QCOMPARE(field->text(), withSeparator(typed));
        }
        const QString shown = resultOf(example->page);
        QVERIFY2(shown == result, qPrintable(where + shown + " ≠ " + result));

        // The example's text runs from its anchor to its link.
        QVERIFY2(marks.anchors.contains(name), qPrintable(where + "no anchor"));
        const QString stated = textBetween(browser->document(), marks.anchors[name], link.position);
        QVERIFY2(stated.contains(result), qPrintable(where + "result not stated"));
        for (const QString& data : statedData(*example)) {
            QVERIFY2(stated.contains(data), qPrintable(where + data + " not stated"));
        }
        // The plane page's note under its result field, where it appears, is quoted too; where
        // the text quotes a note, it appears.
        const auto* note = child<QLabel>("PlaneAngleHint");
        const QString noteStart = QStringLiteral("Угол не согласуется с координатами");
        if (note->isVisible()) {
            QVERIFY2(stated.contains("«" + note->text() + "»"),
                     qPrintable(where + "note not quoted: " + note->text()));
        } else {
            QVERIFY2(!stated.contains("«" + noteStart), qPrintable(where + "no note shown"));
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

// No line of the chapter ends inside a formula. The chapter as the browser loads it leaves no
// place inside a formula where the Unicode rules, which the layout follows, allow a line break.
// And laid out at widths from 300 pixels (the narrowest window, at scale 2 on an 800 by 600
// screen, is about 380) to 700, and at the window's own, each formula with blanks in it is on
// one line wherever it stands (ordinary text has plain blanks, a formula no-break ones, which
// tells the two apart).
void TestTheory::formulasStayOnOneLine() {
    const QStringList formulas = chapterFormulas();
    QVERIFY(formulas.size() > 50);

    const QString loaded = browser
                               ->loadResource(QTextDocument::HtmlResource,
                                              QUrl(QStringLiteral("qrc:/theory/theory.html")))
                               .toString();
    static const QRegularExpression span(QStringLiteral("<span class=\"f\">(.*?)</span>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    int spans = 0;
    for (const QRegularExpressionMatch& match : span.globalMatch(loaded)) {
        ++spans;
        QString text = match.captured(1).remove(tag);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < text.size();
             at = breaks.toNextBoundary()) {
            QFAIL(qPrintable(QStringLiteral("a break after «%1» in «%2»")
                                 .arg(asRead(text.left(at)), asRead(text))));
        }
    }
    QCOMPARE(spans, formulas.size());

    QList<int> widths{browser->viewport()->width()};
    for (int width = 300; width <= 700; width += 20) {
        widths << width;
    }
    for (const int width : widths) {
        const std::unique_ptr<QTextDocument> laidOut(browser->document()->clone());
        laidOut->setTextWidth(width);
        QVERIFY(laidOut->size().width() > 0); // laid out now
        QHash<QString, int> found;
        for (QTextBlock block = laidOut->begin(); block.isValid(); block = block.next()) {
            // The block's text as read, with the place in the block of each character kept.
            const QString raw = block.text();
            QString read;
            QList<int> placeOf;
            for (int i = 0; i < raw.size(); ++i) {
                if (raw[i] != wordJoiner) {
                    read += raw[i] == QChar::Nbsp ? QChar(u' ') : raw[i];
                    placeOf << i;
                }
            }
            const QTextLayout* layout = block.layout();
            QVERIFY(raw.isEmpty() || layout->lineCount() > 0);
            for (const QString& formula : formulas) {
                if (!formula.contains(u' ')) {
                    continue;
                }
                for (qsizetype at = read.indexOf(formula); at >= 0;
                     at = read.indexOf(formula, at + 1)) {
                    const int start = placeOf[at];
                    const int end = placeOf[at + formula.size() - 1];
                    if (raw.mid(start, end - start + 1).contains(u' ')) {
                        continue; // the same words in ordinary text
                    }
                    ++found[formula];
                    const int first = layout->lineForTextPosition(start).lineNumber();
                    const int last = layout->lineForTextPosition(end).lineNumber();
                    QVERIFY2(
                        first == last,
                        qPrintable(QStringLiteral("«%1» broken at %2 px").arg(formula).arg(width)));
                }
            }
        }
        for (const QString& formula : formulas) {
            QVERIFY2(!formula.contains(u' ') || found.value(formula) > 0,
                     qPrintable("not in the chapter: «" + formula + "»"));
        }
    }
}

// At the window's width, on the smallest screen too, every line fits: no formula is so long
// that the reader must scroll sideways.
void TestTheory::nothingRunsPastTheRightEdge() {
    QVERIFY2(browser->document()->idealWidth() <= browser->viewport()->width(),
             qPrintable(QStringLiteral("%1 px in %2 px")
                            .arg(browser->document()->idealWidth())
                            .arg(browser->viewport()->width())));
    QVERIFY(!browser->horizontalScrollBar()->isVisible());
}

// What the reader copies from the chapter has the blanks of the text, not the formulas' own.
void TestTheory::copiedTextHasPlainBlanks() {
    browser->selectAll();
    browser->copy();
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(!copied.contains(wordJoiner));
    QVERIFY(!copied.contains(QChar::Nbsp));
    QVERIFY(copied.contains(QStringLiteral("|a|·|b|·cos φ")));
    browser->moveCursor(QTextCursor::Start);
}

int main(int argc, char** argv) {
    // The program's application: it takes the separator from the regional settings, and again
    // on every announced change.
    vectors::ui::Application app(argc, argv);
    TestTheory test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_theory.moc"
