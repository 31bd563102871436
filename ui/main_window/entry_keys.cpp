#include "main_window/entry_keys.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QWidget>
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "arithmetic/float_fault.h"
#include "main_window/entry_hint.h"
#include "number_text/number_text.h"

namespace vectors::ui {

namespace {

bool isBoundTo(const QKeySequence& pressed, QKeySequence::StandardKey standard) {
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(standard);
    return std::find(bindings.begin(), bindings.end(), pressed) != bindings.end();
}

// The copy, cut, undo and select-all keys of the platform, Ctrl+Insert among them: the field's
// own editing, which its context menu offers with these keys too.
bool isEditingShortcut(QKeyCombination key) {
    static constexpr std::array editing = {QKeySequence::Copy, QKeySequence::Cut,
                                           QKeySequence::Undo, QKeySequence::Redo,
                                           QKeySequence::SelectAll};
    const QKeySequence pressed(key);
    return std::any_of(
        editing.begin(), editing.end(),
        [&pressed](QKeySequence::StandardKey standard) { return isBoundTo(pressed, standard); });
}

// The paste keys of the platform, Shift+Insert among them.
bool isPaste(QKeyCombination key) {
    return isBoundTo(QKeySequence(key), QKeySequence::Paste);
}

// What the keys let a field hold on the way to a number: an optional leading minus, digits and,
// in a real field, at most one decimal mark, anywhere after the minus.
bool isNumberInTheMaking(const QString& text, QChar separator, FieldKind kind) {
    bool mark = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            continue;
        }
        if (c == u'-' && i == 0) {
            continue;
        }
        if (c == separator && kind == FieldKind::Real && !mark) {
            mark = true;
            continue;
        }
        return false;
    }
    return true;
}

// Whether the number reader reads `text`: parseReal with the current decimal separator, or
// parseInteger. A value too large for a double is read: the calculation says it is too large.
bool readsAsNumber(const QString& text, FieldKind kind) {
    const std::string utf8 = text.toStdString();
    try {
        if (kind == FieldKind::Whole) {
            parseInteger(utf8);
        } else {
            parseReal(utf8);
        }
        return true;
    } catch (const ConversionError&) {
        return false;
    } catch (const FloatFault&) {
        return true;
    }
}

} // namespace

FieldKind fieldKind(Role role) {
    return role == Role::Number || role == Role::Angle ? FieldKind::Whole : FieldKind::Real;
}

KeyDecision filterKey(QKeyCombination key, const QString& text, qsizetype insertAt,
                      qsizetype selected, QChar separator, FieldKind kind) {
    const Qt::Key code = key.key();
    if (code == Qt::Key_Return || code == Qt::Key_Enter) {
        return {KeyDecision::Enter, {}};
    }
    if (code == Qt::Key_Backspace) {
        return {KeyDecision::Pass, {}};
    }
    // The keypad flag does not change what a key means here (keypad digits and minus).
    const QKeyCombination plain(key.keyboardModifiers() & ~Qt::KeypadModifier, code);
    if (isPaste(plain)) {
        return {KeyDecision::Paste, {}};
    }
    if (isEditingShortcut(plain)) {
        return {KeyDecision::Pass, {}};
    }
    const bool chord =
        key.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // A character Qt has no key for (composed, or from a layout Qt does not know) comes as the
    // unknown key with its text; the field never takes it.
    if (code == Qt::Key_unknown && !chord) {
        return {KeyDecision::Refuse, {}};
    }
    // Qt numbers the keys that type no character from Key_Escape on.
    if (code >= Qt::Key_Escape) {
        return {KeyDecision::Pass, {}};
    }
    if (chord) {
        return {KeyDecision::Discard, {}};
    }
    QChar typed;
    if (code >= Qt::Key_0 && code <= Qt::Key_9) {
        typed = QChar(u'0' + (code - Qt::Key_0));
    } else if (code == Qt::Key_Comma || code == Qt::Key_Period) {
        // Either mark types the one the number reader accepts, whatever the keyboard offers.
        typed = separator;
    } else if (code == Qt::Key_Minus) {
        typed = u'-';
    } else {
        return {KeyDecision::Refuse, {}};
    }
    if (!acceptableEntry(replaced(text, insertAt, selected, QString(typed)), separator, kind)) {
        return {KeyDecision::Refuse, {}};
    }
    return {KeyDecision::Insert, typed};
}

