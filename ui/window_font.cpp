#include "window_font.h"

#include <QStringList>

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

} // namespace vectors::ui
