#include "main_window/entry_keys.h"

#include <QKeySequence>
#include <QList>
#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace vectors::ui {

namespace {

// The clipboard, undo and select-all keys of the platform, Shift+Insert and Ctrl+Insert among
// them: the field's own editing, which its context menu offers with these keys too.
bool isEditingShortcut(QKeyCombination key) {
    static constexpr std::array editing = {QKeySequence::Copy,  QKeySequence::Cut,
                                           QKeySequence::Paste, QKeySequence::Undo,
                                           QKeySequence::Redo,  QKeySequence::SelectAll};
    const QKeySequence pressed(key);
    for (QKeySequence::StandardKey standard : editing) {
        for (const QKeySequence& binding : QKeySequence::keyBindings(standard)) {
            if (binding == pressed) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

KeyDecision filterKey(QKeyCombination key, const QString& text, qsizetype insertAt,
                      qsizetype selected, QChar separator) {
    const Qt::Key code = key.key();
    if (code == Qt::Key_Return || code == Qt::Key_Enter) {
        return {KeyDecision::Enter, {}};
    }
    if (code == Qt::Key_Backspace) {
        return {KeyDecision::Pass, {}};
    }
    // The keypad flag does not change what a key means here (keypad digits and minus).
    const QKeyCombination plain(key.keyboardModifiers() & ~Qt::KeypadModifier, code);
    if (isEditingShortcut(plain)) {
        return {KeyDecision::Pass, {}};
    }
    // Qt numbers the keys that type no character from Key_Escape on.
    if (code >= Qt::Key_Escape) {
        return {KeyDecision::Pass, {}};
    }
    if (key.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return {KeyDecision::Discard, {}};
    }
    // A digit or the mark in front of a leading minus would make "3-5"; one that replaces a
    // selection from the start takes the minus away with it.
    const bool beforeMinus = insertAt == 0 && selected == 0 && text.startsWith(u'-');
    if (code >= Qt::Key_0 && code <= Qt::Key_9) {
        if (beforeMinus) {
            return {KeyDecision::Discard, {}};
        }
        return {KeyDecision::Insert, QChar(u'0' + (code - Qt::Key_0))};
    }
    if (code == Qt::Key_Comma || code == Qt::Key_Period) {
        // Either mark types the one the number reader accepts, whatever the keyboard offers.
        if (beforeMinus || text.contains(separator)) {
            return {KeyDecision::Discard, {}};
        }
        return {KeyDecision::Insert, separator};
    }
    if (code == Qt::Key_Minus) {
        if (insertAt != 0 || text.contains(u'-')) {
            return {KeyDecision::Discard, {}};
        }
        return {KeyDecision::Insert, QChar(u'-')};
    }
    return {KeyDecision::Discard, {}};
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
