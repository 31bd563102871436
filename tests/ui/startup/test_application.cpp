// The application object, the failure guard and the two message boxes.

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <stdexcept>

#include "arithmetic/float_fault.h"
#include "number_text/number_text.h"
#include "shared/application_title.h"
#include "shared/guard.h"
#include "shared/message_boxes.h"
#include "startup/application.h"
#include "support/modal_watch.h"

using namespace vectors::test;
using vectors::ui::Application;
using vectors::ui::applicationTitle;

// Checks how the program names itself, takes over the locale, and tells the user about failures.
// The data-driven slots compare pure text functions with tables of rows; the box slots open a real
// modal box and read it from a callback while it is up, since the call that shows it blocks until
// it closes. Qt Test runs the slots in declaration order in one process with one Application, so
// the separator and the window icon are shared state: the icon slot needs that no earlier slot has
// shown a window, and the guard slots need the comma as separator.
class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void titleFromPath_data();
    void titleFromPath();
    void titleOfThisProgram();

    void separatorFromRussianSettings();
    void localeChangeRereadsSeparator();
    void qtDialogTextsInRussian();
    void desktopNameAndWindowIcon();

    void errorBoxText_data();
    void errorBoxText();
    void twoLineErrorBoxText_data();
    void twoLineErrorBoxText();
    void errorBox();
    void plainMessage();
    void plainMessageClosesOnEnterAndEscape_data();
    void plainMessageClosesOnEnterAndEscape();
    void plainMessageStaysWithinHalfTheScreen();

    void guardShowsFailure_data();
    void guardShowsFailure();
    void guardAbandonsTheRestOfTheWork();
    void guardWithoutFailureShowsNothing();
    void guardShowsAnExplainedFailure();
    void explainedFailureWithoutAfterBox();
};

void TestApplication::titleFromPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("/usr/bin/vectors → vectors") << "/usr/bin/vectors"
                                                << "vectors";
    QTest::newRow("VECTORS.EXE → Vectors") << "VECTORS.EXE"
                                           << "Vectors";
    // The folders go first and the cut comes after: "/opt/My.Calc.v2" leaves "My.Calc.v2", and its
    // first dot, not its last, ends the title at "My".
    QTest::newRow("first dot ends it") << "/opt/My.Calc.v2"
                                       << "My";
    // The first letter is left in the case it has, never raised: "aBCD" gives "abcd", while
    // "VECTORS" above gives "Vectors".
    QTest::newRow("first letter kept, the rest lowered") << "/x/aBCD"
                                                         << "abcd";
    QTest::newRow("Cyrillic letters lowered too") << "/x/ВЕКТОРЫ.exe"
                                                  << "Векторы";
    QTest::newRow("dot in a folder does not count") << "/home/a.b/Prog"
                                                    << "Prog";
    QTest::newRow("digits and underscores stay") << "/b/ui_TEST_2"
                                                 << "ui_test_2";
    QTest::newRow("one letter") << "/b/Z"
                                << "Z";
    // With the first dot at position 0 nothing stands before it, so the title is empty rather than
    // "hidden".
    QTest::newRow("name starting with a dot is empty") << "/b/.hidden"
                                                       << "";
    QTest::newRow("empty path") << ""
                                << "";
}

void TestApplication::titleFromPath() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(vectors::ui::titleFromPath(path), title);
}

void TestApplication::titleOfThisProgram() {
    QCOMPARE(applicationTitle(), QStringLiteral("ui_test_application"));
}

void TestApplication::separatorFromRussianSettings() {
    QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
    QCOMPARE(vectors::decimalSeparator(), ',');
}

// '#' serves as a marker that the system locale does not supply, so its survival shows that
// nothing was reread. sendEvent delivers before it returns, which is why each result can be
// compared at once without running the event loop. The last step also puts the comma back for the
// slots that follow.
void TestApplication::localeChangeRereadsSeparator() {
    vectors::setDecimalSeparator('#');
    QEvent other(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &other);
    QCOMPARE(vectors::decimalSeparator(), '#');

    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(vectors::decimalSeparator(), ',');
}

void TestApplication::qtDialogTextsInRussian() {
    // The lookup uses Qt's own context and source text, so it yields "Отмена" only if a Russian
    // translation of Qt is installed in the application; with none, translate returns the source
    // text "Cancel".
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
}

