#pragma once
// The report's unsaved text kept over the end of a run: when the program is ended from outside
// (a logout, a shutdown, Ctrl+C) with an edit in the calculations window, the memo's text goes
// to the recovery file, and the next start offers it back.
//
// The file is a header line, then the text:
//
//     vectors-unsaved-report 1 <length> <sha256>\n
//     <the text in UTF-8>
//
// <length> is the text's size in bytes (decimal), <sha256> the SHA-256 of those bytes in
// lower-case hex. Line breaks in the text are "\n"; nothing else is changed, so the text comes
// back character for character. A file that is not exactly this (cut short, grown, altered, not
// UTF-8) is damaged: it is never taken for a text, and never deleted either.

#include <QByteArray>
#include <QString>

namespace vectors::ui {

// $XDG_STATE_HOME/vectors/unsaved-report, or ~/.local/state/vectors/unsaved-report where
// XDG_STATE_HOME is unset, empty or not an absolute path.
QString reportRecoveryPath();

// The recovery file's bytes for a text.
QByteArray recoveryFileBytes(const QString& text);

// Makes the recovery file at `path` hold `text`, through the safe save (safe_save.h), creating
// the missing folders on the way (for the user alone, as the state folders are meant to be).
// Throws SaveFailure when it cannot.
void saveRecoveryFile(const QString& path, const QString& text);

// What was found at a recovery file's path.
struct RecoveryFile {
    enum class State {
        Missing,    // nothing there: nothing to offer
        Read,       // a whole recovery file: `text` holds its text
        Damaged,    // not a recovery file as this program writes it
        Unreadable, // there, but it cannot be read: `reason` says why
    };
    State state = State::Missing;
    QString text;
    QString reason;
};

// Reads the recovery file at `path`. Only a regular file is read; anything else there (a
// folder, a FIFO) is unreadable.
RecoveryFile readRecoveryFile(const QString& path);

// The text a recovery file's bytes hold, or false when they are damaged.
bool recoveryText(const QByteArray& bytes, QString& text);

// Moves what is at `path` aside, to `path` + ".damaged-<yyyyMMdd-HHmmss>" (with "-2", "-3"…
// added should that name be taken), and returns the new path; never replaces anything. On
// failure returns an empty string and sets `reason` to the system's text.
QString keepRecoveryFileAside(const QString& path, QString& reason);

} // namespace vectors::ui
