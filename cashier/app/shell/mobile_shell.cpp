/*
 * Puts a bottom tab bar under the chrome when the layout is mobile and the screen belongs to a
 * tab. The mapping functions decide which tab that is; the shell compares it with the one shown
 * and keeps, deletes or rebuilds the bar, whose clicks go straight to the callbacks in the shell's
 * inputs. Building the bar fixes its texts and current tab, while sizes and tab colours are worked
 * out again on a show, a new parent or a settings change.
 */
#include "cashier/app/shell/mobile_shell.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <array>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/bottom_inset_scope.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app/mobile_shell_texts.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/icons.h"
#include "ui_kit/shell_tones.h"

namespace cashier {

namespace {

using Icon = ui_kit::Icon;
using namespace mobile_shell_texts;

int px(const QWidget* context, double n) {
  return qRound(s(context, n));
}

// One tab: an icon over its label, the current one in green and bold.
class TabItem : public QAbstractButton {
 public:
  // Only builds the parts; the colour, icon size and font are settled by resize(), which the bar
  // calls at the end of its constructor.
  TabItem(MobileTab tab, Icon icon, const QString& label, bool current, QWidget* parent)
      : QAbstractButton(parent), m_icon(icon), m_current(current) {
    const QString name = mobileTabName(tab);
    setObjectName(QStringLiteral("mobile-tab-") + name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 0, 2, 0);
    column->setSpacing(2);
    column->addStretch();
    // An empty box that holds the icon's place in the column; paintEvent draws the icon over its
    // geometry. The box and the label let the mouse through, so clicks on them land on the button.
    m_iconBox = new QWidget(this);
    m_iconBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_iconBox, 0, Qt::AlignHCenter);
    m_label = new ui_kit::ElidedLabel(label, this);
    m_label->setObjectName(QStringLiteral("mobile-tab-label-") + name);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_label);
    column->addStretch();
  }

  // Sizes follow the settings scale and the form factor.
  void resize() {
    const bool phone = isPhone(this);
    m_color =
        m_current ? ui_kit::ShellTones::mobileAccent() : ui_kit::AppColors::of(this).textSecondary;
    m_iconSize = px(this, phone ? 21 : 23);
    m_iconBox->setFixedSize(m_iconSize, m_iconSize);
    QFont font = m_label->font();
    // QFont takes no pixel size of zero or less, so a very small scale still gives 1.
    font.setPixelSize(qMax(1, px(this, phone ? 10 : 12)));
    font.setWeight(m_current ? QFont::Bold : QFont::Medium);
    m_label->setFont(font);
    // The application's style sheet would paint over a palette of its own.
    m_label->setStyleSheet(QStringLiteral("color: %1;").arg(m_color.name(QColor::HexArgb)));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    ui_kit::paintIcon(painter, m_iconBox->geometry(), m_icon, m_color, m_iconSize);
  }

 private:
  Icon m_icon;
  bool m_current;
  QColor m_color;
  int m_iconSize = 23;
  QWidget* m_iconBox;
  ui_kit::ElidedLabel* m_label;
};

// The green circle with a white plus in the middle slot.
class NewOrderButton : public QAbstractButton {
 public:
  explicit NewOrderButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("mobile-new-order-button"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui_kit::ShellTones::mobileAccent());
    painter.drawEllipse(rect());
    ui_kit::paintIcon(painter, rect(), Icon::add, ui_kit::ShellTones::onMobileAccent(),
                      s(this, 26));
  }
};

}  // namespace

QString mobileTabName(MobileTab tab) {
  switch (tab) {
    case MobileTab::tables:
      return QStringLiteral("tables");
    case MobileTab::orders:
      return QStringLiteral("orders");
    case MobileTab::takeaway:
      return QStringLiteral("takeaway");
    case MobileTab::cashDesk:
      return QStringLiteral("cashDesk");
  }
  return {};
}

std::optional<MobileTab> mobileTabFor(bool usesMobileLayout, CashierScreen screen,
                                      bool dineInSkipsFloorPlan) {
  if (!usesMobileLayout) return std::nullopt;
  switch (screen) {
    case CashierScreen::floorPlan:
      return MobileTab::tables;
    // The queue screen changes tabs with the flag: it stands in for the floor plan under the first
    // tab when dine-in skips it, and otherwise belongs to orders. screenForMobileTab makes the
    // same choice, so the two must change together.
    case CashierScreen::queueTabs:
      return dineInSkipsFloorPlan ? MobileTab::tables : MobileTab::orders;
    case CashierScreen::orders:
    case CashierScreen::ordersByWaiters:
    case CashierScreen::myTables:
    case CashierScreen::myOrders:
      return MobileTab::orders;
    case CashierScreen::takeawayOrders:
    case CashierScreen::deliveryOrders:
      return MobileTab::takeaway;
    case CashierScreen::cashDesk:
      return MobileTab::cashDesk;
    default:
      return std::nullopt;
  }
}

CashierScreen screenForMobileTab(MobileTab tab, bool dineInSkipsFloorPlan) {
  switch (tab) {
    case MobileTab::tables:
      return dineInSkipsFloorPlan ? CashierScreen::queueTabs : CashierScreen::floorPlan;
    case MobileTab::orders:
      // When skipping, queueTabs already belongs to the tables tab, so orders needs a screen of
      // its own to map back correctly.
      return dineInSkipsFloorPlan ? CashierScreen::orders : CashierScreen::queueTabs;
    case MobileTab::takeaway:
      return CashierScreen::takeawayOrders;
    case MobileTab::cashDesk:
      break;
  }
  return CashierScreen::cashDesk;
}

