/*
 * Builds the table picker and keeps its chips in step with the form. renderPicker describes the
 * loaded tables and rooms as a text and makes the chips again when it differs from m_pickerShape;
 * otherwise refreshChips updates the existing ones. toggleTable changes m_selected and takes that
 * cheaper path as well. m_chips and m_capacities, both keyed by table id, tie the two halves
 * together, so they have to be up to date before refreshChips runs.
 */
#include "cashier/features/reservation/presentation/create_reservation_modal.h"

// The form's table picker: the tables by room, what holds each of them
// around the chosen time, and the seats chosen against the guests.

#include <algorithm>
#include <map>
#include <set>

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/reservation/presentation/reservation_parts.h"
#include "cashier/features/reservation/presentation/reservation_status.h"
#include "cashier/features/reservation/providers/reservation_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/reservation/reservation_texts.h"
#include "core/utils/reservation_rules.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/reservation_tones.h"
#include "ui_kit/spinner.h"

namespace cashier {

namespace {

namespace texts = reservationTexts;
using ui_kit::StatusTones;

QString fromStd(const std::string& text) {
  return QString::fromStdString(text);
}

QString utf8(const char* text) {
  return QString::fromUtf8(text);
}

}  // namespace

/// One table of the picker: its label and seats, chosen or not, and the mark
/// of what holds it.
class TableChip : public QAbstractButton {
 public:
  TableChip(const core::RestaurantTable& table, QWidget* context, QWidget* parent = nullptr)
      : QAbstractButton(parent), m_context(context) {
    setObjectName(QStringLiteral("table-chip-") + fromStd(table.id));
    // A table without a label goes by its number: number 7 with 4 seats reads "#7 (4)".
    const QString name = table.label && !table.label->empty()
                             ? fromStd(*table.label)
                             : QStringLiteral("#") + QString::number(table.number);
    setText(name + QStringLiteral(" (") + QString::number(table.capacity) + QStringLiteral(")"));
    setCursor(Qt::PointingHandCursor);
    // A tap on a chip leaves the keyboard focus in the field being filled in.
    setFocusPolicy(Qt::NoFocus);
  }

  void setState(bool selected, const QString& mark, const QColor& markColor) {
    // refreshChips calls this for each chip at each refresh, so an unchanged chip must cost
    // neither a layout pass nor a repaint.
    if (selected == m_selected && mark == m_mark && markColor == m_markColor) return;
    m_selected = selected;
    m_mark = mark;
    m_markColor = markColor;
    // The class is defined in this source file, so the properties let code that holds a plain
    // QWidget read the chip's state.
    setProperty("selected", selected);
    setProperty("mark", mark);
    // The tick and the mark change the width, so the flow layout has to ask for the size again.
    updateGeometry();
    update();
  }

