#pragma once
// Saving a file without ever destroying what it replaces. The target's folder is found once,
// each symbolic link on the way looked at before it is followed, and everything after works
// relative to that folder, so that a name swapped meanwhile cannot redirect the save. The new
// content goes to a file of its own without a name (a hidden temporary one where the file
// system cannot make such a file), is written and flushed to the disk, and only then takes the
// target's name, in one rename; the folder is flushed after it. A save that fails or is killed
// halfway leaves the old file as it was and nothing beside it.
//
// A file the replacement could not keep whole is written in place instead, as careful editors
// do: one with other hard links, one in a folder the user may not write, one whose owner, group
// or extended attributes (its access control list among them) the user cannot give a new file.
// It keeps everything it had but its content; the content is not replaced in one step, but the
// space for it is reserved first, so that a full disk is found before anything is overwritten.
// The calculation report, the plot picture and printing to a PDF file are all saved through
// here.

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
// "Cannot create file "<absolute path>". <reason>" when the file cannot be created or replaced
// (a name with U+FFFD standing for bytes that were not UTF-8, a symbolic link another user put
// into a shared folder, and anything but a regular file among them), and with "Stream write error.
// <reason>" when the content cannot be stored whole, the reason being the system's. A write in
// place that stopped after overwriting part of the old content says so in a further sentence.
void saveSafely(const QString& path, const QByteArray& bytes);

// The content as `write` puts it into the device it is given (QImage::save(&device, "PNG")
// works as it is), then saved as above. A `write` that returns false saves nothing and fails
// with "Stream write error".
void saveSafely(const QString& path, const std::function<bool(QIODevice&)>& write);

} // namespace vectors::ui
