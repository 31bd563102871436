#pragma once
// Saving a file without ever destroying what it replaces: the new content goes to a temporary
// file in the target's folder and is renamed over the target only once it is whole, so that a
// save that fails halfway leaves the old file as it was. The calculation report is saved
// through here; so can anything else the program writes, pictures included.

#include <QByteArray>
#include <QString>
#include <functional>
#include <stdexcept>

class QIODevice;

namespace vectors::ui {

// A save that did not happen; what() is the message for the error box (UTF-8).
class SaveFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Makes `bytes` the whole content of the file at `path` (absolute, or relative to the current
// folder), creating or replacing it. Throws SaveFailure with
// "Cannot create file "<absolute path>". <reason>" when the file cannot be created or replaced,
// and with "Stream write error" when the content cannot be stored whole.
void saveSafely(const QString& path, const QByteArray& bytes);

// The content as `write` puts it into the device it is given (QImage::save(&device, "PNG")
// works as it is), then saved as above. A `write` that returns false saves nothing and fails
// with "Stream write error".
void saveSafely(const QString& path, const std::function<bool(QIODevice&)>& write);

} // namespace vectors::ui
