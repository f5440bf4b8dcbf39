#pragma once

#include <QColor>
#include <QString>
#include <QStringView>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/floor_plan/domain/order_kitchen_progress.h"
#include "cashier/features/floor_plan/presentation/painted_part.h"
#include "ui_kit/kept_text.h"

namespace cashier {

class AppLocalizations;

/// The tile of one table on the hall grid: title and status word, the
/// kitchen's progress, the reservation note, the waiter, the bill count and
/// total, and the busy time; it lifts with a shadow under the pointer. One
/// painted widget; its pieces are found by key with `part` ("table-card-surface",
/// "table-card-title", "table-card-status", "table-card-kitchen",
/// "table-card-note", "table-card-waiter", "table-card-bill-count",
/// "table-card-sum", "table-card-elapsed").
class TableCard : public QWidget {
  Q_OBJECT

 public:
  /// Everything it shows; sizes already scaled.
  struct Inputs {
    QString title{};
    QString statusLabel{};
    QColor background{};
    QColor borderColor{};
    QColor titleColor{};
    QColor statusColor{};
    QColor mutedColor{};
    QColor amountColor{};
    qreal padding = 14;
    qreal radius = 10;
    qreal titleSize = 30;
    qreal statusSize = 12;
    qreal elapsedSize = 11;
    qreal badgeSize = 13;
    /// The number of bills, when two or more.
    std::optional<QString> billCountLabel{};
    std::optional<OrderKitchenProgress> kitchenProgress{};
    QString ownerLabel{};
    QString totalLabel{};
    std::optional<QString> elapsedLabel{};
    std::optional<QString> note{};
    QColor noteColor{};
    QColor noteTextColor{};
    std::function<void()> onTap{};

    /// Takes the six colours of `palette`, its accent on the status word.
    void colourFrom(const HallTablePalette& palette);
  };

  TableCard(const AppLocalizations& l10n, Inputs inputs, QWidget* parent = nullptr);
  ~TableCard() override;

  /// New inputs for the same place on the grid: the hover stays.
  void setInputs(Inputs inputs);
  /// The language of the texts the card words itself (the kitchen's row).
  void setLocalization(const AppLocalizations& l10n);
  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }

  /// Whether the pointer is over the card.
  [[nodiscard]] bool hovered() const { return m_hovered; }
  /// The title's size: the number size for a numbered title, two thirds of it otherwise.
  [[nodiscard]] qreal titleFontSize() const;
  /// The piece under `key` as the card is laid out now; none when it shows none.
  [[nodiscard]] std::optional<PaintedPart> part(QStringView key) const;

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Layout;
  struct Shaped;

  void setHovered(bool hovered);
  const Layout& layout() const;

  const AppLocalizations* m_l10n;
  Inputs m_inputs;
  bool m_hovered = false;
  bool m_pressed = false;
  mutable std::unique_ptr<Layout> m_layout;
  std::unique_ptr<Shaped> m_shaped;
};

}  // namespace cashier
