/*
 * Runs the waiting steps of the form: picking a day, picking a time and saving. The pickers write
 * m_date and m_time, which the table marks and the save read. _submit makes its local checks,
 * waits for the tables to count the seats, then waits for the server and hands the reservation to
 * close(). A refusal goes into m_error and leaves the form open. After each wait the lifetime
 * guard is tested before a member is touched.
 */
#include "cashier/features/reservation/presentation/create_reservation_modal.h"

// The form's "Save" and its date and time pickers.

#include <algorithm>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "cashier/core/errors/failure.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/date_picker.h"
#include "cashier/core/widgets/time_picker.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/reservation/data/reservation_repository.h"
#include "cashier/features/reservation/presentation/reservation_parts.h"
#include "cashier/features/reservation/presentation/reservation_status.h"
#include "cashier/features/reservation/providers/reservation_providers.h"
#include "cashier/l10n/reservation/reservation_texts.h"
#include "core/utils/phone.h"
#include "core/utils/reservation_rules.h"

namespace cashier {

namespace {

namespace texts = reservationTexts;

constexpr int kDaysAhead = 365;

QString utf8(const char* text) {
  return QString::fromUtf8(text);
}

}  // namespace

QCoro::Task<> CreateReservationModal::pickDate() {
  const LifetimeGuard shown = screenGuard(this);
  const auto picker = m_consumer.read(datePickerProvider);
  const auto timers = m_consumer.read(timerFactoryProvider);
  const QDate today = localDateOf(timers->clock().now());
  const QDate current = localDateOf(m_date);
  // The picker opens within its own range: with today the 10th and the form on the 7th, it starts
  // on the 10th.
  auto picking =
      picker->pickDate(this, current < today ? today : current, today, today.addDays(kDaysAhead));
  const std::optional<QDate> picked = co_await std::move(picking);
  if (!shown || !picked) co_return;
  m_date = localMidnightOf(*picked);
  // The day is the key of the reservations renderPicker watches, so a new day takes a rebuild; a
  // new time needs just refreshState.
  rebuild();
}

QCoro::Task<> CreateReservationModal::pickTime() {
  const LifetimeGuard shown = screenGuard(this);
  const auto picker = m_consumer.read(timePickerProvider);
  auto picking = picker->pickTime(this, m_time);
  const std::optional<QTime> picked = co_await std::move(picking);
  if (!shown || !picked) co_return;
  // Seconds are dropped, so the time kept is the "HH:MM" that is sent.
  m_time = QTime(picked->hour(), picked->minute());
  refreshState();
}

QCoro::Task<> CreateReservationModal::_submit() {
  // m_checking covers the wait for the tables and m_saving the wait for the server.
  if (m_saving || m_checking) co_return;
  const auto refuse = [this](QString message) {
    m_error = std::move(message);
    refreshState();
  };
  if (!validateFields()) co_return;
  const auto timers = m_consumer.read(timerFactoryProvider);
  const core::DateTime now = timers->clock().now().toLocal();
  // The day is tested before the moment, so a past day gets the message about the date and the
  // next test speaks about the time.
  if (m_date.isBefore(localMidnightOf(now))) {
    refuse(utf8(texts::kPastDate));
    co_return;
  }
  const core::DateTime at = chosenStart();
  if (core::reservationIsInPast(now, at)) {
    refuse(utf8(texts::kPastTime));
    co_return;
  }
  if (m_selected.empty()) {
    refuse(utf8(texts::kNoTableChosen));
    co_return;
  }

  const LifetimeGuard shown = screenGuard(this);
  ProviderContainer& container = m_consumer.container();
  // Raised after the checks that cannot wait, so the refusals above have no flag to clear.
  m_checking = true;
  std::optional<core::List<core::RestaurantTable>> tables;
  std::exception_ptr failed;
  try {
    auto reading = container.readFuture(tablesByRoomProvider(std::optional<std::string>()));
    tables = co_await std::move(reading);
  } catch (...) {
    // Kept for after the handler, so that success and failure both pass the guard before the form
    // is used.
    failed = std::current_exception();
  }
  if (!shown) co_return;
  m_checking = false;
  if (!tables) {
    // Said as the picker says it, so that the save is not refused in silence.
    refuse(utf8(texts::kTablesFailed) + failureMessageOf(failed));
    co_return;
  }
  // Seats are counted from the list just awaited, not from m_capacities. Tables of 4 and 2 give 6,
  // which refuses 7 guests; a chosen table no longer in the list adds nothing.
  int64_t seats = 0;
  for (const auto& table : *tables) {
    if (std::find(m_selected.begin(), m_selected.end(), table.id) != m_selected.end()) {
      seats += table.capacity;
    }
  }
  if (seats < m_guests) {
    refuse(utf8(texts::kCapacityStart) + QString::number(seats) + utf8(texts::kCapacityMiddle) +
           QString::number(m_guests) + utf8(texts::kCapacityEnd));
    co_return;
  }
  const auto repository = m_consumer.read(reservationRepositoryProvider);
  if (!repository) {
    refuse(utf8(texts::kNoServer));
    co_return;
  }

  // Raised before refreshState, because the chips are enabled by this flag and toggleTable ignores
  // taps while it is set.
  m_saving = true;
  m_error.reset();
  refreshState();
  bool isNumber = false;
  const double typed = m_deposit->text().trimmed().toDouble(&isNumber);
  // A blank deposit does not parse and goes out as 0.
  const double deposit = isNumber ? typed : 0.0;
  const QString note = m_note->toPlainText().trimmed();
  auto creating = repository->create(
      m_name->text().trimmed().toStdString(), core::formatUzPhone(m_phone->text().toStdString()),
      m_date, _formatTime(m_time).toStdString(), m_guests, m_selected,
      note.isEmpty() ? std::nullopt : std::optional<std::string>(note.toStdString()), deposit);
  Result<core::Reservation> created = co_await std::move(creating);
  if (!shown) co_return;
  // Lowered before refuse, so that the refresh there shows a form that can be edited and saved
  // again.
  m_saving = false;
  if (!created) {
    refuse(created.failureAs<NetworkFailure>() != nullptr
               ? utf8(texts::kNetworkError)
               : QString::fromStdString(created.failure().message()));
    co_return;
  }
  close(std::move(created).value());
}

}  // namespace cashier
