// What a screen reader finds, read through Qt's accessibility interfaces as the desktop's
// accessibility bridge reads them: the name and tooltip of every entry field, the result
// fields named by their «Результат» labels, and the plot picture with a description of what is
// drawn on it, named by the calculation that left the values drawn.

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "exercises/Unit5.h"
#include "exercises/exercises.h"
#include "main_window/Unit1.h"
#include "pages/page_description.h"
#include "plot_window/Unit3.h"
#include "startup/application.h"
#include "support/modal_watch.h"
#include "support/ui_test_support.h"

using vectors::Operation;
using vectors::Page;
using vectors::Role;
using vectors::SharedValues;
using namespace vectors::test;
using vectors::ui::TForm3;

namespace {

// Asks Qt for the object's accessibility interface, which Qt creates on demand and keeps in its
// own cache, so callers must not delete it. qFatal() ends the program, so a returned pointer is
// never null and the helpers and tests below use it unchecked.
QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    if (!interface) {
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    }
    return interface;
}

// Goes through the interface instead of reading the widget's accessibleName property. That way a
// name Qt works out itself, such as one taken from a buddy label, counts too.
QString accessibleName(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}

// The description is a text separate from the name. The plot tests read the picture's list of
// drawings here, while its fixed title comes from accessibleName().
QString accessibleDescription(QObject* object) {
    return accessible(object)->text(QAccessible::Description);
}

// One calculation, as «Вычислить» runs it on its page: the operation and the typed texts.
struct Calculation {
    Page page;
    Operation operation;
    // Roles left out of this list are not set in the input at all, which is different from an
    // empty text being typed.
    std::vector<std::pair<Role, std::string>> texts;
};
using Calculations = std::vector<Calculation>;

// Runs the calculations on the values in turn; one that raises a failure counts as failed, as
// the error box would show it.
void run(const Calculations& calculations, SharedValues& values) {
    // The order matters: all calculations work on the same values, so what one does not store is
    // still there from the one before. The table rows about vectors "left from an earlier
    // calculation" are built on this.
    for (const Calculation& calculation : calculations) {
        // A fresh set of texts for each calculation, so that a field typed for one, such as the
        // angle, cannot slip into the next.
        vectors::InputTexts texts;
        for (const auto& [role, text] : calculation.texts) {
            texts.set(role, text);
        }
        // The exception is swallowed on purpose: the test goes on to draw from whatever the values
        // hold after the failure. Something not derived from std::exception would still escape and
        // stop the test.
        try {
            vectors::calculate(calculation.page, calculation.operation, texts, values);
        } catch (const std::exception&) {
        }
    }
}

// The three makers differ only in the page. The list is taken by value and moved into the result,
// so a row can pass a braced list or a shared one such as ab3, which stays intact for the next
// row.
Calculation plane(Operation operation, std::vector<std::pair<Role, std::string>> texts) {
    return {Page::Plane, operation, std::move(texts)};
}

Calculation space(Operation operation, std::vector<std::pair<Role, std::string>> texts) {
    return {Page::Space, operation, std::move(texts)};
}

Calculation measures(Operation operation, std::vector<std::pair<Role, std::string>> texts) {
    return {Page::Measures, operation, std::move(texts)};
}

} // namespace

// QTest stores table cells by their meta-type, so the list has to be known to Qt before addColumn
// and QFETCH can use it. The macro specializes a Qt template, which is why it stands outside the
// anonymous namespace.
Q_DECLARE_METATYPE(Calculations)

class TestMainWindowNames : public QObject {
    Q_OBJECT
private slots:
    // QTest calls init() and cleanup() around each data row, not once per test function. Every row
    // therefore starts with newly made windows, and nothing typed or shown in one row can affect
    // another.
    void init() { windows = shownProgramWindows(); }
    void cleanup() { windows.reset(); }

