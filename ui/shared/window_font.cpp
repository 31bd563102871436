#include "shared/window_font.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QWidget>

namespace vectors::ui {

QFont windowFont() {
    QFont font;
    // Arimo, Arial and Nimbus Sans share Liberation Sans's widths; DejaVu Sans Condensed is a
    // little wider, plain DejaVu Sans (the desktop's usual sans serif) much wider.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

QFont labelFont() {
    QFont font = windowFont();
    font.setBold(true);
    font.setPixelSize(19);
    return font;
}

void setFormFace(QWidget* form) {
    const QFont face = windowFont();
    form->setFont(face);
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (control->window() != form) {
            continue;
        }
        // The application's font for the control's kind: the application's own, unless the
        // desktop gives that kind a face.
        const bool kindHasAFace = QApplication::font(control) != QGuiApplication::font();
        if (kindHasAFace || control->font() != face) {
            control->setFont(face);
        }
    }
}

WindowFontScope::WindowFontScope() : desktop_(QGuiApplication::font()) {
    // QGuiApplication's, not QApplication's: the latter would send every existing widget the
    // change and forget the desktop's fonts for particular kinds of widget.
    QGuiApplication::setFont(windowFont());
}

WindowFontScope::~WindowFontScope() {
    QGuiApplication::setFont(desktop_);
}

} // namespace vectors::ui
