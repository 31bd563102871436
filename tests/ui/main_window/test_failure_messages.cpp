// The main window's messages for a calculation without a result, from the failures the core
// raises on the measures page (the lengths, angles and points), every operation of it: each
// failure kind names the right field, or the right result, in a student's words, and the box
// keeps the failure's own message below. The messages of all three pages are also tested
// through the window, box, focus and all (test_main_window).

#include <QtTest>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "main_window/failure_messages.h"
#include "main_window/field_names.h"
#include "number_text/number_text.h"
#include "pages/page_description.h"
#include "shared/message_boxes.h"
#include "startup/application.h"

using vectors::InputTexts;
using vectors::Operation;
using vectors::Page;
using vectors::Role;
using vectors::SharedValues;

// The tables have columns of these types, and QVariant has to be able to carry them from a row to
// QFETCH.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(std::optional<Role>)

namespace {

// The operation's needed fields filled in order, the page's others empty.
InputTexts neededFilled(Page page, Operation operation, const QStringList& inOrder) {
    InputTexts texts;
    // Each field of the page gets an entry first, even those the operation does not need, so the
    // input is complete as it would be from the window.
    for (Role role : vectors::pageDescription(page).fields) {
        texts.set(role, "");
    }
    const std::vector<Role> roles = vectors::neededRoles(page, operation);
    // Stops at the shorter of the two lists. Fewer texts leave the remaining needed fields empty,
    // which the rows on missing data rely on: {"1"} for UnitVector fills a.x and leaves a.y empty.
    for (qsizetype i = 0; i < inOrder.size() && i < qsizetype(roles.size()); ++i) {
        texts.set(roles[std::size_t(i)], inOrder[i].toStdString());
    }
    return texts;
}

// The end shared by the sentences about a field and about a result. The number is the largest
// double rounded to 15 digits.
const QString largest = QStringLiteral("по модулю больше наибольшего числа, которое хранит "
                                       "программа (1,79769313486232E308).");

} // namespace

// Covers the ways a calculation can end without a result: a failure raised with its place, missing
// data reported by the return value, and failures that carry no usable place.
class TestFailureMessages : public QObject {
    Q_OBJECT
private slots:
    void measuresPage_data();
    void measuresPage();
    void notEnoughDataOnTheMeasuresPage_data();
    void notEnoughDataOnTheMeasuresPage();
    void failuresNamingNoValueAreShownAsTheyAre();
};

