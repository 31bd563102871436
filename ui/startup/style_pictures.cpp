#include "startup/style_pictures.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vectors::ui {

namespace {

// A number as QPixmap's cache keys write it: its bytes in memory order, each as two hex
// digits, the low one first.
template <typename T> QString keyDigits(T value) {
    static_assert(std::is_unsigned_v<T>);
    constexpr char digits[] = "0123456789abcdef";
    QString text;
    text.reserve(2 * static_cast<qsizetype>(sizeof value));
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof value; ++i) {
        text += QLatin1Char(digits[bytes[i] & 0xF]);
        text += QLatin1Char(digits[bytes[i] >> 4]);
    }
    return text;
}

// The key under which QPixmap(path) finds a picture already loaded: the absolute path, the
// modification time in seconds, the size, and the kind of pixmap (0, a plain pixmap).
QString pixmapFileKey(const QFileInfo& file) {
    return QLatin1String("qt_pixmap") + file.absoluteFilePath() +
           keyDigits(static_cast<std::uint32_t>(file.lastModified().toSecsSinceEpoch())) +
           keyDigits(static_cast<std::uint64_t>(file.size())) + keyDigits(std::uint32_t{0});
}

const QString groupBoxPicture =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");

} // namespace

QString groupBoxPictureKey() {
    return pixmapFileKey(QFileInfo(groupBoxPicture));
}

void cacheStylePictures() {
    if (QApplication::style()->name() != QLatin1String("fusion")) {
        return;
    }
    const QFileInfo groupBox(groupBoxPicture);
    if (!groupBox.exists()) {
        return;
    }
    const QString key = pixmapFileKey(groupBox);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) {
        return;
    }
    QImageReader reader(groupBox.filePath(), "png");
    reader.setAutoDetectImageFormat(false); // the built-in reader, no plugins asked
    const QImage picture = reader.read();
    if (!picture.isNull()) {
        QPixmapCache::insert(key, QPixmap::fromImage(picture));
    }
}

} // namespace vectors::ui