MobileTabBar::MobileTabBar(const AppLocalizations& l10n, MobileTab current,
                           bool dineInSkipsFloorPlan, std::function<void(MobileTab)> onTab,
                           std::function<void()> onNewOrder, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("mobile-tab-bar"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setSpacing(0);
  const auto tab = [&](MobileTab id, Icon icon, const LocalizedText& label) {
    auto* item = new TabItem(id, icon, l10n.text(label), id == current, this);
    // onTab is copied into each handler, as this lambda runs once per tab; onNewOrder has a single
    // user and is moved. Either may be empty.
    connect(item, &QAbstractButton::clicked, this, [onTab, id] {
      if (onTab) onTab(id);
    });
    row->addWidget(item, 1);
    m_tabs.push_back(item);
  };
  if (dineInSkipsFloorPlan) {
    tab(MobileTab::tables, Icon::receiptLong, kQueue);
  } else {
    tab(MobileTab::tables, Icon::gridView, kTables);
  }
  tab(MobileTab::orders, Icon::receiptLong, kOrders);
  // The slot stretches like a tab, which keeps the five columns equal: 78 pixels each in a bar 390
  // wide, if no minimum width is larger. The button keeps its own fixed size in the middle.
  auto* slot = new QWidget(this);
  auto* centre = new QHBoxLayout(slot);
  centre->setContentsMargins(0, 0, 0, 0);
  auto* plus = new NewOrderButton(slot);
  m_newOrder = plus;
  plus->setToolTip(l10n.text(kNewOrder));
  connect(plus, &QAbstractButton::clicked, this, [onNewOrder = std::move(onNewOrder)] {
    if (onNewOrder) onNewOrder();
  });
  centre->addWidget(plus, 0, Qt::AlignCenter);
  row->addWidget(slot, 1);
  tab(MobileTab::takeaway, Icon::shoppingBag, kTakeaway);
  tab(MobileTab::cashDesk, Icon::pointOfSale, kCashDesk);
  // Comes last, because it goes over the tabs and the button, which have to exist by then.
  resize();
}

bool MobileTabBar::event(QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::ParentChange || type == QEvent::Show ||
      type == PosSettingsChangeEvent::type()) {
    resize();
  }
  return QWidget::event(event);
}

void MobileTabBar::resize() {
  // The bar keeps clear of the bottom inset: its own height, then the inset.
  const int inset = BottomInsetScope::of(this);
  layout()->setContentsMargins(0, 1, 0, inset);
  // The extra pixel on top is for the border line of paintEvent. If the scale leaves 60 unchanged,
  // an inset of 34 gives a height of 95.
  setFixedHeight(px(this, 60) + 1 + inset);
  for (QWidget* item : m_tabs) static_cast<TabItem*>(item)->resize();
  const int size = px(this, 48);
  m_newOrder->setFixedSize(size, size);
}

void MobileTabBar::paintEvent(QPaintEvent*) {
  const auto tokens = ui_kit::AppColors::of(this);
  QPainter painter(this);
  painter.fillRect(rect(), tokens.surface);
  painter.setPen(tokens.border);
  painter.drawLine(0, 0, width(), 0);
}

MobileShell::MobileShell(Consumer& consumer, Inputs inputs, QWidget* chrome, QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_inputs(std::move(inputs)), m_chrome(chrome) {
  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);
  m_column->addWidget(chrome, 1);
  // The column and the chrome come first, since this callback ends in arrange(), which may add the
  // bar below them. The rebuild is forced because the bar's texts are set only when it is made, so
  // another language needs a new bar.
  consumer.render([this] {
    (void)m_consumer.watch(appLocalizationsProvider);
    arrange(true);
  });
}

bool MobileShell::event(QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::ParentChange || type == QEvent::Show ||
      type == PosSettingsChangeEvent::type()) {
    arrange(false);
  }
  return QWidget::event(event);
}

void MobileShell::arrange(bool rebuild) {
  const auto tab =
      mobileTabFor(usesMobileLayout(this), m_inputs.screen, m_inputs.dineInSkipsFloorPlan);
  // An event that changes nothing keeps the bar, which looks after its own sizes. The last test
  // catches a bar that is gone, or still there, although the tab is unchanged.
  if (!rebuild && tab == m_shownTab && (m_tabBar != nullptr) == tab.has_value()) return;
  // Deleting takes the bar out of the layout and clears the QPointer, so tabBar() gives null if no
  // new one follows.
  delete m_tabBar;
  m_shownTab = tab;
  if (!tab) return;
  m_tabBar =
      new MobileTabBar(*m_consumer.read(appLocalizationsProvider), *tab,
                       m_inputs.dineInSkipsFloorPlan, m_inputs.onTab, m_inputs.onNewOrder, this);
  m_column->addWidget(m_tabBar);
  // A child made under a visible parent starts hidden; before the first show the parent brings it
  // up together with itself.
  if (isVisible()) m_tabBar->show();
}

}  // namespace cashier

#include "moc_mobile_shell.cpp"
