#include "shared/program_icon.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <array>
#include <map>

namespace vectors::ui {

namespace {

// Reads a picture only when a size is asked for. QIcon::addFile would read and decode every
// file as it is added, while the program is still starting.
class ProgramIconEngine : public QIconEngine {
public:
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : windowIconSizes) {
            sizes.append(QSize(side, side));
        }
        return sizes;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int wanted = std::max(size.width(), size.height());
        if (wanted <= 0) {
            return QPixmap();
        }
        // The smallest picture at least as large as asked for, or the largest one.
        int side = windowIconSizes.back();
        for (const int available : windowIconSizes) {
            if (available >= wanted) {
                side = available;
                break;
            }
        }
        QPixmap& picture = pictures_[side];
        if (picture.isNull()) {
            // The built-in PNG reader: given the format alone, the image reader would first
            // load every image-format plugin to ask whether it reads PNG.
            QImageReader reader(QStringLiteral(":/icon/%1.png").arg(side), "png");
            reader.setAutoDetectImageFormat(false);
            picture = QPixmap::fromImage(reader.read());
        }
        if (picture.size() == size || picture.isNull()) {
            return picture;
        }
        return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("vectors::ProgramIconEngine"); }

private:
    std::map<int, QPixmap> pictures_;
};

// Watches every event of the application until the first paint of a widget, then sets the
// window icon once the event loop is back: after that paint has reached the screen.
class IconAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QGuiApplication::setWindowIcon(programIcon());
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

QIcon programIcon() {
    return QIcon(new ProgramIconEngine);
}

void setProgramIconAfterFirstPaint() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new IconAfterFirstPaint(application));
}

} // namespace vectors::ui
