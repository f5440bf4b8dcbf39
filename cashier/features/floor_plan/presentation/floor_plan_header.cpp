/*
 * Builds the controls around the hall's tables and keeps them in step with the filter. The make
 * functions create fresh containers and place long-lived members in them, such as the search field
 * and the chips, so those must exist first. refreshControls then writes labels, figures and active
 * marks from the rooms, filter, user, orders and shift, and refills whichever room list is
 * present. Input travels the other way, through selectRoom, setMyTables, applyFilter or the
 * callbacks in m_inputs.
 */
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/widgets/cashier_header.h"
#include "cashier/features/floor_plan/presentation/hall_controls.h"
#include "cashier/features/floor_plan/presentation/hall_layout_parts.h"
#include "cashier/features/floor_plan/presentation/hall_sidebar.h"
#include "cashier/features/floor_plan/presentation/painted_part.h"
#include "cashier/features/floor_plan/presentation/table_settings.h"
#include "cashier/features/pos/domain/order_type_rules.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/floor_plan/floor_plan_screen_texts.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/hall_tones.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"

// The hall's header: the title and its tools, the figures, the search, the
// filters and the room lists, and how they follow the browsing values.
namespace cashier {

namespace {

using namespace floorPlanScreenTexts;
using namespace hallLayout;

// The keys of the phone menu's two switches.
const char* const kAskGuest = "toggle_ask_guest";
const char* const kShowGuests = "toggle_show_guests";

const LocalizedText& statusWord(core::TableStatus status) {
  switch (status) {
    case core::TableStatus::occupied:
      return kOccupied;
    case core::TableStatus::reserved:
      return kReserved;
    // Any status other than occupied or reserved reads as free.
    default:
      return kFree;
  }
}

}  // namespace

QWidget* FloorPlanScreen::makeSkipButton() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const QWidget* w = window();
  // The window's width decides, not this widget's, which may be narrower because of its
  // neighbours.
  const bool wide = (w ? w->width() : width()) >= kCompactWidth;
  auto* skip = new ui_kit::PosButton({.label = l10n.text(kSkip),
                                      .onPressed =
                                          [this] {
                                            // The callback is looked up at the click, so one that
                                            // was replaced after the button was built is still
                                            // honoured.
                                            if (m_inputs.onSkipTable) m_inputs.onSkipTable();
                                          },
                                      .icon = ui_kit::Icon::arrowForward,
                                      .color = ui_kit::HallTones::green(),
                                      .minWidth = std::numeric_limits<qreal>::infinity(),
                                      .height = s(this, wide ? 72 : 52)});
  skip->setObjectName(QStringLiteral("skip-table-button"));
  return skip;
}

// Returns the row of figures, alone or in a bar together with the search field. The chips and the
// field are members that move into the new containers.
QWidget* FloorPlanScreen::makeStats(bool withSearch) {
  const QWidget* w = window();
  const bool phoneRow = (w ? w->width() : width()) < kCompactWidth;
  const double g = ps(this).globalScale;
  QWidget* chips = new QWidget;
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(qRound((phoneRow ? 6 : 10) * g));
  // On a phone all chips get the same stretch and share the width. Otherwise they keep their own
  // size, and the stretch added below packs them to the left in a row that scrolls.
  for (StatChip* chip : m_statChips) chipRow->addWidget(chip, phoneRow ? 1 : 0);
  QWidget* stats = chips;
  if (!phoneRow) {
    chipRow->addStretch(1);
    auto* scroll = sidewaysRow(chips);
    // The scrolling row gets its height from the first chip, so m_statChips must not be empty
    // here.
    scroll->setFixedHeight(m_statChips.front()->sizeHint().height() + 4);
    stats = scroll;
  }
  if (!withSearch) return stats;
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("hall-stats-bar"));
  // This compares the screen's own width, while phoneRow above looks at the window's, so the two
  // can change at different moments.
  const bool row = width() >= kStatsRowWidth;
  // The casts give both branches the common base type, since the two layout classes are siblings
  // and the conditional needs one type.
  QBoxLayout* layout = row ? static_cast<QBoxLayout*>(new QHBoxLayout(bar))
                           : static_cast<QBoxLayout*>(new QVBoxLayout(bar));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(qRound(s(this, 10)));
  layout->addWidget(stats, 1);
  if (row) {
    m_search->setFixedWidth(qRound(s(this, 320)));
  } else {
    // The search field outlives this bar, and setFixedWidth sets both its minimum and its maximum.
    // Both limits are lifted here, or a field once used in the row form would keep that width in
    // the column form.
    m_search->setMinimumWidth(0);
    m_search->setMaximumWidth(QWIDGETSIZE_MAX);
  }
  // Without an alignment the field fills the width of the column; in the row it is centred
  // vertically.
  layout->addWidget(m_search, 0, row ? Qt::AlignVCenter : Qt::Alignment());
  return bar;
}

