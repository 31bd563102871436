/*
 * Builds a configured save dialog and runs it modally, yielding only a path; no file is created or
 * written here.
 */
#include "shared/save_dialog.h"

#include <QFileDialog>

namespace vectors::ui {

QFileDialog* makeSaveDialog(QWidget* parent, const QString& objectName,
                            const QString& defaultSuffix, const QString& nameFilter) {
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(objectName);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet, which a new save needs.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(defaultSuffix);
    if (!nameFilter.isEmpty()) {
        dialog->setNameFilter(nameFilter);
    }
    return dialog;
}

QString chooseSaveFile(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    const QStringList chosen = dialog.selectedFiles();
    // first() must not be called on an empty list, so no selection gives the same empty string as
    // cancelling.
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace vectors::ui
