/*
 * Puts into words what the arrows on the plot stand for, so that a screen reader can tell them.
 * Each sentence is composed when its arrow is drawn, from the shared values and the record of the
 * calculation that last stored them, and stays as composed when the values change later. That
 * record decides whether an arrow is a vector of that calculation, a remnant of an earlier one,
 * the x and y of a vector in space, or a pair of unrelated numbers. Entries follow the picture: a
 * repeated drawing replaces its sentence, a new one is appended.
 */
#include "plot_window/plot_description.h"

#include <algorithm>
#include <optional>

#include "number_text/number_text.h"
#include "pages/page_description.h"

namespace vectors::ui {

namespace {

QString number(double value) {
    return QString::fromStdString(formatReal(value));
}

// "(x;y)", as the result fields write a plane vector.
QString coordinates(const Vector3& v) {
    return QStringLiteral("(%1;%2)").arg(number(v.x), number(v.y));
}

// "(x;y;z)", as the result fields write a vector in space.
QString spaceCoordinates(const Vector3& v) {
    return QStringLiteral("(%1;%2;%3)").arg(number(v.x), number(v.y), number(v.z));
}

// The calculation that last stored the values, as the drawings read it.
struct Source {
    PageOperation last;
    bool inSpace; // its vectors have three coordinates, of which the picture shows x and y
    bool failed;  // it stopped on a failure: the values may come from different calculations

