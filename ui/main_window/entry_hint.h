#pragma once

#include <QLabel>
#include <QPointer>

class QLineEdit;

namespace vectors::ui {

// The note an entry field shows when it refuses a key or a paste: a short text beside the
// field in the look of a tooltip, not modal, which takes neither the focus nor the mouse. A
// screen reader hears it as the field's description (the field's own comes back when the note
// goes), and as an announcement where Qt has them. The main window shows it and takes it away
// again at the next key the field accepts or when the field loses the focus.
class EntryHint : public QLabel {
    Q_OBJECT
public:
    explicit EntryHint(QWidget* owner);

    // Shows `text` beside `field`, below it where the screen has room, above it otherwise.
    void showFor(QLineEdit* field, const QString& text);
    // Takes the note away, if it is shown.
    void dismiss();
    // The field the note is shown for; nullptr when it is not shown.
    QLineEdit* field() const;
    // Places the note beside its field again, after the window has moved.
    void follow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QLineEdit> field_;
    QString fieldDescription_; // the field's own description, while the note stands in for it
};

} // namespace vectors::ui
