#pragma once
// Driving a save dialog in window tests as a user does: open the folder, type the name into the
// name field, press Enter.

#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

#include "support/ui_test_support.h"

namespace vectors::test {

// Opens the folder in the save dialog and types the name into its name field, as a user would.
// (A typed leading "/" makes the dialog change folder by itself, at a moment of its own
// choosing, hence the folder first.)
inline void typeName(QWidget* modal, const QString& folder, const QString& name) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY2(dialog != nullptr, "the save dialog did not open");
    dialog->setDirectory(folder);
    QVERIFY(activate(dialog));
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(edit != nullptr);
    QVERIFY(edit->hasFocus());
    typeText(name);
    QCOMPARE(edit->text(), name);
}

// Types the name and presses Enter in the name field.
inline void enterName(QWidget* modal, const QString& folder, const QString& name) {
    typeName(modal, folder, name);
    QTest::keyClick(focused, Qt::Key_Return);
}

} // namespace vectors::test