    void fieldNames_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        const QStringList space = {"Edit1", "Edit2", "Edit3",  "Edit4", "Edit5",
                                   "Edit6", "Edit7", "Edit10", "Edit11"};
        const QStringList vectors = {"a", "b", "c"};
        const QStringList axes = {"x", "y", "z"};
        // The list runs through a, b and c with three coordinates each, so i / 3 picks the vector
        // and i % 3 the axis. For i = 7, Edit10, that is c and y: «Вектор c, координата y». Edit8
        // and Edit9 break the run of numbers because they hold other things; they have rows of
        // their own. Reordering the list would change the expected names.
        for (qsizetype i = 0; i < space.size(); ++i) {
            QTest::newRow(qPrintable(space[i]))
                << space[i] << QString("Вектор %1, координата %2").arg(vectors[i / 3], axes[i % 3]);
        }
        QTest::newRow("Edit8") << "Edit8"
                               << "Число m";
        QTest::newRow("Edit13") << "Edit13"
                                << "Вектор a, координата x";
        QTest::newRow("Edit14") << "Edit14"
                                << "Вектор a, координата y";
        QTest::newRow("Edit15") << "Edit15"
                                << "Вектор b, координата x";
        QTest::newRow("Edit16") << "Edit16"
                                << "Вектор b, координата y";
        QTest::newRow("Edit17") << "Edit17"
                                << "Число m";
        QTest::newRow("Edit18") << "Edit18"
                                << "Угол между векторами, в градусах";
        // The page of lengths, angles and points: a, b, the points A, B, C, α and β.
        const QStringList names = {"a", "b", "A", "B", "C"};
        // Fields Edit19 to Edit33, again three to a name: the first six belong to the vectors a
        // and b, the other nine to the points. For i = 7 the field is Edit26, names[2] is A and
        // axes[1] is y, giving «Точка A, координата y».
        for (int i = 0; i < 15; ++i) {
            const QString field = QString("Edit%1").arg(19 + i);
            const QString kind = i < 6 ? "Вектор" : "Точка";
            QTest::newRow(qPrintable(field))
                << field << QString("%1 %2, координата %3").arg(kind, names[i / 3], axes[i % 3]);
        }
        QTest::newRow("Edit34") << "Edit34"
                                << "Число α";
        QTest::newRow("Edit35") << "Edit35"
                                << "Число β";
        QTest::newRow("Edit9") << "Edit9"
                               << "Результат";
        QTest::newRow("Edit12") << "Edit12"
                                << "Результат";
        QTest::newRow("Edit36") << "Edit36"
                                << "Результат";
    }
    // Each field is an editable text announced by what it holds, not by the group it sits in.
    void fieldNames() {
        QFETCH(QString, field);
        QFETCH(QString, name);
        auto* edit = control<QLineEdit>(&windows->form1(), field);
        QCOMPARE(accessible(edit)->role(), QAccessible::EditableText);
        // The tooltip check after this one has an exception: the three result fields are expected
        // to have no tooltip, while for all others it must repeat the name word for word.
        QCOMPARE(accessibleName(edit), name);
        // The same words for the eye, on hovering.
        QCOMPARE(edit->toolTip(), name == "Результат" ? QString() : name);
    }

    // The table above holds every field of the window.
    void everyFieldIsInTheTable() {
        // The sum is 9 fields of the space vectors, 7 single rows from Edit8 to Edit18, 15
        // coordinates, α and β, and 3 results. findChildren() searches at any depth, so a new
        // entry field on any page fails here until it gets a row and this number is raised.
        QCOMPARE(windows->form1().findChildren<QLineEdit*>().size(), 36);
    }

    void resultLabelsNameTheResultFields_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("field");
        QTest::newRow("Label11 → Edit9") << "Label11"
                                         << "Edit9";
        QTest::newRow("Label15 → Edit12") << "Label15"
                                          << "Edit12";
        QTest::newRow("Label46 → Edit36") << "Label46"
                                          << "Edit36";
    }
    void resultLabelsNameTheResultFields() {
        QFETCH(QString, label);
        QFETCH(QString, field);
        auto* caption = control<QLabel>(&windows->form1(), label);
        auto* edit = control<QLineEdit>(&windows->form1(), field);
        // The buddy link is what the two relation checks below rest on: Qt derives the relations
        // between a label and its field from it.
        QCOMPARE(caption->buddy(), edit);
        // The bridge reports the pair as a label relation both ways.
        const auto labels = accessible(edit)->relations(QAccessible::Label);
        // The size is checked first because a failed QCOMPARE leaves the function, so front() is
        // never called on an empty list. It also rules out a second label claiming the same field.
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->object(), caption);
        const auto labelled = accessible(caption)->relations(QAccessible::Labelled);
        QCOMPARE(labelled.size(), 1);
        QCOMPARE(labelled.front().first->object(), edit);
    }

