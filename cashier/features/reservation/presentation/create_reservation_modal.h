#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/reservation.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QString>
#include <QTime>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class Consumer;
class FittedScrollArea;
class ProviderContainer;
class TableChip;
class ToneBox;

/// The form that books tables for a customer: who, when, how many, which
/// tables, a deposit and a note. It marks the tables other reservations hold
/// around the chosen time (a warning only), refuses bookings in the past,
/// without a table or with too few seats, and creates the reservation on the
/// server; it closes with the reservation made, or with nothing when
/// cancelled.
///
/// Keys: "create-reservation", "reservation-form-close", "reservation-form-"
/// + "name", "phone", "date", "time", "guests", "guests-minus", "guests-plus",
/// "deposit", "note" (the fields), "name-error", "phone-error", "seats" (the
/// table picker's count), "tables-loading", "tables-error", "tables-empty",
/// "table-chip-" + a table's id, "reservation-form-error",
/// "reservation-form-cancel", "reservation-form-save".
class CreateReservationModal : public QFrame {
  Q_OBJECT

 public:
  /// `initialDate` is local midnight of the day the form starts on.
  CreateReservationModal(Consumer& consumer, core::DateTime initialDate, bool asSheet,
                         QWidget* context);
  ~CreateReservationModal() override;

  /// The "Save" action.
  QCoro::Task<> _submit();
  /// "HH:MM".
  [[nodiscard]] static QString _formatTime(QTime time);

  [[nodiscard]] const core::DateTime& date() const { return m_date; }
  [[nodiscard]] QTime time() const { return m_time; }
  [[nodiscard]] int guests() const { return m_guests; }
  [[nodiscard]] bool saving() const { return m_saving; }
  /// The chosen tables, in the order they were added.
  [[nodiscard]] const std::vector<std::string>& selectedTableIds() const { return m_selected; }

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void render();
  void renderPicker();
  void refreshChips();
  void refreshState();
  void toggleTable(const std::string& id);
  void setGuests(int guests);
  QCoro::Task<> pickDate();
  QCoro::Task<> pickTime();
  [[nodiscard]] bool validateFields();
  [[nodiscard]] core::DateTime chosenStart() const;
  [[nodiscard]] bool narrow() const;
  void close(std::optional<core::Reservation> result);

  Consumer& m_consumer;
  QWidget* m_context;
  bool m_asSheet;
  core::DateTime m_date;
  QTime m_time{19, 0};
  int m_guests = 2;
  bool m_saving = false;
  // A save between its first check and its request, which a second tap
  // must not start again.
  bool m_checking = false;
  std::optional<QString> m_error;
  std::vector<std::string> m_selected;

  ui_kit::PosButton* m_closeButton;
  FittedScrollArea* m_scroll;
  QLineEdit* m_name;
  QLabel* m_nameError;
  QLineEdit* m_phone;
  QLabel* m_phoneError;
  QBoxLayout* m_when;
  ui_kit::PosButton* m_dateButton;
  ui_kit::PosButton* m_timeButton;
  ui_kit::PosButton* m_minus;
  ui_kit::PosButton* m_plus;
  QLabel* m_guestCount;
  QLineEdit* m_deposit;
  QPlainTextEdit* m_note;
  QLabel* m_seats;
  QVBoxLayout* m_picker;
  // What the picker's chips were made from, to make them again only when it
  // changes; their state is refreshed in place.
  std::string m_pickerShape;
  std::map<std::string, TableChip*> m_chips;
  std::map<std::string, int64_t> m_capacities;
  ToneBox* m_errorBox;
  ui_kit::PosButton* m_cancel;
  ui_kit::PosButton* m_save;
};

/// Opens the form on the navigator of `context`, starting on `initialDate`
/// (local midnight): from 600 wide a dialog that a tap outside leaves open,
/// below that a bottom sheet that can be neither dismissed nor dragged away.
/// Ends with the reservation made, or none when cancelled.
QCoro::Task<std::optional<core::Reservation>> showCreateReservationModal(
    QWidget* context, ProviderContainer& container, core::DateTime initialDate);

}  // namespace cashier
