#pragma once

#include <QIcon>

#include "shared/program_identity.h"

namespace vectors::ui {

// The program's icon, the picture its desktop entry names, at the sizes window decorations and
// task switchers ask for (windowIconSizes). It is built into the program, so no icon
// theme is searched; each size is read from the program's resources when first asked for.
QIcon programIcon();

// Makes programIcon() the application's window icon once the first window has drawn its first
// frame: the window manager takes the icon from the window at any time, and setting it reads
// and converts every size of it, which would otherwise delay that frame. Call once, with the
// application object made.
void setProgramIconAfterFirstPaint();

} // namespace vectors::ui
