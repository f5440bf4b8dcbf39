#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/domain/order_rules.h"
#include "cashier/features/pos/presentation/panels/combo_actions.h"
#include "cashier/features/pos/presentation/panels/receipt_header_strip.h"
#include "cashier/features/pos/presentation/panels/receipt_metrics.h"

class QLabel;
class QListView;
class QVBoxLayout;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class AppLocalizations;
class ReceiptMoneyFooter;
class ReceiptRowModel;
struct ReceiptLook;

/// What the rows of the receipt's list carry besides their title: the
/// element key of the row ("terminal-cart-line-" and the cart index,
/// "cart-combo-" and the block's first index, "guest-group-sum" on a group
/// header) and the amount as shown.
enum ReceiptRowRole { receiptKeyRole = Qt::UserRole + 1, receiptAmountRole };

/// The money of the order as the receipt column shows it.
struct ReceiptFigures {
  double subtotal = 0;
  double dineInSubtotal = 0;
  double takeawaySubtotal = 0;
  double serviceCharge = 0;
  double deliveryFee = 0;
  bool deliveryIsFree = false;
  std::optional<QString> deliveryMinWarning{};
  double takeawayServiceCharge = 0;
  double servicePercent = 0;
  double tax = 0;
  double discount = 0;
  double total = 0;

  bool operator==(const ReceiptFigures&) const = default;
};

/// The column's fixed width for a worked-out width: none for 0 or less, or no
/// number, where the column takes what is left and draws no rule.
[[nodiscard]] std::optional<int> receiptColumnFixedWidth(double width);

/// The right-hand column of the desktop terminal: the order's header strip,
/// its lines by guest with the combo blocks and the selected line's actions,
/// its money and the buttons that save, bill, reopen and pay. It keeps no
/// state: the terminal hands it new inputs on every change, and the lines
/// change row by row, by id.
class TerminalReceiptColumn : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    const AppLocalizations* l10n = nullptr;
    /// Shown above the strip; the column takes it over.
    QWidget* headerSlot = nullptr;
    ReceiptHeaderStrip::Inputs header{};
    std::vector<GuestGroup> groups{};
    std::optional<int64_t> activeGuest{};
    bool takeawayMode = false;
    std::function<void()> onExitTakeaway{};
    /// The index in the order's lines.
    std::optional<size_t> selectedLine{};
    std::function<void(const GuestGroup&)> onGroupTap{};
    /// None: the selected line was tapped again.
    std::function<void(std::optional<size_t>)> onLineTap{};
    /// Builds the panel shown under the selected line; the column takes it over.
    std::function<QWidget*(size_t)> lineActions{};
    ReceiptFigures figures{};
    std::function<void()> onDiscount{};
    std::function<void()> onSave{};
    std::function<void()> onPay{};
    bool canTakePayment = false;
    std::function<void()> onPreCheck{};
    TerminalFooterPhase phase = TerminalFooterPhase::saveAndPay;
    std::function<void()> onUnfreeze{};
    /// An operation of the order engine runs.
    bool busy = false;
    /// The lines differ from what was last saved.
    bool unsaved = false;
    bool readOnly = false;
    QString note{};
    std::function<void()> onNoteTap{};
    std::function<void(const std::string& instanceId)> onAddComboCopy{};
    std::function<void(const std::string& instanceId)> onRemoveComboInstance{};
    std::function<void(const std::string& instanceId)> onEditComboInstance{};

    /// The column would show `other` as it shows these: the same values and
    /// the same actions given (an action's target is not compared). A
    /// selected line's panel is built from what its builder holds, so inputs
    /// with a selected line never count as the same.
    [[nodiscard]] bool showsSameAs(const Inputs& other) const;
  };

  explicit TerminalReceiptColumn(QWidget* parent = nullptr);
  ~TerminalReceiptColumn() override;

  void setInputs(Inputs inputs);
  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }

  /// The button left of the main one, if shown ("receipt-left-button"), and
  /// the main one ("receipt-main-button").
  [[nodiscard]] ui_kit::PosButton* leftButton() const;
  [[nodiscard]] ui_kit::PosButton* mainButton() const;
  [[nodiscard]] QListView* lines() const { return m_lines; }
  [[nodiscard]] ReceiptHeaderStrip* strip() const { return m_strip; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onRowClicked(int row);
  void updateRows(const AppLocalizations& l10n);
  void updateFooter(const AppLocalizations& l10n);
  void applyLook();

  Inputs m_inputs;
  std::unique_ptr<ReceiptLook> m_look;
  /// The look was styled into the widgets since the last change of sizes or colours.
  bool m_lookApplied = false;
  QVBoxLayout* m_column;
  QPointer<QWidget> m_headerSlot;
  ReceiptHeaderStrip* m_strip;
  QWidget* m_takeawayBanner;
  QWidget* m_takeawayIcon;
  QLabel* m_takeawayLabel;
  ui_kit::PosButton* m_exitTakeaway;
  QWidget* m_noteBanner;
  QWidget* m_noteIcon;
  QLabel* m_note;
  QListView* m_lines = nullptr;
  ReceiptRowModel* m_model;
  QWidget* m_empty;
  QLabel* m_emptyTitle;
  QLabel* m_emptyHint;
  ReceiptMoneyFooter* m_footer;
};

}  // namespace cashier
