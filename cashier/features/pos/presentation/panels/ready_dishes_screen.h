#pragma once

#include <functional>
#include <map>
#include <string>

#include <QWidget>

#include "cashier/features/pos/domain/ready_dishes.h"

class QStackedWidget;
class QVBoxLayout;
class QVariantAnimation;

namespace cashier {

class Consumer;
class OrderBadge;
class ProviderContainer;

/// One ready dish of the screen's list: a stripe and a badge of its ready
/// count in the status colour, its name and status, the delivery platform's
/// badge and its table (or order number) chip. On the desktop it lights up
/// under the pointer. Key "ready-dish-<order id>/<line id>".
class ReadyDishTile : public QWidget {
  Q_OBJECT

 public:
  ReadyDishTile(ProviderContainer& container, ReadyDish dish, QWidget* parent = nullptr);

  void setDish(ReadyDish dish);
  [[nodiscard]] const ReadyDish& dish() const { return m_dish; }
  [[nodiscard]] QString badgeText() const;
  [[nodiscard]] QString statusText() const;
  [[nodiscard]] QColor statusColor() const;
  /// The chip's text; empty when it shows none.
  [[nodiscard]] QString chipText() const;
  [[nodiscard]] bool hovered() const { return m_hovered; }
  [[nodiscard]] QVariantAnimation* hoverAnimation() const { return m_hover; }

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void setHovered(bool hovered);
  void placeBadge();
  [[nodiscard]] QRect chipRect() const;

  ProviderContainer& m_container;
  ReadyDish m_dish;
  OrderBadge* m_platform = nullptr;
  bool m_hovered = false;
  QVariantAnimation* m_hover;
};

/// The full-screen list of what the kitchen made ready, as the signed-in
/// employee may see it; with `onBack` (on a phone) under a dark title bar.
/// Made with `makeConsumerWidget`.
///
/// Keys: "ready-dishes-loading", "ready-dishes-error", "ready-dishes-empty",
/// "ready-dishes-list"; with a title bar "ready-dishes-title-bar" and
/// "ready-dishes-back".
class ReadyDishesScreen : public QWidget {
  Q_OBJECT

 public:
  ReadyDishesScreen(Consumer& consumer, std::function<void()> onBack, QWidget* parent = nullptr);

  [[nodiscard]] bool hasBack() const { return static_cast<bool>(m_onBack); }
  /// The tiles in the list's order.
  [[nodiscard]] std::vector<ReadyDishTile*> tiles() const;

 private:
  void showDishes(const core::List<ReadyDish>& dishes);

  Consumer& m_consumer;
  std::function<void()> m_onBack;
  QStackedWidget* m_body;
  QWidget* m_loading;
  QWidget* m_error;
  QWidget* m_empty;
  QWidget* m_list;
  QVBoxLayout* m_tiles;
  std::map<std::string, ReadyDishTile*> m_byKey;
};

}  // namespace cashier
