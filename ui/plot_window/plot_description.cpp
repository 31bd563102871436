#include "plot_window/plot_description.h"

#include <algorithm>

#include "number_text/number_text.h"

namespace vectors::ui {

namespace {

// "(x;y)", as the result fields write a plane vector.
QString coordinates(const Vector3& v) {
    return QStringLiteral("(%1;%2)").arg(QString::fromStdString(formatReal(v.x)),
                                         QString::fromStdString(formatReal(v.y)));
}

QString sentence(PlotDescription::Drawing drawing, const SharedValues& values) {
    switch (drawing) {
    case PlotDescription::Drawing::VectorA:
        return QStringLiteral("Вектор a %1.").arg(coordinates(values.a));
    case PlotDescription::Drawing::VectorB:
        return QStringLiteral("Вектор b %1.").arg(coordinates(values.b));
    case PlotDescription::Drawing::SumVector:
        // The grey segment runs from the tip of a to the tip of r, whatever r holds.
        return QStringLiteral("Суммирующий вектор %1 и отрезок к его концу от конца вектора a %2.")
            .arg(coordinates(values.r), coordinates(values.a));
    }
    return {};
}

} // namespace

void PlotDescription::add(Drawing drawing, const SharedValues& values) {
    Entry entry{sentence(drawing, values), values.plotScale};
    if (std::find(entries_.begin(), entries_.end(), entry) == entries_.end()) {
        entries_.push_back(std::move(entry));
    }
}

QString PlotDescription::text() const {
    QString text = QStringLiteral("Оси координат x и y.");
    for (const Entry& entry : entries_) {
        text += u' ' + entry.sentence;
    }
    return text;
}

} // namespace vectors::ui