QWidget* FloorPlanScreen::makeToolbar() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(qRound(10 * ps(this).globalScale));
  // Only a waiter has tables of their own to filter by, so for others the chip is not placed.
  if (isWaiter()) layout->addWidget(m_myTablesChip);
  for (FilterBtn* chip : m_statusChips) layout->addWidget(chip);
  layout->addStretch(1);
  auto* scroll = sidewaysRow(row);
  scroll->setObjectName(QStringLiteral("hall-toolbar"));
  // The height before the last 6 pixels does not fall below 44, so the strip is at least 50 high
  // at any scale.
  scroll->setFixedHeight(qRound(std::max(s(this, 64), 44.0)) + 6);
  return scroll;
}

// Phones get a short header with a menu and the search field under the title, and return early.
// Wider windows get the clock, shift number, user and settings button instead. The shift number
// stays blank until refreshControls runs.
QWidget* FloorPlanScreen::makeHeader() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto tokens = ui_kit::AppColors::of(this);
  const QWidget* w = window();
  const bool phone = (w ? w->width() : width()) < kCompactWidth;
  auto* header = new QWidget;
  header->setObjectName(QStringLiteral("hall-header"));
  auto* column = new QVBoxLayout(header);
  column->setContentsMargins(12, 10, 12, 10);
  auto* row = new QHBoxLayout;
  column->addLayout(row);
  // The button exists only if there was a callback at build time; the click tests it again because
  // m_inputs may have changed since.
  if (m_inputs.onBack) {
    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("hall-back"));
    back->setText(ui_kit::iconLigature(ui_kit::Icon::arrowBack));
    back->setFont(ui_kit::iconFont(s(this, 24)));
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, [this] {
      if (m_inputs.onBack) m_inputs.onBack();
    });
    row->addWidget(back);
  }
  auto* titles = new QVBoxLayout;
  auto* title = ui_kit::styledLabel(l10n.text(kTitle), qRound(s(this, phone ? 18 : 22)),
                                    QFont::Bold, tokens.textPrimary);
  title->setObjectName(QStringLiteral("hall-title"));
  titles->addWidget(title);
  if (!phone) {
    auto* subtitle = ui_kit::styledLabel(l10n.text(kSubtitle), qRound(s(this, 13)), QFont::Normal,
                                         tokens.textSecondary);
    subtitle->setObjectName(QStringLiteral("hall-subtitle"));
    titles->addWidget(subtitle);
  }
  // The titles take all spare width, which pushes what follows to the right edge.
  row->addLayout(titles, 1);
  if (phone) {
    auto* menuButton = new QToolButton;
    menuButton->setObjectName(QStringLiteral("hall-phone-menu"));
    menuButton->setToolTip(l10n.text(kSettings));
    menuButton->setText(ui_kit::iconLigature(ui_kit::Icon::tune));
    menuButton->setFont(ui_kit::iconFont(s(this, 24)));
    menuButton->setAutoRaise(true);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    // QToolButton::setMenu does not take ownership, so the button is made the menu's parent and
    // deletes it.
    auto* menu = new QMenu(menuButton);
    const PosSettings& settings = ps(this);
    // The key is stored both as object name and as data, and the handler below finds the switch by
    // the data. The labels are plain UTF-8 text and do not go through l10n.
    const auto addSwitch = [&](const char* value, const char* label, bool on) {
      QAction* action = menu->addAction(QString::fromUtf8(label));
      action->setObjectName(QString::fromLatin1(value));
      action->setData(QString::fromLatin1(value));
      action->setCheckable(true);
      action->setChecked(on);
    };
    addSwitch(kAskGuest, kAskGuestLabel, settings.askGuestCount);
    addSwitch(kShowGuests, kShowGuestsLabel, settings.tableShowGuests);
    // One handler serves both switches. The key is copied into the inner lambda as a string, so
    // the update does not depend on the action.
    connect(menu, &QMenu::triggered, this, [this](QAction* action) {
      const QString value = action->data().toString();
      updateSettings(this, [value](const PosSettings& old) {
        return old.copyWith([&](PosSettings& next) {
          // The new value is the opposite of the stored setting, not the check mark of the action.
          if (value == QLatin1String(kAskGuest)) next.askGuestCount = !next.askGuestCount;
          if (value == QLatin1String(kShowGuests)) next.tableShowGuests = !next.tableShowGuests;
        });
      });
    });
    menuButton->setMenu(menu);
    row->addWidget(menuButton);
    column->addWidget(m_search);
    // Lifts a fixed width that makeStats may have set on this same field in a wider layout.
    m_search->setMinimumWidth(0);
    m_search->setMaximumWidth(QWIDGETSIZE_MAX);
    return header;
  }
  auto* clockColumn = new QVBoxLayout;
  auto* clock = new HeaderClock(m_consumer.read(timerFactoryProvider), tokens.textPrimary,
                                tokens.textSecondary);
  clockColumn->addWidget(clock, 0, Qt::AlignRight);
  auto* shiftLabel =
      ui_kit::styledLabel({}, qRound(s(this, 12)), QFont::Normal, tokens.textSecondary);
  shiftLabel->setObjectName(QStringLiteral("hall-shift-number"));
  clockColumn->addWidget(shiftLabel, 0, Qt::AlignRight);
  // Kept as a member because the text comes later and changes with the shift.
  m_shiftLabel = shiftLabel;
  row->addLayout(clockColumn);
  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::VLine);
  divider->setFixedWidth(1);
  row->addWidget(divider);
  // With nobody signed in the name and role are empty, but their labels are still created.
  const QString name = m_user ? text(m_user->name) : QString();
  auto* avatar = new QLabel(initialsOf(name));
  avatar->setObjectName(QStringLiteral("hall-avatar"));
  avatar->setAlignment(Qt::AlignCenter);
  avatar->setFixedSize(qRound(s(this, 40)), qRound(s(this, 40)));
  {
    // A palette is a value, so a copy is changed and set back. The background shows only because
    // autoFillBackground is switched on; a label does not paint it by default.
    QPalette palette = avatar->palette();
    palette.setColor(QPalette::Window, ui_kit::HallTones::avatar());
    palette.setColor(QPalette::WindowText, ui_kit::HallTones::deepGreen());
    avatar->setPalette(palette);
    avatar->setAutoFillBackground(true);
    avatar->setFont(partFont(font(), s(this, 15), 700));
  }
  row->addWidget(avatar);
  auto* who = new QVBoxLayout;
  auto* nameLabel =
      ui_kit::styledLabel(name, qRound(s(this, 14)), QFont::DemiBold, tokens.textPrimary);
  nameLabel->setObjectName(QStringLiteral("hall-user-name"));
  who->addWidget(nameLabel);
  auto* roleLabel = ui_kit::styledLabel(m_user ? localized(l10n, m_user->role) : QString(),
                                        qRound(s(this, 12)), QFont::Normal, tokens.textSecondary);
  roleLabel->setObjectName(QStringLiteral("hall-user-role"));
  who->addWidget(roleLabel);
  row->addLayout(who);
  // Waiters and a screen without a user get no access to the table settings from here.
  if (m_user && !isWaiter()) {
    auto* settingsButton = new QToolButton;
    settingsButton->setObjectName(QStringLiteral("hall-table-settings"));
    settingsButton->setToolTip(l10n.text(kTableSettings));
    settingsButton->setText(ui_kit::iconLigature(ui_kit::Icon::tune));
    settingsButton->setFont(ui_kit::iconFont(s(this, 24)));
    settingsButton->setAutoRaise(true);
    connect(settingsButton, &QToolButton::clicked, this,
            [this] { openTableSettings(this, m_user, m_consumer.container()); });
    row->addWidget(settingsButton);
  }
  return header;
}

