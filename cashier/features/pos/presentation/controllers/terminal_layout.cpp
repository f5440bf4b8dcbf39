/*
 * Builds the order terminal's screen as either a desktop frame (header, menu, receipt column) or a
 * mobile one, and keeps it in step with the order. _buildContent picks the frame; boxes inside it
 * watch providers and, on a change, refresh the header, the receipt column or the mobile screen.
 * The column and mobile refreshes turn the order state into an inputs struct whose callbacks hand
 * over to the flows. The cart tab, active guest, mobile page and pending note live in the layout
 * object, so they outlast a frame, and the code that sets them from the screen redraws by hand.
 */
#include "cashier/features/pos/presentation/controllers/terminal_layout.h"

#include "cashier/features/pos/presentation/controllers/terminal_combo_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_exit_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_header_tools.h"
#include "cashier/features/pos/presentation/controllers/terminal_line_bar.h"
#include "cashier/features/pos/presentation/controllers/terminal_line_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_actions_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/presentation/controllers/terminal_payment_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_precheck_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_save_controller.h"
#include "cashier/features/pos/presentation/terminal_add_flow.h"
#include "cashier/features/pos/presentation/terminal_scanner.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/widgets/cashier_header.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/domain/order_rules.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/panels/order_screen_mobile.h"
#include "cashier/features/pos/presentation/panels/terminal_overflow_menu.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/terminal_flow_texts.h"
#include "cashier/l10n/pos/terminal_layout_texts.h"
#include "core/models/order.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/icons.h"
#include "ui_kit/terminal_tones.h"

namespace cashier {

using namespace terminal_layout_text;

namespace {

QString text(const std::string& value) {
  return QString::fromStdString(value);
}

// A box that builds its content in a render of its own, so that what it
// watches rebuilds it alone and not the screen around it.
class WatchBox : public QWidget {
 public:
  // The consumer is captured by reference and used again on each render, so it has to live as long
  // as the box does. The layout is installed before render is called because the build functions
  // add their widget through box.layout().
  WatchBox(Consumer& consumer, std::function<void(Consumer&, WatchBox&)> build,
           QWidget* parent = nullptr)
      : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    // Zero margins here leave the box's own contents margins as the only inset, which
    // _applyColumnWidth uses to draw the divider.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    consumer.render([this, &consumer, build = std::move(build)] { build(consumer, *this); });
  }
};

// The read-only strip above the receipt.
class ReadOnlyBanner : public QWidget {
 public:
  ReadOnlyBanner(const QString& message, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("terminal-read-only-banner"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(new ui_kit::IconView(ui_kit::Icon::lock, 18, Qt::white, this));
    auto* label = new ElidedText(message, this);
    row->addWidget(label, 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), ui_kit::TerminalTones::readOnly());
  }

 private:
  // One line, cut with an ellipsis, in white.
  class ElidedText : public QLabel {
   public:
    // Keeps the full message apart from the label's text, since that text is replaced by a
    // shortened one on each resize.
    ElidedText(QString full, QWidget* parent) : QLabel(parent), m_full(std::move(full)) {
      setObjectName(QStringLiteral("terminal-read-only-text"));
      QPalette palette = this->palette();
      palette.setColor(QPalette::WindowText, Qt::white);
      setPalette(palette);
      QFont font = this->font();
      font.setBold(true);
      setFont(font);
      // Without an explicit minimum, QLabel asks for room for its whole text, and a long name
      // would push the column wider instead of being cut.
      setMinimumWidth(1);
      setText(m_full);
      setToolTip(m_full);
    }

   protected:
    void resizeEvent(QResizeEvent* event) override {
      QLabel::resizeEvent(event);
      // Cuts from m_full and not from the text now shown, so a label that grows again gets its
      // lost words back.
      setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width()));
    }

   private:
    QString m_full;
  };
};

}  // namespace

// Creates no widgets. The first frame comes with _buildContent, which puts it into the root
// layout.
TerminalLayout::TerminalLayout(Consumer& consumer, QWidget* terminal, QVBoxLayout* root,
                               std::optional<std::string> tableId, Flows flows)
    : m_consumer(consumer),
      m_terminal(terminal),
      m_root(root),
      m_tableId(std::move(tableId)),
      m_flows(flows),
      m_cartTab(CartTab::dineIn) {}

