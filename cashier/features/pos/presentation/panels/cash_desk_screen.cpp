#include "cashier/features/pos/presentation/panels/cash_desk_screen.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/safe_area_scope.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/pos/presentation/panels/outlined_box.h"
#include "cashier/features/pos/providers/queue_board_provider.h"
#include "cashier/features/shifts/domain/shift_totals_access.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/home_texts.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/dashboard_colors.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/pos_modal_tones.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace texts = homeTexts;
using ui_kit::DashboardColors;

namespace {

const QString kDash = QStringLiteral("\u2014");

QString money(double amount) {
  return QString::fromStdString(core::formatCurrency(amount));
}

void styleText(QWidget* label, QWidget* context, double pixelSize, bool bold, const QColor& color) {
  ui_kit::styleText(label, qRound(scaledSize(context, pixelSize)),
                    bold ? QFont::Bold : QFont::Normal, color);
}

QLabel* caption(QWidget* context, const QString& text, const char* key) {
  auto* label = new QLabel(text);
  label->setObjectName(QString::fromUtf8(key));
  styleText(label, context, 16, true, ui_kit::AppColors::of(context).textPrimary);
  return label;
}

ui_kit::ElidedLabel* elided(QWidget* context, const QString& text, const char* key,
                            double pixelSize, bool bold, const QColor& color) {
  auto* label = new ui_kit::ElidedLabel(text);
  label->setObjectName(QString::fromUtf8(key));
  styleText(label, context, pixelSize, bold, color);
  return label;
}

// One line of text drawn as large as `pixelSize` and smaller when it would
// not fit the width.
class FittedText : public QWidget {
 public:
  FittedText(QString text, double pixelSize, QColor color, Qt::Alignment align)
      : m_text(std::move(text)), m_pixelSize(pixelSize), m_color(std::move(color)), m_align(align) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(qRound(pixelSize * 1.3));
    setAccessibleName(m_text);
  }
  void setText(const QString& text) {
    m_text = text;
    setAccessibleName(text);
    update();
  }
  [[nodiscard]] const QString& text() const { return m_text; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(qRound(m_pixelSize));
    const double wide = QFontMetricsF(font).horizontalAdvance(m_text);
    if (wide > width() && wide > 0) {
      font.setPixelSize(std::max(1, static_cast<int>(m_pixelSize * width() / wide)));
    }
    painter.setFont(font);
    painter.setPen(m_color);
    painter.drawText(rect(), (m_align | Qt::AlignVCenter).toInt(), m_text);
  }

 private:
  QString m_text;
  double m_pixelSize;
  QColor m_color;
  Qt::Alignment m_align;
};

// A statistic: its label over its value.
class StatCard : public OutlinedBox {
 public:
  StatCard(QWidget* context, const QString& id, const QString& label,
           const std::optional<QString>& value, const QColor& color)
      : OutlinedBox(12),
        m_value(
            new FittedText(value.value_or(kDash), scaledSize(context, 20), color, Qt::AlignLeft)) {
    setObjectName(QStringLiteral("cash-desk-stat-") + id);
    const auto tokens = ui_kit::AppColors::of(context);
    setBoxColors(tokens.surface, tokens.border);
    auto* column = new QVBoxLayout(this);
    const int pad = qRound(scaledSize(context, 12));
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(qRound(scaledSize(context, 4)));
    column->addWidget(
        elided(context, label, "cash-desk-stat-label", 12, false, tokens.textSecondary));
    m_value->setObjectName(QStringLiteral("cash-desk-stat-value"));
    column->addWidget(m_value);
  }
  void setValue(const QString& value) { m_value->setText(value); }
  [[nodiscard]] QString valueText() const { return m_value->text(); }

 private:
  FittedText* m_value;
};

