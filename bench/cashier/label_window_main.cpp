// The cold-start benchmark's reference: the least a Qt Widgets program does
// to put a window on screen, one label, ending with 0 after its first paint.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {

class PaintedOnce : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !m_done) {
      m_done = true;
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool m_done = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Connect to local server"));
  PaintedOnce painted;
  label.installEventFilter(&painted);
  label.resize(1280, 800);
  label.show();
  return QApplication::exec();
}
