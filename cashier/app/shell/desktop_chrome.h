#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "cashier/app/cashier_screen.h"
#include "cashier/core/widgets/cashier_header.h"

class QVBoxLayout;

namespace cashier {

class AppLocalizations;
class Consumer;

/// What the desktop header of a screen is about: its titles and its tabs.
enum class HeaderContent {
  home,
  hall,
  orders,
  takeawayOrders,
  deliveryOrders,
  myTables,
  myOrders,
  reports,
  terminal,
  readyDishes,
};

/// Which cells a screen's header has, and whether the shell draws it (the
/// terminal draws its own and reads the rest of its header).
struct HeaderSpec {
  HeaderContent content = HeaderContent::home;
  bool showBack = false;
  bool lockOpensTableSettings = false;
  bool showTabs = false;
  bool showHome = false;
  bool showBills = false;
  bool showTools = false;
  bool shellDraws = true;

  friend bool operator==(const HeaderSpec&, const HeaderSpec&) = default;
};

[[nodiscard]] size_t qHash(const HeaderSpec& header, size_t seed = 0) noexcept;

/// The fixed header of `screen`; none for the screens that get no shell header.
[[nodiscard]] std::optional<HeaderSpec> headerSpecFor(CashierScreen screen);

/// The frame that the shell puts around a working screen on a desktop: the
/// header above the screen, or the screen alone in a mobile layout and on the
/// screens without a shell header. It keeps nothing of its own; the shell
/// makes it anew with its inputs. Made with `makeConsumerWidget<DesktopChrome>`.
class DesktopChrome : public QWidget {
  Q_OBJECT

 public:
  /// Every action the shell leaves empty is absent.
  struct Inputs {
    CashierScreen screen = CashierScreen::orderType;
    QString shiftNumber{};
    QString shiftUserName{};
    std::function<void()> onBack{};
    std::function<void()> onLock{};
    std::function<void()> onHome{};
    std::function<void()> onHallTab{};
    std::function<void()> onAllTablesTab{};
    std::function<void()> onByStaffTab{};
    std::function<void()> onMyTables{};
    std::function<void()> onMyOrders{};
    std::function<void()> onQuickCheck{};
    bool isFastfood = false;
    std::function<void()> onTableSettings{};
  };

  /// Takes over `body`.
  DesktopChrome(Consumer& consumer, Inputs inputs, QWidget* body, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* body() const { return m_body; }
  /// The header drawn now, if any.
  [[nodiscard]] CashierHeader* header() const { return m_header; }
  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }

 protected:
  bool event(QEvent* event) override;

 private:
  void arrange();

  Consumer& m_consumer;
  Inputs m_inputs;
  QVBoxLayout* m_column;
  QPointer<QWidget> m_body;
  QPointer<CashierHeader> m_header;
};

/// The header of `inputs.screen` on a desktop: titles, tooltips, the lock's
/// long press and the tabs; none when the shell draws no header there.
[[nodiscard]] std::optional<CashierHeader::Options> desktopHeaderOptions(
    const DesktopChrome::Inputs& inputs, const AppLocalizations& l10n);

}  // namespace cashier
