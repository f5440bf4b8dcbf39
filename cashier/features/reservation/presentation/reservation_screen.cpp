/*
 * Shows reservations as a searchable list of cards under a header with a live clock. The
 * constructor builds the widgets, then relayout() and rebuild() fill them. render() watches the
 * language, the tables and the reservations and keeps the last two in m_tables and m_list; the
 * header, the stats and the cards are drawn from these together with m_now, m_query and
 * m_selected. After that two timers drive the screen: one moves m_now and redraws what depends on
 * it, the other invalidates the provider of the shown list. The details and the create form run as
 * coroutines which, on a result, invalidate the providers that the reservation touches.
 */
#include "cashier/features/reservation/presentation/reservation_screen.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/list_model_adapter.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/safe_area_scope.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/date_picker.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/reservation/presentation/create_reservation_modal.h"
#include "cashier/features/reservation/presentation/reservation_date_filter.h"
#include "cashier/features/reservation/presentation/reservation_details_dialog.h"
#include "cashier/features/reservation/presentation/reservation_parts.h"
#include "cashier/features/reservation/presentation/reservation_status.h"
#include "cashier/features/reservation/providers/reservation_providers.h"
#include "cashier/l10n/common/common_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/reservation/reservation_texts.h"
#include "core/extensions/date_time_ext.h"
#include "core/utils/local_day.h"
#include "core/utils/money.h"
#include "core/utils/reservation_rules.h"
#include "core/utils/text.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/button_tones.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/reservation_tones.h"
#include "ui_kit/shimmer.h"
#include "ui_kit/skeleton_box.h"

namespace cashier {

namespace {

namespace texts = reservationTexts;
using ui_kit::StatusTones;
using Reservations = core::List<core::Reservation>;

constexpr std::chrono::seconds kClockTick{1};
constexpr std::chrono::seconds kListRefresh{30};
constexpr std::chrono::seconds kCreatedNotice{2};
// Compared with the screen's own width, so 767 is mobile and 768 is not. The panels have a
// separate limit, 600 of window width: a screen filling a 700 wide window has the mobile layout
// but opens its panels as dialogs.
constexpr int kMobileWidth = 768;
constexpr int kSkeletonRows = 6;

QString fromStd(const std::string& text) {
  return QString::fromStdString(text);
}

// QString lower-cases Unicode characters, so names outside ASCII match too; lower-casing the UTF-8
// bytes one by one would miss them.
QString lowered(const std::string& text) {
  return QString::fromStdString(text).toLower();
}

}  // namespace

namespace {

// The placeholder list of a first load: six rows of a circle and bars.
QWidget* skeletonList(QWidget* context) {
  // Returns the unrounded size. Margins and spacings take int, so those calls round it.
  const auto s = [context](double n) { return scaledSize(context, n); };
  auto* rows = new QWidget;
  auto* column = new QVBoxLayout(rows);
  column->setContentsMargins(qRound(s(14)), qRound(s(14)), qRound(s(14)), qRound(s(14)));
  column->setSpacing(qRound(s(8)));
  for (int i = 0; i < kSkeletonRows; ++i) {
    auto* row = new QHBoxLayout;
    row->setSpacing(qRound(s(12)));
    // The radius is half the side, 24 of 48, which makes this box a circle.
    row->addWidget(new ui_kit::SkeletonBox(s(48), s(48), s(24)));
    auto* bars = new QVBoxLayout;
    bars->setSpacing(qRound(s(8)));
    bars->addWidget(new ui_kit::SkeletonBox(s(160), s(14), s(4)));
    bars->addWidget(new ui_kit::SkeletonBox(s(100), s(12), s(4)));
    row->addLayout(bars);
    row->addStretch(1);
    row->addWidget(new ui_kit::SkeletonBox(s(60), s(14), s(4)));
    column->addLayout(row);
  }
  column->addStretch(1);
  auto* shimmer = new ui_kit::Shimmer(rows, std::chrono::milliseconds(1400));
  shimmer->setObjectName(QStringLiteral("reservations-skeleton"));
  return shimmer;
}

}  // namespace

// The order of steps matters: m_now is set before _today() reads it, and relayout() and rebuild()
// come last because they use the body, the grid, the add button and the labels made here. Most
// widgets start without a parent and get one when a layout, the stack or the scroll area takes
// them.
ReservationScreen::ReservationScreen(Consumer& consumer, std::function<void()> onBack,
                                     QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_onBack(std::move(onBack)) {
  setObjectName(QStringLiteral("reservation-screen"));
  const auto timers = m_consumer.read(timerFactoryProvider);
  // The time comes from the timer factory's clock both here and in tick(), so the clock text,
  // today's date and the badges share one source.
  m_now = timers->clock().now().toLocal();
  m_time = fromStd(core::DateTimeExt::timeWithSeconds(m_now));
  m_selected = _today();
  const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);

  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);

