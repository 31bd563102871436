/*
 * Turns mouse, wheel and key input into changes of view_ and then asks for a repaint; no handler
 * but paintEvent draws. The screen and a printout go through paint(), an image through
 * renderSpacePicture, and all of them read the same scene_ and view_. Until setScene is first
 * called scene_ is empty and the result is a plain background. The focus frame is added after
 * paint() has returned, which keeps it out of images and printouts. The legend's place is not
 * stored: layout() works it out again at each request, so it follows a resize by itself.
 */
#include "space_picture/space_canvas.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QToolTip>
#include <QWheelEvent>
#include <cstdlib>
#include <utility>

#include "palette/palette.h"
#include "shared/printing.h"

namespace vectors::ui {

namespace {

// A screen reader meets the control as a picture, not as an empty pane.
QAccessibleInterface* spaceCanvasAccessible(const QString& className, QObject* object) {
    // Qt asks with the name of an object's class and then with those of its base classes, so the
    // name has to match exactly; nullptr leaves the object to Qt's other factories.
    if (className == QLatin1String(SpaceCanvas::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    return nullptr;
}

// The scene's sentences; then, for a screen reader to hear every value whole, the legend's
// lines whose value no sentence holds as it stands (a length or an angle the sentences give
// rounded).
QString describe(const SpaceScene& scene) {
    QStringList parts;
    for (const std::string& sentence : scene.description) {
        parts << QString::fromStdString(sentence);
    }
    // Joined before the loop, so that a value is looked for in the sentences alone and not in the
    // lines added after them. With 3.74 in the sentences, a legend value of 3.7417 is not found
    // and its line is added; a value of 3.74 is found and left out.
    const QString said = parts.join(u' ');
    for (const LegendEntry& entry : scene.legend) {
        const QString value = QString::fromStdString(entry.value);
        if (!said.contains(value)) {
            parts << QString::fromStdString(entry.name) + QStringLiteral(" = ") + value +
                         QLatin1Char('.');
        }
    }
    return parts.join(u' ');
}

// The frame of the keyboard focus, in a blue of its own that none of the picture's colours is.
const QColor focusColor(0, 120, 215);

// Degrees of a wheel's notch, in the eighths Qt counts.
constexpr int eighthsPerNotch = 120;

} // namespace

SpaceCanvas::SpaceCanvas(QWidget* parent) : QWidget(parent) {
    // The initializer of a static runs once, so the factory is installed with the first canvas,
    // however many are made.
    static const bool installed = [] {
        QAccessible::installFactory(spaceCanvasAccessible);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background under an opaque widget, so both branches of paint() have to
    // cover the whole area, or old pixels would stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Рисунок векторов в пространстве"));
    // toolTipAt falls back on this text.
    setToolTip(keysText());
}

SpaceCanvas::~SpaceCanvas() = default;

QString SpaceCanvas::keysText() {
    return QStringLiteral("Повернуть: перетащить левой кнопкой мыши или стрелки\n"
                          "Увеличить и уменьшить: колесо мыши или + и -\n"
                          "Исходный вид: Home\n"
                          "Копировать: Ctrl+C, сохранить как PNG: Ctrl+S, печать: Ctrl+P");
}

void SpaceCanvas::setScene(SpaceScene scene) {
    // Has to come before the move below, which takes the contents out of `scene`.
    setAccessibleDescription(describe(scene));
    scene_ = std::move(scene);
    update();
}

void SpaceCanvas::resetView() {
    view_.reset();
    update();
}

QImage SpaceCanvas::picture() const {
    return picture(devicePixelRatioF());
}

QImage SpaceCanvas::picture(qreal ratio) const {
    if (!scene_) {
        QImage blank(size() * std::max(ratio, qreal(1)), QImage::Format_RGB32);
        blank.setDevicePixelRatio(std::max(ratio, qreal(1)));
        const RgbColor c = palette::background;
        blank.fill(QColor(c.red, c.green, c.blue));
        return blank;
    }
    return renderSpacePicture(*scene_, view_, size(), ratio);
}

void SpaceCanvas::printPicture(QPrinter& printer) const {
    // The size handed over is the control's own, so a printout has the screen's proportions and
    // cuts the same legend lines short.
    printPainting(
        QSizeF(size()),
        [this](QPainter& painter, bool grey) { paint(painter, QSizeF(size()), grey); }, printer);
}

SpacePictureLayout SpaceCanvas::layout() const {
    return scene_ ? layOutSpacePicture(*scene_, QSizeF(size())) : SpacePictureLayout{};
}

QString SpaceCanvas::toolTipAt(const QPoint& position) const {
    for (const LegendLine& line : layout().lines) {
        if (line.elided && line.box.contains(position)) {
            return line.whole;
        }
    }
    return toolTip();
}

void SpaceCanvas::paint(QPainter& painter, const QSizeF& size, bool grey) const {
    if (scene_) {
        paintSpacePicture(painter, *scene_, view_, size, grey);
    } else {
        const RgbColor c = palette::background;
        const QColor background(c.red, c.green, c.blue);
        painter.fillRect(
            QRectF(QPointF(0, 0), size),
            grey ? QColor(qGray(background.rgb()), qGray(background.rgb()), qGray(background.rgb()))
                 : background);
    }
}

bool SpaceCanvas::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), toolTipAt(help->pos()), this);
        // True ends the handling here; passed on, the event would let QWidget show its plain
        // tooltip instead. Other events go to QWidget::event, which calls the handlers below.
        return true;
    }
    return QWidget::event(event);
}

void SpaceCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QSizeF(size()));
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(focusColor, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // A pen 2 wide lies half on each side of its line, so the inset of 1 keeps the frame
        // inside: at a width of 100 the sides run at 1 and 99 and cover 0 to 2 and 98 to 100.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void SpaceCanvas::keyPressEvent(QKeyEvent* event) {
    // Shift is how + comes on many layouts; the keypad's keys are the same keys.
    const Qt::KeyboardModifiers other =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    // With Ctrl or Alt held, + is no zoom: the base class leaves the event ignored, and the parent
    // can still take it.
    if (other != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        view_.turnBySteps(-1, 0);
        break;
    case Qt::Key_Right:
        view_.turnBySteps(1, 0);
        break;
    case Qt::Key_Up:
        view_.turnBySteps(0, -1);
        break;
    case Qt::Key_Down:
        view_.turnBySteps(0, 1);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // the + key without Shift
        view_.zoomBy(1);
        break;
    case Qt::Key_Minus:
        view_.zoomBy(-1);
        break;
    case Qt::Key_Home:
        view_.reset();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    update();
}

void SpaceCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragFrom_ = event->position();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SpaceCanvas::mouseMoveEvent(QMouseEvent* event) {
    // A move without the left button held ends a drag whose release never arrived, so the picture
    // does not stick to the pointer.
    if (!dragFrom_ || !(event->buttons() & Qt::LeftButton)) {
        dragFrom_.reset();
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The step since the last move, not since the press: at 10 and then 15 pixels from the start,
    // the view is dragged by 10 and then by 5.
    const QPointF moved = event->position() - *dragFrom_;
    dragFrom_ = event->position();
    view_.drag(moved.x(), moved.y());
    event->accept();
    update();
}

void SpaceCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dragFrom_) {
        dragFrom_.reset();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SpaceCanvas::wheelEvent(QWheelEvent* event) {
    wheelRest_ += event->angleDelta().y();
    // Division rounds toward zero, so the rest keeps its sign and both directions act alike: three
    // turns of -50 add up to -150, which gives one notch of -1 and leaves -30 for the next event.
    const int notches = wheelRest_ / eighthsPerNotch;
    wheelRest_ -= notches * eighthsPerNotch;
    if (notches != 0) {
        view_.zoomBy(notches);
        update();
    }
    event->accept();
}

void SpaceCanvas::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The frame depends on hasFocus(), so gaining or losing the focus needs a repaint.
    update();
}

void SpaceCanvas::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace vectors::ui
