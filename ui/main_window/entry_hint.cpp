/*
 * Keeps one tooltip-like label tied to the field it was last shown for, and lends that field its
 * text as accessible description. Showing saves the field's own description, and dismissing puts
 * it back and unties the field. The field is held by a guarded pointer, so once it is deleted,
 * placing and restoring skip it.
 */
#include "main_window/entry_hint.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <QToolTip>
#include <QtGlobal>
#include <algorithm>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif

namespace vectors::ui {

namespace {

// The gap between the field and the note.
constexpr int gap = 2;

} // namespace

EntryHint::EntryHint(QWidget* owner)
    : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::BypassGraphicsProxyWidget) {
    setObjectName(QStringLiteral("EntryHint"));
    // Drawn as the style draws its tooltips, in their colours and the desktop's tooltip face.
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void EntryHint::showFor(QLineEdit* field, const QString& text) {
    // A second refusal in the same field must not save again: its description is by then the
    // note's text.
    if (field_ != field) {
        dismiss();
        field_ = field;
        fieldDescription_ = field->accessibleDescription();
    }
    setText(text);
    // Sized before follow(), which places the note by its width and height.
    adjustSize();
    follow();
    show();
    // Sends the description's change to a screen reader, which reads it for the focused field.
    field->setAccessibleDescription(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(field, text);
    QAccessible::updateAccessibility(&announcement);
#endif
}

void EntryHint::dismiss() {
    if (field_) {
        field_->setAccessibleDescription(fieldDescription_);
    }
    field_ = nullptr;
    fieldDescription_.clear();
    hide();
}

QLineEdit* EntryHint::field() const {
    return field_;
}

void EntryHint::follow() {
    if (!field_) {
        return;
    }
    QPoint corner = field_->mapToGlobal(QPoint(0, field_->height() + gap));
    const QScreen* screen = field_->screen();
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        // QRect::bottom() is the last row inside: with rows 0 to 1079, a note 20 high fits at
        // 1060, not at 1061.
        if (corner.y() + height() > area.bottom() + 1) {
            corner.setY(field_->mapToGlobal(QPoint(0, 0)).y() - gap - height());
        }
        // The inner max keeps clamp's bounds in order when the note is wider than the screen.
        corner.setX(
            std::clamp(corner.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
    }
    move(corner);
}

void EntryHint::paintEvent(QPaintEvent* event) {
    QStylePainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    painter.drawPrimitive(QStyle::PE_PanelTipLabel, frame);
    // Ended first, as QLabel opens its own painter on this widget.
    painter.end();
    QLabel::paintEvent(event);
}

} // namespace vectors::ui
