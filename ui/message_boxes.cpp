#include "message_boxes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "application.h"

namespace vectors::ui {

namespace {

// QMessageBox centres itself over its parent; this box belongs in the middle of the screen.
// showEvent comes before the window is mapped and after QMessageBox has fixed its size, so
// moving here places it without a visible jump.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        QScreen* screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
};

} // namespace

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') {
        return message + QLatin1Char('.');
    }
    return message;
}

void showErrorBox(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, Application::title(), errorBoxText(message),
                    QMessageBox::Ok, parent);
    box.exec();
}

void showPlainMessage(QWidget* parent, const QString& message) {
    ScreenCentredBox box(QMessageBox::NoIcon, Application::title(), message, QMessageBox::NoButton,
                         parent);
    // QMessageBox word-wraps its label and keeps it within half the screen's width on its own.
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace vectors::ui