private:
    std::unique_ptr<vectors::ui::ProgramWindows> windows;
};

// Tests the plot form by itself, without the other windows. Each test puts numbers into the shared
// values, opens the form, presses its drawing buttons and compares the accessible description of
// Image1 with the expected sentences.
class TestPlotDescription : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The values are reset before the form is built on them. The form works on this very
        // object, so a test may change a vector after construction and the next press draws the
        // new one.
        values = SharedValues{};
        form = std::make_unique<TForm3>(values);
    }
    void cleanup() { form.reset(); }

    // Nothing has been opened or pressed here: the axes sentence must be present from construction
    // on, and every later description begins with it.
    void pictureIsAnImageWithAName() {
        QWidget* image = form->findChild<QWidget*>("Image1");
        QCOMPARE(accessible(image)->role(), QAccessible::Graphic);
        QCOMPARE(accessibleName(image), QString("График векторов"));
        QCOMPARE(accessibleDescription(image), QString("Оси координат x и y."));
    }

    void describesWhatIsDrawn_data() {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("description");
        const QString axes = "Оси координат x и y.";
        QTest::newRow("Вектор А") << QStringList{"Button1"} << axes + " Вектор a (3;1).";
        QTest::newRow("Вектор В") << QStringList{"Button2"} << axes + " Вектор b (1;3).";
        QTest::newRow("Суммирующий вектор")
            << QStringList{"Button3"}
            << axes + " Суммирующий вектор (4;4) и отрезок к его концу от конца вектора a (3;1).";
        // The sentences follow the order of the presses, not of the buttons, so b comes before a
        // here.
        QTest::newRow("all three, in the order pressed")
            << QStringList{"Button2", "Button1", "Button3"}
            << axes + " Вектор b (1;3). Вектор a (3;1). Суммирующий вектор (4;4) и отрезок к его "
                      "концу от конца вектора a (3;1).";
        QTest::newRow("a pressed twice: the same picture, one mention")
            << QStringList{"Button1", "Button1"} << axes + " Вектор a (3;1).";
    }
    void describesWhatIsDrawn() {
        QFETCH(QStringList, buttons);
        QFETCH(QString, description);
        plainSum();
        // The presses are handed over as a function because they have to happen while the form is
        // open. The description is read after it has closed and must still be there.
        QVERIFY(opened([&] {
            for (const QString& name : buttons) {
                QTest::mouseClick(button(name), Qt::LeftButton);
            }
        }));
        QCOMPARE(accessibleDescription(image()), description);
    }

    // The coordinates are written as on the picture's labels, with the regional decimal mark,
    // and drawings at another scale are new lines on the picture, so new mentions.
    void laterDrawingsAddToTheDescription() {
        // The fractions make the decimal mark visible: 1.5 has to appear as 1,5, while the
        // semicolon separates the coordinates. The whole number -2 gets no decimals.
        values.a = {1.5, -2, 0};
        values.b = {0.25, 1, 0};
        values.r = {1.75, -1, 0};
        QVERIFY(opened([&] { QTest::mouseClick(button("Button1"), Qt::LeftButton); }));
        values.a = {8, 2, 0};
        // Opening the same form a second time must keep the earlier drawing and its sentence. The
        // larger vector (8;2) replaces a in the values, but (1,5;-2) stays in the description
        // because it is still on the picture.
        QVERIFY(opened([&] { QTest::mouseClick(button("Button1"), Qt::LeftButton); }));
        QCOMPARE(accessibleDescription(image()),
                 QString("Оси координат x и y. Вектор a (1,5;-2). Вектор a (8;2)."));
        // The first vector at its first scale again: the same pixels, nothing new to mention.
        values.a = {1.5, -2, 0};
        QVERIFY(opened([&] { QTest::mouseClick(button("Button1"), Qt::LeftButton); }));
        QCOMPARE(values.plotScale, 95.0);
        QCOMPARE(accessibleDescription(image()),
                 QString("Оси координат x и y. Вектор a (1,5;-2). Вектор a (8;2)."));
    }

    // After a calculation the drawings are named by what it left: the red arrow is the sum only
    // after a sum; after a plane product it points at (|a|;|b|); after a calculation in space
    // the picture shows the x and y of its vectors; what the calculation did not store is said
    // to come from an earlier one. Each row presses «Вектор А», «Вектор В», «Суммирующий
    // вектор» in turn.
    void namesWhatTheCalculationLeft_data() {
        using enum Role;
        using enum Operation;
        QTest::addColumn<Calculations>("calculations");
        QTest::addColumn<QStringList>("sentences");
        // Leaves a = (3;1), b = (1;3) and the result (4;4). Several rows below run it first, so
        // that these numbers are recognizable as leftovers when the next calculation does not
        // overwrite them.
        const Calculation planeSum = plane(Sum, {{Ax, "3"}, {Ay, "1"}, {Bx, "1"}, {By, "3"}});
        const Calculation spaceSum =
            space(Sum, {{Ax, "1"}, {Ay, "2"}, {Az, "3"}, {Bx, "4"}, {By, "5"}, {Bz, "6"}});
        // The same texts as in spaceSum, kept apart from an operation so that the scalar and
        // vector rows can share them.
        const std::vector<std::pair<Role, std::string>> ab3 = {{Ax, "1"}, {Ay, "2"}, {Az, "3"},
                                                               {Bx, "4"}, {By, "5"}, {Bz, "6"}};
        QTest::newRow("plane sum (3;1)+(1;3)")
            << Calculations{planeSum}
            << QStringList{"Вектор a (3;1).", "Вектор b (1;3).",
                           "Суммирующий вектор a+b (4;4) и отрезок к его концу от конца вектора "
                           "a (3;1)."};
        QTest::newRow("plane difference (3;1)-(1;3)")
            << Calculations{plane(Difference, {{Ax, "3"}, {Ay, "1"}, {Bx, "1"}, {By, "3"}})}
            << QStringList{"Вектор a (3;1).", "Вектор b (1;3).",
                           "Вектор разности a−b (2;-2) и отрезок к его концу от конца вектора a "
                           "(3;1)."};
        // The product takes no b, so (1;3) survives from the sum and must be marked as older. The
        // result is -2·3 = -6 and -2·1 = -2.
        QTest::newRow("plane number -2·(3;1), b left from the sum")
            << Calculations{planeSum, plane(NumberProduct, {{Ax, "3"}, {Ay, "1"}, {Number, "-2"}})}
            << QStringList{"Вектор a (3;1).",
                           "Вектор b (1;3), оставшийся от более раннего вычисления.",
                           "Вектор -2·a (-6;-2) и отрезок к его концу от конца вектора a (3;1)."};
        // Both plane products leave the same arrow: |(2;0)| = 2 and |(3;4)| = 5 give the point
        // (2;5). The typed angle has no part in it, so one expected text serves both rows.
        for (const auto& [operation, name] :
             {std::pair{ScalarProduct, "scalar"}, std::pair{VectorProduct, "vector"}}) {
            QTest::newRow(qPrintable(QString("plane %1 (2;0),(3;4) at 60°").arg(name)))
                << Calculations{plane(operation,
                                      {{Ax, "2"}, {Ay, "0"}, {Bx, "3"}, {By, "4"}, {Angle, "60"}})}
                << QStringList{"Вектор a (2;0).", "Вектор b (3;4).",
                               "Стрелка в точку (|a|;|b|) = (2;5): длины векторов a и b, а не их "
                               "сумма. Отрезок к ней от конца вектора a (2;0)."};
        }
        // Only x of the result is new, the length √(9 + 16) = 5. The 4 in y comes from the sum
        // (4;4) before it, and the sentence has to tell the two apart.
        QTest::newRow("plane length of (3;4) after the sum")
            << Calculations{planeSum, plane(Length, {{Ax, "3"}, {Ay, "4"}})}
            << QStringList{"Вектор a (3;4).",
                           "Вектор b (1;3), оставшийся от более раннего вычисления.",
                           "Стрелка в точку (|a|;y) = (5;4): по x длина вектора a, y — от более "
                           "раннего вычисления. Отрезок к ней от конца вектора a (3;4)."};
        QTest::newRow("space sum (1;2;3)+(4;5;6)")
            << Calculations{spaceSum}
            << QStringList{"Вектор a (1;2) — x и y вектора a (1;2;3) из пространства.",
                           "Вектор b (4;5) — x и y вектора b (4;5;6) из пространства.",
                           "Суммирующий вектор a+b (5;7) — x и y вектора (5;7;9) из пространства "
                           "— и отрезок к его концу от конца вектора a (1;2)."};
        // The arrow ends at the products of the x and of the y coordinates, 1·4 = 4 and 2·5 = 10.
        // The number 32, the scalar product itself, appears nowhere on the picture.
        QTest::newRow("space scalar (1;2;3)·(4;5;6)")
            << Calculations{space(ScalarProduct, ab3)}
            << QStringList{"Вектор a (1;2) — x и y вектора a (1;2;3) из пространства.",
                           "Вектор b (4;5) — x и y вектора b (4;5;6) из пространства.",
                           "Стрелка в точку (a.x·b.x;a.y·b.y) = (4;10): произведения координат, "
                           "слагаемые скалярного произведения, а не вектор. Отрезок к ней от "
                           "конца вектора a (1;2)."};
        // The cross product is (2·6 - 3·5; 3·4 - 1·6; 1·5 - 2·4) = (-3;6;-3). The picture is flat,
        // so the arrow shows (-3;6) and the sentence adds the full vector.
        QTest::newRow("space vector (1;2;3)×(4;5;6)")
            << Calculations{space(VectorProduct, ab3)}
            << QStringList{"Вектор a (1;2) — x и y вектора a (1;2;3) из пространства.",
                           "Вектор b (4;5) — x и y вектора b (4;5;6) из пространства.",
                           "Вектор a×b (-3;6) — x и y вектора (-3;6;-3) из пространства — и "
                           "отрезок к его концу от конца вектора a (1;2)."};
        // With a×b = (-3;6;-3), the mixed product is -3·7 + 6·8 - 3·10 = -3 and goes to x. The 7
        // in y is left from the space sum (5;7;9). The last coordinate is 10 because 9 would make
        // the product zero.
        QTest::newRow("space mixed after the space sum")
            << Calculations{spaceSum, space(MixedProduct, {{Ax, "1"},
                                                           {Ay, "2"},
                                                           {Az, "3"},
                                                           {Bx, "4"},
                                                           {By, "5"},
                                                           {Bz, "6"},
                                                           {Cx, "7"},
                                                           {Cy, "8"},
                                                           {Cz, "10"}})}
            << QStringList{"Вектор a (1;2) — x и y вектора a (1;2;3) из пространства.",
                           "Вектор b (4;5) — x и y вектора b (4;5;6) из пространства.",
                           "Стрелка в точку ((a, b, c);y) = (-3;7): по x смешанное произведение, "
                           "y — от более раннего вычисления. Отрезок к ней от конца вектора a "
                           "(1;2)."};
        // Works from points alone, so a and b both remain from the plane sum, while the result
        // becomes B - A = (4-1; 5-1; 6-1) = (3;4;5).
        QTest::newRow("measures AB from (1;1;1) to (4;5;6) after the plane sum")
            << Calculations{planeSum, measures(VectorByPoints, {{PointAx, "1"},
                                                                {PointAy, "1"},
                                                                {PointAz, "1"},
                                                                {PointBx, "4"},
                                                                {PointBy, "5"},
                                                                {PointBz, "6"}})}
            << QStringList{"Вектор a (3;1), оставшийся от более раннего вычисления.",
                           "Вектор b (1;3), оставшийся от более раннего вычисления.",
                           "Вектор AB = B−A (3;4) — x и y вектора (3;4;5) из пространства — и "
                           "отрезок к его концу от конца вектора a (3;1)."};
        // The opposite case: a and b are replaced, but an angle stores no vector, so the arrow
        // still ends at (4;4) from the sum.
        QTest::newRow("measures angle after the plane sum")
            << Calculations{planeSum,
                            measures(
                                AngleBetween,
                                {{Ax, "1"}, {Ay, "0"}, {Az, "0"}, {Bx, "0"}, {By, "1"}, {Bz, "0"}})}
            << QStringList{"Вектор a (1;0) — x и y вектора a (1;0;0) из пространства.",
                           "Вектор b (0;1) — x и y вектора b (0;1;0) из пространства.",
                           "Стрелка в точку (4;4), оставшуюся от более раннего вычисления: "
                           "последнее вычисление вектора не даёт. Отрезок к ней от конца вектора "
                           "a (1;0)."};
        // Starts with a blank because it is appended to complete sentences. After a failure it has
        // to follow each of the three, since none of the vectors can be tied to the last
        // calculation.
        const QString failed =
            " Последнее вычисление не удалось: числа могут относиться к разным вычислениям.";
        // 1E999 is beyond the range of a double, so the second calculation fails. The expected
        // numbers are still those of the first sum.
        QTest::newRow("plane sum, then one that fails on 1E999")
            << Calculations{planeSum, plane(Sum, {{Ax, "1E999"}, {Ay, "1"}, {Bx, "1"}, {By, "3"}})}
            << QStringList{"Вектор a (3;1)." + failed, "Вектор b (1;3)." + failed,
                           "Суммирующий вектор a+b (4;4) и отрезок к его концу от конца вектора "
                           "a (3;1)." +
                               failed};
    }
    void namesWhatTheCalculationLeft() {
        QFETCH(Calculations, calculations);
        QFETCH(QStringList, sentences);
        // The calculations run before the form opens, so all three drawings are described from the
        // state after the last one, not from the states in between.
        run(calculations, values);
        QVERIFY(opened([&] {
            for (const QString& name : {"Button1", "Button2", "Button3"}) {
                QTest::mouseClick(button(name), Qt::LeftButton);
            }
        }));
        QCOMPARE(accessibleDescription(image()), "Оси координат x и y. " + sentences.join(u' '));
        // The buttons keep their captions whatever they draw.
        QCOMPARE(button("Button3")->text(), QString("Суммирующий вектор"));
    }

    // The same arrow drawn again after another calculation left it where it was: one mention,
    // which says what the latest calculation makes of it.
    void aDrawingAgainIsNamedAnew() {
        using enum Role;
        // a = (2;0), b = (0;3): the sum (2;3) and the lengths (|a|;|b|) = (2;3) are one arrow.
        const std::vector<std::pair<Role, std::string>> ab = {
            {Ax, "2"}, {Ay, "0"}, {Bx, "0"}, {By, "3"}};
        // The first pass draws the arrow as a sum, (2;0) + (0;3) = (2;3), and so leaves a sentence
        // that the second pass has to replace.
        run({plane(Operation::Sum, ab)}, values);
        QVERIFY(opened([&] { QTest::mouseClick(button("Button3"), Qt::LeftButton); }));
        // A copy, because ab is constant. The plane scalar product needs the angle between the
        // vectors as a further input, which the sum does not take.
        auto withAngle = ab;
        withAngle.emplace_back(Angle, "90");
        run({plane(Operation::ScalarProduct, withAngle)}, values);
        QVERIFY(opened([&] { QTest::mouseClick(button("Button3"), Qt::LeftButton); }));
        // Comparing the whole text proves both halves: the new wording is there, and the old
        // «Суммирующий вектор a+b» sentence is gone.
        QCOMPARE(accessibleDescription(image()),
                 QString("Оси координат x и y. Стрелка в точку (|a|;|b|) = (2;3): длины векторов "
                         "a и b, а не их сумма. Отрезок к ней от конца вектора a (2;0)."));
    }

    // «Очистить рисунок» leaves the frame alone on the picture, and the description says so.
    void clearingStartsTheDescriptionAgain() {
        plainSum();
        QVERIFY(opened([&] {
            QTest::mouseClick(button("Button1"), Qt::LeftButton);
            QAction* clear = nullptr;
            // The action is looked up by its visible text, so rewording the menu entry means
            // changing this test as well.
            for (QAction* action : form->findChildren<QAction*>()) {
                if (action->text() == QStringLiteral("Очистить рисунок")) {
                    clear = action;
                }
            }
            // Inside a lambda QVERIFY leaves just the lambda. That is enough to keep trigger()
            // from being called on a null pointer, and the test is still recorded as failed.
            QVERIFY(clear != nullptr);
            clear->trigger();
        }));
        QCOMPARE(accessibleDescription(image()), QString("Оси координат x и y."));
    }

