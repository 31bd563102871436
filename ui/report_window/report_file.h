#pragma once
// The saved calculation report: the bytes of the file for the memo's text, saved through the
// safe-save path (safe_save.h), so that an old report stays whole when a save fails.

#include <QByteArray>
#include <QString>

#include "shared/safe_save.h"

namespace vectors::ui {

// The file's bytes for a memo text: every line ended by CR LF, the last one included, in UTF-8
// without a byte-order mark. A line break at the very end adds no empty line, so "a\nb" and
// "a\nb\n" give the same file, and an empty text an empty file. The document's own paragraph
// and line separators (U+2029, U+2028) count as line breaks.
QByteArray reportFileBytes(const QString& memoText);

// Saves reportFileBytes(memoText) to the file at path with saveSafely, which throws
// SaveFailure with the error box's message when the save fails.
void saveReportText(const QString& path, const QString& memoText);

} // namespace vectors::ui
