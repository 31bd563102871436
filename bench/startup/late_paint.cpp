// For the first-frame watcher's test: a window whose first paint comes a known time after it
// is mapped (given in milliseconds as the only argument, 300 by default).
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

namespace {

class LateWindow : public QWidget {
public:
    explicit LateWindow(int delay) : delay(delay) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (std::exchange(first, false)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        }
        QPainter(this).fillRect(rect(), Qt::darkCyan);
    }

private:
    int delay;
    bool first = true;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    LateWindow window(argc > 1 ? std::atoi(argv[1]) : 300);
    window.resize(200, 100);
    window.show();
    return app.exec();
}