// The desktop entry's name, and the window icon from the program's own pictures, set once a
// window has drawn its first frame, not while the first window is still being drawn.
void TestApplication::desktopNameAndWindowIcon() {
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.vectorscalc.Vectors"));
    // Running the loop for a while gives an icon set by a timer or a queued call the chance to
    // appear too early; without the wait the null check would pass for such code as well.
    QTest::qWait(50);
    QVERIFY(QGuiApplication::windowIcon().isNull());
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Exposure may be reported before the icon is set, so the condition is polled with the loop
    // running instead of being checked once.
    QTRY_VERIFY(!QGuiApplication::windowIcon().isNull());
    const QIcon icon = QGuiApplication::windowIcon();
    const QList<QSize> sides{{16, 16}, {32, 32}, {48, 48}, {64, 64}};
    QCOMPARE(icon.availableSizes(), sides);
    // 22 and 128 are not among the available sizes, one lying between two of them and one above
    // the largest; a request for either must still give a picture of exactly that size.
    for (const QSize side : sides + QList<QSize>{{22, 22}, {128, 128}}) {
        const QImage picture = icon.pixmap(side).toImage();
        QCOMPARE(picture.size(), side);
        // The card behind the axes is opaque, the corners outside it are not.
        QCOMPARE(qAlpha(picture.pixel(side.width() / 2, side.height() / 2)), 255);
        QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
    }
}

// The rule turns on the code of the last character: above 46 a period is added, at 46 or below
// nothing is. The rows sit on both sides of that edge, with '/' (47) gaining one and '.' (46) not,
// and the Cyrillic row shows that letters far above ASCII count too. A blank (32), '!' (33) and
// ')' (41) fall below it.
void TestApplication::errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty stays empty") << ""
                                       << "";
    QTest::newRow("letter gets a period") << "Stream write error"
                                          << "Stream write error.";
    QTest::newRow("Cyrillic letter gets a period") << "Ошибка"
                                                   << "Ошибка.";
    QTest::newRow("digit (48) gets a period") << "code 0"
                                              << "code 0.";
    QTest::newRow("slash (47) gets a period") << "a/"
                                              << "a/.";
    QTest::newRow("quote (39) gets nothing") << "'1,5'"
                                             << "'1,5'";
    QTest::newRow("period (46) gets nothing") << "Done."
                                              << "Done.";
    QTest::newRow("minus (45) gets nothing") << "x-"
                                             << "x-";
    QTest::newRow("comma (44) gets nothing") << "x,"
                                             << "x,";
    QTest::newRow("exclamation gets nothing") << "Недостаточно данных!"
                                              << "Недостаточно данных!";
    QTest::newRow("closing bracket gets nothing") << "(5;7)"
                                                  << "(5;7)";
    QTest::newRow("trailing blank gets nothing") << "Cannot "
                                                 << "Cannot ";
    QTest::newRow("conversion message") << "'1.5' is not a valid floating point value"
                                        << "'1.5' is not a valid floating point value.";
}

void TestApplication::errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(vectors::ui::errorBoxText(message), shown);
}

// A sentence of the window's own above the failure's message: the sentence as written, the
// message below as the box showed it alone, period rule included, so it reads as it always did.
void TestApplication::twoLineErrorBoxText_data() {
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("conversion message gets its period")
        << "Поле «Вектор b, координата x»: «(6;-3;9)» — не число."
        << "'(6;-3;9)' is not a valid floating point value"
        << "Поле «Вектор b, координата x»: «(6;-3;9)» — не число.\n"
           "'(6;-3;9)' is not a valid floating point value.";
    QTest::newRow("fault message gets its period") << "Результат слишком велик: больше."
                                                   << "Floating point overflow"
                                                   << "Результат слишком велик: больше.\n"
                                                      "Floating point overflow.";
    QTest::newRow("message ending in a period gets nothing") << "Предложение."
                                                             << "Stop."
                                                             << "Предложение.\nStop.";
    QTest::newRow("message ending in a blank gets nothing") << "Предложение."
                                                            << "Cannot "
                                                            << "Предложение.\nCannot ";
    QTest::newRow("sentence ending in a letter is written as it is") << "Без точки"
                                                                     << "x"
                                                                     << "Без точки\nx.";
    QTest::newRow("empty message: the sentence alone") << "Предложение без точки"
                                                       << ""
                                                       << "Предложение без точки";
}

void TestApplication::twoLineErrorBoxText() {
    QFETCH(QString, sentence);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(vectors::ui::errorBoxText(sentence, message), shown);
    // With an empty message there is no line break and so no second line to compare. Otherwise
    // section takes everything after the first break: "Без точки\nx." leaves "x.", which is what
    // the one-argument form makes of "x".
    if (!message.isEmpty()) {
        // The second line is the one-line box's text, character for character.
        QCOMPARE(shown.section(u'\n', 1), vectors::ui::errorBoxText(message));
    }
}

