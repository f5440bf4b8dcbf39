/*
 * Sets a header above a screen's body on the desktop layout and removes it on the mobile one.
 * headerSpecFor() maps the screen to a set of flags, desktopHeaderOptions() joins these with the
 * callbacks and the localized titles and tabs, and DesktopChrome::arrange() turns the result into
 * a CashierHeader or into none. arrange() is reached from the render callback and from widget
 * events, so it must bear repeated calls: it builds a header only when none stands. A standing
 * header is not updated in place; new texts need it deleted and built again.
 */
#include "cashier/app/shell/desktop_chrome.h"

#include <QEvent>
#include <QHashFunctions>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app/desktop_chrome_texts.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"

namespace cashier {

namespace {

using Icon = ui_kit::Icon;
using namespace desktop_chrome_texts;

struct Titles {
  QString title;
  QString subtitle;
};

Titles titlesOf(HeaderContent content, const DesktopChrome::Inputs& inputs,
                const AppLocalizations& l10n) {
  const QString list = l10n.text(kListSubtitle);
  switch (content) {
    case HeaderContent::home:
      return {l10n.text(kWorkspace), l10n.text(kChooseAction)};
    case HeaderContent::hall:
      return {l10n.text(kHallTitle), l10n.text(kHallSubtitle)};
    case HeaderContent::orders:
      return {l10n.text(kShiftOrders), list};
    case HeaderContent::takeawayOrders:
      return {localized(l10n, core::OrderType::takeaway), list};
    case HeaderContent::deliveryOrders:
      return {localized(l10n, core::OrderType::delivery), list};
    case HeaderContent::myTables:
      return {l10n.text(kMyTables), list};
    case HeaderContent::myOrders:
      return {l10n.text(kMyOrders), list};
    case HeaderContent::reports: {
      const QString name = inputs.shiftUserName.trimmed();
      // A user name of blanks only trims to empty and falls back to the reports title; shift
      // number 12 gives the subtitle "#12".
      return {name.isEmpty() ? l10n.text(kReports) : name,
              QStringLiteral("#") + inputs.shiftNumber};
    }
    case HeaderContent::readyDishes:
      return {l10n.text(kReadyToServe), list};
    // The terminal gets empty titles; desktopHeaderOptions() returns before asking for them, as
    // its spec has shellDraws off.
    case HeaderContent::terminal:
      break;
  }
  return {};
}

// The order of the pushes is the order of the tabs. The hall tab is there whenever tabs are; each
// other tab appears only when its callback is set, so a caller hides a tab by leaving the callback
// empty.
std::vector<HeaderTab> tabsOf(HeaderContent content, const DesktopChrome::Inputs& inputs,
                              const AppLocalizations& l10n) {
  std::vector<HeaderTab> tabs;
  tabs.push_back({.id = HeaderTabId::hall,
                  .icon = Icon::gridView,
                  .label = l10n.text(kHallTab),
                  .selected = content == HeaderContent::hall,
                  .onTap = inputs.onHallTab});
  if (inputs.onAllTablesTab) {
    // The orders and ordersByWaiters screens share HeaderContent::orders, so content alone would
    // mark this tab and the by-staff tab together. The check on the screen leaves just one of them
    // selected.
    tabs.push_back({.id = HeaderTabId::allTables,
                    .icon = inputs.isFastfood ? Icon::receiptLong : Icon::tableRestaurant,
                    .label = l10n.text(inputs.isFastfood ? kQueueTab : kAllTablesTab),
                    .selected = content == HeaderContent::orders &&
                                inputs.screen != CashierScreen::ordersByWaiters,
                    .onTap = inputs.onAllTablesTab});
  }
  if (inputs.onByStaffTab) {
    tabs.push_back({.id = HeaderTabId::byWaiters,
                    .icon = Icon::person,
                    .label = l10n.text(kByStaffTab),
                    .selected = inputs.screen == CashierScreen::ordersByWaiters,
                    .onTap = inputs.onByStaffTab});
  }
  if (inputs.onMyTables) {
    tabs.push_back({.id = HeaderTabId::myTables,
                    .icon = Icon::tableRestaurant,
                    .label = l10n.text(kMyTables),
                    .selected = content == HeaderContent::myTables,
                    .onTap = inputs.onMyTables});
  }
  if (inputs.onMyOrders) {
    tabs.push_back({.id = HeaderTabId::myOrders,
                    .icon = Icon::badge,
                    .label = l10n.text(kMyOrders),
                    .selected = content == HeaderContent::myOrders,
                    .onTap = inputs.onMyOrders});
  }
  // This tab has no content of its own to match, so no selected state is set for it.
  if (inputs.onQuickCheck) {
    tabs.push_back({.id = HeaderTabId::quickCheck,
                    .icon = Icon::receiptLong,
                    .label = l10n.text(kQuickCheckTab),
                    .onTap = inputs.onQuickCheck});
  }
  return tabs;
}

}  // namespace

// Specs that compare equal must hash equal, so a field that equality ignores must not be mixed in
// here.
size_t qHash(const HeaderSpec& header, size_t seed) noexcept {
  return qHashMulti(seed, static_cast<int>(header.content), header.showBack,
                    header.lockOpensTableSettings, header.showTabs, header.showHome,
                    header.showBills, header.showTools, header.shellDraws);
}

// Flags not named in an initializer keep the defaults of HeaderSpec. Screens without a spec give
// nullopt, which arrange() treats like the mobile layout: no header.
std::optional<HeaderSpec> headerSpecFor(CashierScreen screen) {
  // A list screen: back, home and nothing else unless it has tabs.
  const auto list = [](HeaderContent content, bool tabs) {
    return HeaderSpec{.content = content, .showBack = true, .showTabs = tabs, .showHome = true};
  };
  switch (screen) {
    case CashierScreen::orderType:
      return HeaderSpec{.content = HeaderContent::home};
    case CashierScreen::floorPlan:
      return HeaderSpec{.content = HeaderContent::hall,
                        .showBack = true,
                        .lockOpensTableSettings = true,
                        .showTabs = true,
                        .showHome = true};
    // The terminal has a spec but turns shellDraws off, so the flags can be read here while
    // desktopHeaderOptions() yields no header for it.
    case CashierScreen::terminal:
      return HeaderSpec{.content = HeaderContent::terminal,
                        .showBack = true,
                        .showHome = true,
                        .showBills = true,
                        .showTools = true,
                        .shellDraws = false};
    case CashierScreen::reports:
      return list(HeaderContent::reports, false);
    case CashierScreen::orders:
    case CashierScreen::ordersByWaiters:
      return list(HeaderContent::orders, true);
    case CashierScreen::myTables:
      return list(HeaderContent::myTables, true);
    case CashierScreen::myOrders:
      return list(HeaderContent::myOrders, true);
    case CashierScreen::takeawayOrders:
      return list(HeaderContent::takeawayOrders, false);
    case CashierScreen::deliveryOrders:
      return list(HeaderContent::deliveryOrders, false);
    case CashierScreen::readyDishes:
      return list(HeaderContent::readyDishes, false);
    // Listed one by one instead of under a default, so that a compiler warning can catch a new
    // screen nobody has decided on.
    case CashierScreen::login:
    case CashierScreen::cashDesk:
    case CashierScreen::queueTabs:
    case CashierScreen::reservations:
    case CashierScreen::settings:
    case CashierScreen::debts:
      break;
  }
  return std::nullopt;
}

std::optional<CashierHeader::Options> desktopHeaderOptions(const DesktopChrome::Inputs& inputs,
                                                           const AppLocalizations& l10n) {
  const auto header = headerSpecFor(inputs.screen);
  if (!header || !header->shellDraws) return std::nullopt;
  Titles titles = titlesOf(header->content, inputs, l10n);
  // A button the spec leaves out gets a null callback, even when the inputs carry one: on
  // orderType, onBack is dropped because showBack is not set there. onLock is passed on for every
  // header drawn.
  CashierHeader::Options options{
      .title = std::move(titles.title),
      .subtitle = std::move(titles.subtitle),
      .onBack = header->showBack ? inputs.onBack : nullptr,
      .onHome = header->showHome ? inputs.onHome : nullptr,
      .homeTooltip = l10n.text(kWorkspace),
      .onLock = inputs.onLock,
  };
  if (header->lockOpensTableSettings) options.onLockLongPress = inputs.onTableSettings;
  // Goes by the callback, not the flag: a floor plan whose onTableSettings is empty gets the plain
  // lock text, as a long press would do nothing.
  options.lockTooltip = l10n.text(options.onLockLongPress ? kLockWithSettings : kLock);
  if (header->showTabs) options.tabs = tabsOf(header->content, inputs, l10n);
  return options;
}

DesktopChrome::DesktopChrome(Consumer& consumer, Inputs inputs, QWidget* body, QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_inputs(std::move(inputs)), m_body(body) {
  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);
  // Stretch 1 gives the body the height the header leaves. The body goes in first, so arrange()
  // has to insert the header at index 0 to put it on top.
  m_column->addWidget(body, 1);
  consumer.render([this] {
    (void)m_consumer.watch(appLocalizationsProvider);
    // arrange() leaves a standing header alone, so the one with the old texts must go first. This
    // relies on m_header reading null once its header is deleted.
    delete m_header;
    arrange();
  });
}

bool DesktopChrome::event(QEvent* event) {
  // The layout is known once the chrome is in its window, and changes with it.
  const auto type = event->type();
  if (type == QEvent::ParentChange || type == QEvent::Show ||
      type == PosSettingsChangeEvent::type()) {
    arrange();
  }
  // The event still goes to the base class, so arranging does not consume it.
  return QWidget::event(event);
}

void DesktopChrome::arrange() {
  std::optional<CashierHeader::Options> options;
  // On the mobile layout the options stay empty, which leads to the same removal as a screen
  // without a header.
  if (!usesMobileLayout(this)) {
    options = desktopHeaderOptions(m_inputs, *m_consumer.read(appLocalizationsProvider));
  }
  if (!options) {
    // Does nothing when there is no header, so repeated calls are harmless. After a switch back to
    // the desktop layout the next call builds a new one.
    delete m_header;
    return;
  }
  if (m_header) return;
  m_header = makeConsumerWidget<CashierHeader>(m_consumer.container(), std::move(*options), this);
  m_column->insertWidget(0, m_header);
  // A child made while its parent is already on screen starts hidden and is shown here; one made
  // earlier appears along with the parent.
  if (isVisible()) m_header->show();
}

}  // namespace cashier

#include "moc_desktop_chrome.cpp"