// The fast-food orders card: the only part of the page that follows the
// queue boards. Its "renders" say how often a change of the count reached it.
class LiveOrdersCard : public QWidget {
 public:
  LiveOrdersCard(Consumer& consumer, QWidget* context, const QString& label) {
    setObjectName(QStringLiteral("cash-desk-stat-live"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* card = new StatCard(context, QStringLiteral("orders"), label, std::nullopt,
                              DashboardColors::blue());
    column->addWidget(card);
    consumer.render([this, card, &consumer] {
      card->setValue(QString::number(consumer.watch(activeQueueCountProvider)));
      setProperty("renders", property("renders").toInt() + 1);
    });
  }
};

class ActionTile : public QAbstractButton {
 public:
  ActionTile(QWidget* context, const QString& id, ui_kit::Icon icon, const QString& label,
             std::function<void()> action, std::optional<QColor> background)
      : m_icon(icon) {
    setObjectName(QStringLiteral("cash-desk-action-") + id);
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(qRound(scaledSize(context, 64)));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    const auto tokens = ui_kit::AppColors::of(context);
    m_fill = background.value_or(tokens.surface);
    m_border = tokens.border;
    m_ink = tokens.textPrimary;
    m_iconSize = scaledSize(context, 22);
    m_pad = scaledSize(context, 12);
    QFont font = this->font();
    font.setPixelSize(qRound(scaledSize(context, 14)));
    font.setWeight(QFont::DemiBold);
    setFont(font);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
      if (action) action();
    });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_border);
    painter.setBrush(m_fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const QRectF iconBox(m_pad, 0, m_iconSize, height());
    ui_kit::paintIcon(painter, iconBox, m_icon, m_ink, m_iconSize);
    const QRectF textBox(iconBox.right() + m_pad / 1.5, 0,
                         width() - iconBox.right() - m_pad / 1.5 - m_pad, height());
    painter.setPen(m_ink);
    const QFontMetricsF metrics(font());
    // At most two lines: what does not fit the second is cut.
    QString shown = text();
    if (metrics.boundingRect(textBox, Qt::TextWordWrap, shown).height() >
        metrics.lineSpacing() * 2.5) {
      shown = metrics.elidedText(shown, Qt::ElideRight, textBox.width() * 2);
    }
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, shown);
  }

 private:
  ui_kit::Icon m_icon;
  QColor m_fill;
  QColor m_border;
  QColor m_ink;
  double m_iconSize;
  double m_pad;
};

// Two columns of equal cells, 10 apart both ways.
QGridLayout* twoColumns(QWidget* context) {
  auto* grid = new QGridLayout;
  const int gap = qRound(scaledSize(context, 10));
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(gap);
  grid->setVerticalSpacing(gap);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  return grid;
}

void putInGrid(QGridLayout* grid, QWidget* cell) {
  const int index = grid->count();
  grid->addWidget(cell, index / 2, index % 2);
}

class ShiftTotalCard : public QWidget {
 public:
  ShiftTotalCard(QWidget* context, const AppLocalizations& l10n, const CashDeskInputs& in) {
    setObjectName(QStringLiteral("cash-desk-shift-card"));
    const bool waiter = in.user.role == core::UserRole::waiter;
    const auto px = [context](double n) { return qRound(scaledSize(context, n)); };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(18), px(16), px(18), px(16));
    column->setSpacing(px(6));
    const QColor white(ui_kit::PosModalTones::onAccent());
    QColor soft(ui_kit::PosModalTones::onAccent());
    soft.setAlphaF(0.7);
    if (canViewShiftTotals(in.user)) {
      auto* title = new QLabel(l10n.text(waiter ? texts::kMySales : texts::kRevenue));
      title->setObjectName(QStringLiteral("cash-desk-total-caption"));
      styleText(title, context, 14, false, soft);
      column->addWidget(title);
      auto* amount =
          new FittedText(money(in.shift.netRevenue), scaledSize(context, 34), white, Qt::AlignLeft);
      amount->setObjectName(QStringLiteral("cash-desk-total-sales"));
      column->addWidget(amount);
    }
    auto* line = new QHBoxLayout;
    line->setSpacing(px(8));
    if (!waiter) {
      auto* number = elided(context,
                            l10n.text(texts::kShift) + QLatin1Char(' ') +
                                QString::fromStdString(in.shift.shiftNumber),
                            "cash-desk-shift-number", 14, true, white);
      line->addWidget(number, 1);
    }
    auto* since = new QLabel(texts::sinceText(l10n, in.shift.startTime));
    since->setObjectName(QStringLiteral("cash-desk-started-at"));
    styleText(since, context, 14, false, soft);
    line->addWidget(since, waiter ? 1 : 0);
    column->addLayout(line);
    column->addWidget(elided(context,
                             l10n.text(waiter ? texts::kWaiter : texts::kCashier) +
                                 QStringLiteral(": ") + QString::fromStdString(in.user.name),
                             "cash-desk-role-line", 14, false, soft));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(DashboardColors::shiftPanel());
    painter.drawRoundedRect(QRectF(rect()), 16, 16);
  }
};

}  // namespace

std::optional<double> CashDeskScreen::avgCheck(const core::User& user, const core::Shift& shift) {
  if (shift.totalOrders <= 0 || !canViewShiftTotals(user)) return std::nullopt;
  return shift.netRevenue / static_cast<double>(shift.totalOrders);
}