private:
    // What a plane Sum of a = (3; 1) and b = (1; 3) leaves in the shared values.
    void plainSum() {
        // Writes the numbers directly, without vectors::calculate(), so the values do not know
        // which operation they come from. That is why the tests using this expect «Суммирующий
        // вектор (4;4)», while after a real sum the wording is «Суммирующий вектор a+b (4;4)».
        values.a = {3, 1, 0};
        values.b = {1, 3, 0};
        values.r = {4, 4, 0};
    }
    QWidget* image() const { return form->findChild<QWidget*>("Image1"); }
    QPushButton* button(const QString& name) const {
        return control<QPushButton>(form.get(), name);
    }
    // Opens the form through buildVector() and runs the presses against it while it is open. The
    // result must be checked with QVERIFY by the caller: without it, a form that failed to open
    // would show up merely as a puzzling description.
    bool opened(const std::function<void()>& presses) {
        return withModal([&] { form->buildVector(); }, [&](QWidget*) { presses(); });
    }

    // Declared before the form so that it is destroyed after it; the form uses these values for as
    // long as it lives.
    SharedValues values;
    std::unique_ptr<TForm3> form;
};

// «Проверь себя»: every control the keyboard reaches says what it is, the answer fields by the
// part of the answer they hold, and the task is read as the label's text.
class TestExerciseWindowNames : public QObject {
    Q_OBJECT
private slots:
    void init() {
        windows = shownProgramWindows();
        // A plain pointer into the windows object, which owns the form. It is valid from here
        // until cleanup() and is set again for the next row.
        form = &windows->form5();
        form->showExercises();
        // Waits for the window to be really on screen, because the tests click its buttons and ask
        // isVisible(), which is false for children of a hidden window.
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    void cleanup() { windows.reset(); }

    void everyFocusableControlHasAName() {
        // Counts the controls actually examined. Without the minimum checked after the loop, a
        // filter that skipped everything would let the test pass with nothing tested.
        int named = 0;
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            // Labels (the task, the verdict) are read by their text.
            if (widget->window() != form || widget->focusPolicy() == Qt::NoFocus ||
                widget->focusProxy() != nullptr || qobject_cast<QLabel*>(widget) != nullptr) {
                // Skipped are widgets living in another top-level window, those that cannot take
                // the focus, and those that pass it on through a proxy, since the keyboard never
                // stops on them.
                continue;
            }
            // The message is the object name, as the failing control has by definition no
            // accessible name to show.
            QVERIFY2(!accessibleName(widget).isEmpty(), qPrintable(widget->objectName()));
            ++named;
        }
        // The variant's number, the level, the number of tasks, three answer fields, two
        // choices, the solution and seven buttons.
        QVERIFY2(named >= 16, qPrintable(QString::number(named)));
        QCOMPARE(accessibleName(control<QLineEdit>(form, "VariantEdit")),
                 QStringLiteral("Номер варианта, от 1 до 9999"));
        QCOMPARE(accessibleName(control<QWidget>(form, "SolutionMemo")), QStringLiteral("Решение"));
    }