Insertion insertion(const QLineEdit* edit) {
    if (edit->hasSelectedText()) {
        return {edit->selectionStart(), edit->selectionLength()};
    }
    return {edit->cursorPosition(), 0};
}

KeyDecision judgeFieldKey(const QLineEdit* edit, FieldKind kind, const QKeyEvent* event) {
    if (event->key() == Qt::Key_unknown && event->text().isEmpty()) {
        return {KeyDecision::Pass, {}}; // it types nothing
    }
    const Insertion place = insertion(edit);
    return filterKey(event->keyCombination(), edit->text(), place.at, place.replacing,
                     QChar(decimalSeparator()), kind);
}

bool isModifierKey(Qt::Key code) {
    switch (code) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

bool carryOutPaste(QLineEdit* edit, const PasteDecision& decision, const QString& pasted,
                   qsizetype insertAt, qsizetype selected, EntryHint& hint,
                   const std::function<void(const QStringList&)>& fillVector) {
    const auto fits = [edit](const QString& text) { return text.size() <= edit->maxLength(); };
    switch (decision.kind) {
    case PasteDecision::Insert:
        if (!fits(replaced(edit->text(), insertAt, selected, pasted))) {
            return false;
        }
        hint.dismiss();
        edit->setSelection(static_cast<int>(insertAt), static_cast<int>(selected));
        edit->insert(pasted);
        return true;
    case PasteDecision::Vector:
        if (!std::all_of(decision.coordinates.begin(), decision.coordinates.end(), fits)) {
            return false;
        }
        hint.dismiss();
        fillVector(decision.coordinates);
        return true;
    case PasteDecision::Refuse:
        break;
    }
    return false;
}

void moveFocusTo(QWidget* next) {
    next->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    next->setFocus(Qt::TabFocusReason);
}

QAction* pasteEntry(const QMenu* menu) {
    // Known by the key the entry shows after a tab (its text is translated).
    const QString key =
        u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (action->text().endsWith(key)) {
            return action;
        }
    }
    return nullptr;
}

QString replaced(const QString& text, qsizetype insertAt, qsizetype selected,
                 const QString& inserted) {
    QString result = text;
    return result.replace(insertAt, selected, inserted);
}

bool acceptableEntry(const QString& text, QChar separator, FieldKind kind) {
    return isNumberInTheMaking(text, separator, kind) || readsAsNumber(text, kind);
}

std::optional<QStringList> vectorCoordinates(const QString& text, qsizetype dimension) {
    QString inner = text.trimmed();
    if (inner.startsWith(u'(') && inner.endsWith(u')') && inner.size() >= 2) {
        inner = inner.mid(1, inner.size() - 2);
    }
    QStringList coordinates = inner.split(u';');
    if (coordinates.size() != dimension) {
        return std::nullopt;
    }
    for (QString& coordinate : coordinates) {
        coordinate = coordinate.trimmed();
        if (!readsAsNumber(coordinate, FieldKind::Real)) {
            return std::nullopt;
        }
    }
    return coordinates;
}

PasteDecision judgePaste(const QString& pasted, const QString& text, qsizetype insertAt,
                         qsizetype selected, QChar separator, FieldKind kind, qsizetype dimension) {
    if (acceptableEntry(replaced(text, insertAt, selected, pasted), separator, kind)) {
        return {PasteDecision::Insert, {}};
    }
    if (kind == FieldKind::Real) {
        if (std::optional<QStringList> coordinates = vectorCoordinates(pasted, dimension)) {
            return {PasteDecision::Vector, *coordinates};
        }
    }
    return {PasteDecision::Refuse, {}};
}

QString entryRule(Role role, QChar separator) {
    switch (role) {
    case Role::Number:
        return QStringLiteral("Число — целое, например 3 или -2");
    case Role::Angle:
        return QStringLiteral("Угол — целое число градусов, например 30 или -45");
    default:
        return realEntryRule(separator);
    }
}

QString realEntryRule(QChar separator) {
    return QStringLiteral("Здесь вводятся цифры, «-» в начале и «%1»").arg(separator);
}

EnterTarget nextFieldOnEnter(Page page, Operation operation, Role role) {
    const std::vector<Role> needed = neededRoles(page, operation);
    const auto from = std::find(needed.begin(), needed.end(), role);
    if (from == needed.end()) {
        return {};
    }
    const auto next = std::next(from);
    if (next == needed.end()) {
        return {EnterTarget::CalculateButton, {}};
    }
    return {EnterTarget::Field, *next};
}

} // namespace vectors::ui