// Answers from the widget that exists, not from the window's size, so during a resize it describes
// the standing frame until _buildContent swaps it.
bool TerminalLayout::showsMobileLayout() const {
  return m_mobile != nullptr;
}
TerminalReceiptColumn* TerminalLayout::receiptColumn() const {
  return m_column;
}
TerminalMenuArea* TerminalLayout::menuArea() const {
  return m_menuArea;
}
OrderScreenMobile* TerminalLayout::mobileScreen() const {
  return m_mobile;
}
CartPanel* TerminalLayout::cartPanel() const {
  return m_cart;
}

// The tab is held here and not in a provider, so no watching box would notice the change; hence
// the redraw by hand.
void TerminalLayout::setCartTab(CartTab tab) {
  m_cartTab = tab;
  _redrawCart();
}

// The pending note shows only while the order has no note of its own. Once order->note is set,
// both layouts prefer it.
void TerminalLayout::setPendingOrderNote(std::optional<QString> note) {
  m_pendingOrderNote = std::move(note);
  _redrawCart();
}

void TerminalLayout::_redrawCart() {
  if (m_column) _buildReceiptColumn(m_flows.facts._orderState());
  if (m_mobile) _refreshMobile();
}

// Drops what was chosen or typed for one order, so that a pending note does not turn up under the
// next. Unlike setPendingOrderNote it does not redraw the cart.
void TerminalLayout::_forgetOrder() {
  if (m_menuArea) m_menuArea->resetChoices();
  m_pendingOrderNote.reset();
}

// A cartWidth of exactly 400 on the desktop form factor hands the choice to receiptColumnWidth,
// which gets the window's width; globalScale is not applied here in that case. Otherwise the
// setting is scaled: 360 at a scale of 1.25 gives 450.
double TerminalLayout::_receiptColumnWidthFor(const QWidget* context, const PosSettings& settings) {
  if (settings.cartWidth == 400 && formFactorOf(context) == PosFormFactor::desktop) {
    const QWidget* window = context->window();
    return receiptColumnWidth(window ? window->width() : context->width());
  }
  return settings.cartWidth * settings.globalScale;
}

// The frame comes first, because a change of shape replaces the widgets that the later steps work
// on. The width is applied again for the case where the frame was kept and only the window or the
// settings changed.
void TerminalLayout::_followWindow(bool toolsToo, bool newScale) {
  _buildContent();
  _applyColumnWidth();
  if (!toolsToo) return;
  // Must come before the refresh, which otherwise skips a header that already shows the same
  // inputs.
  m_flows.headerTools.forgetLook(newScale);
  m_flows.headerTools._refreshHeader(m_header);
}

// Each frame brings its own search field, so the scanner has to be pointed at the new one whenever
// an area is made. The actions capture this, so the layout must outlive the area.
TerminalMenuArea* TerminalLayout::_buildMenuSide(bool mobile) {
  auto* area = makeConsumerWidget<TerminalMenuArea>(
      m_consumer.container(), mobile,
      TerminalMenuArea::Actions{
          .onProduct =
              [this](const core::Product& product) { spawn(m_flows.addFlow._addToCart(product)); },
          .onSearchSubmitted =
              [this](const QString& text) { spawn(m_flows.scanner._onSearchSubmitted(text)); }});
  m_flows.scanner.setSearchField(area->searchField());
  ++m_menuBuilds;
  return area;
}

// Cheap to call on every resize: it returns early while the shape is unchanged and a frame exists.
// With anew set it rebuilds even for the same shape.
void TerminalLayout::_buildContent(bool anew) {
  if (anew) m_builtMobile.reset();
  const bool mobile = usesMobileLayout(m_terminal);
  // An empty m_builtMobile equals neither true nor false, so the first call and a call with anew
  // both get past this test. Going from a desktop to a mobile window compares false with true and
  // rebuilds; the next resize compares true with true and returns.
  if (m_builtMobile == mobile && m_content) return;
  m_builtMobile = mobile;
  ++m_frameBuilds;
  // The old frame and its child widgets go at once, not through deleteLater, so this must not run
  // from inside an event handler of a widget in that frame. On the first build the pointer is null
  // and nothing happens.
  delete m_content;
  m_content = new QWidget(m_terminal);
  m_root->addWidget(m_content);
  if (mobile) {
    _buildMobileLayout();
  } else {
    _buildDesktopLayout();
  }
  // A child made under a visible parent starts out hidden. A frame swapped in while the terminal
  // is on screen is therefore shown here, while one built earlier appears along with the terminal.
  if (m_terminal->isVisible()) m_content->show();
}

