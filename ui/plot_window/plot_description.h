#pragma once
// The plot picture in words, for a screen reader: the axes and every vector drawn on the
// picture with its coordinates, in the order drawn. The picture keeps all its drawings, so the
// description does too.

#include <QString>
#include <vector>

#include "pages/shared_values.h"

namespace vectors::ui {

class PlotDescription {
public:
    // What a button of the plot window draws.
    enum class Drawing { VectorA, VectorB, SumVector };

    // Notes a drawing made now from the shared values, at their plotScale. The same drawing of
    // the same coordinates at the same scale covers the same pixels again and adds nothing.
    void add(Drawing drawing, const SharedValues& values);

    // "Оси координат x и y." and one sentence per drawing, the coordinates written as the
    // picture's labels write them: «Вектор a (3;1).»
    QString text() const;

private:
    struct Entry {
        QString sentence;
        double scale;

        friend bool operator==(const Entry&, const Entry&) = default;
    };
    std::vector<Entry> entries_;
};

} // namespace vectors::ui