// Can be called again at any time: it rewrites the existing widgets from current state. The
// indexes are fixed: statistics chips are 0 for the total, 1 to 3 for kStatuses and 4 for
// occupancy, while status chips are 0 for all and 1 to 3 for the same statuses in the same order.
void FloorPlanScreen::refreshControls() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto tokens = ui_kit::AppColors::of(this);
  // These are all tables, not the filtered ones, so choosing a room or a status leaves the figures
  // unchanged.
  const std::vector<core::RestaurantTable>& all = m_rooms.tables();
  const bool phone = isPhone(this);
  m_search->setPlaceholderText(l10n.text(kSearch));

  // Statistics, over all tables.
  const auto look = [&](size_t i) { return m_statChips[i]->look(); };
  StatChip::Look total = look(0);
  total.label = l10n.text(kTotal);
  total.value = QString::number(all.size());
  total.background = tokens.surface;
  total.border = tokens.border;
  total.accent = tokens.textPrimary;
  // The total is marked when no status is chosen, just like the chip for all in the toolbar.
  total.active = !m_filter.status;
  total.compact = phone;
  m_statChips[0]->setLook(total);
  for (size_t i = 0; i < 3; ++i) {
    StatChip::Look chip = look(i + 1);
    chip.label = l10n.text(statusWord(kStatuses[i]));
    chip.value = QString::number(hallCount(all, kStatuses[i]));
    chip.active = m_filter.status == kStatuses[i];
    chip.compact = phone;
    m_statChips[i + 1]->setLook(chip);
  }
  StatChip::Look occupancy = look(4);
  occupancy.label = l10n.text(kOccupancy);
  occupancy.value = QString::number(hallOccupancyOf(all)) + QStringLiteral("%");
  occupancy.background = ui_kit::HallTones::occupancyBackground();
  occupancy.border = ui_kit::HallTones::occupancyBorder();
  occupancy.accent = ui_kit::HallTones::occupancyAccent();
  occupancy.compact = phone;
  m_statChips[4]->setLook(occupancy);

  // The toolbar's chips.
  m_myTablesChip->setState(l10n.text(kMyTables), m_filter.myTables);
  m_statusChips[0]->setState(l10n.text(kAll), !m_filter.status);
  // The figure in brackets comes from the same count as the statistics chip, so the two agree: 3
  // free tables show as 3 in both.
  for (size_t i = 0; i < 3; ++i) {
    m_statusChips[i + 1]->setState(l10n.text(statusWord(kStatuses[i])) + QStringLiteral(" (") +
                                       QString::number(hallCount(all, kStatuses[i])) +
                                       QStringLiteral(")"),
                                   m_filter.status == kStatuses[i]);
  }

  // The hall sidebar.
  if (m_sidebar->parent() != nullptr && _filterMode() == CategoryPosition::side &&
      !usesMobileLayout(this)) {
    // Without a user the list is empty, and both order rows are removed further down.
    const std::vector<core::OrderType> allowed =
        m_user ? allowedOrderTypes(isWaiter(), *m_user) : std::vector<core::OrderType>{};
    const auto allows = [&](core::OrderType type) {
      return std::find(allowed.begin(), allowed.end(), type) != allowed.end();
    };
    // An empty result means the number is unknown, as it is until the open orders are present; it
    // must not turn into 0, which would claim that there are none.
    const auto countOf = [&](core::OrderType type) -> std::optional<int64_t> {
      if (!allows(type) || !m_openOrders) return std::nullopt;
      return openOrdersOfType(*m_openOrders, type);
    };
    const HallRooms& rooms = m_rooms;
    std::vector<HallBucket> buckets = hallBuckets({
        .allRoomsLabel = l10n.text(kAllRooms).toStdString(),
        .deliveryLabel = l10n.text(kDelivery).toStdString(),
        .deliveryCount = countOf(core::OrderType::delivery),
        .roomDepth = [&rooms](const core::Room& room) { return rooms.roomDepth(room); },
        .roomIdOf =
            [](const core::RestaurantTable& t) { return std::optional(HallRooms::roomIdOf(t)); },
        .roomIdsInScope =
            [&rooms](const std::string& id) {
              const auto scope = rooms.roomIdsInScope(id);
              return std::vector<std::string>(scope.begin(), scope.end());
            },
        .rooms = m_rooms.orderedRooms(),
        .tables = all,
        .takeawayLabel = l10n.text(kTakeaway).toStdString(),
        .takeawayCount = countOf(core::OrderType::takeaway),
    });
    // The rows for takeaway and delivery are built in any case, so the ones this user may not open
    // are taken out here. This comes before the selection because its index refers to the trimmed
    // list.
    std::erase_if(buckets, [&](const HallBucket& b) {
      return (b.kind == HallBucketKind::takeaway && !allows(core::OrderType::takeaway)) ||
             (b.kind == HallBucketKind::delivery && !allows(core::OrderType::delivery));
    });
    // Index 0 is the row for all rooms. A chosen room that is no longer listed gives -1, so no row
    // is marked, rather than the wrong one.
    int selected = 0;
    if (m_filter.room) {
      selected = -1;
      for (size_t i = 0; i < buckets.size(); ++i) {
        if (buckets[i].kind == HallBucketKind::room && buckets[i].roomId == m_filter.room) {
          selected = static_cast<int>(i);
        }
      }
    }
    // The sidebar is touched only when something visible changes. Names are part of the
    // comparison, so a new language gets through. The callback is not compared and need not be,
    // since it holds only this and reads m_inputs at the click.
    if (m_sidebar->inputs().buckets != buckets || m_sidebar->inputs().selectedIndex != selected) {
      m_sidebar->setInputs({.buckets = std::move(buckets),
                            .selectedIndex = selected,
                            .onSelected = [this](const HallBucket& bucket) {
                              // Room rows change the filter, while the two order rows call out
                              // through m_inputs and leave the filter alone.
                              switch (bucket.kind) {
                                case HallBucketKind::allRooms:
                                  selectRoom(std::nullopt);
                                  return;
                                case HallBucketKind::room:
                                  selectRoom(bucket.roomId);
                                  return;
                                case HallBucketKind::takeaway:
                                  if (m_inputs.onOrderType)
                                    m_inputs.onOrderType(core::OrderType::takeaway);
                                  return;
                                case HallBucketKind::delivery:
                                  if (m_inputs.onOrderType)
                                    m_inputs.onOrderType(core::OrderType::delivery);
                                  return;
                              }
                            }});
    }
  }
  if (m_shiftLabel) {
    // The number shows only while the shift is open; a closed or missing shift blanks the label.
    // The phone header creates no such label, hence the test around this.
    static_cast<QLabel*>(m_shiftLabel)
        ->setText(m_shift && m_shift->status == core::ShiftStatus::open ? text(m_shift->shiftNumber)
                                                                        : QString());
  }
  // Each room list is refilled only where the current layout has one.
  if (m_roomRow) fillRoomRow();
  if (m_roomColumn) fillRoomColumn();
}

