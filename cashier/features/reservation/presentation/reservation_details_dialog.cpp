/*
 * Shows one reservation and sends the status changes the cashier picks. The constructor builds the
 * lasting widgets once and registers render(), which fills them from m_r, m_busy and m_error. It
 * makes the detail rows anew each time, but the action buttons only when the status or the busy
 * state has changed. An action runs _updateStatus: a failure leaves the dialog open with its
 * message, a success replaces m_r, shows it briefly and closes with it. The result travels through
 * the panel's route back to whoever awaits showReservationDetails.
 */
#include "cashier/features/reservation/presentation/reservation_details_dialog.h"

#include <chrono>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/fitted_scroll_area.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/system_bar_dialog_metrics.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/reservation/data/reservation_repository.h"
#include "cashier/features/reservation/presentation/reservation_parts.h"
#include "cashier/features/reservation/presentation/reservation_status.h"
#include "cashier/features/reservation/providers/reservation_providers.h"
#include "cashier/l10n/common/common_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/reservation/reservation_texts.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/button_tones.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/reservation_tones.h"

namespace cashier {

namespace {

namespace texts = reservationTexts;
using ui_kit::StatusTones;

// How long the changed status stays in view before the dialog closes itself.
constexpr std::chrono::milliseconds kShowNewStatus{200};

QString fromStd(const std::string& text) {
  return QString::fromStdString(text);
}

// One line of the details' box: an icon, its label and the value.
QWidget* detailRow(QWidget* context, ui_kit::Icon icon, const QString& label, const QString& value,
                   const QString& key) {
  const auto s = [context](double n) { return qRound(scaledSize(context, n)); };
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(context);
  // Made without a parent: `context` only gives the scale and the colours, and the layout that
  // takes the row also gives it its owner.
  auto* row = new QWidget;
  row->setObjectName(key);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, s(4), 0, s(4));
  line->setSpacing(s(10));
  line->addWidget(new ui_kit::IconView(icon, s(18), colors.textMuted));
  auto* name = ui_kit::styledLabel(label, s(14), QFont::Normal, colors.textSecondary);
  line->addWidget(name);
  line->addStretch(1);
  auto* shown = ui_kit::styledLabel(value, s(14), QFont::DemiBold, colors.textPrimary);
  // The value can be found apart from its row: "reservation-details-row-date" holds
  // "reservation-details-row-date-value".
  shown->setObjectName(key + QStringLiteral("-value"));
  shown->setWordWrap(true);
  shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Spare width is shared 2 to 1 with the stretch before it, so a long value wraps on the right
  // and leaves the label alone.
  line->addWidget(shown, 2);
  return row;
}

}  // namespace

