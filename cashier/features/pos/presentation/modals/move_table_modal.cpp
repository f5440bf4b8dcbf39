#include "cashier/features/pos/presentation/modals/move_table_modal.h"

#include <algorithm>
#include <utility>

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

constexpr LocalizedText kFree{"FREE", "СВОБОДЕН", "BO'SH", "БЎШ"};
constexpr LocalizedText kOrder{"ORDER", "ЗАКАЗ", "BUYURTMA", "БУЮРТМА"};
constexpr LocalizedText kReserved{"RESERVED", "БРОНЬ", "BRON", "БРОН"};
// Spoken in Uzbek in every language.
constexpr const char* kTitle = "Stol ko'chirish";
constexpr const char* kFilterHint = "Stol raqami...";
constexpr const char* kAll = "Barchasi";
constexpr const char* kNoTable = "Stol topilmadi";
constexpr const char* kPersons = " kishi";

const QColor kBlue(0xFF2563EB);

struct StatusLook {
  QColor background;
  QColor border;
  QColor name;
  QColor capacity;
  LocalizedText word;
};

StatusLook lookOf(core::TableStatus status) {
  switch (status) {
    case core::TableStatus::occupied:
      return {QColor(0xFFFEF2F2), QColor(0xFFDC2626), QColor(0xFF991B1B), QColor(0xFF9A6A6A),
              kOrder};
    case core::TableStatus::reserved:
      return {QColor(0xFFEFF6FF), QColor(0xFF2563EB), QColor(0xFF1D4ED8), QColor(0xFF60809F),
              kReserved};
    case core::TableStatus::free:
      break;
  }
  return {QColor(0xFFF0FDF4), QColor(0xFF16A34A), QColor(0xFF15803D), QColor(0xFF4B7A5E), kFree};
}

int rankOf(core::TableStatus status) {
  switch (status) {
    case core::TableStatus::free:
      return 0;
    case core::TableStatus::reserved:
      return 1;
    case core::TableStatus::occupied:
      return 2;
  }
  return 2;
}

class TableCard : public QAbstractButton {
 public:
  TableCard(const core::RestaurantTable& table, const AppLocalizations& l10n, int width,
            QWidget* parent = nullptr)
      : QAbstractButton(parent),
        m_look(lookOf(table.status)),
        m_name(QString::fromStdString(table.displayName())),
        m_capacity(QString::number(table.capacity) + QString::fromUtf8(kPersons)),
        m_word(l10n.text(m_look.word)) {
    setFixedSize(width, qRound(width / 1.1));
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_look.border, 1.4));
    painter.setBrush(m_look.background);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7), 12, 12);
    const int h = height();
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(qRound(h * 0.28));
    painter.setFont(font);
    painter.setPen(m_look.name);
    painter.drawText(QRect(0, qRound(h * 0.12), width(), qRound(h * 0.4)), Qt::AlignCenter, m_name);
    font.setBold(false);
    font.setPixelSize(qRound(h * 0.12));
    painter.setFont(font);
    painter.setPen(m_look.capacity);
    painter.drawText(QRect(0, qRound(h * 0.52), width(), qRound(h * 0.18)), Qt::AlignCenter,
                     m_capacity);
    font.setBold(true);
    font.setPixelSize(qRound(h * 0.1));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    painter.setFont(font);
    painter.setPen(m_look.border);
    painter.drawText(QRect(0, qRound(h * 0.72), width(), qRound(h * 0.16)), Qt::AlignCenter,
                     m_word);
  }

 private:
  StatusLook m_look;
  QString m_name;
  QString m_capacity;
  QString m_word;
};

}  // namespace

std::vector<core::RestaurantTable> movableTables(const std::vector<core::RestaurantTable>& tables,
                                                 const std::optional<std::string>& currentId,
                                                 const std::optional<std::string>& roomId,
                                                 const QString& numberFilter) {
  std::vector<core::RestaurantTable> out;
  for (const core::RestaurantTable& table : tables) {
    if (currentId && table.id == *currentId) continue;
    // A table without a room counts under the room its section names.
    if (roomId && table.roomId.value_or(table.section) != *roomId) continue;
    if (!numberFilter.isEmpty() && !QString::number(table.number).contains(numberFilter)) continue;
    out.push_back(table);
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    const int ra = rankOf(a.status);
    const int rb = rankOf(b.status);
    return ra != rb ? ra < rb : a.number < b.number;
  });
  return out;
}

