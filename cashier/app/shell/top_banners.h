#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace cashier {

class Consumer;

/// The banners above the whole application, top to bottom: demo mode, a
/// ready update, a stale shift, ready dishes; then the child in the rest.
/// Each banner takes no space while it has nothing to say. Made with
/// `makeConsumerWidget<TopBanners>`.
class TopBanners : public QWidget {
  Q_OBJECT

 public:
  explicit TopBanners(Consumer& consumer, QWidget* parent = nullptr);

  /// Puts `child` below the banners; an earlier child is deleted.
  void setChild(QWidget* child);
  /// Whether the child keeps clear of the window's top inset itself: not when
  /// a banner above already covers it (demo mode, ready dishes, a stale
  /// shift; the update banner does not count).
  [[nodiscard]] bool childKeepsTopInset() const { return m_childKeepsTopInset; }

 private:
  QVBoxLayout* m_column;
  QPointer<QWidget> m_child;
  bool m_childKeepsTopInset = true;
};

}  // namespace cashier