void FloorPlanScreen::fillRoomRow() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  // The cast holds as long as this function is the one that gives m_roomRow its layout, which it
  // does on the first call.
  auto* layout = static_cast<QHBoxLayout*>(m_roomRow->layout());
  if (layout == nullptr) {
    layout = new QHBoxLayout(m_roomRow);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(qRound(s(this, 8)));
  }
  // The chips are rebuilt on each call, but the layout is reused, because a widget that already
  // has a layout does not accept a second one.
  clearLayout(layout);
  if (isWaiter()) {
    auto* mine = new FilterBtn(
        l10n.text(kMyTables), m_filter.myTables, [this] { setMyTables(!m_filter.myTables); },
        ui_kit::Icon::person);
    mine->setObjectName(QStringLiteral("hall-room-mine"));
    layout->addWidget(mine);
  }
  // This chip is marked only when neither a room nor the waiter's own tables are chosen, so it
  // does not light up beside the chip above.
  auto* all = new FilterBtn(l10n.text(kAll), !m_filter.room && !m_filter.myTables, [this] {
    // Both values are cleared in one change, so the filter does not pass through a state where
    // just one of them is reset.
    applyFilter([](HallFilter& f) {
      f.room.reset();
      f.myTables = false;
    });
  });
  all->setObjectName(QStringLiteral("hall-room-all"));
  layout->addWidget(all);
  for (const core::Room& room : m_rooms.orderedRooms()) {
    // Two spaces per level show the tree in a flat row: a room "VIP" at depth 1 with 3 tables
    // reads "  VIP (3)". The count includes the tables of the rooms below it.
    const QString label =
        QString(static_cast<qsizetype>(2 * m_rooms.roomDepth(room)), QLatin1Char(' ')) +
        text(room.name) + QStringLiteral(" (") + QString::number(m_rooms.tableCountForRoom(room)) +
        QStringLiteral(")");
    // The id is copied into the callback, since the loop's room reference must not be used after
    // the loop.
    auto* chip =
        new FilterBtn(label, m_filter.room == room.id, [this, id = room.id] { selectRoom(id); });
    chip->setObjectName(QStringLiteral("hall-room-") + text(room.id));
    layout->addWidget(chip);
  }
  layout->addStretch(1);
}