// Header and receipt column sit in separate watching boxes, each with its own list of providers,
// so a change that concerns one, such as the elapsed-time setting, does not rerun the other.
void TerminalLayout::_buildDesktopLayout() {
  auto* column = new QVBoxLayout(m_content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ProviderContainer& container = m_consumer.container();

  auto* headerBox = makeConsumerWidget<WatchBox>(
      container,
      [this](Consumer& watcher, WatchBox& box) {
        (void)watcher.watch(currentOrderProvider);
        (void)watcher.watch(tablesProvider);
        (void)watcher.watch(roomsProvider);
        (void)watcher.watch(appLocalizationsProvider);
        (void)watcher.watch(preReceiptEnabledProvider);
        (void)watcher.watch(tableShowElapsedProvider);
        // The bills provider is keyed by table, so an order without a table has none to watch.
        if (m_tableId) (void)watcher.watch(tableBillsProvider(*m_tableId));
        // The header is made on the first render only; later renders refresh the same widget.
        if (!m_header) {
          // The tools remember what they last handed to a header. A new header starts with empty
          // options, so that memory has to go, or equal inputs would leave it blank. The scale is
          // unchanged, hence false.
          m_flows.headerTools.forgetLook(false);
          m_header = makeConsumerWidget<CashierHeader>(watcher.container(),
                                                       CashierHeader::Options{}, &box);
          box.layout()->addWidget(m_header);
        }
        m_flows.headerTools._refreshHeader(m_header);
      },
      m_content);
  headerBox->setObjectName(QStringLiteral("terminal-header"));
  column->addWidget(headerBox);

  auto* body = new QWidget(m_content);
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  m_menuArea = _buildMenuSide(false);
  // The stretch gives the menu the width that the column box does not claim.
  row->addWidget(m_menuArea, 1);

  m_columnBox = makeConsumerWidget<WatchBox>(
      container,
      [this](Consumer& watcher, WatchBox& box) {
        // The order state is the one value used directly. The other providers are watched so that
        // a change in them runs this build again, which reads names, places and rights through the
        // facts.
        const CurrentOrderState state = watcher.watch(currentOrderProvider);
        (void)watcher.watch(employeesProvider);
        (void)watcher.watch(tablesProvider);
        (void)watcher.watch(roomsProvider);
        (void)watcher.watch(branchSettingsProvider);
        (void)watcher.watch(forceCloseOrdersProvider);
        (void)watcher.watch(appLocalizationsProvider);
        if (!m_column) {
          m_column = new TerminalReceiptColumn(&box);
          // A new column shows nothing yet, so the comparison in _buildReceiptColumn must not be
          // allowed to skip its first inputs.
          m_columnShown = false;
          box.layout()->addWidget(m_column);
        }
        _buildReceiptColumn(state);
      },
      body);
  m_columnBox->setObjectName(QStringLiteral("terminal-receipt-column"));
  row->addWidget(m_columnBox);
  column->addWidget(body, 1);
  _applyColumnWidth();
}

// Safe to repeat: each call sets limits, margins and colour afresh, so it can switch between a
// fixed and a free width. Without a column box there is nothing to size.
void TerminalLayout::_applyColumnWidth() {
  if (!m_columnBox) return;
  const auto width = receiptColumnFixedWidth(_receiptColumnWidthFor(m_terminal, ps(m_terminal)));
  auto* box = m_columnBox.data();
  if (!width) {
    // setFixedWidth sets both the minimum and the maximum, so both have to be released before the
    // layout can choose the width again.
    box->setMinimumWidth(0);
    box->setMaximumWidth(QWIDGETSIZE_MAX);
    box->setContentsMargins(0, 0, 0, 0);
  } else {
    // The divider is taken out of this width: a box fixed at 450 leaves 449 for the column.
    box->setFixedWidth(*width);
    // The one pixel left of the column shows the box's divider colour.
    box->setContentsMargins(1, 0, 0, 0);
  }
  // The margin shows the divider colour only because the box fills its own background with the
  // Window colour set below.
  box->setAutoFillBackground(true);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Window, ui_kit::AppColors::of(box).divider);
  box->setPalette(palette);
}

