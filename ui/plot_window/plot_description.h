#pragma once
// The plot picture in words, for a screen reader: the axes and every vector drawn on the
// picture with its coordinates, in the order drawn. The picture keeps all its drawings, so the
// description does too.
//
// The picture draws whatever the shared values hold, and the third button's arrow is the sum
// only after a sum: the description names what each drawing shows by the calculation that last
// stored the values (SharedValues::history), e.g. the difference a−b, or the point (|a|;|b|)
// that a plane scalar product leaves, the x and y of a calculation in space, and the vectors
// and coordinates left from an earlier calculation.

#include <QString>
#include <vector>

#include "pages/shared_values.h"

namespace vectors::ui {

class PlotDescription {
public:
    // What a button of the plot window draws.
    enum class Drawing { VectorA, VectorB, SumVector };

    // Notes a drawing made now from the shared values, at their plotScale. The same drawing of
    // the same coordinates at the same scale covers the same pixels again and adds nothing; its
    // sentence then says what the latest calculation makes of those pixels.
    void add(Drawing drawing, const SharedValues& values);

    // "Оси координат x и y." and one sentence per drawing, the coordinates written as the
    // picture's labels write them: «Вектор a (3;1).»
    QString text() const;

private:
    struct Entry {
        Drawing drawing;
        QString drawn; // the coordinates the drawing used, which fix its pixels
        double scale;
        QString sentence;
    };
    std::vector<Entry> entries_;
};

} // namespace vectors::ui
