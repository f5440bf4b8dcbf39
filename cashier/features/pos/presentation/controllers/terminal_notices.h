#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <qcorotask.h>

#include "cashier/core/async/widget_coroutine.h"

namespace cashier {

class ProviderContainer;
class TerminalOrderFacts;
struct CurrentOrderState;
struct LocalizedText;

/// How the terminal tells the cashier what happened: its red error notice,
/// its plain notice and the engine's refusals of a step, worded through the
/// order state's failure. Shared by the screen and its controllers.
class TerminalNotices : public WidgetPart {
 public:
  /// The name of a product by its id, for the wording of a refusal.
  using ProductName = std::function<std::optional<QString>(const QString&)>;

  TerminalNotices(ProviderContainer& container, QWidget* terminal, const TerminalOrderFacts& facts,
                  ProductName productName);

  /// A red notice above the version pill, 3 s unless given, worded through
  /// the order state's failure.
  void _showErrorSnack(const QString& text,
                       std::optional<std::chrono::milliseconds> duration = std::nullopt) const;
  /// The name of a line of the order with that product, else of the cached
  /// product.
  [[nodiscard]] std::optional<QString> _productNameById(const QString& productId) const;
  /// A plain 2 s notice over the menu side, leaving the receipt column free.
  void _showNotice(const QString& text) const;
  /// Runs an operation of the order engine and, when it answers false, shows
  /// the failure it recorded, or `fallback` when it recorded none: an older
  /// failure left in the state belongs to another step. Answers the result.
  QCoro::Task<bool> _runOrderStep(std::function<QCoro::Task<bool>()> operation,
                                  LocalizedText fallback);
  /// `_runOrderStep` of a line change, whose fallback is "—".
  QCoro::Task<bool> _mutateLineOrShowError(std::function<QCoro::Task<bool>()> operation);
  /// "%1's order — view only" of the order's waiter.
  [[nodiscard]] QString _viewOnlyText(const std::optional<std::string>& waiterId) const;
  /// Who holds the order's edit lock, as the cashier is told.
  [[nodiscard]] QString _lockHolderNotice(const CurrentOrderState& state) const;

 private:
  ProviderContainer& m_container;
  QPointer<QWidget> m_terminal;
  const TerminalOrderFacts& m_facts;
  ProductName m_productName;
};

}  // namespace cashier
