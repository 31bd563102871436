#include "shared/message_boxes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "shared/application_title.h"

namespace vectors::ui {

namespace {

// QMessageBox word-wraps its label and keeps it within half the screen's width by itself, but
// centres itself over its parent; this box belongs in the middle of the screen. showEvent comes
// after QMessageBox has fixed its size and before the window is mapped, so the box appears in
// its place without a jump.
class PlainBox : public QMessageBox {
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

QString errorBoxText(const QString& sentence, const QString& message) {
    if (message.isEmpty()) {
        return sentence;
    }
    return sentence + u'\n' + errorBoxText(message);
}

namespace {

void showErrorText(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void showErrorBox(QWidget* parent, const QString& message) {
    showErrorText(parent, errorBoxText(message));
}

void showErrorBox(QWidget* parent, const QString& sentence, const QString& message) {
    showErrorText(parent, errorBoxText(sentence, message));
}

void showPlainMessage(QWidget* parent, const QString& message) {
    PlainBox box(QMessageBox::NoIcon, applicationTitle(), message, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace vectors::ui
