#include "main_window/failure_messages.h"

#include <QRegularExpression>
#include <limits>
#include <string>

#include "arithmetic/float_fault.h"
#include "main_window/entry_keys.h"
#include "main_window/field_names.h"
#include "number_text/number_text.h"
#include "pages/calculation_failure.h"

namespace vectors::ui {

namespace {

// A field's text as the failure's message quotes it, each NUL written as \0; a long one by its
// start and end around «…», so that the sentence stays readable in the box (a conversion
// failure's message below quotes it whole, and the field holds it, selected).
QString quoted(const InputTexts& texts, Role role) {
    constexpr qsizetype longest = 40;
    const std::string* text = texts.get(role);
    const QString whole = QString::fromStdString(text != nullptr ? *text : std::string());
    const auto marked = [](QString part) { return part.replace(QChar(0), QLatin1String("\\0")); };
    if (whole.size() <= longest) {
        return marked(whole);
    }
    // Never between the halves of a character outside the basic plane.
    qsizetype head = 28;
    if (whole[head - 1].isHighSurrogate()) {
        --head;
    }
    qsizetype tail = 8;
    if (whole[whole.size() - tail].isLowSurrogate()) {
        --tail;
    }
    return marked(whole.left(head)) + u'…' + marked(whole.right(tail));
}

QString fieldPrefix(Role role, const QString& text) {
    return QStringLiteral("Поле «%1»: «%2» — ").arg(fieldName(role), text);
}

// Why an overflow happened, as the conclusions say of a value beyond the double range.
QString beyondLargest() {
    return QStringLiteral("по модулю больше наибольшего числа, которое хранит программа (%1).")
        .arg(QString::fromStdString(formatReal(std::numeric_limits<double>::max())));
}

// A whole number in the grammar of the integer reader (blanks, a sign, decimal digits or a
// hexadecimal prefix and digits): refused, it lies beyond the 32-bit range.
bool isWholeNumberText(const QString& text) {
    static const QRegularExpression whole(
        QStringLiteral(R"(^ *[+-]?([0-9]+|(\$|0[xX]|[xX])[0-9A-Fa-f]+)$)"));
    return whole.match(text).hasMatch();
}

QString conversionSentence(Role role, const QString& text) {
    if (fieldKind(role) == FieldKind::Real) {
        return fieldPrefix(role, text) + QStringLiteral("не число.");
    }
    if (isWholeNumberText(text)) {
        return fieldPrefix(role, text) +
               QStringLiteral("слишком большое по модулю целое число: допустимы целые "
                              "от -2147483648 до 2147483647.");
    }
    return fieldPrefix(role, text) + QStringLiteral("не целое число.");
}

QChar axis(StoredResult result) {
    switch (result) {
    case StoredResult::Rx:
        return u'x';
    case StoredResult::Ry:
        return u'y';
    default:
        return u'z';
    }
}

// The computed value, as the student knows it from the operation, with its predicate: the
// result itself, a coordinate of a vector result, or a value the result is computed from (the
// products of the coordinates in the space scalar product, the lengths in the plane products).
QString tooLarge(Page page, Operation operation, StoredResult result) {
    using enum Operation;
    if (result == StoredResult::Scalar || operation == MixedProduct || operation == Length) {
        // A number; MixedProduct and the plane's Length hold theirs in r.x.
        return QStringLiteral("Результат слишком велик");
    }
    if (page == Page::Space && operation == ScalarProduct) {
        return QStringLiteral("Произведение координат %1 векторов a и b слишком велико")
            .arg(axis(result));
    }
    if (page == Page::Plane && (operation == ScalarProduct || operation == VectorProduct)) {
        return QStringLiteral("Длина вектора %1 слишком велика")
            .arg(QChar(result == StoredResult::Rx ? u'a' : u'b'));
    }
    return QStringLiteral("Результат (координата %1) слишком велик").arg(axis(result));
}

} // namespace

std::optional<FailureSentence> explainCalculationFailure(Page page, Operation operation,
                                                         const InputTexts& texts,
                                                         const std::exception& failure) {
    const auto* place = dynamic_cast<const CalculationFailure*>(&failure);
    if (place == nullptr) {
        return std::nullopt;
    }
    const std::optional<Role> role = place->role();
    if (dynamic_cast<const ConversionError*>(&failure) != nullptr && role) {
        return FailureSentence{conversionSentence(*role, quoted(texts, *role)), role};
    }
    const auto* fault = dynamic_cast<const FloatFault*>(&failure);
    if (fault == nullptr || fault->kind() != FloatFaultKind::Overflow) {
        return std::nullopt;
    }
    if (role) {
        return FailureSentence{fieldPrefix(*role, quoted(texts, *role)) +
                                   QStringLiteral("слишком большое число: ") + beyondLargest(),
                               role};
    }
    if (const std::optional<StoredResult> result = place->result()) {
        return FailureSentence{tooLarge(page, operation, *result) + QStringLiteral(": ") +
                                   beyondLargest(),
                               std::nullopt};
    }
    return std::nullopt;
}

QString notEnoughDataText(Role emptyField) {
    return QStringLiteral("Недостаточно данных!\nНе заполнено поле «%1».")
        .arg(fieldName(emptyField));
}

} // namespace vectors::ui
