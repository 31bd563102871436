// Every caption of the five windows fits the room the form gives it: buttons, radio buttons,
// labels, group box titles and tabs. The test runs at scale 1 and again at scale 2, where the
// text is laid out at twice the resolution and its hinting, and so its width, can differ; and
// both again under a face the desktop's platform theme imposes (IMPOSED_FONT names it, "family,
// points"), which the forms' controls must not take. Every run sees the fonts of one font
// configuration of its own, whatever else the machine has.

#include <QApplication>
#include <QCommonStyle>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

#include "exercises/Unit5.h"
#include "exercises/exercises.h"
#include "main_window/Unit1.h"
#include "plot_window/Unit3.h"
#include "report_window/Unit2.h"
#include "space_picture/Unit4.h"
#include "startup/program_windows.h"
#include "support/ui_test_support.h"

namespace {

// The width a push button's picture and caption need with the style's margins, counted as the
// button's own size hint counts them, but short of the style's least width for any button with
// a caption (Fusion gives every such button at least 80 pixels, more than the 75 of the forms'
// small buttons, whatever its caption).
int pushButtonNeed(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->autoDefault()) {
        option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    if (button->isDefault()) {
        option.features |= QStyleOptionButton::DefaultButton;
    }
    QSize contents = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (!button->icon().isNull()) {
        contents.rwidth() += button->iconSize().width() + 4;
        contents.setHeight(std::max(contents.height(), button->iconSize().height()));
    }
    option.rect.setSize(contents);
    const auto* common = qobject_cast<const QCommonStyle*>(button->style());
    if (common == nullptr) {
        return button->sizeHint().width();
    }
    return common->QCommonStyle::sizeFromContents(QStyle::CT_PushButton, &option, contents, button)
        .width();
}

// The room of a label: from its left edge to the nearest control that starts to its right on
// the same line, or to its parent's right edge. Labels size themselves to their text, so their
// own width says nothing; what matters is that the text does not run under the next control.
int labelRoom(const QLabel* label) {
    const QRect own(label->pos(), label->sizeHint());
    int right = label->parentWidget()->width();
    for (const QObject* object : label->parentWidget()->children()) {
        const auto* other = qobject_cast<const QWidget*>(object);
        if (other == nullptr || other == label || other->isWindow()) {
            continue;
        }
        const QRect its = other->geometry();
        const bool sameLine = its.top() <= own.bottom() && own.top() <= its.bottom();
        if (sameLine && its.left() > own.left()) {
            right = std::min(right, its.left());
        }
    }
    return right - own.left();
}

// The least room left over so far, for one kind of control.
struct Narrowest {
    int margin = std::numeric_limits<int>::max();
    QString where;
};

} // namespace

