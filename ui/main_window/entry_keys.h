#pragma once
// The key rules of the program's entry fields, as plain decisions: the main window's fields and
// the answer fields of the exercises take the same keys. A window's event filter asks filterKey
// (through judgeFieldKey, for the field as it stands) what to do with each key pressed in an
// entry field, judgePaste what to do with a text pasted or dropped there (carryOutPaste does
// it), and the main window
// nextFieldOnEnter where Enter moves the focus; it only carries the answers out, finding the
// field of a role in its own table.
//
// A field takes what keeps its text a number in the making: digits, one decimal mark (none in a
// whole-number field) and a minus at its start; or any text the number reader reads, so that a
// pasted «1,5E+300» or «$1F» can be edited further. Every key that would type a character and
// is refused gets the field's rule (entryRule) shown beside it; nothing is dropped silently.

#include <QChar>
#include <QKeyCombination>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "pages/shared_values.h"

class QAction;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QWidget;

namespace vectors::ui {

class EntryHint;

// What a field holds: the coordinates are reals, the number m and the angle whole numbers.
enum class FieldKind { Real, Whole };
FieldKind fieldKind(Role role);

struct KeyDecision {
    enum Kind {
        Pass,    // the field handles the key as usual (Backspace, arrows, Home, Tab, editing keys)
        Discard, // the key does nothing: a Ctrl, Alt or Meta chord, which types no character
        Refuse,  // the key would type a character the field does not take: the rule is shown
        Insert,  // the field inserts `character` in place of whatever the key would type
        Enter,   // the focus moves on (nextFieldOnEnter); the field still sees the key
        Paste,   // a paste key: the clipboard's text goes through judgePaste
    };
    Kind kind = Discard;
    QChar character;

    friend bool operator==(const KeyDecision&, const KeyDecision&) = default;
};

// Decides by the key and its modifiers alone, never by the text the key event carries, so a
// keyboard layout cannot smuggle other characters in. `text` is the field's current text,
// `insertAt` where a typed character would go (the start of the selection, if any) and
// `selected` how many characters of the selection it would replace: a character is judged by
// the text as it will be once it has replaced the selection. Either decimal mark key types
// `separator`. The standard editing keys (undo, redo, cut, copy, select all) pass to the field;
// the paste keys answer Paste.
KeyDecision filterKey(QKeyCombination key, const QString& text, qsizetype insertAt,
                      qsizetype selected, QChar separator, FieldKind kind);

// Where a typed or pasted text goes in a field: in place of the selection, if there is one, and
// at the cursor otherwise.
struct Insertion {
    qsizetype at;
    qsizetype replacing;
};
Insertion insertion(const QLineEdit* edit);

// filterKey for a key pressed in `edit`, a field of `kind`, as the field stands: its text, its
// cursor and selection, the current decimal separator. A key that types nothing and that Qt has
// no code for passes.
KeyDecision judgeFieldKey(const QLineEdit* edit, FieldKind kind, const QKeyEvent* event);

// The keys that only change what the next key means; a field's note stays for them.
bool isModifierKey(Qt::Key code);

// The field's own entry for the clipboard's paste in its standard context menu, which a window
// sends through judgePaste instead; nullptr where the menu has none.
QAction* pasteEntry(const QMenu* menu);

// `text` with `selected` characters from `insertAt` replaced by `inserted`.
QString replaced(const QString& text, qsizetype insertAt, qsizetype selected,
                 const QString& inserted);

// Whether a field of `kind` may hold `text`: a number in the making as the keys type it (an
// optional leading minus, digits, in a real one at most one `separator`), or a text the number
// reader reads (parseReal with the current decimal separator, parseInteger), a value too large
// for a double included: the calculation says so.
bool acceptableEntry(const QString& text, QChar separator, FieldKind kind);

// The coordinates of a vector text as the result fields write it, «(6;-3;9)», or as a student
// writes it, «6; -3; 9»: `dimension` numbers that parseReal reads (with the current decimal
// separator), between «;», the parentheses optional, white space around each allowed. The
// coordinates come back without that white space.
std::optional<QStringList> vectorCoordinates(const QString& text, qsizetype dimension);

struct PasteDecision {
    enum Kind {
        Insert, // the text goes in unchanged, in place of the selection
        Vector, // the text is a vector: `coordinates` fill the coordinate fields of its vector
        Refuse, // nothing changes; the rule is shown
    };
    Kind kind = Refuse;
    QStringList coordinates;

    friend bool operator==(const PasteDecision&, const PasteDecision&) = default;
};

// Judges a text pasted (or dropped) into a field of `kind` whose page's vectors have
// `dimension` coordinates (0 for a field that holds no coordinate): in whole when the field's
// text with it in place of the selection is acceptable, else as a vector in a coordinate field,
// else not at all. Nothing of a refused text goes in.
PasteDecision judgePaste(const QString& pasted, const QString& text, qsizetype insertAt,
                         qsizetype selected, QChar separator, FieldKind kind, qsizetype dimension);

// Carries out `decision`, judgePaste's on `pasted` over `selected` characters from `insertAt`
// in `edit`: the text goes in as an edit of the field's own (undo takes it back), or the
// vector's coordinates go to `fillVector`, the field's hint dismissed first. False, and nothing
// changed, when the decision refuses the text or a text would not fit its field (which would
// cut it): the window then shows the field's rule.
bool carryOutPaste(QLineEdit* edit, const PasteDecision& decision, const QString& pasted,
                   qsizetype insertAt, qsizetype selected, EntryHint& hint,
                   const std::function<void(const QStringList&)>& fillVector);

// Moves the focus by keyboard, shown as Tab shows it: styles draw the focus ring only in a
// window that has seen the focus move by keyboard, which Qt notes for Tab alone.
void moveFocusTo(QWidget* next);

// The rule a field shows when it refuses a key or a paste, with the current decimal mark.
QString entryRule(Role role, QChar separator);
// The rule of a field of real numbers, any coordinate's: entryRule of a coordinate.
QString realEntryRule(QChar separator);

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
