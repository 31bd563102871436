/*
 * Wraps QApplication: the title is the full path of the executable, unshortened, and events go to
 * the base class unchanged.
 */
#include "application.h"

namespace vectors::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

QString Application::title() { return titleFromPath(applicationFilePath()); }

QString Application::titleFromPath(const QString& path) { return path; }

void Application::applyDecimalSeparator() {}

bool Application::event(QEvent* event) { return QApplication::event(event); }

} // namespace vectors::ui