// The text holds markup and ends in a digit, so one call shows both that the tags stay in the text
// as written and that the period rule is applied on the way to the box.
void TestApplication::errorBox() {
    const auto box = expectMessageBox([] { vectors::ui::showErrorBox(nullptr, "<b>x</b> 1"); });
    QVERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("ui_test_application"));
    QCOMPARE(box.text, QStringLiteral("<b>x</b> 1."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons.size(), 1);
}

void TestApplication::plainMessage() {
    const auto box =
        expectMessageBox([] { vectors::ui::showPlainMessage(nullptr, "Недостаточно данных!"); });
    QVERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("ui_test_application"));
    QCOMPARE(box.text, QStringLiteral("Недостаточно данных!"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});

    // Both start at values that fail the checks below. A QVERIFY inside the callback returns from
    // the callback alone, so if the cast fails, or no box ever opens, these values are what makes
    // the test fail.
    bool defaultIsEscape = false;
    Qt::TextFormat format = Qt::AutoText;
    withModal([] { vectors::ui::showPlainMessage(nullptr, "<b>1</b>"); },
              [&](QWidget* modal) {
                  auto* messageBox = qobject_cast<QMessageBox*>(modal);
                  QVERIFY(messageBox);
                  // The null test matters because two missing buttons would compare equal and pass
                  // as one button serving both keys.
                  defaultIsEscape = messageBox->defaultButton() != nullptr &&
                                    messageBox->defaultButton() == messageBox->escapeButton();
                  format = messageBox->textFormat();
              });
    QVERIFY(defaultIsEscape);
    QCOMPARE(format, Qt::PlainText);
}

void TestApplication::plainMessageClosesOnEnterAndEscape_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestApplication::plainMessageClosesOnEnterAndEscape() {
    QFETCH(int, key);
    bool closedByKey = false;
    QPoint centre;
    QRect screen;
    withModal([] { vectors::ui::showPlainMessage(nullptr, "Недостаточно данных!"); },
              [&](QWidget* modal) {
                  // The key press may close the box and destroy it before keyClick returns. The
                  // position and the screen are therefore read beforehand, and the box is looked
                  // at afterwards through a QPointer, which turns null with it; a null pointer
                  // counts as closed.
                  QPointer<QWidget> box = modal;
                  centre = modal->frameGeometry().center();
                  screen = modal->screen()->availableGeometry();
                  QTest::keyClick(modal, Qt::Key(key));
                  closedByKey = !box || !box->isVisible();
              });
    QVERIFY(closedByKey);
    // Centres are whole pixels, so halving an odd or even extent can shift each by one. A
    // Manhattan distance of 2 allows one pixel on each axis.
    QVERIFY2((centre - screen.center()).manhattanLength() <= 2, "the box is not centred");
}

void TestApplication::plainMessageStaysWithinHalfTheScreen() {
    // One copy has 21 characters with its trailing blank, so forty make 840, far more than fits on
    // one line in half a screen.
    const QString longMessage = QStringLiteral("Недостаточно данных! ").repeated(40);
    int labelWidth = 0;
    int screenWidth = 0;
    bool wrapped = false;
    withModal([&] { vectors::ui::showPlainMessage(nullptr, longMessage); },
              [&](QWidget* modal) {
                  screenWidth = modal->screen()->availableGeometry().width();
                  auto* label = modal->findChild<QLabel*>("qt_msgbox_label");
                  QVERIFY(label);
                  labelWidth = label->width();
                  // The wordWrap flag alone would not prove that the text was broken into lines,
                  // so the label must also be taller than three lines of its font. Comparing the
                  // text rules out a message shortened to fit.
                  wrapped = label->wordWrap() && label->text() == longMessage &&
                            label->height() > 3 * label->fontMetrics().height();
              });
    QVERIFY(wrapped);
    QVERIFY2(labelWidth <= screenWidth / 2,
             qPrintable(QString("%1 of %2").arg(labelWidth).arg(screenWidth)));
}