// An order that can be edited has no banner, which null expresses. A missing waiter name leaves an
// empty place in the message.
QWidget* TerminalLayout::_buildReceiptHeaderSlot(bool readOnly,
                                                 const std::optional<QString>& waiterName) {
  if (!readOnly) return nullptr;
  return new ReadOnlyBanner(
      m_flows.facts.l10n().text(kViewOnly).arg(waiterName.value_or(QString())), nullptr);
}

// Works out everything the column shows and hands it over only if it would look different. Without
// an order the waiter and number are empty and the title falls back to the order word.
void TerminalLayout::_buildReceiptColumn(const CurrentOrderState& state) {
  if (!m_column) return;
  // Counts each pass, including those that end at the comparison below.
  ++m_columnBuilds;
  const AppLocalizations& words = m_flows.facts.l10n();
  const core::Order* order = state.order ? &*state.order : nullptr;
  const std::optional<std::string> waiterId = order ? order->waiterId : std::nullopt;
  const bool readOnly = m_flows.facts._isReadOnlyFor(waiterId);
  const auto waiterName = m_flows.facts._waiterNameFor(waiterId);
  const auto lines = m_flows.facts._cartItems(state);
  const std::optional<int64_t> guestCount = m_flows.lineBar._guestCountOf(state);

  const std::optional<size_t> selected = m_flows.lineBar._selectedLineIndex(lines);
  // A number made only of spaces trims to empty and counts as missing; "42" gives the title "#42".
  const QString orderNumber =
      order && order->orderNumber ? text(*order->orderNumber).trimmed() : QString();
  // Yields the action or an empty function. The condition is judged now and not at the tap, so an
  // action stays on offer until another pass hands over new inputs.
  const auto when = [](bool given, std::function<void()> action) {
    return given ? std::move(action) : std::function<void()>();
  };
  using InstanceAction = std::function<void(const std::string&)>;
  const auto whenInstance = [](bool given, InstanceAction action) {
    return given ? std::move(action) : InstanceAction();
  };
  // This is the type of the whole order, which removes the save action. It is separate from
  // m_cartTab, which only picks the part of the cart on show.
  const bool takeawayType = m_flows.facts._orderTypeOf(state) == core::OrderType::takeaway;

  // The slot is kept while the banner would read the same.
  QWidget* slot = m_column->inputs().headerSlot;
  const QString bannerText = words.text(kViewOnly).arg(waiterName.value_or(QString()));
  // The text is compared with the one stored on the banner: another waiter's name or another
  // language makes a new banner, while an added line keeps the old one. bannerText has to be put
  // together as in _buildReceiptHeaderSlot, or a stale banner could be kept.
  if (!readOnly) {
    slot = nullptr;
  } else if (!slot || slot->property("bannerText").toString() != bannerText) {
    slot = _buildReceiptHeaderSlot(readOnly, waiterName);
    slot->setProperty("bannerText", bannerText);
  }

  // Read-only takes away discount, save, reopening, note and combo editing. Payment follows
  // ownership of the order instead, and the pre-check is handed over in each case. Discount also
  // needs at least one line.
  TerminalReceiptColumn::Inputs inputs{
      .l10n = &words,
      .headerSlot = slot,
      .header =
          {
              .openedAt = m_flows.facts._openedAtLabel(order),
              .guests = guestCount ? std::optional<QString>(words.text(kGuests) + u' ' +
                                                            QString::number(*guestCount))
                                   : std::nullopt,
              .title = orderNumber.isEmpty() ? m_flows.facts._orderWord() : u'#' + orderNumber,
              .place = m_flows.facts._placeBreadcrumb(),
              .waiterName = waiterName.value_or(QStringLiteral("—")),
              .ownerCaption = m_flows.facts._ownerRoleCaption(waiterId, words),
              .foreignWaiter = m_flows.facts._isForeignWaiterFor(waiterId),
          },
      .groups = guestGroups(guestCount, lines, m_flows.facts._splitsTakeaway(state)),
      .activeGuest = m_activeGuest,
      .takeawayMode = m_cartTab == CartTab::takeaway,
      .onExitTakeaway =
          [this] {
            m_cartTab = CartTab::dineIn;
            // Reads the state anew, because the tap can come long after the pass that made this
            // callback.
            _buildReceiptColumn(m_flows.facts._orderState());
          },
      .selectedLine = selected,
      .onGroupTap =
          [this](const GuestGroup& group) {
            // The takeaway group leaves m_activeGuest alone, so after guest 2, takeaway and back,
            // guest 2 is still the active one.
            if (group.kind == GuestGroupKind::takeaway) {
              m_cartTab = CartTab::takeaway;
            } else {
              m_cartTab = CartTab::dineIn;
              m_activeGuest = group.guestNo;
            }
            _buildReceiptColumn(m_flows.facts._orderState());
          },
      .onLineTap = [this](std::optional<size_t> index) { m_flows.lineBar._selectLine(index); },
      .lineActions = m_flows.lineBar._lineActionsFor(state, readOnly),
      .figures = m_flows.facts._figuresOf(state),
      .onDiscount =
          when(!readOnly && !lines.empty(), [this] { m_flows.orderActions._showDiscountDialog(); }),
      .onSave = when(!readOnly && !takeawayType,
                     [this] { spawn(m_flows.saves._saveAndSendToKitchen()); }),
      .onPay = when(!m_flows.facts._payBlockedByOwnership(state),
                    [this] { m_flows.payments._showPaymentDialog(); }),
      .canTakePayment = m_flows.payments._canTakePayment(),
      .onPreCheck = [this] { spawn(m_flows.prechecks._printPreReceipt()); },
      .phase = m_flows.facts._footerPhase(state),
      .onUnfreeze = when(!readOnly, [this] { spawn(m_flows.prechecks._unfreezeOrder()); }),
      .busy = state.inFlight,
      .unsaved = isBillDirty(lines, m_flows.saves.cleanSignature()),
      .readOnly = readOnly,
      .note = order && order->note ? text(*order->note) : m_pendingOrderNote.value_or(QString()),
      .onNoteTap = when(!readOnly, [this] { m_flows.orderActions._showAddNoteDialog(); }),
      .onAddComboCopy = whenInstance(
          !readOnly, [this](const std::string& id) { spawn(m_flows.combos._addComboCopy(id)); }),
      .onRemoveComboInstance = whenInstance(
          !readOnly,
          [this](const std::string& id) { spawn(m_flows.combos._removeComboInstance(id)); }),
      .onEditComboInstance = whenInstance(
          !readOnly,
          [this](const std::string& id) { spawn(m_flows.combos._editComboInstance(id)); }),
  };
  // Some order changes (a version, a lock, a server id) show nothing new here;
  // money is compared as numbers, so its format is compared apart.
  std::string moneyFormat = core::formatCurrency(1234.5);
  // Returning here leaves callbacks of an earlier pass in place. That works for those written
  // above because they capture only this and read the state when called.
  if (m_columnShown && moneyFormat == m_columnMoneyFormat &&
      m_column->inputs().showsSameAs(inputs)) {
    return;
  }
  m_columnShown = true;
  m_columnMoneyFormat = std::move(moneyFormat);
  m_column->setInputs(std::move(inputs));
}