  // Header.
  m_header = new QWidget;
  m_header->setObjectName(QStringLiteral("reservations-header"));
  // A plain child widget does not paint its palette's Window colour unless auto-fill is on, so the
  // header colour depends on this line.
  m_header->setAutoFillBackground(true);
  QPalette headerPalette = m_header->palette();
  headerPalette.setColor(QPalette::Window, colors.header);
  m_header->setPalette(headerPalette);
  auto* head = new QHBoxLayout(m_header);
  head->setContentsMargins(s(12), s(10), s(16), s(10));
  head->setSpacing(s(12));
  m_back = new ui_kit::PosButton({.onPressed =
                                      [this] {
                                        // Calling an empty std::function throws, so without a
                                        // callback the button does nothing.
                                        if (m_onBack) m_onBack();
                                      },
                                  .icon = ui_kit::Icon::arrowBack,
                                  .color = ui_kit::ButtonTones::flat(),
                                  .foregroundColor = colors.onHeader,
                                  .height = static_cast<qreal>(s(40))});
  m_back->setObjectName(QStringLiteral("reservations-back"));
  head->addWidget(m_back);
  auto* badge = new QLabel;
  badge->setFixedSize(s(40), s(40));
  auto* badgeLayout = new QHBoxLayout(badge);
  badgeLayout->setContentsMargins(0, 0, 0, 0);
  badgeLayout->addWidget(new ui_kit::IconView(ui_kit::Icon::event, s(22), colors.onHeader), 0,
                         Qt::AlignCenter);
  badge->setAutoFillBackground(true);
  QPalette badgePalette = badge->palette();
  badgePalette.setColor(QPalette::Window, StatusTones::actionGreen());
  badge->setPalette(badgePalette);
  head->addWidget(badge);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(s(2));
  m_title = new ui_kit::ElidedLabel;
  m_title->setObjectName(QStringLiteral("reservations-title"));
  QFont titleFont = m_title->font();
  titleFont.setPixelSize(s(18));
  titleFont.setWeight(QFont::Bold);
  m_title->setFont(titleFont);
  m_subtitle = new ui_kit::ElidedLabel;
  QFont subtitleFont = m_subtitle->font();
  subtitleFont.setPixelSize(s(12));
  m_subtitle->setFont(subtitleFont);
  for (QWidget* label : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_subtitle)}) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colors.onHeader);
    label->setPalette(palette);
    titles->addWidget(label);
  }
  head->addLayout(titles, 1);
  m_chip = new DateFilterChip;
  connect(m_chip, &QAbstractButton::clicked, this, [this] { openDateMenu(); });
  head->addWidget(m_chip);
  m_reset = new ui_kit::PosButton({.onPressed = [this] { setSelected(_today()); },
                                   .icon = ui_kit::Icon::close,
                                   .color = ui_kit::ButtonTones::flat(),
                                   .foregroundColor = colors.onHeader,
                                   .height = static_cast<qreal>(s(30))});
  m_reset->setObjectName(QStringLiteral("reservations-date-reset"));
  head->addWidget(m_reset);
  m_clockBox = new QWidget;
  auto* clock = new QVBoxLayout(m_clockBox);
  clock->setContentsMargins(s(12), 0, 0, 0);
  clock->setSpacing(0);
  m_clock = ui_kit::styledLabel({}, s(20), QFont::Bold, colors.onHeader);
  m_clock->setObjectName(QStringLiteral("reservations-clock"));
  m_clock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_todayLabel = ui_kit::styledLabel({}, s(12), QFont::Normal, colors.onHeader);
  m_todayLabel->setObjectName(QStringLiteral("reservations-today"));
  m_todayLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  clock->addWidget(m_clock);
  clock->addWidget(m_todayLabel);
  head->addWidget(m_clockBox);
  m_column->addWidget(m_header);

  // Stats: made for the layout in relayout().
  m_stats = new QWidget;
  // Still empty, this widget marks the place of the stats in the column. relayout() reads its
  // index, deletes it and inserts the filled row there.
  m_column->addWidget(m_stats);

  auto* searchBox = new QWidget;
  auto* searchRow = new QHBoxLayout(searchBox);
  searchRow->setContentsMargins(s(14), s(4), s(14), s(8));
  m_search = new QLineEdit;
  m_search->setObjectName(QStringLiteral("reservations-search"));
  m_search->setClearButtonEnabled(true);
  ui_kit::styleSearchField(m_search, s(12));
  // Runs on each change of the text, the clear button included. It only filters the list again: no
  // provider is invalidated, so typing does not start a load.
  connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_query = text;
    rebuild();
  });
  searchRow->addWidget(m_search);
  m_column->addWidget(searchBox);

  // The list area.
  m_body = new QStackedWidget;
  m_body->setObjectName(QStringLiteral("reservations-body"));
  m_skeleton = skeletonList(this);
  // The first page added to a QStackedWidget becomes the current one, so the skeleton is up until
  // render() picks a page.
  m_body->addWidget(m_skeleton);

  m_error = new QWidget;
  m_error->setObjectName(QStringLiteral("reservations-error"));
  auto* errorColumn = new QVBoxLayout(m_error);
  errorColumn->setSpacing(s(12));
  // With a stretch of 1 above and 2 below, the content sits above the middle: 300 pixels of spare
  // height are split into 100 over it and 200 under it. The empty page does the same.
  errorColumn->addStretch(1);
  errorColumn->addWidget(
      new ui_kit::IconView(ui_kit::Icon::errorOutline, s(48), StatusTones::actionRed()), 0,
      Qt::AlignHCenter);
  m_errorText = ui_kit::styledLabel({}, s(14), QFont::Normal, colors.textSecondary);
  m_errorText->setObjectName(QStringLiteral("reservations-error-text"));
  m_errorText->setWordWrap(true);
  m_errorText->setAlignment(Qt::AlignCenter);
  errorColumn->addWidget(m_errorText);
  m_retry = new ui_kit::PosButton({.onPressed = [this] { _refreshList(); },
                                   .icon = ui_kit::Icon::refresh,
                                   .color = StatusTones::actionGreen(),
                                   .height = static_cast<qreal>(s(44)),
                                   .fontSize = static_cast<qreal>(s(15))});
  m_retry->setObjectName(QStringLiteral("reservations-retry"));
  errorColumn->addWidget(m_retry, 0, Qt::AlignHCenter);
  errorColumn->addStretch(2);
  m_body->addWidget(m_error);

  m_empty = new QWidget;
  m_empty->setObjectName(QStringLiteral("reservations-empty"));
  auto* emptyColumn = new QVBoxLayout(m_empty);
  emptyColumn->setSpacing(s(12));
  emptyColumn->addStretch(1);
  emptyColumn->addWidget(new ui_kit::IconView(ui_kit::Icon::event, s(56), colors.textMuted), 0,
                         Qt::AlignHCenter);
  m_emptyText = ui_kit::styledLabel({}, s(15), QFont::Medium, colors.textMuted);
  m_emptyText->setAlignment(Qt::AlignCenter);
  emptyColumn->addWidget(m_emptyText);
  emptyColumn->addStretch(2);
  m_body->addWidget(m_empty);

  // The model gets each reservation's id by reference to the record's own field, and the customer
  // name for the display role; other roles give an empty QVariant. The screen is its parent and
  // deletes it.
  m_model = new ReservationCardGrid::Model(
      [](const core::Reservation& r) -> const std::string& { return r.id; },
      [](const core::Reservation& r, int role) {
        return role == Qt::DisplayRole ? QVariant(fromStd(r.customerName)) : QVariant();
      },
      this);
  // Cards come from _card(), so they take the clock, language and tables of the moment they are
  // built. The click callback is no coroutine and cannot await, so it hands the task to spawn().
  m_grid = new ReservationCardGrid(
      m_model, [this](const core::Reservation& r) { return _card(r); },
      [this](const core::Reservation& r) { spawn(_showDetails(r)); });
  m_scroll = new QScrollArea;
  m_scroll->setWidgetResizable(true);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->setWidget(m_grid);
  m_scroll->viewport()->setAutoFillBackground(false);
  // Must stay after setWidget(), which turns auto-fill on for the widget it is given. With the
  // viewport unfilled as well, the background from paintEvent() shows between the cards.
  m_grid->setAutoFillBackground(false);
  m_body->addWidget(m_scroll);
  m_column->addWidget(m_body, 1);
  m_body->installEventFilter(this);

  // A child of the screen but in no layout, so it can lie over the list. Its position and size
  // come from placeFloatingButton().
  m_add = new ui_kit::PosButton({.onPressed = [this] { spawn(_onAddReservation()); },
                                 .icon = ui_kit::Icon::add,
                                 .color = StatusTones::actionGreen(),
                                 .foregroundColor = ui_kit::ReservationTones::onAccent(),
                                 .height = static_cast<qreal>(s(52)),
                                 .fontSize = static_cast<qreal>(s(15))},
                                this);
  m_add->setObjectName(QStringLiteral("reservations-add"));

  m_timer = timers->periodic(std::chrono::duration_cast<std::chrono::milliseconds>(kClockTick),
                             [this] { tick(); });
  m_refreshTimer =
      timers->periodic(std::chrono::duration_cast<std::chrono::milliseconds>(kListRefresh),
                       [this] { _refreshList(); });

  m_wasMobile = _isMobile();
  relayout();
  rebuild();
}

