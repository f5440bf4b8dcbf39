#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace cashier {

class Consumer;

/// The running version in a small pill over the lower left corner of its
/// child, which fills the overlay. The pill lets every pointer event through
/// to the child. Made with `makeConsumerWidget<AppVersionOverlay>`.
class AppVersionOverlay : public QWidget {
  Q_OBJECT

 public:
  explicit AppVersionOverlay(Consumer& consumer, QWidget* parent = nullptr);

  /// Puts `child` below the pill, filling the overlay; an earlier child is
  /// deleted.
  void setChild(QWidget* child);
  [[nodiscard]] QWidget* child() const { return m_child; }
  /// The pill ("app-version-pill"), shown while the version is known.
  [[nodiscard]] QWidget* pill() const { return m_pill; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place();

  QPointer<QWidget> m_child;
  QWidget* m_pill;
};

}  // namespace cashier