CashDeskScreen::CashDeskScreen(Consumer& consumer, CashDeskInputs inputs, QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_inputs(std::move(inputs)) {
  setObjectName(QStringLiteral("CashDeskScreen"));
  m_scroll = new QScrollArea(this);
  m_scroll->setObjectName(QStringLiteral("cash-desk-scroll"));
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->setWidgetResizable(true);
  consumer.render([this, &consumer] { build(*consumer.watch(appLocalizationsProvider)); });
}

void CashDeskScreen::build(const AppLocalizations& l10n) {
  ++m_builds;
  const CashDeskInputs& in = m_inputs;
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("cash-desk-page"));
  const auto px = [this](double n) { return qRound(scaledSize(this, n)); };
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(px(16), px(12), px(16), px(16));
  column->setSpacing(px(12));

  auto* title = new QLabel(l10n.text(texts::kCashDesk));
  title->setObjectName(QStringLiteral("cash-desk-title"));
  styleText(title, this, 24, true, ui_kit::AppColors::of(this).textPrimary);
  column->addWidget(title);

  if (in.canSeeShift) {
    column->addWidget(new ShiftTotalCard(this, l10n, in));
    column->addWidget(caption(this, l10n.text(texts::kStatistics), "cash-desk-statistics"));
    QGridLayout* stats = twoColumns(this);
    if (in.isFastfood) {
      putInGrid(stats, makeConsumerWidget<LiveOrdersCard>(m_consumer.container(), this,
                                                          l10n.text(texts::kTotalOrders)));
    } else {
      putInGrid(stats,
                new StatCard(this, QStringLiteral("orders"), l10n.text(texts::kTotalOrders),
                             QString::number(in.shift.totalOrders), DashboardColors::blue()));
    }
    putInGrid(stats, new StatCard(this, QStringLiteral("cash"), l10n.text(texts::kCashSales),
                                  money(in.shift.cashSales), DashboardColors::green()));
    putInGrid(stats, new StatCard(this, QStringLiteral("card"), l10n.text(texts::kCardSales),
                                  money(in.shift.cardSales), DashboardColors::purple()));
    const auto average = avgCheck(in.user, in.shift);
    putInGrid(stats, new StatCard(
                         this, QStringLiteral("avg-check"), l10n.text(texts::kAverageCheck),
                         average ? money(*average) : QStringLiteral("-"), DashboardColors::blue()));
    column->addLayout(stats);
  }

  column->addWidget(caption(this, l10n.text(texts::kActions), "cash-desk-actions"));
  QGridLayout* actions = twoColumns(this);
  struct Tile {
    const char* id;
    ui_kit::Icon icon;
    const LocalizedText* label;
    const std::function<void()>* action;
    std::optional<QColor> background;
  };
  const std::vector<Tile> tiles{
      {"my-orders", ui_kit::Icon::receiptLong, &texts::kMyOrders, &in.onOpenMyOrders, {}},
      {"reports", ui_kit::Icon::summarize, &texts::kShiftReports, &in.onOpenReports, {}},
      {"cash-movement", ui_kit::Icon::accountBalanceWallet, &texts::kCashInOut, &in.onCashMovement,
       DashboardColors::lightGreen()},
      {"debts", ui_kit::Icon::requestQuote, &texts::kDebts, &in.onOpenDebts, {}},
      {"reservations",
       ui_kit::Icon::eventAvailable,
       &texts::kReservation,
       &in.onOpenReservations,
       {}},
      {"settings", ui_kit::Icon::settings, &texts::kSettings, &in.onOpenSettings, {}},
      {"logout", ui_kit::Icon::switchAccount, &texts::kLogOut, &in.onSwitchUser, {}},
  };
  const auto always = [](std::string_view id) {
    return id == "reservations" || id == "settings" || id == "logout";
  };
  for (const Tile& tile : tiles) {
    if (!*tile.action && !always(tile.id)) continue;
    putInGrid(actions, new ActionTile(this, QString::fromUtf8(tile.id), tile.icon,
                                      l10n.text(*tile.label), *tile.action, tile.background));
  }
  column->addLayout(actions);

  if (in.onCloseShift) {
    column->addSpacing(px(8));
    auto* close = new ui_kit::PosButton({.label = l10n.text(texts::kCloseShift),
                                         .onPressed = in.onCloseShift,
                                         .icon = ui_kit::Icon::logout,
                                         .color = DashboardColors::closeRed(),
                                         .height = 52},
                                        page);
    close->setObjectName(QStringLiteral("cash-desk-close-shift"));
    column->addWidget(close);
  }
  column->addStretch(1);

  delete m_scroll->takeWidget();
  m_scroll->setWidget(page);
  m_scroll->viewport()->setAutoFillBackground(false);
  page->setAutoFillBackground(false);  // setWidget turns it on
  placeInSafeArea();
}

void CashDeskScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeInSafeArea();
}

void CashDeskScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  placeInSafeArea();
}

void CashDeskScreen::placeInSafeArea() {
  if (SafeAreaScope* scope = SafeAreaScope::nearest(this); scope != m_safeArea) {
    if (m_safeArea) disconnect(m_safeArea, nullptr, this, nullptr);
    m_safeArea = scope;
    if (scope != nullptr) {
      connect(scope, &SafeAreaScope::changed, this, [this] { placeInSafeArea(); });
    }
  }
  // The page runs on to the bottom edge.
  QRect safe = SafeAreaScope::safeRect(this);
  safe.setBottom(height() - 1);
  m_scroll->setGeometry(safe);
}

}  // namespace cashier

#include "moc_cash_desk_screen.cpp"
