#include "startup/application.h"

#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QThreadPool>

#include "number_text/number_text.h"
#include "shared/program_icon.h"
#include "startup/style_pictures.h"

namespace vectors::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    if (qtTranslator_.load(QStringLiteral("qtbase_ru"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&qtTranslator_);
    }
    applyDecimalSeparator();
    // The desktop matches the windows to the program's desktop entry by this name.
    setDesktopFileName(QString::fromLatin1(desktopId));
    setProgramIconAfterFirstPaint();
    // Qt's raster painting splits every fill of more than about a hundred lines across the
    // global thread pool, whose threads it starts on first use, one per processor: a dozen
    // threads, their stacks and heaps, for the first paint of a few group boxes. The windows
    // here are small enough for one helper thread.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    cacheStylePictures();
}

void Application::applyDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    char separator = '.';
    if (point.size() == 1 && point.front().unicode() < 0x80) {
        separator = static_cast<char>(point.front().unicode());
    }
    setDecimalSeparator(separator);
}

bool Application::event(QEvent* event) {
    // The desktop announces changed regional settings this way while the program runs.
    if (event->type() == QEvent::LocaleChange) {
        applyDecimalSeparator();
    }
    return QApplication::event(event);
}

} // namespace vectors::ui
