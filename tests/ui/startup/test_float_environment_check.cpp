// The start-up check of the floating-point environment: a wrong one shows the error box with
// what is wrong; a right one shows nothing. (That the program then ends with status 1 is seen
// in a real X server, tests/smoke/wrong_float_environment.sh.)

#include <QMessageBox>
#include <QtTest>
#include <cfenv>
#include <fpu_control.h>
#include <functional>

#include "startup/application.h"
#include "shared/application_title.h"
#include "arithmetic/float_environment.h"
#include "startup/float_environment_check.h"
#include "shared/message_boxes.h"
#include "support/modal_watch.h"

using namespace vectors::test;

namespace {

using Change = std::function<void()>;

// Puts the floating-point environment of the running thread wrong on purpose and checks what the
// start-up check answers and shows. The control word and the rounding mode belong to the thread,
// so init saves them before each test and cleanup puts them back, even when a check has ended the
// test early.
void setX87Precision(fpu_control_t precision) {
    fpu_control_t control = 0;
    _FPU_GETCW(control);
    // Bits 8 and 9 hold the x87 precision, so they are cleared before the new value goes in: 0x37F
    // with _FPU_DOUBLE (0x200) becomes 0x27F.
    control = static_cast<fpu_control_t>((control & ~0x300u) | precision);
    _FPU_SETCW(control);
}

} // namespace

class TestFloatEnvironmentCheck : public QObject {
    Q_OBJECT
private slots:
    void init() {
        _FPU_GETCW(control);
        rounding = std::fegetround();
    }
    void cleanup() { restore(); }

    void rightEnvironmentShowsNothing() {
        bool accepted = false;
        const auto box =
            expectMessageBox([&] { accepted = vectors::ui::floatEnvironmentAccepted(); }, 500);
        QVERIFY(!box.seen);
        QVERIFY(accepted);
    }

    void wrongEnvironmentShowsTheErrorBox_data() {
        QTest::addColumn<Change>("change");
        QTest::newRow("x87 at a double's precision")
            << Change([] { setX87Precision(_FPU_DOUBLE); });
        QTest::newRow("rounding upward") << Change([] { std::fesetround(FE_UPWARD); });
    }

    void wrongEnvironmentShowsTheErrorBox() {
        QFETCH(Change, change);
        // Starts as the opposite of the expected answer, so a check that never ran cannot pass.
        bool accepted = true;
        std::string fault;
        const auto box = expectMessageBox([&] {
            // The change is undone inside the same call, so the comparisons below run in the
            // normal environment. The fault is read while the environment is still wrong, since
            // afterwards there would be none to report.
            change();
            fault = vectors::floatEnvironmentFault();
            accepted = vectors::ui::floatEnvironmentAccepted();
            restore();
        });
        QVERIFY(!fault.empty());
        QVERIFY(!accepted);
        QVERIFY(box.seen);
        QCOMPARE(box.text, vectors::ui::errorBoxText(QString::fromStdString(fault)));
        QCOMPARE(box.title, vectors::ui::applicationTitle());
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons.size(), 1);
    }

private:
    void restore() {
        _FPU_SETCW(control);
        std::fesetround(rounding);
    }

    fpu_control_t control = 0;
    int rounding = FE_TONEAREST;
};

int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestFloatEnvironmentCheck test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_float_environment_check.moc"
