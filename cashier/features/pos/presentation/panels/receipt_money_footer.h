#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "cashier/features/pos/presentation/panels/receipt_footer_plan.h"
#include "ui_kit/app_color_tokens.h"

class QVBoxLayout;

namespace ui_kit {
class ElidedLabel;
class PosButton;
class Spinner;
}  // namespace ui_kit

namespace cashier {

class AppLocalizations;
struct ReceiptFigures;
struct ReceiptTypography;

/// One line of text that shrinks its font until the text fits its width.
class FitLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

/// The receipt column's money: charges, discount, subtotal, total and the
/// buttons that save, reopen, bill and pay. It draws what the footer plan
/// decides and calls back; it changes nothing itself.
class ReceiptMoneyFooter : public QWidget {
  Q_OBJECT

 public:
  struct Actions {
    std::function<void()> onDiscount{};
    std::function<void()> onSave{};
    std::function<void()> onPay{};
    std::function<void()> onPreCheck{};
    std::function<void()> onUnfreeze{};
  };

  explicit ReceiptMoneyFooter(QWidget* parent = nullptr);
  ~ReceiptMoneyFooter() override;

  void present(const AppLocalizations& l10n, const ReceiptFigures& figures,
               const ReceiptFooterPlan& plan, const Actions& actions, const ReceiptTypography& type,
               double scale, const ui_kit::AppColorTokens& tokens);

  [[nodiscard]] ui_kit::PosButton* left() const { return m_left; }
  [[nodiscard]] ui_kit::PosButton* main() const { return m_main; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class MoneyRow;
  struct AppliedLook;
  struct ShownMoney;

  void applySizes(const ReceiptTypography& type, double scale,
                  const ui_kit::AppColorTokens& tokens);
  void presentMoney(const AppLocalizations& l10n, const ReceiptFigures& figures);
  void placeSpinner();

  Actions m_actions;
  bool m_discountTappable = false;
  QVBoxLayout* m_column;
  QLabel* m_warning;
  MoneyRow* m_delivery;
  QWidget* m_split;
  MoneyRow* m_order;
  MoneyRow* m_service;
  MoneyRow* m_takeaway;
  MoneyRow* m_takeawayService;
  QWidget* m_adjustments;
  QWidget* m_discountCell;
  QWidget* m_discountRule;
  /// The adjustment column's and the button bar's rules, beside the discount's.
  std::array<QWidget*, 2> m_rules{};
  QWidget* m_serviceCell;
  QLabel* m_discountCaption;
  FitLabel* m_discountValue;
  QLabel* m_serviceCaption;
  FitLabel* m_serviceValue;
  QWidget* m_subtotalBand;
  QWidget* m_totalBand;
  ui_kit::ElidedLabel* m_subtotalCaption;
  FitLabel* m_subtotalValue;
  ui_kit::ElidedLabel* m_totalCaption;
  FitLabel* m_totalValue;
  QWidget* m_buttons;
  ui_kit::PosButton* m_left;
  ui_kit::PosButton* m_main;
  ui_kit::Spinner* m_spinner = nullptr;
  /// The sizes and colours last applied; the same again restyles nothing.
  std::unique_ptr<AppliedLook> m_applied;
  /// What the rows and bands were last written from.
  std::unique_ptr<ShownMoney> m_shownMoney;
  /// The left button's label width at the font it was measured in.
  QString m_measuredLabel;
  QFont m_measuredFont;
  int m_labelWidth = 0;
};

}  // namespace cashier