// The header slot, menu and cart are made first and handed to OrderScreenMobile. The watching box
// comes last, since its build calls _refreshMobile, which does nothing until m_mobile and m_cart
// are set.
void TerminalLayout::_buildMobileLayout() {
  auto* column = new QVBoxLayout(m_content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_content->setAutoFillBackground(true);
  QPalette palette = m_content->palette();
  palette.setColor(QPalette::Window, ui_kit::TerminalTones::mobileBar());
  m_content->setPalette(palette);

  TerminalMenuArea* menu = _buildMenuSide(true);
  m_menuArea = menu;
  m_cart = new CartPanel();
  m_cart->setAutoFillBackground(true);
  auto* header = new QWidget();
  // _refreshMobile finds the slot by this name, so the two strings must stay the same.
  header->setObjectName(QStringLiteral("terminal-mobile-header-slot"));
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(0, 0, 0, 0);
  m_mobile = new OrderScreenMobile(header, menu, m_cart, m_content);
  column->addWidget(m_mobile);

  // The mobile screen follows the order as a whole; the frame around it stays.
  auto* watcher = makeConsumerWidget<WatchBox>(
      m_consumer.container(),
      [this](Consumer& watching, WatchBox&) {
        (void)watching.watch(currentOrderProvider);
        (void)watching.watch(employeesProvider);
        (void)watching.watch(tablesProvider);
        (void)watching.watch(roomsProvider);
        (void)watching.watch(branchSettingsProvider);
        (void)watching.watch(forceCloseOrdersProvider);
        (void)watching.watch(preReceiptEnabledProvider);
        if (m_tableId) (void)watching.watch(tableBillsProvider(*m_tableId));
        _refreshMobile();
      },
      m_content);
  // The box draws nothing and is in no layout; it exists to watch, and would otherwise lie over a
  // corner of the screen. As a child of m_content it goes with the frame.
  watcher->hide();
}

// Reads the state itself, so callbacks can call it after changing the tab or page. The bar is
// remade on each pass, while cart and screen are kept and given new inputs.
void TerminalLayout::_refreshMobile() {
  if (!m_mobile || !m_cart) return;
  const CurrentOrderState state = m_flows.facts._orderState();
  const AppLocalizations& words = m_flows.facts.l10n();
  const core::Order* order = state.order ? &*state.order : nullptr;
  const std::optional<std::string> waiterId = order ? order->waiterId : std::nullopt;
  const bool readOnly = m_flows.facts._isReadOnlyFor(waiterId);
  const auto lines = m_flows.facts._cartItems(state);
  const bool dirty = isBillDirty(lines, m_flows.saves.cleanSignature());

  if (auto* slot = m_mobile->findChild<QWidget*>(QStringLiteral("terminal-mobile-header-slot"))) {
    // Direct children only: deleting one also deletes its descendants, so a recursive list would
    // hold pointers to widgets already gone.
    qDeleteAll(slot->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    QWidget* menu = m_flows.headerTools._buildOverflowMenu(
        state, readOnly, lines, ui_kit::TerminalTones::onMobileBar(), true);
    QWidget* bar = m_flows.headerTools._buildHeader(menu);
    // Makes the bar a direct child of the slot, which is where the next pass looks for what to
    // delete.
    bar->setParent(slot);
    slot->layout()->addWidget(bar);
  }

  // Save and the combo callbacks are handed over in each state, with readOnly and inFlight beside
  // them. The remaining editing callbacks are added below, and only when the order may be edited.
  CartPanel::Inputs cart{
      .l10n = &words,
      .lines = lines,
      .figures = m_flows.facts._figuresOf(state),
      .orderType = m_flows.facts._orderTypeOf(state),
      .cartTab = m_cartTab,
      .onCartTab =
          [this](CartTab tab) {
            m_cartTab = tab;
            _refreshMobile();
          },
      .inFlight = state.inFlight,
      .dirty = dirty,
      .readOnly = readOnly,
      .foreignWaiter = m_flows.facts._isForeignWaiterFor(waiterId),
      .ownerName = m_flows.facts._waiterNameFor(waiterId),
      .note = order && order->note ? text(*order->note) : m_pendingOrderNote.value_or(QString()),
      .selectedLine = m_flows.lineBar._selectedLineIndex(lines),
      .onLineTap = [this](std::optional<size_t> index) { m_flows.lineBar._selectLine(index); },
      .lineActions = m_flows.lineBar._lineActionsFor(state, readOnly),
      .onSave = [this] { spawn(m_flows.saves._saveAndSendToKitchen()); },
      .onAddComboCopy = [this](const std::string& id) { spawn(m_flows.combos._addComboCopy(id)); },
      .onRemoveComboInstance =
          [this](const std::string& id) { spawn(m_flows.combos._removeComboInstance(id)); },
      .onEditComboInstance =
          [this](const std::string& id) { spawn(m_flows.combos._editComboInstance(id)); },
  };
  if (!readOnly) {
    // Called without an index the dialog is for the order's note; onItemNote passes the line's
    // index.
    cart.onOrderNote = [this] { m_flows.orderActions._showAddNoteDialog(); };
    cart.onClearCart = [this] { spawn(m_flows.exits._clearCart()); };
    if (!lines.empty()) cart.onDiscount = [this] { m_flows.orderActions._showDiscountDialog(); };
    // The tile's own controls; the terminal checks each index again.
    cart.onUpdateQuantity = [this](size_t i, int step) {
      spawn(m_flows.lines._onUpdateQuantity(i, step));
    };
    cart.onEditQuantity = [this](size_t i) { spawn(m_flows.lines._onEditQuantity(i)); };
    cart.onEditWeight = [this](size_t i) { spawn(m_flows.lines._onEditWeight(i)); };
    cart.onRemoveItem = [this](size_t i) { spawn(m_flows.lines._onRemoveItem(i)); };
    cart.onItemNote = [this](size_t i) { m_flows.orderActions._showAddNoteDialog(i); };
    // Only a dine-in order can have single lines switched to takeaway; for other types the
    // callback stays unset.
    if (m_flows.facts._orderTypeOf(state) == core::OrderType::dineIn) {
      cart.onToggleTakeaway = [this](size_t i) {
        m_flows.lineBar._toggleLineTakeaway(static_cast<int64_t>(i));
      };
    }
  }
  m_cart->setInputs(std::move(cart));

  const TerminalFooterPhase phase = m_flows.facts._footerPhase(state);
  OrderScreenMobile::Inputs screen{
      .l10n = &words,
      .totalLabel = words.text(kTotal),
      .totalText = m_flows.facts._formatCurrency(m_flows.facts._totalOf(state)),
      .page = m_mobilePage,
      .onPageChanged =
          [this](int page) {
            // Drops the keyboard focus, so that a field on the page being left does not go on
            // receiving input.
            if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
            // Kept in the layout, so a rebuilt mobile frame opens on the same page.
            m_mobilePage = page;
            _refreshMobile();
          },
  };
  // The order of these tests matters. A bill waiting to be reopened comes before its type, and a
  // save under way comes before unsaved changes: a cart that is both dirty and in flight reads
  // "saving" and has no action, so it cannot be sent twice from here.
  if (phase == TerminalFooterPhase::unfreezeAndPay) {
    screen.primaryLabel = words.text(kReopen);
    if (!readOnly) screen.onPrimary = [this] { spawn(m_flows.prechecks._unfreezeOrder()); };
  } else if (m_flows.facts._orderTypeOf(state) == core::OrderType::takeaway) {
    // As in the receipt column: a takeaway order is saved on its way to payment.
  } else if (state.inFlight) {
    screen.primaryLabel = words.text(kSaving);
  } else if (dirty) {
    screen.primaryLabel = words.text(kSave);
    // The label stays even when the action is withheld, as for a read-only order or a changed cart
    // whose last line was removed.
    if (!readOnly && !lines.empty())
      screen.onPrimary = [this] { spawn(m_flows.saves._saveAndSendToKitchen()); };
  } else {
    screen.primaryLabel = words.text(kSaved);
  }
  // The second button asks for the bill in this one phase and otherwise offers payment. Printing
  // needs only a line in the cart.
  if (phase == TerminalFooterPhase::saveAndBill) {
    screen.secondaryLabel = words.text(kBill);
    if (!lines.empty())
      screen.onSecondary = [this] { spawn(m_flows.prechecks._printPreReceipt()); };
  } else {
    screen.secondaryLabel = words.text(kPay);
    // Payment needs all three: no block by ownership, at least one line and a user who can take
    // payment. If one fails, the label remains without an action.
    if (!m_flows.facts._payBlockedByOwnership(state) && !lines.empty() &&
        m_flows.payments._canTakePayment()) {
      screen.onSecondary = [this] { m_flows.payments._showPaymentDialog(); };
    }
  }
  m_mobile->setInputs(std::move(screen));
}

}  // namespace cashier