// The vertical counterpart of fillRoomRow, with the same reuse of the layout. It has no entry for
// the waiter's own tables.
void FloorPlanScreen::fillRoomColumn() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  auto* layout = static_cast<QVBoxLayout*>(m_roomColumn->layout());
  if (layout == nullptr) {
    layout = new QVBoxLayout(m_roomColumn);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
  }
  clearLayout(layout);
  // No count is passed for this entry. It looks at the room alone and clears only the room, so a
  // filter on the waiter's own tables stays on, unlike in the row.
  auto* all = new SideFilterItem(l10n.text(kAll), std::nullopt, 0, !m_filter.room,
                                 [this] { selectRoom(std::nullopt); });
  all->setObjectName(QStringLiteral("hall-side-filter-all"));
  layout->addWidget(all);
  for (const core::Room& room : m_rooms.orderedRooms()) {
    // Depth is handed over as a number here, where the row writes it into the label as spaces.
    auto* item = new SideFilterItem(text(room.name), m_rooms.tableCountForRoom(room),
                                    m_rooms.roomDepth(room), m_filter.room == room.id,
                                    [this, id = room.id] { selectRoom(id); });
    item->setObjectName(QStringLiteral("hall-side-filter-") + text(room.id));
    layout->addWidget(item);
  }
  // The stretch keeps the items together at the top when the column is taller than the list.
  layout->addStretch(1);
}
}  // namespace cashier