// Defined here because the header only declares Timer, and unique_ptr needs the full type to
// delete it. Both timers hold callbacks that capture this, so they are released before any other
// member is destroyed.
ReservationScreen::~ReservationScreen() {
  m_timer.reset();
  m_refreshTimer.reset();
}

// Reads without watching, so it can be used outside render(), as on a tick or after an await. The
// watch on the same provider is made in render().
const AppLocalizations& ReservationScreen::l10n() const {
  return *m_consumer.read(appLocalizationsProvider);
}

// Follows m_now, so the result moves to the next day with the first tick after local midnight.
// m_selected does not move with it: a screen left on 4 May still lists 4 May, and renderHeader()
// then shows the reset button.
core::DateTime ReservationScreen::_today() const {
  return localMidnightOf(m_now);
}

bool ReservationScreen::_isMobile() const {
  return width() < kMobileWidth;
}

// Both sides are lower-cased, so the query "AN" finds "Joanna". Only the loaded list is searched,
// and the result is a copy that leaves m_list whole for the stats.
std::vector<core::Reservation> ReservationScreen::_filter(const Reservations& reservations) const {
  std::vector<core::Reservation> shown;
  if (m_query.isEmpty()) {
    shown.assign(reservations.begin(), reservations.end());
    return shown;
  }
  const QString query = m_query.toLower();
  for (const core::Reservation& r : reservations) {
    if (lowered(r.customerName).contains(query) || lowered(r.customerPhone).contains(query)) {
      shown.push_back(r);
    }
  }
  return shown;
}

