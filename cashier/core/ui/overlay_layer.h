#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

class QWidget;

namespace cashier {

class Navigator;

/// Widgets shown above every route and message bar of a navigator, such as
/// the on-screen keyboard. The layer owns its entries.
class OverlayLayer : public QObject {
  Q_OBJECT

 public:
  /// Where an entry goes in the navigator's area; the whole area when none.
  using Placement = std::function<QRect(const QSize& area, const QWidget& entry)>;

  ~OverlayLayer() override;

  /// Shows `entry` on top of the others. It is placed again whenever the area
  /// or its size hint changes.
  void insert(QWidget* entry, Placement placement = {});
  /// Hides the entry and deletes it.
  void remove(QWidget* entry);
  [[nodiscard]] bool contains(const QWidget* entry) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class Navigator;
  explicit OverlayLayer(Navigator& navigator);

  struct Entry {
    QPointer<QWidget> widget;
    Placement placement;
  };

  void raiseAll();
  void layoutAll();
  void place(const Entry& entry);

  Navigator& m_navigator;
  std::vector<Entry> m_entries;
};

}  // namespace cashier
