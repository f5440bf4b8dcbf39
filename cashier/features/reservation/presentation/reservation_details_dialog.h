#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/reservation.h"

#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QString>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace ui_kit {
class ElidedLabel;
class PosButton;
}  // namespace ui_kit

namespace cashier {

class Consumer;
class ProviderContainer;
class StatusChip;
class ToneBox;

/// One reservation in full, with the status changes its status allows. A
/// change that the server took shows the new status for a moment, then the
/// dialog closes with the updated reservation; closed by the cashier, it
/// closes with nothing, and an answer still on its way is ignored.
///
/// Keys: "reservation-details", "reservation-details-close" (the header's),
/// "reservation-details-status", "reservation-details-row-" + "date", "time",
/// "guests", "phone" or "tables" (each with "-value"), "reservation-details-note",
/// "reservation-details-prepayment", "reservation-details-error",
/// "reservation-action-" + the target status, "reservation-details-dismiss"
/// ("Close").
class ReservationDetailsDialog : public QFrame {
  Q_OBJECT

 public:
  /// As a sheet the dialog takes the width it is given; as a dialog it is at
  /// most 560 wide.
  ReservationDetailsDialog(Consumer& consumer, core::Reservation reservation, bool asSheet,
                           QWidget* context);

  /// Below 600 wide the details are shown in a bottom sheet.
  [[nodiscard]] static bool isSheetWidth(const QWidget* context);

  [[nodiscard]] const core::Reservation& reservation() const { return m_r; }
  [[nodiscard]] bool busy() const { return m_busy; }

  [[nodiscard]] QSize sizeHint() const override;

  /// Sends the change to `target` (a status word).
  QCoro::Task<> _updateStatus(std::string target);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void render();
  void renderActions();
  void close(std::optional<core::Reservation> result);
  [[nodiscard]] int maxHeight() const;

  Consumer& m_consumer;
  core::Reservation m_r;
  bool m_asSheet;
  QWidget* m_context;
  bool m_busy = false;
  std::optional<QString> m_error;
  // The status the action buttons were made for, and their state.
  std::optional<std::string> m_actionsFor;
  bool m_actionsBusy = false;

  ui_kit::ElidedLabel* m_name;
  QLabel* m_phone;
  ui_kit::PosButton* m_closeIcon;
  QScrollArea* m_scroll;
  QVBoxLayout* m_body;
  StatusChip* m_chip;
  QVBoxLayout* m_rows;
  ToneBox* m_note;
  ToneBox* m_prepayment;
  ToneBox* m_errorBox;
  QHBoxLayout* m_actions;
  ui_kit::PosButton* m_dismiss;
};

/// Opens the details of `reservation` on the navigator of `context`: a bottom
/// sheet that a tap outside or a drag closes below 600 wide, a dialog that a
/// tap outside closes otherwise. Ends with the updated reservation after a
/// status change, with none when closed without one.
QCoro::Task<std::optional<core::Reservation>> showReservationDetails(QWidget* context,
                                                                     ProviderContainer& container,
                                                                     core::Reservation reservation);

}  // namespace cashier