class TestCaptionFit : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vectors::ui::ProgramWindows> windows;
    vectors::ui::TForm1* form1 = nullptr;
    vectors::ui::TForm2* form2 = nullptr;
    vectors::ui::TForm3* form3 = nullptr;
    vectors::ui::TForm4* form4 = nullptr;
    vectors::ui::TForm5* form5 = nullptr;
    std::map<QString, Narrowest> narrowest; // by kind of control
    int rows = 0;

    std::vector<QWidget*> forms() const { return {form1, form2, form3, form4, form5}; }

    void addRow(const QString& kind, const QString& window, const QString& name,
                const QString& caption, int need, int room) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 «%3»").arg(window, name, caption)))
            << kind << need << room;
        ++rows;
    }

    // The controls of `form` itself: the calculations and plot windows are children of the
    // main window, their controls are not the main window's.
    template <typename T> static QList<T*> controlsOf(const QWidget* form) {
        QList<T*> own;
        for (T* control : form->findChildren<T*>()) {
            if (control->window() == form) {
                own << control;
            }
        }
        return own;
    }

    void addControls(const QString& window, const QWidget* form) {
        // The style's least width for a captioned button, to tell it from a caption's need.
        QPushButton probe(QStringLiteral("x"));
        probe.setFont(form->font());
        const int leastButton = probe.sizeHint().width();
        for (const QPushButton* button : controlsOf<const QPushButton>(form)) {
            const int need = pushButtonNeed(button);
            const int hint = button->sizeHint().width();
            // The count above is the size hint's own wherever the style's least width does not
            // take over.
            QVERIFY2(need == hint || (need < hint && hint == leastButton),
                     qPrintable(QStringLiteral("%1: need %2, size hint %3, least width %4")
                                    .arg(button->objectName())
                                    .arg(need)
                                    .arg(hint)
                                    .arg(leastButton)));
            addRow(QStringLiteral("button"), window, button->objectName(), button->text(), need,
                   button->width());
        }
        for (const QRadioButton* radio : controlsOf<const QRadioButton>(form)) {
            addRow(QStringLiteral("radio button"), window, radio->objectName(), radio->text(),
                   radio->sizeHint().width(), radio->width());
        }
        for (const QLabel* label : controlsOf<const QLabel>(form)) {
            if (label->wordWrap()) {
                // Broken into lines at its width, it must not run below its bottom.
                addRow(QStringLiteral("wrapped label"), window, label->objectName(), label->text(),
                       label->heightForWidth(label->width()), label->height());
                continue;
            }
            addRow(QStringLiteral("label"), window, label->objectName(), label->text(),
                   label->sizeHint().width(), labelRoom(label));
        }
        for (const QGroupBox* group : controlsOf<const QGroupBox>(form)) {
            // A group box without a layout has no size hint of its own; its least size is its
            // title with the style's margins.
            addRow(QStringLiteral("group box"), window, group->objectName(), group->title(),
                   group->minimumSizeHint().width(), group->width());
        }
        for (const QTabWidget* pages : controlsOf<const QTabWidget>(form)) {
            // The tabs take their size hints side by side; each must end inside the page control.
            const QTabBar* bar = pages->tabBar();
            for (int i = 0; i < pages->count(); ++i) {
                const QRect tab = bar->tabRect(i);
                const int end = bar->mapTo(pages, tab.topRight()).x() + 1;
                addRow(QStringLiteral("tab"), window,
                       pages->objectName() + QStringLiteral(" tab ") + QString::number(i),
                       pages->tabText(i), end, pages->width());
            }
        }
    }

