#pragma once

#include <QString>

namespace vectors::ui {

// The Fusion style draws every group box frame from a small PNG among Qt's own resources,
// which it loads with QPixmap on the first paint. Given no format, the image reader behind it
// first loads every image-format plugin to ask whether it reads the file (three libraries and
// a JPEG decoder, the larger part of the first paint's image work; bench/README.md has the
// figures) and only then turns to its built-in PNG reader. This decodes the picture with the
// PNG reader directly and puts it into the pixmap cache under the key QPixmap's loading looks
// it up by, so the style finds it there; the pixels are the ones it would have loaded itself.
// That key is Qt's own, not part of its interface, and rebuilt here as Qt 6 writes it: should
// a Qt update change it, the style would quietly load its picture as before, and
// ui_test_startup fails (the style must draw what is cached under this key). With another
// style this does nothing.
// Call once the application object exists, before the first window is painted.
void cacheStylePictures();

// The key cacheStylePictures() puts the group box picture under.
QString groupBoxPictureKey();

} // namespace vectors::ui
