// The floor of the start-up measurement: the bare window with one Cyrillic label in the
// desktop's font, the least a window showing any text does (fontconfig read, a face loaded,
// Cyrillic text shaped and its glyphs rasterised).
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Действия над векторами"));
    window.resize(776, 525);
    QLabel label(QStringLiteral("Векторы на плоскости"), &window);
    label.move(16, 16);
    window.show();
    return app.exec();
}
