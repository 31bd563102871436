#pragma once
// The save dialog of the windows: the calculations window's report and the plot window's
// picture are both saved through one of these.

#include <QString>

class QFileDialog;
class QWidget;

namespace vectors::ui {

// A save dialog over `parent` (which owns it), named `objectName`: Qt's own dialog on every
// desktop, so that the default suffix and the question before replacing a file behave the same
// everywhere. A name typed without an extension gets `defaultSuffix`. `nameFilter`, when given,
// is the one file type offered ("Рисунок PNG (*.png)").
QFileDialog* makeSaveDialog(QWidget* parent, const QString& objectName,
                            const QString& defaultSuffix, const QString& nameFilter = {});

// Runs the dialog; the chosen file's path, or an empty string when the user cancelled.
QString chooseSaveFile(QFileDialog& dialog);

} // namespace vectors::ui
