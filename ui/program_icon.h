#pragma once

#include <QIcon>

namespace vectors::ui {

// The desktop's name for the program: its desktop entry, metainfo and icon are named after it.
inline constexpr char desktopId[] = "org.vectorscalc.Vectors";

// The program's icon, the picture its desktop entry names, at the sizes window decorations and
// task switchers ask for (16, 32, 48 and 64 pixels). It is built into the program, so no icon
// theme is searched; each size is read from the program's resources when first asked for.
QIcon programIcon();

// Makes programIcon() the application's window icon once the first window has drawn its first
// frame: the window manager takes the icon from the window at any time, and setting it reads
// and converts every size of it, which would otherwise delay that frame. Call once, with the
// application object made.
void setProgramIconAfterFirstPaint();

} // namespace vectors::ui