    void answerFieldsSayWhatTheyHold_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("names");
        // Finds the lowest variant whose first task has the wanted kind of answer, so no variant
        // numbers are fixed here and a change in how tasks are made needs no edit. The search has
        // no upper limit: it relies on such a variant existing, and the number found has to be one
        // that VariantEdit accepts.
        const auto firstWith = [](vectors::exercises::AnswerForm answer, std::size_t fields) {
            for (int number = 1;; ++number) {
                const vectors::exercises::Series series =
                    vectors::exercises::Series::variant(number);
                const auto& task = series.tasks().front();
                // The form alone is not enough: plane and space vectors are both
                // AnswerForm::Vector and differ in having two or three values.
                if (task.answer.form == answer && task.answer.values.size() == fields) {
                    return number;
                }
            }
        };
        using vectors::exercises::AnswerForm;
        QTest::newRow("number") << firstWith(AnswerForm::Number, 1) << QStringList{"Ответ"};
        QTest::newRow("space vector")
            << firstWith(AnswerForm::Vector, 3)
            << QStringList{"Ответ, координата x", "Ответ, координата y", "Ответ, координата z"};
        QTest::newRow("plane vector") << firstWith(AnswerForm::Vector, 2)
                                      << QStringList{"Ответ, координата x", "Ответ, координата y"};
    }
    void answerFieldsSayWhatTheyHold() {
        QFETCH(int, variant);
        QFETCH(QStringList, names);
        auto* number = control<QLineEdit>(form, "VariantEdit");
        number->setText(QString::number(variant));
        // Starting replaces the series opened in init() by the typed variant, so the first task on
        // show is the one the table row was searched for.
        QTest::mouseClick(control<QPushButton>(form, "StartButton"), Qt::LeftButton);
        // All three fields exist for any task, and just as many are shown as the answer has parts.
        // With two names, AnswerEdit1 and AnswerEdit2 must be visible and AnswerEdit3 hidden; a
        // hidden field's name is not checked.
        for (qsizetype i = 0; i < 3; ++i) {
            auto* field = control<QLineEdit>(form, QStringLiteral("AnswerEdit%1").arg(i + 1));
            QCOMPARE(field->isVisible(), i < names.size());
            if (i < names.size()) {
                QCOMPARE(accessible(field)->role(), QAccessible::EditableText);
                QCOMPARE(accessibleName(field), names[i]);
            }
        }
        // The expected wording is built from the form's own series, so the label is compared with
        // the task it is meant to show, whatever numbers that task contains.
        const auto& task = form->series()->tasks().front();
        QCOMPARE(accessibleName(control<QLabel>(form, "TaskLabel")),
                 QString::fromStdString(vectors::exercises::taskWording(task)));
    }

private:
    std::unique_ptr<vectors::ui::ProgramWindows> windows;
    vectors::ui::TForm5* form = nullptr;
};

int main(int argc, char** argv) {
    // Must exist before any widget. The test objects below can be constructed freely because they
    // create their windows in init(), not in their constructors.
    vectors::ui::Application app(argc, argv);
    TestMainWindowNames names;
    TestPlotDescription plot;
    TestExerciseWindowNames exercises;
    // Each qExec() returns its number of failed tests, and all three run even if an earlier one
    // fails. The sum becomes the exit code, so zero means that all of them passed.
    int failed = QTest::qExec(&names, argc, argv);
    failed += QTest::qExec(&plot, argc, argv);
    failed += QTest::qExec(&exercises, argc, argv);
    return failed;
}

#include "test_accessibility.moc"
