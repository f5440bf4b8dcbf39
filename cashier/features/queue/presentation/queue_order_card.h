#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order.h"
#include "core/utils/date_time.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "ui_kit/icons.h"

namespace cashier {

class AppLocalizations;
class ProviderContainer;
struct PosSettings;

/// A line of a queue card in its own colour, cut with an ellipsis when
/// narrow. It paints the colour it holds: a palette set on a card's label
/// does not survive the list view that shows the card.
class QueueCardText : public QWidget {
  Q_OBJECT

 public:
  QueueCardText(QString text, const QFont& font, QColor color, QWidget* parent = nullptr);

  [[nodiscard]] const QString& text() const { return m_text; }
  [[nodiscard]] const QColor& color() const { return m_color; }
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_text;
  QColor m_color;
};

/// One ticket of a queue board: its number, how long it has waited in the
/// colour of its urgency, the kitchen's progress, what it holds and the one
/// button that moves it on. It keeps nothing: the board makes a new card
/// whenever any of its inputs changes.
class QueueOrderCard : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    core::Order order;
    core::DateTime now;
    QString actionLabel;
    ui_kit::Icon actionIcon = ui_kit::Icon::check;
    std::optional<int64_t> tableNumber;
    QColor accent;
    std::function<void()> onAction;
    bool busy = false;
  };

  QueueOrderCard(ProviderContainer& container, const AppLocalizations& l10n,
                 const PosSettings& settings, double scale, Inputs inputs,
                 QWidget* parent = nullptr);
  ~QueueOrderCard() override;

  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }
  /// Cards made in this process so far, to show that a board makes only
  /// those it shows.
  [[nodiscard]] static int64_t madeCount();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] QWidget* meta(ui_kit::Icon icon, const QString& text, const char* name);

  Inputs m_inputs;
  QColor m_surface;
  QColor m_muted;
  QColor m_secondary;
  double m_radius;
  double m_gap;
  double m_metaSize;
  double m_scale;
};

}  // namespace cashier