void TestFailureMessages::measuresPage_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("texts"); // the needed fields in order
    QTest::addColumn<QString>("box");       // the error box's whole text
    // Empty when the failure lies in the result and there is no field to point at.
    QTest::addColumn<std::optional<Role>>("field");
    using enum Operation;
    // The sentence's end and, on the next line, the failure's own message, shared by the rows
    // whose bad text is "abc".
    const QString bad = "«abc» — не число.\n'abc' is not a valid floating point value.";
    QTest::newRow("Length, a.z «abc»")
        << Length << QStringList{"1", "2", "abc"} << "Поле «Вектор a, координата z»: " + bad
        << std::optional(Role::Az);
    // A vector text is no number when it stands in a single field; it is quoted whole, brackets
    // included.
    QTest::newRow("AngleBetween, b.x «(6;-3;9)»")
        << AngleBetween << QStringList{"1", "2", "3", "(6;-3;9)", "5", "6"}
        << "Поле «Вектор b, координата x»: «(6;-3;9)» — не число.\n"
           "'(6;-3;9)' is not a valid floating point value."
        << std::optional(Role::Bx);
    QTest::newRow("VectorByPoints, B.y «abc»")
        << VectorByPoints << QStringList{"1", "2", "3", "4", "abc", "6"}
        << "Поле «Точка B, координата y»: " + bad << std::optional(Role::PointBy);
    // The two factors come after the six coordinates in the needed order, so the eighth text is
    // the one for β.
    QTest::newRow("LinearCombination, β «abc»")
        << LinearCombination << QStringList{"1", "2", "3", "4", "5", "6", "2", "abc"}
        << "Поле «Число β»: " + bad << std::optional(Role::Beta);
    // Well formed, unlike "abc", so it is called too large and not "no number". The seventh text
    // belongs to C.x.
    QTest::newRow("TriangleArea, C.x «1E400»")
        << TriangleArea << QStringList{"0", "0", "0", "1", "0", "0", "1E400", "1", "0"}
        << "Поле «Точка C, координата x»: «1E400» — слишком большое число: " + largest +
               "\nFloating point overflow."
        << std::optional(Role::PointCx);
    // Size is judged by absolute value, so a large negative number gets the same sentence.
    QTest::newRow("LinearCombination, α «-2E308»")
        << LinearCombination << QStringList{"1", "2", "3", "4", "5", "6", "-2E308", "1"}
        << "Поле «Число α»: «-2E308» — слишком большое число: " + largest +
               "\nFloating point overflow."
        << std::optional(Role::Alpha);
    // A long text by its start and end, never between the halves of a character.
    QTest::newRow("Length, a.x 400 nines")
        << Length << QStringList{QString(400, u'9'), "0", "0"}
        << "Поле «Вектор a, координата x»: «" + QString(28, u'9') + "…" + QString(8, u'9') +
               "» — слишком большое число: " + largest + "\nFloating point overflow."
        << std::optional(Role::Ax);
    const QString emoji = QStringLiteral("\U0001F600");
    // 27 + 2 + 20 + 2 + 7 = 58 units, as each emoji takes two. A cut after 28 units would keep the
    // first half of one emoji, and the last 8 units would begin with the second half of the other.
    // Both halves are dropped, which leaves 27 and 7 characters around the ellipsis.
    const QString spread = QString(27, u'a') + emoji + QString(20, u'b') + emoji + QString(7, u'c');
    QTest::newRow("UnitVector, a.y 58 characters, two outside the basic plane at the cuts")
        << UnitVector << QStringList{"1", spread, "3"}
        << "Поле «Вектор a, координата y»: «" + QString(27, u'a') + "…" + QString(7, u'c') +
               "» — не число.\n'" + spread + "' is not a valid floating point value."
        << std::optional(Role::Ay);
    // 39 digits and the x make 40 characters, a length that is still shown without an ellipsis.
    QTest::newRow("Length, a.y 40 characters whole")
        << Length << QStringList{"1", QString(39, u'1') + "x", "3"}
        << "Поле «Вектор a, координата y»: «" + QString(39, u'1') + "x» — не число.\n'" +
               QString(39, u'1') + "x' is not a valid floating point value."
        << std::optional(Role::Ay);
    // Each input fits in a double, but the length is 1,5E308 times the root of 2, about 2,12E308,
    // so the result is to blame and no field is named.
    QTest::newRow("Length, the length")
        << Length << QStringList{"1,5E308", "1,5E308", "0"}
        << "Результат слишком велик: " + largest + "\nFloating point overflow."
        << std::optional<Role>();
    // The scalar product, 3E308, over the root of 2 is again about 2,12E308.
    QTest::newRow("Projection, the projection")
        << Projection << QStringList{"1,5E308", "1,5E308", "0", "1", "1", "0"}
        << "Результат слишком велик: " + largest + "\nFloating point overflow."
        << std::optional<Role>();
    // Two legs of 1E308 at a right angle give an area of 5E615.
    QTest::newRow("TriangleArea, the area")
        << TriangleArea << QStringList{"0", "0", "0", "1E308", "0", "0", "0", "1E308", "0"}
        << "Результат слишком велик: " + largest + "\nFloating point overflow."
        << std::optional<Role>();
    // 1E308 - (-1E308) = 2E308. The result is a vector, so the sentence also says which coordinate
    // overflowed.
    QTest::newRow("VectorByPoints, r.x")
        << VectorByPoints << QStringList{"-1E308", "0", "0", "1E308", "0", "0"}
        << "Результат (координата x) слишком велик: " + largest + "\nFloating point overflow."
        << std::optional<Role>();
    // x and y come out as 0 and only z reaches 2E308, so naming z shows that the coordinate is
    // really told apart.
    QTest::newRow("LinearCombination, r.z")
        << LinearCombination << QStringList{"0", "0", "1E308", "0", "0", "1E308", "1", "1"}
        << "Результат (координата z) слишком велик: " + largest + "\nFloating point overflow."
        << std::optional<Role>();
}

