#pragma once
// The key rules of the main window's entry fields, as plain decisions. The window's event
// filter asks filterKey what to do with each key pressed in an entry field and
// nextFieldOnEnter where Enter moves the focus; it only carries the answers out.

#include <QChar>
#include <QKeyCombination>
#include <QString>

#include "shared_values.h"

namespace vectors::ui {

struct KeyDecision {
    enum Kind {
        Pass,    // the field handles the key as usual (Backspace, arrows, Home, Tab, F-keys...)
        Discard, // the key does nothing
        Insert,  // the field inserts `character` in place of whatever the key would type
        Enter,   // the focus moves on (nextFieldOnEnter); the field still sees the key
    };
    Kind kind = Discard;
    QChar character;

    friend bool operator==(const KeyDecision&, const KeyDecision&) = default;
};

// Decides by the key and its modifiers alone, never by the text the key event carries, so a
// keyboard layout cannot smuggle other characters in. `text` is the field's current text,
// `insertAt` where a typed character would go (the start of the selection, if any).
KeyDecision filterKey(QKeyCombination key, const QString& text, qsizetype insertAt,
                      QChar separator);

// The object name of the control that Enter in entry field `field` moves the focus to, with
// `operation` selected on `page`; empty when Enter moves nothing.
QString nextFieldOnEnter(Page page, Operation operation, const QString& field);

} // namespace vectors::ui