    // Whether the last operation takes this field as input. The roles are kept in a local so that
    // begin and end come from the same vector.
    bool stored(Role role) const {
        const std::vector<Role> roles = neededRoles(last.page, last.operation);
        return std::find(roles.begin(), roles.end(), role) != roles.end();
    }
};

// None when nothing has been stored yet or the page has no such operation; the sentences then give
// coordinates without an origin. The failure flag is that of the page which last stored values, so
// a failure on another page does not count.
std::optional<Source> sourceOf(const SharedValues& values) {
    const std::optional<PageOperation>& last = values.history.lastStored;
    if (!last || findOperation(last->page, last->operation) == nullptr) {
        return std::nullopt;
    }
    return Source{*last, pageDescription(last->page).coordinates == 3,
                  values.history.failed[pageIndex(last->page)]};
}

// Initialised at program start, so nothing that runs during static initialisation elsewhere may
// compose a sentence. The phrase does not change with the gender of the word before it, which lets
// it follow both «оставшийся» and «оставшуюся».
const QString earlier = QStringLiteral("от более раннего вычисления");

// Starts with a space because callers append it after a full stop.
QString failureNote(const std::optional<Source>& source) {
    return source && source->failed ? QStringLiteral(" Последнее вычисление не удалось: числа "
                                                     "могут относиться к разным вычислениям.")
                                    : QString();
}

// «Вектор a (3;1).», with what the calculation makes of it.
QString inputVector(const QString& letter, Role x, const Vector3& v,
                    const std::optional<Source>& source) {
    // Being left over is tested before being in space: a vector the last operation did not take
    // cannot be said to come from that operation's page. For a = (3;1;2) taken by an operation in
    // space the result is «Вектор a (3;1) — x и y вектора a (3;1;2) из пространства.»
    QString sentence = QStringLiteral("Вектор %1 %2").arg(letter, coordinates(v));
    if (source && !source->stored(x)) {
        sentence += QStringLiteral(", оставшийся ") + earlier;
    } else if (source && source->inSpace) {
        sentence += QStringLiteral(" — x и y вектора %1 %2 из пространства")
                        .arg(letter, spaceCoordinates(v));
    }
    return sentence + u'.' + failureNote(source);
}

// What the third button's red arrow shows: a vector the calculation made, or a point whose
// coordinates are numbers of another kind.
struct ThirdArrow {
    // LeftOver means the last operation writes no vector, so the arrow still goes to what r held
    // before.
    enum Kind { Vector, Point, LeftOver } kind;
    QString name;    // of the vector, or the point's coordinates in letters
    QString meaning; // of the point's coordinates
};

QString whole(std::int32_t value) {
    return QString::number(value);
}

// Tells what r holds from the operation and page alone, without looking at r. The cases must
// therefore match what each calculation writes there: a calculation that starts storing something
// else in r needs its case changed too.
std::optional<ThirdArrow> thirdArrow(const PageOperation& last, const SharedValues& values) {
    using enum Operation;
    const auto vector = [](const QString& name) {
        return ThirdArrow{ThirdArrow::Vector, name, {}};
    };
    const auto point = [](const QString& name, const QString& meaning) {
        return ThirdArrow{ThirdArrow::Point, name, meaning};
    };
    const ThirdArrow leftOver{ThirdArrow::LeftOver, {}, {}};
    switch (last.operation) {
    case Sum:
        return vector(QStringLiteral("Суммирующий вектор a+b"));
    case Difference:
        return vector(QStringLiteral("Вектор разности a−b"));
    case NumberProduct:
        return vector(QStringLiteral("Вектор %1·a").arg(whole(values.number)));
    case ScalarProduct:
        // The two pages leave different numbers in r. On the plane a = (3;4) and b = (6;8) send
        // the arrow to (5;10), the two lengths; in space a = (1;2;3) and b = (4;5;6) send it to
        // (4;10), the first two products.
        if (last.page == Page::Plane) {
            return point(QStringLiteral("(|a|;|b|)"),
                         QStringLiteral("длины векторов a и b, а не их сумма"));
        }
        return point(QStringLiteral("(a.x·b.x;a.y·b.y)"),
                     QStringLiteral("произведения координат, слагаемые скалярного произведения, "
                                    "а не вектор"));
    case VectorProduct:
        if (last.page == Page::Plane) {
            return point(QStringLiteral("(|a|;|b|)"),
                         QStringLiteral("длины векторов a и b, а не их сумма"));
        }
        return vector(QStringLiteral("Вектор a×b"));
    case MixedProduct:
        return point(QStringLiteral("((a, b, c);y)"),
                     QStringLiteral("по x смешанное произведение, y — ") + earlier);
    case Length:
        // Only x is new here: a = (3;4) with an old y of 7 puts the arrow at (5;7). On another
        // page r is left as it was.
        if (last.page == Page::Plane) {
            return point(QStringLiteral("(|a|;y)"),
                         QStringLiteral("по x длина вектора a, y — ") + earlier);
        }
        return leftOver;
    case UnitVector:
        return vector(QStringLiteral("Единичный вектор a/|a|"));
    case VectorByPoints:
        return vector(QStringLiteral("Вектор AB = B−A"));
    case LinearCombination:
        return vector(QStringLiteral("Вектор αa+βb"));
    case AngleBetween:
    case Projection:
    case TriangleArea:
        return leftOver;
    }
    return std::nullopt;
}

QString sumDrawing(const SharedValues& values, const std::optional<Source>& source) {
    const QString segment =
        QStringLiteral("отрезок к его концу от конца вектора a %1").arg(coordinates(values.a));
    const std::optional<ThirdArrow> arrow =
        source ? thirdArrow(source->last, values) : std::nullopt;
    // No arrow means no known calculation, or an operation without a case. Past this return source
    // has a value, since an arrow is made only from one, so it is read below without a check.
    if (!arrow) {
        // The grey segment runs from the tip of a to the tip of r, whatever r holds.
        return QStringLiteral("Суммирующий вектор %1 и %2.").arg(coordinates(values.r), segment);
    }
    QString sentence;
    // With a = (1;2) and b = (3;4) the sum reads «Суммирующий вектор a+b (4;6) и отрезок к его
    // концу от конца вектора a (1;2).» The remark about space ends with a dash of its own to close
    // the insertion before «и».
    if (arrow->kind == ThirdArrow::Vector) {
        sentence = arrow->name + u' ' + coordinates(values.r);
        if (source->inSpace) {
            sentence += QStringLiteral(" — x и y вектора %1 из пространства —")
                            .arg(spaceCoordinates(values.r));
        }
        sentence += QStringLiteral(" и ") + segment + u'.';
    } else {
        sentence = QStringLiteral("Стрелка в точку ");
        if (arrow->kind == ThirdArrow::Point) {
            sentence += arrow->name + QStringLiteral(" = ") + coordinates(values.r) +
                        QStringLiteral(": ") + arrow->meaning;
        } else {
            sentence += coordinates(values.r) + QStringLiteral(", оставшуюся ") + earlier +
                        QStringLiteral(": последнее вычисление вектора не даёт");
        }
        sentence +=
            QStringLiteral(". Отрезок к ней от конца вектора a ") + coordinates(values.a) + u'.';
    }
    return sentence + failureNote(source);
}

QString sentence(PlotDescription::Drawing drawing, const SharedValues& values) {
    const std::optional<Source> source = sourceOf(values);
    switch (drawing) {
    // The x role answers for the whole vector when asking whether the last operation took it.
    case PlotDescription::Drawing::VectorA:
        return inputVector(QStringLiteral("a"), Role::Ax, values.a, source);
    case PlotDescription::Drawing::VectorB:
        return inputVector(QStringLiteral("b"), Role::Bx, values.b, source);
    case PlotDescription::Drawing::SumVector:
        return sumDrawing(values, source);
    }
    return {};
}

// The coordinates a drawing reads, which with the scale fix its pixels.
QString drawnCoordinates(PlotDescription::Drawing drawing, const SharedValues& values) {
    switch (drawing) {
    case PlotDescription::Drawing::VectorA:
        return coordinates(values.a);
    case PlotDescription::Drawing::VectorB:
        return coordinates(values.b);
    case PlotDescription::Drawing::SumVector:
        // The tip of a is included because the grey segment starts there: with the same r but
        // another a, the picture gets a different segment.
        return coordinates(values.a) + coordinates(values.r);
    }
    return {};
}

} // namespace

void PlotDescription::add(Drawing drawing, const SharedValues& values) {
    const QString drawn = drawnCoordinates(drawing, values);
    QString said = sentence(drawing, values);
    // Coordinates are compared as printed text, so values that print alike count as one drawing.
    // The scale is part of the match because the same vector at a new scale is a second arrow on
    // the picture, beside the first.
    const auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.drawing == drawing && entry.drawn == drawn && entry.scale == values.plotScale;
    });
    if (same != entries_.end()) {
        // The arrow is the same, but its origin may have changed: a vector the last calculation
        // took can since have become a remnant. The entry keeps its place in the order.
        same->sentence = std::move(said);
        return;
    }
    entries_.push_back({drawing, drawn, values.plotScale, std::move(said)});
}

// A fresh description gives just the axes, which is what a newly cleared picture shows; the arrows
// follow in the order they were first drawn.
QString PlotDescription::text() const {
    QString text = QStringLiteral("Оси координат x и y.");
    for (const Entry& entry : entries_) {
        text += u' ' + entry.sentence;
    }
    return text;
}

} // namespace vectors::ui
