/*
 * Builds the whole file in memory, then hands the finished bytes to saveSafely.
 */
#include "report_window/report_file.h"

namespace vectors::ui {

QByteArray reportFileBytes(const QString& memoText) {
    QString text = memoText;
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    if (text.isEmpty()) {
        return {};
    }
    if (!text.endsWith(u'\n')) {
        text += u'\n';
    }
    // Runs last so that the break added above gets its CR too: "a" becomes "a\n", then "a\r\n".
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text.toUtf8();
}

void saveReportText(const QString& path, const QString& memoText) {
    saveSafely(path, reportFileBytes(memoText));
}

} // namespace vectors::ui
