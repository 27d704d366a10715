// The yardstick for the saver's start-up and idle figures: an empty Qt
// window covering the screen, which reports its first paint the same way.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {

class EmptyWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::black);
        if (m_reported) return;
        m_reported = true;
        auto now = std::chrono::system_clock::now().time_since_epoch();
        std::fprintf(stderr, "first paint at %lld ms\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
    }

private:
    bool m_reported = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    EmptyWindow window;
    window.showFullScreen();
    return application.exec();
}
