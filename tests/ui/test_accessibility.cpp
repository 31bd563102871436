// What a screen reader finds, read through Qt's accessibility interfaces as the desktop's
// accessibility bridge reads them: the name and tooltip of every entry field, the result
// fields named by their «Результат» labels, and the plot picture with a description of what is
// drawn on it.

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "Unit1.h"
#include "Unit3.h"
#include "application.h"
#include "modal_watch.h"
#include "ui_test_support.h"

using vectors::SharedValues;
using namespace vectors::test;
using vectors::ui::TForm3;

namespace {

QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    if (!interface) {
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    }
    return interface;
}

QString accessibleName(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}

} // namespace

class TestMainWindowNames : public QObject {
    Q_OBJECT
private slots:
    void init() { windows = shownProgramWindows(); }
    void cleanup() { windows.reset(); }

    void fieldNames_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        const QStringList space = {"Edit1", "Edit2", "Edit3", "Edit4",  "Edit5",
                                   "Edit6", "Edit7", "Edit10", "Edit11"};
        const QStringList vectors = {"a", "b", "c"};
        const QStringList axes = {"x", "y", "z"};
        for (qsizetype i = 0; i < space.size(); ++i) {
            QTest::newRow(qPrintable(space[i]))
                << space[i]
                << QString("Вектор %1, координата %2").arg(vectors[i / 3], axes[i % 3]);
        }
        QTest::newRow("Edit8") << "Edit8" << "Число m";
        QTest::newRow("Edit13") << "Edit13" << "Вектор a, координата x";
        QTest::newRow("Edit14") << "Edit14" << "Вектор a, координата y";
        QTest::newRow("Edit15") << "Edit15" << "Вектор b, координата x";
        QTest::newRow("Edit16") << "Edit16" << "Вектор b, координата y";
        QTest::newRow("Edit17") << "Edit17" << "Число m";
        QTest::newRow("Edit18") << "Edit18" << "Угол между векторами, в градусах";
        QTest::newRow("Edit9") << "Edit9" << "Результат";
        QTest::newRow("Edit12") << "Edit12" << "Результат";
    }
    // Each field is an editable text announced by what it holds, not by the group it sits in.
    void fieldNames() {
        QFETCH(QString, field);
        QFETCH(QString, name);
        auto* edit = control<QLineEdit>(&windows->form1(), field);
        QCOMPARE(accessible(edit)->role(), QAccessible::EditableText);
        QCOMPARE(accessibleName(edit), name);
        // The same words for the eye, on hovering.
        QCOMPARE(edit->toolTip(), field == "Edit9" || field == "Edit12" ? QString() : name);
    }

    // The table above holds every field of the window.
    void everyFieldIsInTheTable() {
        QCOMPARE(windows->form1().findChildren<QLineEdit*>().size(), 18);
    }

    void resultLabelsNameTheResultFields_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("field");
        QTest::newRow("Label11 → Edit9") << "Label11" << "Edit9";
        QTest::newRow("Label15 → Edit12") << "Label15" << "Edit12";
    }
    void resultLabelsNameTheResultFields() {
        QFETCH(QString, label);
        QFETCH(QString, field);
        auto* caption = control<QLabel>(&windows->form1(), label);
        auto* edit = control<QLineEdit>(&windows->form1(), field);
        QCOMPARE(caption->buddy(), edit);
        // The bridge reports the pair as a label relation both ways.
        const auto labels = accessible(edit)->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->object(), caption);
        const auto labelled = accessible(caption)->relations(QAccessible::Labelled);
        QCOMPARE(labelled.size(), 1);
        QCOMPARE(labelled.front().first->object(), edit);
    }

private:
    std::unique_ptr<vectors::ui::ProgramWindows> windows;
};

int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestMainWindowNames names;
    return QTest::qExec(&names, argc, argv);
}

#include "test_accessibility.moc"
