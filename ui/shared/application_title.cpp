#include "shared/application_title.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vectors::ui {

QString applicationTitle() {
    return titleFromPath(QCoreApplication::applicationFilePath());
}

QString titleFromPath(const QString& path) {
    // The base name is the file name up to its first ".".
    const QString name = QFileInfo(path).baseName();
    return name.left(1) + name.mid(1).toLower();
}

} // namespace vectors::ui