// The phase is worked out from m_now, so the same reservation can get another badge on a later
// tick without being loaded again. No phase and the upcoming phase both give no badge.
std::optional<ReservationBadge> ReservationScreen::_timeBadge(const core::Reservation& r) const {
  const auto phase = core::reservationListPhase(r.durationMinutes, m_now, r.reservedAt(), r.status);
  if (!phase) return std::nullopt;
  switch (*phase) {
    case core::ReservationTimePhase::soon:
      return ReservationBadge{l10n().text(texts::kBadgeSoon), ui_kit::Icon::schedule,
                              StatusTones::amber()};
    case core::ReservationTimePhase::due:
      return ReservationBadge{l10n().text(texts::kBadgeDue), ui_kit::Icon::alarm,
                              StatusTones::red()};
    case core::ReservationTimePhase::expired:
      return ReservationBadge{l10n().text(texts::kBadgeExpired), ui_kit::Icon::history,
                              StatusTones::slate()};
    case core::ReservationTimePhase::upcoming:
      break;
  }
  return std::nullopt;
}

ReservationCard ReservationScreen::_card(const core::Reservation& r) const {
  const AppLocalizations& texts = l10n();
  ReservationCard card;
  card.name = fromStd(r.customerName);
  card.when = reservationDayText(r.date) + QStringLiteral(" · ") + fromStd(r.time);
  card.status = _sLbl(texts, r.status);
  card.statusTone = {_sFg(r.status), _sBg(r.status), _sBd(r.status)};
  card.badge = _timeBadge(r);
  card.guests = QString::number(r.guestCount);
  card.phone = fromStd(r.customerPhone);
  // Null stands for tables that are not there yet, which keeps that case apart from a loaded but
  // empty list. render() sets m_tables before it has cards built.
  card.tables = _resolveTableLabels(r.tableIds, m_tables ? &*m_tables : nullptr);
  // A deposit of 0 and a missing note leave their card fields as they were constructed.
  if (r.depositAmount > 0) card.deposit = fromStd(core::formatCurrency(r.depositAmount));
  if (r.note) card.note = fromStd(*r.note);
  return card;
}