  // Adds up the same pieces paintEvent steps over, so the two must change together. Unscaled, a
  // chosen chip with a text 50 wide and a mark 40 wide takes 24 + 50 + 22 + 6 + 7 + 3 + 40 = 152.
  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetricsF metrics(chipFont());
    qreal width = 2 * pad() + metrics.horizontalAdvance(text());
    if (m_selected) width += icon() + gap();
    if (!m_mark.isEmpty()) width += gap() + dot() + gap() / 2 + metrics.horizontalAdvance(m_mark);
    return {qCeil(width), qRound(scaledSize(m_context, 34))};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(m_context);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    // Half a pixel inwards puts the 1 wide border on pixel centres, which keeps it sharp and
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor green = StatusTones::actionGreen();
    painter.fillPath(shape, m_selected ? green : colors.surface);
    painter.setPen(QPen(m_selected ? green : colors.borderStrong, 1));
    painter.drawPath(shape);
    // A chosen chip is filled with green, so its tick, text and mark share the ink meant for an
    // accent; the mark's own red or amber shows on unchosen chips.
    const QColor ink = m_selected ? ui_kit::ReservationTones::onAccent() : colors.textPrimary;
    qreal x = pad();
    if (m_selected) {
      ui_kit::paintIcon(painter, QRectF(x, 0, icon(), height()), ui_kit::Icon::check, ink, icon());
      x += icon() + gap();
    }
    const QFont font = chipFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(ink);
    // The extra pixel keeps rounding from clipping the last letter, since text is cut at its
    // rectangle.
    painter.drawText(QRectF(x, 0, metrics.horizontalAdvance(text()) + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
    x += metrics.horizontalAdvance(text());
    if (m_mark.isEmpty()) return;
    x += gap();
    const QColor markInk = m_selected ? ui_kit::ReservationTones::onAccent() : m_markColor;
    painter.setPen(Qt::NoPen);
    painter.setBrush(markInk);
    painter.drawEllipse(QRectF(x, (height() - dot()) / 2, dot(), dot()));
    x += dot() + gap() / 2;
    painter.setPen(markInk);
    painter.drawText(QRectF(x, 0, metrics.horizontalAdvance(m_mark) + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, m_mark);
  }

 private:
  // Shared by sizeHint and paintEvent, so that the text is measured in the font it is drawn in.
  [[nodiscard]] QFont chipFont() const {
    QFont font = this->font();
    font.setPixelSize(qRound(scaledSize(m_context, 13)));
    font.setWeight(QFont::Medium);
    return font;
  }
  [[nodiscard]] qreal pad() const { return scaledSize(m_context, 12); }
  [[nodiscard]] qreal gap() const { return scaledSize(m_context, 6); }
  [[nodiscard]] qreal dot() const { return scaledSize(m_context, 7); }
  [[nodiscard]] qreal icon() const { return scaledSize(m_context, 16); }

  QWidget* m_context;
  bool m_selected = false;
  QString m_mark;
  QColor m_markColor;
};

void CreateReservationModal::renderPicker() {
  // The same key as in refreshChips and _submit, so the picker, its marks and the save look at one
  // provider.
  const auto tables = m_consumer.watch(tablesByRoomProvider(std::optional<std::string>()));
  const auto rooms = m_consumer.watch(roomsProvider);
  // Watched for its changes; refreshChips reads the value itself.
  const auto reservations = m_consumer.watch(reservationsByDateProvider(m_date));
  (void)reservations;
  const auto s = [this](double n) { return qRound(scaledSize(m_context, n)); };

  // The picker's shape: its state and, once loaded, its tables and rooms.
  std::string shape;
  // Stays null while the tables load or have failed, which the branches below rely on.
  const core::List<core::RestaurantTable>* list = nullptr;
  if (tables.hasError()) {
    shape = "error:" + failureMessageOf(tables.error()).toStdString();
  } else if (!tables.hasValue()) {
    shape = "loading";
  } else {
    list = &*tables.value();
    for (const auto& table : *list) {
      // Table t1 in room r1 with number 3, label A3 and 4 seats adds "t1|r1|3|A3|4;". The status
      // is left out on purpose of the shape: a table that becomes occupied needs a new mark, not
      // new chips.
      shape += table.id + "|" + table.roomId.value_or("") + "|" + std::to_string(table.number) +
               "|" + table.label.value_or("") + "|" + std::to_string(table.capacity) + ";";
    }
    // Divides tables from rooms, and gives a loaded but empty list the shape "/", which differs
    // from the empty text m_pickerShape starts with, so the "no tables" label gets made.
    shape += "/";
    if (rooms) {
      for (const auto& room : *rooms) shape += room.id + "|" + room.name + ";";
    }
  }
  // Refilled ahead of the early return below, because refreshChips counts the chosen seats from it
  // on either path.
  m_capacities.clear();
  if (list != nullptr) {
    for (const auto& table : *list) m_capacities[table.id] = table.capacity;
  }
  if (shape == m_pickerShape) {
    refreshChips();
    return;
  }
  m_pickerShape = shape;
  // The pointers go before the widgets they point to, so no deleted chip can be reached through
  // the map.
  m_chips.clear();
  while (QLayoutItem* item = m_picker->takeAt(0)) {
    if (QLayout* inner = item->layout()) {
      while (QLayoutItem* chip = inner->takeAt(0)) {
        delete chip->widget();
        delete chip;
      }
    }
    // Deleting a layout item does not delete its widget, so both are deleted here. The holder of a
    // room's chips takes them along as its children.
    delete item->widget();
    delete item;
  }
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(m_context);
  if (tables.hasError()) {
    auto* failed =
        ui_kit::styledLabel(utf8(texts::kTablesFailed) + failureMessageOf(tables.error()), s(13),
                            QFont::Normal, StatusTones::actionRed());
    failed->setObjectName(QStringLiteral("reservation-form-tables-error"));
    failed->setWordWrap(true);
    // Two lines of text at most, so a long failure message cannot stretch the form.
    failed->setMaximumHeight(QFontMetrics(failed->font()).lineSpacing() * 2 + 2);
    m_picker->addWidget(failed);
    // Called even with no chips, since the heading with the chosen seats is set there.
    refreshChips();
    return;
  }
  if (list == nullptr) {
    auto* spinner = new ui_kit::Spinner(2);
    spinner->setObjectName(QStringLiteral("reservation-form-tables-loading"));
    spinner->setFixedSize(s(20), s(20));
    spinner->setColor(StatusTones::actionGreen());
    m_picker->addWidget(spinner, 0, Qt::AlignLeft);
    refreshChips();
    return;
  }
  if (list->empty()) {
    auto* none =
        ui_kit::styledLabel(utf8(texts::kNoTables), s(13), QFont::Normal, colors.textMuted);
    none->setObjectName(QStringLiteral("reservation-form-tables-empty"));
    m_picker->addWidget(none);
    refreshChips();
    return;
  }

  // Tables by room, rooms by name, the tables of no known room last.
  std::map<std::string, std::string> roomNames;
  // Until the rooms have loaded there are no names, so the tables stand under the "other" title;
  // the rooms then change the shape and the chips are made again in their groups.
  if (rooms) {
    for (const auto& room : *rooms) roomNames[room.id] = room.name;
  }
  std::vector<std::pair<std::string, std::vector<core::RestaurantTable>>> groups;
  std::vector<core::RestaurantTable> other;
  for (const auto& table : *list) {
    // A table without a room and one whose room is unknown both end up in the last group.
    const auto room = table.roomId ? roomNames.find(*table.roomId) : roomNames.end();
    if (room == roomNames.end()) {
      other.push_back(table);
      continue;
    }
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const auto& g) { return g.first == *table.roomId; });
    if (group == groups.end()) {
      groups.emplace_back(*table.roomId, std::vector<core::RestaurantTable>{});
      group = std::prev(groups.end());
    }
    group->second.push_back(table);
  }
  // Stable, so rooms of the same name keep the order in which their tables came. Groups exist just
  // for rooms found in roomNames, so the lookups here add no entries.
  std::stable_sort(groups.begin(), groups.end(), [&](const auto& a, const auto& b) {
    return roomNames[a.first] < roomNames[b.first];
  });
  // Appended after the sorting to stay last; its empty id selects the "other" title below.
  if (!other.empty()) groups.emplace_back(std::string(), std::move(other));
  for (auto& [roomId, members] : groups) {
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return a.number < b.number; });
    auto* title =
        ui_kit::styledLabel(roomId.empty() ? utf8(texts::kOtherRoom) : fromStd(roomNames[roomId]),
                            s(12), QFont::DemiBold, colors.textSecondary);
    title->setObjectName(QStringLiteral("reservation-form-room-") +
                         (roomId.empty() ? QStringLiteral("other") : fromStd(roomId)));
    m_picker->addWidget(title);
    auto* chips = new QWidget;
    auto* flow = new ui_kit::FlowLayout(s(8), s(8), chips);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setLeftAligned(true);
    for (const auto& table : members) {
      auto* chip = new TableChip(table, m_context);
      // The id is captured by value, because `table` refers to a local list that is gone when the
      // chip is tapped.
      connect(chip, &QAbstractButton::clicked, this, [this, id = table.id] { toggleTable(id); });
      flow->addWidget(chip);
      m_chips[table.id] = chip;
    }
    m_picker->addWidget(chips);
  }
  refreshChips();
}

