#pragma once
// The key rules of the main window's entry fields, as plain decisions. The window's event
// filter asks filterKey what to do with each key pressed in an entry field and
// nextFieldOnEnter where Enter moves the focus; it only carries the answers out, finding the
// field of a role in its own table.

#include <QChar>
#include <QKeyCombination>
#include <QString>

#include "pages/shared_values.h"

namespace vectors::ui {

struct KeyDecision {
    enum Kind {
        Pass,    // the field handles the key as usual (Backspace, arrows, Home, Tab, editing keys)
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
// `insertAt` where a typed character would go (the start of the selection, if any) and
// `selected` how many characters of the selection it would replace. The standard editing keys
// (undo, redo, cut, copy, paste, select all) pass to the field: what they bring in is judged
// when it is read as a number, like a paste from the context menu.
KeyDecision filterKey(QKeyCombination key, const QString& text, qsizetype insertAt,
                      qsizetype selected, QChar separator);

// Where Enter in an entry field moves the focus.
struct EnterTarget {
    enum Kind {
        Nowhere,         // the focus stays
        Field,           // the entry field of `role`
        CalculateButton, // the page's Calculate button
    };
    Kind kind = Nowhere;
    Role role = Role::Ax;

    friend bool operator==(const EnterTarget&, const EnterTarget&) = default;
};

// Where Enter moves the focus from the entry field of `role`, with `operation` selected on
// `page`: to the field of the next role the operation needs, in the order of neededRoles, and
// from the last one to the page's Calculate button. The field of a role the operation does not
// need (the main window hides it) moves nothing.
EnterTarget nextFieldOnEnter(Page page, Operation operation, Role role);

} // namespace vectors::ui
