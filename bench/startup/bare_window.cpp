// The reference for the start-up measurement: the least a Qt Widgets program does to show a
// window of the main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Действия над векторами"));
    window.resize(776, 525);
    window.show();
    return app.exec();
}
