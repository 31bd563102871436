#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

class QWidget;

namespace vectors::ui {

// A failure a window has put into its user's words: the error box shows `sentence` as written,
// on a line of its own above the failure's message, which follows as the box showed it alone
// (errorBoxText); once the box has closed, `afterBox` runs, say, to put the cursor into the field
// at fault. what() is the failure's message.
class ExplainedFailure : public std::runtime_error {
public:
    ExplainedFailure(QString sentence, const std::exception& failure,
                     std::function<void()> afterBox = {});

    const QString& sentence() const noexcept { return sentence_; }
    // Does nothing when none was given.
    void afterBox() const;

private:
    QString sentence_;
    // Shared, so that copying the failure, as throwing may, cannot fail.
    std::shared_ptr<const std::function<void()>> afterBox_;
};

// Runs one event handler's work. Every failure that leaves it (ConversionError, FloatFault,
// a save failure, any other std::exception, anything else) abandons the rest of the handler
// and shows the application's error box over `parent`; nothing ever unwinds into Qt. An
// ExplainedFailure shows its sentence above the message and runs its afterBox once the box has
// closed. Every slot that reaches the calculation core runs its work through this.
void runGuarded(QWidget* parent, const std::function<void()>& work) noexcept;

} // namespace vectors::ui