void TestFailureMessages::measuresPage() {
    QFETCH(Operation, operation);
    QFETCH(QStringList, texts);
    QFETCH(QString, box);
    QFETCH(std::optional<Role>, field);
    const InputTexts input = neededFilled(Page::Measures, operation, texts);
    SharedValues values;
    try {
        vectors::calculate(Page::Measures, operation, input, values);
        // QFAIL returns from the function, so a calculation that raises nothing ends the row here
        // as a failure.
        QFAIL("nothing raised");
    } catch (const std::exception& failure) {
        // The explanation gets the same input as the calculation, since the sentence quotes the
        // field's text as it was entered.
        const std::optional<vectors::ui::FailureSentence> said =
            vectors::ui::explainCalculationFailure(Page::Measures, operation, input, failure);
        // Has to come before the arrow accesses below, which need a value to be there.
        QVERIFY(said.has_value());
        QCOMPARE(said->field, field);
        if (field) {
            // Ties the name written out in the table to the one fieldName() gives, so the two
            // cannot drift apart.
            QVERIFY(said->sentence.contains("«" + vectors::ui::fieldName(*field) + "»"));
        }
        // The box as the guard shows it: the sentence, then the failure's own message.
        QCOMPARE(vectors::ui::errorBoxText(said->sentence, QString::fromUtf8(failure.what())), box);
    }
}

void TestFailureMessages::notEnoughDataOnTheMeasuresPage_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("box");
    using enum Operation;
    QTest::newRow("UnitVector, a.y") << UnitVector << QStringList{"1"}
                                     << "Недостаточно данных!\nНе заполнено поле «Вектор a, "
                                        "координата y».";
    // Three texts fill point A, so the first gap is B.x.
    QTest::newRow("TriangleArea, B.x") << TriangleArea << QStringList{"1", "2", "3"}
                                       << "Недостаточно данных!\nНе заполнено поле «Точка B, "
                                          "координата x».";
    // Both factors are missing, but only the first empty field in the needed order is named.
    QTest::newRow("LinearCombination, α")
        << LinearCombination << QStringList{"1", "2", "3", "4", "5", "6"}
        << "Недостаточно данных!\nНе заполнено поле «Число α».";
}

void TestFailureMessages::notEnoughDataOnTheMeasuresPage() {
    QFETCH(Operation, operation);
    QFETCH(QStringList, texts);
    QFETCH(QString, box);
    const InputTexts input = neededFilled(Page::Measures, operation, texts);
    SharedValues values;
    // Missing data is an ordinary outcome in the returned variant, not an exception, so there is
    // nothing to catch here.
    QVERIFY(std::holds_alternative<vectors::NotEnoughData>(
        vectors::calculate(Page::Measures, operation, input, values)));
    const std::optional<Role> empty = vectors::firstEmptyField(Page::Measures, operation, input);
    QVERIFY(empty.has_value());
    QCOMPARE(vectors::ui::notEnoughDataText(*empty), box);
}

// A failure that names no field nor result, and a fault no calculation raises, stay as they
// were: the box shows their message alone.
void TestFailureMessages::failuresNamingNoValueAreShownAsTheyAre() {
    // The sum is not calculated in this test. The failures are made by hand, and the texts only
    // complete the call.
    const InputTexts texts = neededFilled(Page::Space, Operation::Sum, {"1", "2", "3"});
    const auto explain = [&texts](const std::exception& failure) {
        return vectors::ui::explainCalculationFailure(Page::Space, Operation::Sum, texts, failure);
    };
    QVERIFY(!explain(std::runtime_error("Stream write error")));
    // The right kinds of failure, but bare: neither this one nor the overflow after it says which
    // field or result it belongs to.
    QVERIFY(!explain(vectors::ConversionError("'x' is not a valid floating point value")));
    QVERIFY(!explain(vectors::FloatFault(vectors::FloatFaultKind::Overflow)));
    const vectors::FloatFault division(vectors::FloatFaultKind::DivisionByZero);
    // A place alone is not enough either: a division by zero gets no sentence, whether it names a
    // field or, as next, a result.
    QVERIFY(!explain(vectors::CalculationFault(division, Role::Ax)));
    QVERIFY(!explain(vectors::CalculationFault(division, vectors::StoredResult::Rx)));
    // The counterpart: an overflow that names its result is explained. The small inputs 1, 2 and 3
    // show that the sentence comes from the failure, not from calculating again.
    const std::optional<vectors::ui::FailureSentence> overflow = explain(vectors::CalculationFault(
        vectors::FloatFault(vectors::FloatFaultKind::Overflow), vectors::StoredResult::Rz));
    QVERIFY(overflow.has_value());
    QCOMPARE(overflow->sentence, "Результат (координата z) слишком велик: " + largest);
}

// Uses the program's own Application in place of a plain Qt one, made before the tests run.
int main(int argc, char** argv) {
    vectors::ui::Application app(argc, argv);
    TestFailureMessages test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_failure_messages.moc"