// render() watches providers, so it has to run inside the consumer's render call; start a full
// redraw here and not by calling render() directly. renderHeader() and renderStats() only use
// stored state and are also called on their own.
void ReservationScreen::rebuild() {
  m_consumer.render([this] { render(); });
}

// m_tables and m_list are stored first, since the header, stats and cards below are drawn from
// them. The list comes from the provider of the selected day, or from the one for all dates when
// no day is selected.
void ReservationScreen::render() {
  const AppLocalizations& texts = *m_consumer.watch(appLocalizationsProvider);
  m_tables = m_consumer.watch(tablesProvider);
  m_list = m_selected ? m_consumer.watch(reservationsByDateProvider(*m_selected))
                      : m_consumer.watch(reservationsAllProvider);

  m_title->setText(texts.text(texts::kTitle));
  m_subtitle->setText(texts.text(texts::kSubtitle));
  m_search->setPlaceholderText(texts.text(texts::kSearchHint));
  m_emptyText->setText(texts.text(texts::kEmpty));
  // The options are copied, given the new label and set again, which keeps the callback, icon,
  // colours and sizes from the constructor.
  ui_kit::PosButton::Options retry = m_retry->options();
  retry.label = texts.text(commonTexts::kRetry);
  m_retry->setOptions(retry);
  ui_kit::PosButton::Options add = m_add->options();
  add.label = texts.text(texts::kAdd);
  m_add->setOptions(add);
  renderHeader();
  renderStats();

  // The cards are refreshed even if the reservations are unchanged, because their text also
  // depends on the language, the tables and the clock. The page is chosen by the filtered row
  // count, so a search without a match shows the empty page too.
  const auto showList = [this](const Reservations& list) {
    m_model->apply(_filter(list));
    m_grid->refreshCards();
    m_body->setCurrentWidget(m_model->rowCount() == 0 ? m_empty : m_scroll);
  };
  m_list.when(
      [&](const Reservations* previous) {
        // During a reload the previous list stays on screen, so the periodic refresh does not
        // flash the skeleton. That page is only for a load with nothing to show.
        if (previous != nullptr) {
          showList(*previous);
        } else {
          m_body->setCurrentWidget(m_skeleton);
        }
      },
      [&](const Reservations& list) { showList(list); },
      [&](const std::exception_ptr& error, const Reservations*) {
        // The failure's own message follows the translated text. This page replaces the list even
        // when an earlier one was loaded.
        m_errorText->setText(texts.text(texts::kLoadError) + failureMessageOf(error));
        m_body->setCurrentWidget(m_error);
      });
}

void ReservationScreen::renderHeader() {
  // With "All dates" m_selected is empty, so this is false and the reset button shows, as it does
  // for another day.
  const bool today = m_selected && *m_selected == _today();
  m_chip->setChip(_buildDateFilterChip(), !m_selected, today);
  m_reset->setVisible(!today);
  m_clock->setText(m_time);
  m_todayLabel->setText(fromStd(core::DateTimeExt::formatted(m_now)));
}