private slots:
    void initTestCase() {
        windows = std::make_unique<vectors::ui::ProgramWindows>();
        form1 = &windows->form1();
        form2 = &windows->form2();
        form3 = &windows->form3();
        form4 = &windows->form4(); // made on first use
        form5 = &windows->form5(); // made on first use
        for (QWidget* form : forms()) {
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form));
        }
    }

    void cleanupTestCase() {
        // The room left over, for the record: the least of each kind of control.
        for (const auto& [kind, least] : narrowest) {
            qInfo("scale %g, narrowest %s margin: %d px, %s",
                  QGuiApplication::primaryScreen()->devicePixelRatio(), qPrintable(kind),
                  least.margin, qPrintable(least.where));
        }
        windows.reset();
    }

    // The run's desktop face is the one it means to impose, or the test would prove nothing.
    void desktopFaceAsImposed() {
        const QString imposed = qEnvironmentVariable("IMPOSED_FONT");
        if (imposed.isEmpty()) {
            QSKIP("no face imposed in this run");
        }
        const QFontInfo desktop(QApplication::font());
        QVERIFY2(desktop.family() == imposed.section(u',', 0, 0) &&
                     desktop.pointSize() == imposed.section(u',', 1).toInt(),
                 qPrintable(QStringLiteral("the desktop's face is %1 %2, not %3: is the platform "
                                           "theme (qt6ct) installed?")
                                .arg(desktop.family())
                                .arg(desktop.pointSize())
                                .arg(imposed)));
    }

    // The forms were drawn for a narrow face; the windows must get the one they ask for.
    void windowsUseTheNarrowFace() {
        for (const QWidget* form : forms()) {
            const QFontInfo face(form->font());
            QCOMPARE(face.family(), QStringLiteral("Liberation Sans"));
            QCOMPARE(face.pointSize(), 8);
        }
        // Every control of theirs too, whatever face the desktop gives its kind.
        for (const QWidget* form : forms()) {
            for (const QWidget* control : controlsOf<const QWidget>(form)) {
                const QFontInfo face(control->font());
                QVERIFY2(face.family() == QStringLiteral("Liberation Sans"),
                         qPrintable(control->objectName() + ": " + face.family()));
                if (qobject_cast<const QLabel*>(control) == nullptr ||
                    !control->objectName().startsWith(QStringLiteral("Label"))) {
                    QVERIFY2(face.pointSize() == 8, qPrintable(control->objectName()));
                }
            }
        }
        const QFontInfo label(vectors::test::control<QLabel>(form1, "Label11")->font());
        QCOMPARE(label.family(), QStringLiteral("Liberation Sans"));
        QVERIFY(label.bold());
        QCOMPARE(label.pixelSize(), 19);
    }

    void captionFits_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("need");
        QTest::addColumn<int>("room");
        addControls(QStringLiteral("Form1"), form1);
        addControls(QStringLiteral("Form2"), form2);
        addControls(QStringLiteral("Form3"), form3);
        addControls(QStringLiteral("Form4"), form4);
        addControls(QStringLiteral("Form5"), form5);
        // Form1: 18 buttons («Проверь себя» on each page among them), 19 radio buttons, 47
        // labels (the plane page's angle note among them), 6 group boxes, 3 tabs; Form2: 1
        // button; Form3: 3 buttons; Form4: 1 button, 1 label; Form5: 7 buttons, 2 radio buttons,
        // 10 labels. A walk that finds fewer has lost some.
        QCOMPARE(rows, 18 + 19 + 47 + 6 + 3 + 1 + 3 + 1 + 1 + 7 + 2 + 10);
    }
    // The exercise window's texts that change with the task: the wording of every kind at every
    // level, and the verdict of a wrong answer, which carries the right one, each in its
    // word-wrapped label.
    void exerciseTextsFit_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("need");
        QTest::addColumn<int>("room");
        namespace ex = vectors::exercises;
        auto* wording = vectors::test::control<QLabel>(form5, "TaskLabel");
        auto* verdict = vectors::test::control<QLabel>(form5, "VerdictLabel");
        const QString saved = wording->text();
        for (const ex::Level level : ex::allLevels) {
            for (const ex::TaskKind kind : ex::allTaskKinds()) {
                int widest = -1;
                QString widestText;
                int widestVerdict = -1;
                QString widestVerdictText;
                for (std::uint64_t seed = 1; seed <= 20; ++seed) {
                    ex::ExerciseRandom random(seed);
                    const ex::Task task = ex::generateTask(kind, level, random);
                    const QString text = QString::fromStdString(ex::taskWording(task));
                    wording->setText(text);
                    if (const int need = wording->heightForWidth(wording->width()); need > widest) {
                        widest = need;
                        widestText = text;
                    }
                    ex::CheckResult wrong;
                    wrong.verdict = ex::Verdict::Wrong;
                    const QString said = QString::fromStdString(ex::verdictText(task, wrong));
                    verdict->setText(said);
                    if (const int need = verdict->heightForWidth(verdict->width());
                        need > widestVerdict) {
                        widestVerdict = need;
                        widestVerdictText = said;
                    }
                }
                QTest::newRow(qPrintable(QStringLiteral("TaskLabel «%1»").arg(widestText)))
                    << QStringLiteral("wording") << widest << wording->height();
                QTest::newRow(
                    qPrintable(QStringLiteral("VerdictLabel «%1»").arg(widestVerdictText)))
                    << QStringLiteral("verdict") << widestVerdict << verdict->height();
            }
        }
        wording->setText(saved);
        verdict->clear();
    }
    void exerciseTextsFit() { captionFits(); }

    void captionFits() {
        QFETCH(QString, kind);
        QFETCH(int, need);
        QFETCH(int, room);
        if (Narrowest& least = narrowest[kind]; room - need < least.margin) {
            least = {room - need, QString::fromUtf8(QTest::currentDataTag())};
        }
        QVERIFY2(need <= room,
                 qPrintable(QStringLiteral("needs %1 px, has %2").arg(need).arg(room)));
    }
};

QTEST_MAIN(TestCaptionFit)
#include "test_caption_fit.moc"
