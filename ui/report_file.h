#pragma once
// Saving the calculations window's text. The file replaces its target only once it is
// complete: an old report stays whole when a save fails halfway.

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace vectors::ui {

// A save that did not happen; what() is the message for the error box (UTF-8).
class SaveFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's bytes for a memo text: every line ended by CR LF, the last one included, in UTF-8
// without a byte-order mark. A line break at the very end adds no empty line, so "a\nb" and
// "a\nb\n" give the same file, and an empty text an empty file. The document's own paragraph
// and line separators (U+2029, U+2028) count as line breaks.
QByteArray reportFileBytes(const QString& memoText);

// Writes reportFileBytes(memoText) to the file at path, creating or replacing it. Throws
// SaveFailure with "Cannot create file "<absolute path>". <system text>" when the file cannot be
// created or replaced, and with "Stream write error" when the text cannot be stored whole.
void saveReportText(const QString& path, const QString& memoText);

} // namespace vectors::ui