// `context` is the parent and also what sizes, colours and the window are taken from, since the
// dialog measures itself against that window and not against its own size.
ReservationDetailsDialog::ReservationDetailsDialog(Consumer& consumer,
                                                   core::Reservation reservation, bool asSheet,
                                                   QWidget* context)
    : QFrame(context),
      m_consumer(consumer),
      m_r(std::move(reservation)),
      m_asSheet(asSheet),
      m_context(context) {
  setObjectName(QStringLiteral("reservation-details"));
  if (!m_asSheet) ui_kit::setThemeRole(this, ui_kit::ThemeRole::dialog);
  const auto s = [context](double n) { return qRound(scaledSize(context, n)); };
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(context);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(20), m_asSheet ? s(4) : s(20), s(20), s(16));
  column->setSpacing(s(14));

  // Header: the booking's icon, who booked and their phone, the close button.
  auto* header = new QHBoxLayout;
  header->setSpacing(s(12));
  header->addWidget(new ui_kit::IconView(ui_kit::Icon::event, s(28), StatusTones::actionGreen()));
  auto* who = new QVBoxLayout;
  who->setSpacing(s(2));
  m_name = new ui_kit::ElidedLabel;
  QFont nameFont = m_name->font();
  nameFont.setPixelSize(s(18));
  nameFont.setWeight(QFont::Bold);
  m_name->setFont(nameFont);
  who->addWidget(m_name);
  m_phone = ui_kit::styledLabel({}, s(13), QFont::Normal, colors.textSecondary);
  who->addWidget(m_phone);
  header->addLayout(who, 1);
  // Made without a handler; render() sets one, and takes it away while a change is being sent.
  m_closeIcon = new ui_kit::PosButton({.icon = ui_kit::Icon::close,
                                       .color = ui_kit::ButtonTones::flat(),
                                       .foregroundColor = colors.textSecondary,
                                       .height = static_cast<qreal>(s(40))});
  m_closeIcon->setObjectName(QStringLiteral("reservation-details-close"));
  header->addWidget(m_closeIcon, 0, Qt::AlignTop);
  column->addLayout(header);

  auto* body = new QWidget;
  m_body = new QVBoxLayout(body);
  m_body->setContentsMargins(0, 0, 0, 0);
  m_body->setSpacing(s(12));
  m_chip = new StatusChip;
  m_chip->setObjectName(QStringLiteral("reservation-details-status"));
  m_body->addWidget(m_chip, 0, Qt::AlignLeft);
  auto* box = new QFrame;
  ui_kit::setThemeRole(box, ui_kit::ThemeRole::card);
  m_rows = new QVBoxLayout(box);
  m_rows->setContentsMargins(s(14), s(8), s(14), s(8));
  m_rows->setSpacing(0);
  m_body->addWidget(box);
  m_note = new ToneBox(StatusTones::note(), ui_kit::Icon::stickyNote, s(14));
  m_note->setObjectName(QStringLiteral("reservation-details-note"));
  m_body->addWidget(m_note);
  m_prepayment = new ToneBox(StatusTones::green(), ui_kit::Icon::payments, s(14));
  m_prepayment->setObjectName(QStringLiteral("reservation-details-prepayment"));
  m_body->addWidget(m_prepayment);
  m_errorBox = new ToneBox(StatusTones::error(), ui_kit::Icon::errorOutline, s(14));
  m_errorBox->setObjectName(QStringLiteral("reservation-details-error"));
  m_body->addWidget(m_errorBox);
  m_body->addStretch(1);
  // Only the body scrolls. The header, the actions and the dismiss button are outside it and stay
  // in view when maxHeight() cuts the dialog short.
  m_scroll = new FittedScrollArea(body);
  column->addWidget(m_scroll, 1);

  m_actions = new QHBoxLayout;
  m_actions->setSpacing(s(10));
  column->addLayout(m_actions);
  m_dismiss = new ui_kit::PosButton({.color = StatusTones::actionGreen(),
                                     .minWidth = std::numeric_limits<qreal>::infinity(),
                                     .height = static_cast<qreal>(s(48)),
                                     .outlined = true,
                                     .fontSize = static_cast<qreal>(s(15))});
  m_dismiss->setObjectName(QStringLiteral("reservation-details-dismiss"));
  column->addWidget(m_dismiss);

  // Comes last because render() writes to the widgets made above and must not run before they
  // exist.
  m_consumer.render([this] { render(); });
}

bool ReservationDetailsDialog::isSheetWidth(const QWidget* context) {
  return reservationPanelIsSheet(context);
}

// The most the dialog may take of its window: as a sheet 90 percent, so 720 of a window 800 high.
// Without a window there is no limit to apply.
int ReservationDetailsDialog::maxHeight() const {
  const QWidget* window = m_context != nullptr ? m_context->window() : nullptr;
  if (window == nullptr) return QWIDGETSIZE_MAX;
  if (m_asSheet) return qRound(window->height() * 0.9);
  return qRound(systemBarDialogMetrics(m_context, 24).maxHeight);
}

// The width is settled first, because the height of wrapped text depends on it. With a scale of 1,
// a dialog in a window 1000 wide gets min(560, 952) = 560, in one 600 wide min(560, 552) = 552.
// The floor of 0 keeps a missing or very narrow window from giving a negative width.
QSize ReservationDetailsDialog::sizeHint() const {
  const QWidget* window = m_context != nullptr ? m_context->window() : nullptr;
  const int windowWidth = window != nullptr ? window->width() : 0;
  const int width = m_asSheet
                        ? windowWidth
                        : std::min(qRound(scaledSize(m_context, 560)),
                                   std::max(0, windowWidth - qRound(scaledSize(m_context, 48))));
  // A layout with nothing that wraps reports no height for a width (-1), and then its plain size
  // hint counts.
  const int natural = layout()->totalHeightForWidth(width) > 0
                          ? layout()->totalHeightForWidth(width)
                          : layout()->totalSizeHint().height();
  return {width, std::min(natural, maxHeight())};
}