// Counts the whole loaded list, not the search result, so typing leaves the figures alone. Without
// a list they are 0. A reservation in another status counts only in the total: of 5 with 2 pending
// and 1 confirmed, the other 2 appear in no cell of their own.
void ReservationScreen::renderStats() {
  const Reservations all = m_list.valueOr({});
  const auto count = [&](const char* status) {
    return std::count_if(all.begin(), all.end(),
                         [status](const core::Reservation& r) { return r.status == status; });
  };
  // The order must match the cells that relayout() builds: total, pending, confirmed. Values and
  // names are paired with the labels by index alone.
  const std::vector<qsizetype> values{static_cast<qsizetype>(all.size()), count("pending"),
                                      count("confirmed")};
  const std::vector<const LocalizedText*> names{&texts::kStatTotal, &texts::kStatPending,
                                                &texts::kStatConfirmed};
  for (std::size_t i = 0; i < m_statValues.size() && i < values.size(); ++i) {
    m_statValues[i]->setText(QString::number(values[i]));
    m_statNames[i]->setText(l10n().text(*names[i]));
  }
}

// Redraws only the header and the cards, whose badges depend on m_now. It loads nothing and leaves
// the stats and the search result as they are.
void ReservationScreen::tick() {
  m_now = m_consumer.read(timerFactoryProvider)->clock().now().toLocal();
  m_time = fromStd(core::DateTimeExt::timeWithSeconds(m_now));
  renderHeader();
  m_grid->refreshCards();
}

// Invalidates just the provider that render() watches for the current selection. Both the periodic
// refresh and the retry button come through here.
void ReservationScreen::_refreshList() {
  if (m_selected) {
    m_consumer.container().invalidate(reservationsByDateProvider(*m_selected));
  } else {
    m_consumer.container().invalidate(reservationsAllProvider);
  }
}

// The reservation is taken by value because the coroutine outlives the click: the list may be
// reloaded while the details are open, and a reference into it could then dangle.
QCoro::Task<> ReservationScreen::_showDetails(core::Reservation reservation) {
  const LifetimeGuard shown = screenGuard(this);
  ProviderContainer& container = m_consumer.container();
  auto opening = showReservationDetails(this, container, std::move(reservation));
  const std::optional<core::Reservation> changed = co_await std::move(opening);
  // The screen may be gone when the panel closes, so the guard is checked before any member is
  // touched. Closing without a change reloads nothing.
  if (!shown || !changed) co_return;
  // The changed reservation can be in both lists, so both are invalidated whichever is shown.
  container.invalidate(reservationsAllProvider);
  if (m_selected) container.invalidate(reservationsByDateProvider(*m_selected));
}

// The form starts on the selected day, or on today under "All dates". After a creation the screen
// moves to the new reservation's day, unless all dates are shown, where it stays.
QCoro::Task<> ReservationScreen::_onAddReservation() {
  const LifetimeGuard shown = screenGuard(this);
  ProviderContainer& container = m_consumer.container();
  auto opening = showCreateReservationModal(this, container, m_selected.value_or(_today()));
  const std::optional<core::Reservation> created = co_await std::move(opening);
  if (!shown || !created) co_return;
  const core::DateTime day = localMidnightOf(created->date);
  container.invalidate(reservationsByDateProvider(day));
  container.invalidate(reservationsAllProvider);
  // With 5 May selected and a reservation created for 8 May, the providers of 8 May, of all dates
  // and of 5 May are invalidated, then 8 May is selected. If the days are equal, the first
  // invalidation already covers the shown list.
  if (m_selected && !(*m_selected == day)) {
    container.invalidate(reservationsByDateProvider(*m_selected));
    setSelected(day);
  }
  // Without a message bar host around the screen the notice is skipped; the reservation is created
  // all the same.
  if (auto* bars = MessageBarHost::of(this)) {
    bars->show({.text = l10n().text(texts::kCreated) + fromStd(created->customerName),
                .duration = kCreatedNotice,
                .floating = true});
  }
}

// Fills the whole screen, including the safe area margins that relayout() leaves free on mobile.
void ReservationScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ui_kit::AppColors::of(this).background);
}

}  // namespace cashier

#include "moc_reservation_screen.cpp"
