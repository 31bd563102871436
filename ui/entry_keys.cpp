#include "entry_keys.h"

#include <QKeySequence>
#include <QList>
#include <array>
#include <string_view>

namespace vectors::ui {

namespace {

// The clipboard and undo keys of the platform, Shift+Insert and Ctrl+Insert among them: entry
// fields take only typed characters, so these are off (the context menu keeps them).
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

using OperationSet = unsigned;

constexpr OperationSet operations(std::initializer_list<Operation> list) {
    OperationSet set = 0;
    for (Operation operation : list) {
        set |= 1u << static_cast<unsigned>(operation);
    }
    return set;
}

constexpr OperationSet anyOperation = ~0u;

struct EnterMove {
    Page page;
    std::string_view field;
    OperationSet when;
    std::string_view target;
};

// Each field moves on to the next field the selected operation needs, the last one to the
// page's Calculate button. A field with no row for the operation moves nothing; the row
// visibility keeps such fields hidden.
constexpr std::array enterMoves = {
    EnterMove{Page::Space, "Edit1", anyOperation, "Edit2"},
    EnterMove{Page::Space, "Edit2", anyOperation, "Edit3"},
    EnterMove{Page::Space, "Edit3", operations({Operation::NumberProduct}), "Edit8"},
    EnterMove{Page::Space, "Edit3",
              operations({Operation::Sum, Operation::Difference, Operation::ScalarProduct,
                          Operation::VectorProduct, Operation::MixedProduct}),
              "Edit4"},
    EnterMove{Page::Space, "Edit4", anyOperation, "Edit5"},
    EnterMove{Page::Space, "Edit5", anyOperation, "Edit6"},
    EnterMove{Page::Space, "Edit6",
              operations({Operation::Sum, Operation::Difference, Operation::ScalarProduct,
                          Operation::VectorProduct}),
              "Button1"},
    EnterMove{Page::Space, "Edit6", operations({Operation::MixedProduct}), "Edit7"},
    EnterMove{Page::Space, "Edit7", anyOperation, "Edit10"},
    EnterMove{Page::Space, "Edit10", anyOperation, "Edit11"},
    EnterMove{Page::Space, "Edit11", anyOperation, "Button1"},
    EnterMove{Page::Space, "Edit8", operations({Operation::NumberProduct}), "Button1"},

    EnterMove{Page::Plane, "Edit13", anyOperation, "Edit14"},
    EnterMove{Page::Plane, "Edit14",
              operations({Operation::Sum, Operation::Difference, Operation::ScalarProduct,
                          Operation::VectorProduct}),
              "Edit15"},
    EnterMove{Page::Plane, "Edit14", operations({Operation::NumberProduct}), "Edit17"},
    EnterMove{Page::Plane, "Edit14", operations({Operation::Length}), "Button3"},
    EnterMove{Page::Plane, "Edit15", anyOperation, "Edit16"},
    EnterMove{Page::Plane, "Edit16", operations({Operation::Sum, Operation::Difference}),
              "Button3"},
    EnterMove{Page::Plane, "Edit16",
              operations({Operation::ScalarProduct, Operation::VectorProduct}), "Edit18"},
    EnterMove{Page::Plane, "Edit17", operations({Operation::NumberProduct}), "Button3"},
    EnterMove{Page::Plane, "Edit18",
              operations({Operation::ScalarProduct, Operation::VectorProduct}), "Button3"},
};

} // namespace

KeyDecision filterKey(QKeyCombination key, const QString& text, qsizetype insertAt,
                      QChar separator) {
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
        return {KeyDecision::Discard, {}};
    }
    // Qt numbers the keys that type no character from Key_Escape on.
    if (code >= Qt::Key_Escape) {
        return {KeyDecision::Pass, {}};
    }
    if (key.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return {KeyDecision::Discard, {}};
    }
    if (code >= Qt::Key_0 && code <= Qt::Key_9) {
        return {KeyDecision::Insert, QChar(u'0' + (code - Qt::Key_0))};
    }
    if (code == Qt::Key_Comma || code == Qt::Key_Period) {
        // Either mark types the one the number reader accepts, whatever the keyboard offers.
        if (text.contains(separator)) {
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

QString nextFieldOnEnter(Page page, Operation operation, const QString& field) {
    const OperationSet selected = operations({operation});
    for (const EnterMove& move : enterMoves) {
        if (move.page == page && (move.when & selected) != 0 &&
            field == QLatin1String(move.field.data(), move.field.size())) {
            return QString::fromLatin1(move.target.data(), move.target.size());
        }
    }
    return {};
}

} // namespace vectors::ui