MoveTableModal::MoveTableModal(Consumer& consumer, std::optional<std::string> currentTableId,
                               OnPick onPick, QWidget* parent)
    : DialogPanel(std::clamp(qRound((parent ? parent->window()->width() : 1000) * 0.6), 560, 900),
                  parent),
      m_consumer(consumer),
      m_currentTableId(std::move(currentTableId)),
      m_onPick(std::move(onPick)) {
  setObjectName(QStringLiteral("move-table-modal"));
  const auto s = [parent](qreal v) { return qRound(scaledSize(parent, v)); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(20), s(16), s(20), s(16));
  column->setSpacing(s(10));

  column->addLayout(modalHeader(this, parent, ui_kit::Icon::swapHoriz, kBlue,
                                QString::fromUtf8(kTitle), QStringLiteral("move-table-close")));

  auto* filter = new QLineEdit;
  filter->setObjectName(QStringLiteral("move-table-filter"));
  filter->setPlaceholderText(QString::fromUtf8(kFilterHint));
  connect(filter, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_filter = text.trimmed();
    render();
  });
  column->addWidget(filter);

  m_roomRow = new QHBoxLayout;
  m_roomRow->setSpacing(s(8));
  column->addLayout(m_roomRow);
  auto* divider = new QFrame;
  ui_kit::setThemeRole(divider, ui_kit::ThemeRole::divider);
  divider->setFixedHeight(1);
  column->addWidget(divider);

  auto* area = new QWidget;
  m_grid = new QGridLayout(area);
  m_grid->setContentsMargins(0, 0, 0, 0);
  m_grid->setSpacing(s(10));
  m_grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  column->addWidget(modalListArea(area, s(420)));

  m_consumer.render([this] { render(); });
}

void MoveTableModal::render() {
  const auto rooms = m_consumer.watch(roomsProvider);
  const auto tables = m_consumer.watch(tablesProvider);
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const int scale100 = qRound(scaledSize(parentWidget(), 100));
  const auto s = [scale100](int v) { return v * scale100 / 100; };
  for (QLayout* layout : {static_cast<QLayout*>(m_roomRow), static_cast<QLayout*>(m_grid)}) {
    while (QLayoutItem* item = layout->takeAt(0)) {
      delete item->widget();
      delete item;
    }
  }
  const auto chip = [&](const QString& label, std::optional<std::string> id, const QString& key) {
    auto* button = new ui_kit::PosButton({.label = label,
                                          .onPressed =
                                              [this, id] {
                                                m_roomId = id;
                                                render();
                                              },
                                          .color = kBlue,
                                          .height = static_cast<qreal>(s(36)),
                                          .outlined = m_roomId != id,
                                          .fontSize = 13});
    button->setObjectName(key);
    m_roomRow->addWidget(button);
  };
  chip(QString::fromUtf8(kAll), std::nullopt, QStringLiteral("move-table-room-all"));
  if (rooms) {
    for (const core::Room& room : *rooms) {
      chip(QString::fromStdString(room.name), room.id,
           QStringLiteral("move-table-room-") + QString::fromStdString(room.id));
    }
  }
  m_roomRow->addStretch();

  const auto notice = [&](const QString& text, const QColor& color, const char* key) {
    auto* label = ui_kit::styledLabel(text, s(15), QFont::Normal, color);
    label->setObjectName(QLatin1String(key));
    label->setAlignment(Qt::AlignCenter);
    m_grid->addWidget(label, 0, 0);
  };
  if (!tables) {
    notice(QStringLiteral("…"), colors.textSecondary, "move-table-loading");
    return;
  }
  const auto shown = movableTables(*tables, m_currentTableId, m_roomId, m_filter);
  if (shown.empty()) {
    notice(QString::fromUtf8(kNoTable), colors.textSecondary, "move-table-empty");
    return;
  }
  const int tile = s(140);
  const int columns = std::max(1, (width() - s(40)) / (tile + s(10)));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const core::RestaurantTable table = shown[i];
    auto* card = new TableCard(table, l10n, tile);
    card->setObjectName(QStringLiteral("move-table-card-") + QString::fromStdString(table.id));
    connect(card, &QAbstractButton::clicked, this, [this, table] {
      const OnPick onPick = m_onPick;
      if (auto* nav = Navigator::of(this)) nav->pop();
      if (onPick) onPick(table);
    });
    m_grid->addWidget(card, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
  }
}

}  // namespace cashier

#include "moc_move_table_modal.cpp"
