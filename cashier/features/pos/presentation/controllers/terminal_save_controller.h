#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>
#include <utility>

#include <qcorotask.h>

#include "cashier/core/async/widget_coroutine.h"

namespace cashier {

class ProviderContainer;
class TerminalNotices;
class TerminalOrderFacts;

/// The terminal's saves: save and send to the kitchen, the confirmation of a
/// draft and the save before payment. Keeps the signature of the cart as it
/// was last saved, against which the cart on screen counts as unsaved.
class TerminalSaveController : public WidgetPart {
 public:
  TerminalSaveController(ProviderContainer& container, QWidget* terminal,
                         const TerminalOrderFacts& facts, TerminalNotices& notices);

  [[nodiscard]] const std::optional<std::string>& cleanSignature() const {
    return m_cleanSignature;
  }
  void setCleanSignature(std::optional<std::string> signature) {
    m_cleanSignature = std::move(signature);
  }
  /// The lines on screen differ from the ones last saved.
  [[nodiscard]] bool _isDirty() const;
  /// The cart as it stands counts as saved.
  void _markCartSaved();

  QCoro::Task<> _saveAndSendToKitchen();
  /// True when the order was confirmed (if a draft) and its lines were fired.
  QCoro::Task<bool> _sendToKitchen();
  /// True when there was nothing to confirm or the confirmation succeeded.
  QCoro::Task<bool> _confirmIfDraft();
  /// True when nothing was unsaved or the save succeeded; a lock held
  /// elsewhere gets no notice of its own here.
  QCoro::Task<bool> _persistDirtyItems();
  /// The "Unsaved changes" question; none when dismissed.
  QCoro::Task<std::optional<bool>> _confirmSaveBeforePay();
  /// The save before payment of an order that is not takeaway, by its
  /// `TerminalGate`; true to go on to the payment.
  QCoro::Task<bool> _passSaveGate();

 private:
  ProviderContainer& m_container;
  QPointer<QWidget> m_terminal;
  const TerminalOrderFacts& m_facts;
  TerminalNotices& m_notices;
  std::optional<std::string> m_cleanSignature;
};

}  // namespace cashier
