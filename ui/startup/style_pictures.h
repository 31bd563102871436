#pragma once

namespace vectors::ui {

// The Fusion style draws every group box frame from a small PNG among Qt's own resources,
// which it loads with QPixmap on the first paint. Given no format, the image reader behind it
// first loads every image-format plugin to ask whether it reads the file (three libraries and
// a JPEG decoder: a fifth of the first paint's instructions and about 200 KiB) and only then
// turns to its built-in PNG reader. This decodes the picture with the PNG reader directly and
// puts it into the pixmap cache under the key QPixmap's loading looks it up by, so the style
// finds it there; the pixels are the ones it would have loaded itself. With another style this
// does nothing; should the cache key ever be another one, the style loads its picture as
// before, and only the decoding here (a tenth of a millisecond) is lost.
// Call once the application object exists, before the first window is painted.
void cacheStylePictures();

} // namespace vectors::ui