// Another width can wrap the body's text differently and so change the height it needs, hence the
// scroll area's size is asked for again.
void ReservationDetailsDialog::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  m_scroll->updateGeometry();
}

// Runs through the consumer and also directly from _updateStatus after it changes m_r, m_busy or
// m_error. It therefore sets both text and visibility each time and relies on nothing left from
// the previous run.
void ReservationDetailsDialog::render() {
  const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
  const auto tables = m_consumer.watch(tablesProvider);
  const auto s = [this](double n) { return qRound(scaledSize(m_context, n)); };

  m_name->setText(fromStd(m_r.customerName));
  m_phone->setText(fromStd(m_r.customerPhone));
  m_chip->setStatus(l10n, m_r.status);

  // takeAt only hands the item over, so the row widget and its layout item are both deleted here.
  // It returns null once the layout is empty, which ends the loop.
  while (QLayoutItem* item = m_rows->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const QString key = QStringLiteral("reservation-details-row-");
  m_rows->addWidget(detailRow(m_context, ui_kit::Icon::calendarToday, l10n.text(texts::kRowDate),
                              reservationDayText(m_r.date), key + QStringLiteral("date")));
  m_rows->addWidget(detailRow(m_context, ui_kit::Icon::schedule, l10n.text(texts::kRowTime),
                              fromStd(m_r.time), key + QStringLiteral("time")));
  m_rows->addWidget(detailRow(m_context, ui_kit::Icon::people, l10n.text(texts::kRowGuests),
                              QString::number(m_r.guestCount) + l10n.text(texts::kGuestsValue),
                              key + QStringLiteral("guests")));
  m_rows->addWidget(detailRow(m_context, ui_kit::Icon::phone, l10n.text(texts::kRowPhone),
                              fromStd(m_r.customerPhone), key + QStringLiteral("phone")));
  // A reservation without tables gets no row at all. While the tables have not arrived, the label
  // lookup is given null in place of the list.
  if (!m_r.tableIds.empty()) {
    const std::vector<QString> labels =
        _resolveTableLabels(m_r.tableIds, tables ? &*tables : nullptr);
    QStringList joined(labels.begin(), labels.end());
    m_rows->addWidget(detailRow(m_context, ui_kit::Icon::tableRestaurant,
                                QString::fromUtf8(texts::kRowTables),
                                joined.join(QStringLiteral(", ")), key + QStringLiteral("tables")));
  }

  const QString note = m_r.note ? fromStd(*m_r.note) : QString();
  m_note->setText(note);
  m_note->setVisible(!note.isEmpty());
  m_prepayment->setText(l10n.text(texts::kPrepayment));
  m_prepayment->setTrailingText(fromStd(core::formatCurrency(m_r.depositAmount)));
  // The amount is set even when it is zero; only the visibility decides whether it is seen.
  m_prepayment->setVisible(m_r.depositAmount > 0);
  m_errorBox->setText(m_error.value_or(QString()));
  m_errorBox->setVisible(m_error.has_value());

  const auto closeWithNothing = [this] { close(std::nullopt); };
  // Changes the handler alone and keeps the icon, colours and height given in the constructor.
  ui_kit::PosButton::Options closeIcon = m_closeIcon->options();
  // An empty function leaves the button without an action while a change is on its way. A tap
  // outside can still close the dialog then, which is why _updateStatus checks its guard after
  // each wait.
  closeIcon.onPressed = m_busy ? std::function<void()>() : closeWithNothing;
  m_closeIcon->setOptions(closeIcon);
  // The whole set of options is given again, as the label comes from the current language.
  m_dismiss->setOptions({.label = l10n.text(commonTexts::kClose),
                         .onPressed = m_busy ? std::function<void()>() : closeWithNothing,
                         .color = ui_kit::StatusTones::actionGreen(),
                         .minWidth = std::numeric_limits<qreal>::infinity(),
                         .height = static_cast<qreal>(s(48)),
                         .outlined = true,
                         .fontSize = static_cast<qreal>(s(15))});
  renderActions();
  updateGeometry();
}

void ReservationDetailsDialog::renderActions() {
  // A render that changes neither value, such as the one that reports a missing server, keeps the
  // buttons in place. m_actionsFor starts empty and equals no status, so the first call builds
  // them.
  if (m_actionsFor == m_r.status && m_actionsBusy == m_busy) return;
  m_actionsFor = m_r.status;
  m_actionsBusy = m_busy;
  while (QLayoutItem* item = m_actions->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto s = [this](double n) { return qRound(scaledSize(m_context, n)); };
  for (const StatusAction& action : _actionsFor(l10n, m_r.status)) {
    std::function<void()> pressed;
    // No handler while busy, so a second change cannot start before the first is answered. The
    // target is copied because `action` ends with the loop.
    if (!m_busy) pressed = [this, target = action.target] { spawn(_updateStatus(target)); };
    auto* button = new ui_kit::PosButton(
        {.label = action.label,
         .onPressed = std::move(pressed),
         .icon = action.icon,
         .color = action.destructive ? StatusTones::actionRed() : StatusTones::actionGreen(),
         .disabledColor =
             (action.destructive ? StatusTones::actionRed() : StatusTones::actionGreen())
                 .lighter(140),
         .disabledForegroundColor = ui_kit::ReservationTones::onAccent(),
         .minWidth = std::numeric_limits<qreal>::infinity(),
         .height = static_cast<qreal>(s(52)),
         .loading = m_busy,
         .fontSize = static_cast<qreal>(s(15))});
    button->setObjectName(QStringLiteral("reservation-action-") + fromStd(action.target));
    m_actions->addWidget(button, 1);
  }
}

// `target` is taken by value so that the coroutine owns it across its waits.
QCoro::Task<> ReservationDetailsDialog::_updateStatus(std::string target) {
  const auto repository = m_consumer.read(reservationRepositoryProvider);
  // Ends before m_busy is set, so the buttons stay usable and the cashier can try again.
  if (!repository) {
    m_error = QString::fromUtf8(texts::kNoServer);
    render();
    co_return;
  }
  // Guard and timers are fetched before the first wait: afterwards the dialog may be gone, and the
  // shared pointer keeps the timer factory alive for the pause below.
  const LifetimeGuard shown = screenGuard(this);
  const std::shared_ptr<TimerFactory> timers = m_consumer.read(timerFactoryProvider);
  m_busy = true;
  m_error.reset();
  // Shows the busy state and removes the message of an earlier attempt before anything is sent.
  render();
  auto sending = repository->updateStatus(m_r.id, target);
  Result<core::Reservation> updated = co_await std::move(sending);
  // Closed meanwhile: the answer is dropped and no member may be touched any more.
  if (!shown) co_return;
  m_busy = false;
  // m_r is unchanged here, so the actions of the old status come back next to the error.
  if (!updated) {
    m_error = QString::fromStdString(updated.failure().message());
    render();
    co_return;
  }
  // Takes the server's whole record, so other fields it changed are shown and returned too.
  m_r = std::move(updated).value();
  render();
  co_await sleepFor(*timers, kShowNewStatus);
  // The pause is a second chance for the dialog to be closed, so the guard is asked again.
  if (!shown) co_return;
  close(m_r);
}

// Hides QWidget::close(), so a call inside this class has to say what the panel ends with;
// std::nullopt stands for nothing.
void ReservationDetailsDialog::close(std::optional<core::Reservation> result) {
  closeReservationPanel(this, std::move(result));
}

// The factory owns a copy of the reservation but only refers to the container, which must still
// exist when the panel is made.
QCoro::Task<std::optional<core::Reservation>> showReservationDetails(
    QWidget* context, ProviderContainer& container, core::Reservation reservation) {
  return showReservationPanel(
      context,
      [context, &container, reservation](bool asSheet) -> QWidget* {
        return makeConsumerWidget<ReservationDetailsDialog>(container, reservation, asSheet,
                                                            context);
      },
      /*closesFromOutside=*/true, QStringLiteral("reservation-details"));
}

}  // namespace cashier

#include "moc_reservation_details_dialog.cpp"