void TestApplication::guardShowsFailure_data() {
    // Each row wraps its lambda in std::function because the type streamed into a row has to be
    // the column's type, and every lambda has a type of its own.
    QTest::addColumn<std::function<void()>>("work");
    QTest::addColumn<QString>("text");
    // "1.5" fails to parse because the decimal separator in force is the comma. The message ends
    // in a letter, so the box adds the period.
    QTest::newRow("ConversionError") << std::function<void()>([] { vectors::parseReal("1.5"); })
                                     << "'1.5' is not a valid floating point value.";
    QTest::newRow("FloatFault") << std::function<void()>([] {
        throw vectors::FloatFault(vectors::FloatFaultKind::DivisionByZero);
    }) << "Floating point division by zero.";
    // what() gives plain bytes, and the Cyrillic text comes out right only if they are read as
    // UTF-8.
    QTest::newRow("other std::exception, UTF-8")
        << std::function<void()>([] { throw std::runtime_error("Ошибка записи"); })
        << "Ошибка записи.";
    QTest::newRow("message ending in a period")
        << std::function<void()>([] { throw std::logic_error("Stop."); }) << "Stop.";
    // A thrown int carries no message, so the guard has to supply a text of its own.
    QTest::newRow("not a std::exception")
        << std::function<void()>([] { throw 42; }) << "Неизвестная ошибка.";
}

void TestApplication::guardShowsFailure() {
    QFETCH(std::function<void()>, work);
    QFETCH(QString, text);
    const auto box = expectMessageBox([&] { vectors::ui::runGuarded(nullptr, work); });
    QVERIFY(box.seen);
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QStringLiteral("ui_test_application"));
}

// The counter stands at 1 when parseReal throws. A final 1 shows that the second increment was
// skipped and also that the guard did not run the work again after the failure.
void TestApplication::guardAbandonsTheRestOfTheWork() {
    int steps = 0;
    const auto box = expectMessageBox([&] {
        vectors::ui::runGuarded(nullptr, [&] {
            ++steps;
            vectors::parseReal("abc");
            ++steps;
        });
    });
    QVERIFY(box.seen);
    QCOMPARE(steps, 1);
}

void TestApplication::guardWithoutFailureShowsNothing() {
    // The operand is not evaluated, so no work is run here. The check covers the whole call,
    // including the making of an empty std::function from the braces.
    static_assert(noexcept(vectors::ui::runGuarded(nullptr, {})));
    int steps = 0;
    // withModal's result tells whether a modal window came up; the callback has nothing to do, as
    // none is expected.
    const bool boxShown =
        withModal([&] { vectors::ui::runGuarded(nullptr, [&] { ++steps; }); }, [](QWidget*) {});
    QVERIFY(!boxShown);
    QCOMPARE(steps, 1);
}

// A window's sentence above the failure's message, and the window's step once the box is gone,
// not before: the box's text and the order are seen from the timer and from the step.
void TestApplication::guardShowsAnExplainedFailure() {
    QStringList happened;
    const auto box = expectMessageBox([&] {
        vectors::ui::runGuarded(nullptr, [&] {
            try {
                vectors::parseReal("(6;-3;9)");
            } catch (const std::exception& failure) {
                // The conversion failure is replaced by one that carries the sentence, the failure
                // itself and a step to run later. The step captures by reference, which holds
                // because runGuarded runs it before returning, while the list is still alive.
                throw vectors::ui::ExplainedFailure(
                    QStringLiteral("Поле «Вектор b, координата x»: «(6;-3;9)» — не число."),
                    failure, [&] {
                        happened << (QApplication::activeModalWidget() ? "step with the box open"
                                                                       : "step after the box");
                    });
            }
            happened << "the rest of the work";
        });
    });
    QVERIFY(box.seen);
    QCOMPARE(box.text, QStringLiteral("Поле «Вектор b, координата x»: «(6;-3;9)» — не число.\n"
                                      "'(6;-3;9)' is not a valid floating point value."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    // Comparing the whole list proves three things at once: the step ran once, no modal window was
    // open at that moment, and the line after the try block was never reached.
    QCOMPARE(happened, QStringList{"step after the box"});
    // Its message is the failure's, so that whatever reads what() reads the same.
    const vectors::ui::ExplainedFailure failure(
        "x", vectors::FloatFault(vectors::FloatFaultKind::Overflow));
    // No period here: that rule belongs to the box's text and leaves the exception's message
    // alone. The FloatFault was a temporary and is gone by now, so the message must not depend on
    // it.
    QCOMPARE(failure.what(), "Floating point overflow");
}

// The step may be left out, and the guard then just closes the box. The empty message adds neither
// a line break nor a period, so the sentence stands alone.
void TestApplication::explainedFailureWithoutAfterBox() {
    const auto box = expectMessageBox([&] {
        vectors::ui::runGuarded(nullptr, [&] {
            throw vectors::ui::ExplainedFailure("Нечего строить.", std::runtime_error(""));
        });
    });
    QVERIFY(box.seen);
    QCOMPARE(box.text, QStringLiteral("Нечего строить."));
}

// The Application comes first because widgets and event delivery need it, and so it is also
// destroyed last. qExec returns the number of failed tests, which becomes the exit status.
int main(int argc, char** argv) {
    Application app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_application.moc"