void CreateReservationModal::refreshChips() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto reservations = m_consumer.read(reservationsByDateProvider(m_date));
  const auto tables = m_consumer.read(tablesByRoomProvider(std::optional<std::string>()));
  // Without loaded reservations the list is empty, so no chip is marked as busy at the chosen
  // time; the marks from the tables' own status still show.
  const std::set<std::string> busy =
      core::tablesBusyInWindow(reservations.valueOr({}), chosenStart());
  std::map<std::string, core::TableStatus> statuses;
  if (tables.hasValue()) {
    for (const auto& table : *tables.value()) statuses[table.id] = table.status;
  }
  for (auto& [id, chip] : m_chips) {
    const bool selected = std::find(m_selected.begin(), m_selected.end(), id) != m_selected.end();
    QString mark;
    QColor color;
    // A chip has room for one mark, and the first match wins: a table that is occupied now and
    // also booked around the chosen time shows the red booking mark.
    if (busy.count(id) != 0) {
      mark = l10n.text(texts::kBusyAtTime);
      color = StatusTones::actionRed();
    } else if (statuses[id] == core::TableStatus::occupied) {
      mark = l10n.text(texts::kBusyNow);
      color = StatusTones::warningAmber();
    } else if (statuses[id] == core::TableStatus::reserved) {
      mark = l10n.text(texts::kReservedNow);
      color = StatusTones::warningAmber();
    }
    chip->setState(selected, mark, color);
    chip->setEnabled(!m_saving);
  }

  // The heading: what to do, or the seats chosen against the guests.
  if (m_selected.empty()) {
    m_seats->setText(utf8(texts::kPickerNone));
    setLabelInk(m_seats, StatusTones::actionRed());
  } else {
    // For tables of 4 and 2 the sum is 6: green for 5 guests, amber for 7. The colour just warns;
    // the refusal is made in _submit.
    int64_t seats = 0;
    for (const std::string& id : m_selected) {
      const auto found = m_capacities.find(id);
      // A chosen table that has left the list counts as no seats.
      if (found != m_capacities.end()) seats += found->second;
    }
    m_seats->setText(QString::number(seats) + utf8(texts::kSeats));
    setLabelInk(m_seats,
                seats >= m_guests ? StatusTones::actionGreen() : StatusTones::warningAmber());
  }
}

void CreateReservationModal::toggleTable(const std::string& id) {
  if (m_saving) return;
  const auto found = std::find(m_selected.begin(), m_selected.end(), id);
  if (found != m_selected.end()) {
    m_selected.erase(found);
  } else {
    // Added at the end, which keeps the order of choosing that selectedTableIds promises.
    m_selected.push_back(id);
  }
  // The choice is not part of the picker's shape, so the chips can stay.
  refreshChips();
}

}  // namespace cashier
