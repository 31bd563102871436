#pragma once

#include <QFont>

class QWidget;

namespace vectors::ui {

// The face the three windows were laid out for: a narrow sans serif at 8 points, whose
// captions fit the forms' buttons. Liberation Sans first; where it is missing, a face of the
// same widths, then a condensed one, then the desktop's own sans serif.
QFont windowFont();

// The face of the main window's labels: the window's, bold, 19 pixels high.
QFont labelFont();

// Gives a fixed form windowFont(), and every control on it too (the form's own windows apart)
// whose kind the desktop gives a face of its own. A platform theme can set one for buttons,
// radio buttons, labels and the like (qt6ct gives every kind its face); Qt gives such a control
// the face of its kind rather than its form's, since the form's face is the application's at
// the time the forms are made (WindowFontScope) and so passes nothing on. Set on the control
// itself, the form's face holds whatever the desktop later sets.
void setFormFace(QWidget* form);

// While it exists, the application's font is windowFont(), so that the windows made meanwhile
// make every control in the face it shows. Qt makes a control in the application's font (the
// tab pages of a form, and everything on them, have no parent yet when they are made), lays it
// out, and lays it out again when the window's own face reaches it: the desktop's face loaded
// and its fallbacks searched, and every line edit laid out twice, for nothing. On its end the
// desktop's font is the application's again, for whatever is made later (message boxes, Qt's
// dialogs, menus, tooltips, the theory). The widgets that exist already hear of neither change
// (Qt tells only the application object), and the fonts the desktop gives particular kinds of
// widget stay as they were. Nor do the controls made meanwhile hear of its end: they keep the
// window's face, as they should on the three forms, which set that face themselves. Anything
// else made meanwhile that keeps a copy of the application's font must take it later instead
// (the plot's canvas takes it when its picture is made).
class WindowFontScope {
public:
    WindowFontScope();
    ~WindowFontScope();
    WindowFontScope(const WindowFontScope&) = delete;
    WindowFontScope& operator=(const WindowFontScope&) = delete;

private:
    QFont desktop_;
};

} // namespace vectors::ui
