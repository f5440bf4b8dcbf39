#include "cashier/core/ui/post_frame.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "cashier/core/ui/frame_pacer.h"

namespace cashier {

namespace {

// Widgets paint while their window handles its update request; the callback
// is queued from there, so it runs once that frame is done.
class FrameWatch : public QObject {
 public:
  FrameWatch(QWidget* context, std::function<void()> callback)
      : QObject(context), m_context(context), m_callback(std::move(callback)) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest && !m_fired) {
      m_fired = true;
      QMetaObject::invokeMethod(
          m_context,
          [callback = std::move(m_callback)] {
            if (callback) callback();
          },
          Qt::QueuedConnection);
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<QWidget> m_context;
  std::function<void()> m_callback;
  bool m_fired = false;
};

}  // namespace

void addPostFrameCallback(QWidget* context, std::function<void()> callback) {
  if (context == nullptr) return;
  auto* watch = new FrameWatch(context, std::move(callback));
  QWidget* window = context->window();
  window->installEventFilter(watch);
  // A request the pacer holds paints nothing yet.
  if (FramePacer* pacer = FramePacer::of(window)) pacer->filterFirst();
  context->update();
}

}  // namespace cashier
