#pragma once

#include <QString>

namespace vectors::ui {

// The title every box and window is captioned with: the running program's file name without
// folder and without everything from its first "."; letters after the first in lower case.
QString applicationTitle();

// The rule behind applicationTitle(), for any file path.
QString titleFromPath(const QString& path);

} // namespace vectors::ui
