/*
 * Shows one of two orders layouts inside a margin-free box and swaps them when the form factor
 * changes. Show, resize and settings events all lead to one choosing step, which builds a page
 * only when the wanted layout differs from the one shown or no page is there. The inputs are kept
 * for the screen's whole life, since each swap builds the new page from them again.
 */
#include "cashier/features/orders_overview/presentation/orders_screen.h"

#include <utility>

#include <QEvent>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/features/orders_overview/presentation/orders_overview_desktop.h"
#include "cashier/features/orders_overview/presentation/orders_overview_screen.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"

namespace cashier {

OrdersScreen::OrdersScreen(ProviderContainer& container, OrdersScreenInputs inputs, QWidget* parent)
    : QWidget(parent), m_container(container), m_inputs(std::move(inputs)) {
  setObjectName(QStringLiteral("OrdersScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

OrdersScreen::~OrdersScreen() = default;

// The cast gives null when the desktop layout is shown or no page exists yet, so callers must test
// the result; desktop() mirrors this.
OrdersOverviewScreen* OrdersScreen::mobile() const {
  return qobject_cast<OrdersOverviewScreen*>(m_shown.data());
}

OrdersOverviewDesktop* OrdersScreen::desktop() const {
  return qobject_cast<OrdersOverviewDesktop*>(m_shown.data());
}

bool OrdersScreen::event(QEvent* event) {
  // The base class handles the event first, and its answer is what is returned: choosing a layout
  // does not consume the event.
  const bool handled = QWidget::event(event);
  // The form factor follows the window; the settings holder above tells of
  // a new one.
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize:
      _chooseLayout();
      break;
    default:
      // A settings change can alter the form factor without any resize, so it leads to the same
      // choice.
      if (event->type() == PosSettingsChangeEvent::type()) _chooseLayout();
      break;
  }
  return handled;
}

void OrdersScreen::_chooseLayout() {
  // A hidden screen builds nothing; the Show event brings the choice back here.
  if (!isVisible()) return;
  (void)ps(this);
  const bool mobile = usesMobileLayout(this);
  // An empty m_mobile equals neither true nor false, so the first call goes on to build. m_shown
  // is a guarded pointer that turns null if the page is destroyed, and then the page is built
  // again even for the same layout.
  if (m_mobile == mobile && m_shown) return;
  m_mobile = mobile;
  // Deferred, because the old page may still have code on the call stack; it goes once control is
  // back in the event loop.
  if (m_shown) m_shown->deleteLater();
  QWidget* next = nullptr;
  if (mobile) {
    next = makeConsumerWidget<OrdersOverviewScreen>(
        m_container, OrdersOverviewScreenOptions{
                         .user = m_inputs.user,
                         .shift = m_inputs.shift,
                         .scope = m_inputs.scope,
                         .initialTab = m_inputs.initialTab,
                         .ownerId = m_inputs.ownerId,
                         .onOrderType = m_inputs.onOrderType,
                         .onBack = m_inputs.onBack,
                         .onOpenPayment = m_inputs.onOpenPayment,
                         .onOpenOrder = m_inputs.onOpenOrder,
                         .embedded = false,
                         .takeawayChip = m_inputs.takeawayChip,
                         .onTakeawayChipChanged = m_inputs.onTakeawayChipChanged,
                     });
  } else {
    next = makeConsumerWidget<OrdersOverviewDesktop>(m_container,
                                                     OrdersOverviewDesktopOptions{
                                                         .user = m_inputs.user,
                                                         .shift = m_inputs.shift,
                                                         .scope = m_inputs.scope,
                                                         .initialTab = m_inputs.initialTab,
                                                         .grouping = m_inputs.grouping,
                                                         .ownerId = m_inputs.ownerId,
                                                         .onOpenPayment = m_inputs.onOpenPayment,
                                                         .onOpenOrder = m_inputs.onOpenOrder,
                                                     });
  }
  m_shown = next;
  // Adding the page to the layout also makes this screen its parent, which then owns it.
  layout()->addWidget(next);
}

}  // namespace cashier

#include "moc_orders_screen.cpp"
