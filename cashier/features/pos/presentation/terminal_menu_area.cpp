// First: the menu records, before any Qt header eats the "slots" of a combo.
#include "core/models/combo.h"

#include "cashier/features/pos/presentation/terminal_menu_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/application/menu_sync_controller.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/presentation/frozen_menu_scrim.h"
#include "cashier/features/pos/presentation/menu_empty_diagnostic.h"
#include "cashier/features/pos/presentation/panels/menu_column.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/panels/product_images_toggle.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/providers/menu_providers.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/menu_area_texts.h"
#include "cashier/l10n/pos/menu_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/menu_tones.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/shimmer.h"
#include "ui_kit/spinner.h"

namespace cashier {

namespace {

using menuAreaTexts::kCategoriesFailed;
using menuAreaTexts::kDishes;
using menuAreaTexts::kFrozen;
using menuAreaTexts::kNoCategories;
using menuAreaTexts::kProductsFailed;
using menuAreaTexts::kSearchHint;
using menuAreaTexts::kSyncDone;
using menuAreaTexts::kSyncError;
using menuTexts::kAll;
using menuTexts::kCategories;

// Longer than a frame, and shorter than a wait one notices.
constexpr std::chrono::milliseconds kSweepAfter{120};

// The read subscribes to nothing; a change of language reaches the menu because the render
// callback in the constructor watches the same provider.
const AppLocalizations& l10nOf(Consumer& consumer) {
  return *consumer.read(appLocalizationsProvider);
}

}  // namespace

// --- A dish count, rebuilt only when its number changes ---

class TerminalMenuArea::DishCount : public QLabel {
 public:
  // The category and the search are copied into the listener, so a label counts for the pair it
  // was built with. Another search needs another label.
  DishCount(Consumer& consumer, std::optional<std::string> categoryId, QString search)
      : m_consumer(consumer) {
    setObjectName(QStringLiteral("dish-count"));
    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(15);
    setFont(bold);
    consumer.listen(
        allProductsProvider,
        [this, categoryId, search](const auto&, const auto& next) {
          std::optional<int64_t> count;
          // Without a list the count stays empty rather than 0, so the label hides instead of
          // claiming that there are no dishes.
          if (next.hasValue()) count = visibleProductCount(*next.value(), categoryId, search);
          showCount(count);
        },
        true);
  }

 private:
  // `m_shown` marks that a first answer was handled. Without it a first empty count would equal
  // the initial `m_count` and return before `hide()`. After that, a refresh that goes from 12
  // dishes to 12 dishes touches nothing.
  void showCount(std::optional<int64_t> count) {
    if (count == m_count && m_shown) return;
    m_shown = true;
    m_count = count;
    // Shown before it is placed, the label would open as a window of its own
    // and take the activation from the terminal's.
    if (!count) {
      hide();
    } else if (parentWidget()) {
      QLabel::show();
    }
    if (count) setText(l10nOf(m_consumer).text(kDishes).arg(*count));
  }

  Consumer& m_consumer;
  // Empty while no product list is known.
  std::optional<int64_t> m_count;
  bool m_shown = false;
};

// --- The menu area ---

TerminalMenuArea::TerminalMenuArea(Consumer& consumer, bool mobile, Actions actions,
                                   QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_mobile(mobile), m_actions(std::move(actions)) {
  // All widgets are built before `render` and `listen` are called at the end, because
  // `rebuildMenu` uses the search field, the product stack and the column or chips without null
  // checks.
  setObjectName(QStringLiteral("terminal-menu-area"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(qRound(s(this, 8)));

  // One stack holds the states of the product side: grid, placeholders, failure text and, once
  // needed, the diagnostic. `showProducts` picks the page.
  m_products = new QStackedWidget;
  m_products->setObjectName(QStringLiteral("terminal-product-area"));
  m_grid = makeConsumerWidget<ProductGrid>(consumer.container());
  m_grid->setOnTap([this](const core::Product& product) {
    // On a phone there is no scrim to catch the tap, so this check alone keeps a frozen bill from
    // getting new products.
    if (m_frozen) return;
    if (m_actions.onProduct) m_actions.onProduct(product);
  });
  m_skeleton = new ProductGridSkeleton;
  m_failed = new QLabel;
  m_failed->setObjectName(QStringLiteral("products-failed"));
  m_failed->setAlignment(Qt::AlignCenter);
  m_failed->setWordWrap(true);
  QPalette red = m_failed->palette();
  red.setColor(QPalette::WindowText, ui_kit::MenuTones::error());
  m_failed->setPalette(red);
  m_products->addWidget(m_grid);
  // The skeleton sits in a page of its own, so that the shimmer can later take it over while the
  // stack keeps the same page.
  m_loading = new QWidget;
  auto* loading = new QVBoxLayout(m_loading);
  loading->setContentsMargins(0, 0, 0, 0);
  loading->addWidget(m_skeleton);
  m_products->addWidget(m_loading);
  m_products->addWidget(m_failed);

  // Built before the column, which receives it, and before the first `rebuildMenu`, which writes
  // to the `m_search` made inside.
  QWidget* searchBar = buildSearchBar();
  if (m_mobile) {
    m_chips = new QWidget;
    root->addWidget(m_chips);
    root->addWidget(searchBar);
    root->addWidget(m_products, 1);
  } else {
    // The choice is a pair: a tile sets an id with the "all" flag off, "All" clears the id and
    // sets the flag, and going back clears both along with the search.
    m_column = new MenuColumn(
        searchBar, m_products,
        {.onCategory = [this](const std::string& id) { selectCategory(id, false); },
         .onAll = [this] { selectCategory(std::nullopt, true); },
         .onBackToTiles = [this] { backToTiles(); },
         .dishCount = [this](const std::optional<std::string>& id) -> QWidget* {
           return makeConsumerWidget<DishCount>(m_consumer.container(), id, m_searchQuery);
         }});
    root->addWidget(m_column, 1);
    // The message, the spinner and the scrim are in no layout: `placeOverlays` gives them their
    // geometry. The first two let the mouse through, so the column below stays usable.
    m_tilesMessage = new QLabel(this);
    m_tilesMessage->setObjectName(QStringLiteral("menu-tiles-message"));
    m_tilesMessage->setAlignment(Qt::AlignCenter);
    m_tilesMessage->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tilesMessage->hide();
    m_tilesSpinner = new ui_kit::Spinner(3, this);
    m_tilesSpinner->setObjectName(QStringLiteral("menu-tiles-spinner"));
    m_tilesSpinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tilesSpinner->setFixedSize(32, 32);
    m_tilesSpinner->hide();
    m_scrim = new FrozenMenuScrim(l10nOf(consumer).text(kFrozen), this);
    m_scrim->hide();
  }

  // `rebuildMenu` and its helpers only read the providers; these watches are what makes a change
  // of categories, products or language redraw the menu. The order is left out and listened to
  // separately, so that editing a bill does not rebuild the menu.
  consumer.render([this] {
    m_consumer.watch(categoriesProvider);
    m_consumer.watch(allProductsProvider);
    m_consumer.watch(appLocalizationsProvider);
    rebuildMenu();
  });
  // Only whether the bill waits for payment matters here.
  consumer.listen(
      currentOrderProvider,
      [this](const auto&, const CurrentOrderState& next) {
        // No order counts as not frozen, so the menu opens again when a waiting bill goes away.
        const bool frozen = next.order && next.order->status == core::OrderStatus::paymentWaiting;
        if (frozen == m_frozen) return;
        m_frozen = frozen;
        // Null on a phone, where the freeze works through the checks of `m_frozen` alone.
        if (m_scrim) {
          m_scrim->setVisible(frozen);
          m_scrim->raise();
        }
      },
      true);
}

// Returns the bar without a parent; the caller must place it in a layout or hand it to the column.
QWidget* TerminalMenuArea::buildSearchBar() {
  const PosSettings& settings = ps(this);
  const int height = qRound(settings.searchHeight * settings.globalScale);
  auto* bar = new QWidget;
  // Set before `applySearchSizes` below, which sizes the bar through this pointer. The images
  // toggle does not exist yet at that call, hence the null check there.
  m_searchBar = bar;
  bar->setObjectName(QStringLiteral("terminal-search-bar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(qRound(s(this, 8)));
  m_search = new QLineEdit;
  m_search->setObjectName(QStringLiteral("terminal-search-field"));
  m_search->setPlaceholderText(l10nOf(m_consumer).text(kSearchHint));
  applySearchSizes();
  QPixmap icon(QSize(20, 20));
  // A new pixmap's pixels are undefined until filled.
  icon.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is copied into the icon.
    QPainter p(&icon);
    ui_kit::paintIcon(p, QRectF(0, 0, 20, 20), ui_kit::Icon::search,
                      ui_kit::AppColorsScope::of(this).textMuted, 20);
  }
  m_search->addAction(QIcon(icon), QLineEdit::LeadingPosition);
  // `textChanged` also fires when code sets the text, so the query follows the field in that case
  // too. `clearSearch` blocks the signal and resets the query by hand.
  connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_searchQuery = text;
    rebuildMenu();
  });
  connect(m_search, &QLineEdit::returnPressed, this, [this] {
    if (m_actions.onSearchSubmitted) m_actions.onSearchSubmitted(m_search->text());
  });
  row->addWidget(m_search, 1);
  m_imagesToggle =
      makeConsumerWidget<ProductImagesToggle>(m_consumer.container(), height, m_mobile);
  row->addWidget(m_imagesToggle);
  return bar;
}

// Builds a fresh strip from the current categories and choice. While the categories are loading or
// have failed without a list, only the "All" chip is there.
QWidget* TerminalMenuArea::buildCategoryChips() {
  const auto categories = m_consumer.read(categoriesProvider).valueOr({});
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(qRound(s(this, 8)));
  const auto chip = [&](const QString& label, const std::optional<std::string>& id) {
    // Two empty optionals compare equal, so "All" is the selected chip exactly when no category is
    // chosen. On a phone `m_showAllProducts` therefore stays false.
    const bool selected = m_selectedCategoryId == id;
    auto* button = new ui_kit::PosButton(
        {.label = label,
         .onPressed = [this, id] { selectCategory(id, false); },
         // Filled like the cards: the phone's menu stands on a
         // dark ground, where an outlined chip's dark text is lost.
         .color = selected ? ui_kit::MenuTones::accent() : colors.surface,
         .foregroundColor = selected ? ui_kit::MenuTones::onAccent() : colors.textPrimary,
         .height = s(this, 36),
         .fontSize = s(this, 14)});
    button->setObjectName(id ? QStringLiteral("terminal-chip-") + QString::fromStdString(*id)
                             : QStringLiteral("terminal-chip-all"));
    row->addWidget(button);
  };
  chip(l10nOf(m_consumer).text(kAll), std::nullopt);
  for (const core::Category& category : categories) {
    chip(QString::fromStdString(category.name), category.id);
  }
  // Takes up the spare width, so that a few chips stay at the left at their own size.
  row->addStretch();
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("terminal-category-chips"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Chips scroll by a swipe; a bar would eat the row's height.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(content);
  // After `setWidget`, which fills the content with the palette's grey.
  scroll->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  scroll->setFixedHeight(qRound(s(this, m_mobile ? 52 : 40)));
  return scroll;
}

// Called again whenever the settings may have changed. With a search height of 48 and a global
// scale of 1.25, `height` is 60. A phone's bar takes that 60, while the desktop's bar follows its
// own scaled 52.
void TerminalMenuArea::applySearchSizes() {
  const PosSettings& settings = ps(this);
  const int height = qRound(settings.searchHeight * settings.globalScale);
  // On the desktop the bar fills its box in the menu's header.
  const int barHeight = m_mobile ? height : qRound(s(this, 52));
  const int radius = qRound(settings.searchRadius * settings.globalScale);
  const int fontSize = qRound(settings.searchFontSize * settings.globalScale);
  m_searchBar->setFixedHeight(barHeight);
  if (m_imagesToggle) m_imagesToggle->setBarHeight(barHeight);
  // The field may not ask for more than the bar's fixed height: with 60 from the settings and a
  // bar of 52, the minimum is 52.
  m_search->setMinimumHeight(std::min(height, barHeight));
  // A style sheet set again restyles the field even when it says the same.
  const std::array<int, 2> look{radius, fontSize};
  // The heights are set above this return, so a change of height alone still takes effect.
  if (m_searchLook == look) return;
  m_searchLook = look;
  ui_kit::styleSearchField(m_search, radius);
  QFont font = m_search->font();
  font.setPixelSize(fontSize);
  m_search->setFont(font);
}

// The settings event is handled here and then still passed to the base class. The rebuild is
// needed because column position, images and grid shape come from the settings too.
bool TerminalMenuArea::event(QEvent* event) {
  if (event->type() == PosSettingsChangeEvent::type()) {
    applySearchSizes();
    rebuildMenu();
  }
  return QWidget::event(event);
}

void TerminalMenuArea::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Now under the settings holder: take its record and hear of the next.
  applySearchSizes();
  // By now `window()` is the real top-level window, whose size the grid's shape depends on.
  rebuildMenu();
}

// Sets both halves of the choice together and leaves the search as it is, so a typed filter goes
// on working inside the new category.
void TerminalMenuArea::selectCategory(const std::optional<std::string>& id, bool all) {
  if (m_frozen) return;
  m_selectedCategoryId = id;
  m_showAllProducts = all;
  rebuildMenu();
}

// The freeze is checked here and not in `resetChoices`, which an order's end may call while
// `m_frozen` is still set.
void TerminalMenuArea::backToTiles() {
  if (m_frozen) return;
  resetChoices();
}

void TerminalMenuArea::resetChoices() {
  // Every cleared order resets the menu; one already at its start stays as drawn.
  if (!m_selectedCategoryId && !m_showAllProducts && m_searchQuery.isEmpty() &&
      m_search->text().isEmpty()) {
    return;
  }
  // The choices go first, since the rebuild at the end of `clearSearch` draws them. That way one
  // reset costs one rebuild.
  m_selectedCategoryId.reset();
  m_showAllProducts = false;
  clearSearch();
}

void TerminalMenuArea::clearSearch() {
  // Without the blocker, clearing the field would run the `textChanged` handler and rebuild the
  // menu a second time.
  const QSignalBlocker quiet(m_search);
  m_search->clear();
  m_searchQuery.clear();
  rebuildMenu();
}

// The one place that brings the widgets in line with the state: the choices, the search, the
// providers and the settings. Whatever changes one of them calls this afterwards instead of
// touching the widgets itself.
void TerminalMenuArea::rebuildMenu() {
  const auto categories = m_consumer.read(categoriesProvider);
  const PosSettings& settings = ps(this);
  m_search->setPlaceholderText(l10nOf(m_consumer).text(kSearchHint));
  if (m_mobile) {
    auto* chips = buildCategoryChips();
    // The layout hands back the old item; it is ours to delete.
    delete layout()->replaceWidget(m_chips, chips);
    delete m_chips;
    m_chips = chips;
  } else {
    // The column gets its whole state at once.
    m_column->setState({.position = settings.categoryPosition,
                        .categories = categories.valueOr({}),
                        .selectedCategoryId = m_selectedCategoryId,
                        .allLabel = l10nOf(m_consumer).text(kAll),
                        .showAllProducts = m_showAllProducts,
                        .searchText = m_searchQuery,
                        .backTooltip = l10nOf(m_consumer).text(kCategories)});
    QString message;
    bool loading = false;
    // Asked after `setState`, so that the answer fits the choice just handed over.
    const bool tiles = !m_column->showsProducts();
    // A message or spinner is due only when tiles should show and there are none. A failure
    // without a list gives the error text, an empty list gives "no categories", and neither value
    // nor error means loading. A failed refresh that still holds five categories shows the five
    // tiles and no message.
    if (tiles && !(categories.hasValue() && !categories.value()->empty())) {
      if (categories.hasError() && !categories.hasValue()) {
        message = l10nOf(m_consumer).text(kCategoriesFailed);
      } else if (categories.hasValue()) {
        message = l10nOf(m_consumer).text(kNoCategories);
      } else {
        loading = true;
      }
    }
    m_tilesSpinner->setVisible(loading);
    QPalette tint = m_tilesMessage->palette();
    // The same test as for the error text, so the error colour appears only when there is no older
    // list to fall back on.
    tint.setColor(QPalette::WindowText, categories.hasError() && !categories.hasValue()
                                            ? ui_kit::MenuTones::error()
                                            : ui_kit::AppColorsScope::of(this).textSecondary);
    m_tilesMessage->setPalette(tint);
    m_tilesMessage->setText(message);
    m_tilesMessage->setVisible(!message.isEmpty());
  }
  showProducts();
  // Last, so that the overlays lie above anything rebuilt before.
  placeOverlays();
}

void TerminalMenuArea::showProducts() {
  const auto products = m_consumer.read(allProductsProvider);
  const bool images = ps(this).productShowImages;
  // Checked before the value: a product error takes the page even if an older list is still held,
  // unlike the categories above.
  if (products.hasError()) {
    m_failed->setText(
        l10nOf(m_consumer).text(kProductsFailed).arg(QString::fromStdString(products.errorText())));
    m_products->setCurrentWidget(m_failed);
  } else if (products.hasValue()) {
    // A refresh that keeps its list keeps showing it.
    if (products.value()->empty()) {
      // Made when first needed: a menu with products never shows it.
      if (m_diagnostic == nullptr) {
        m_diagnostic = makeConsumerWidget<Diagnostic>(m_consumer.container(),
                                                      [this] { spawn(_runMenuSync()); });
        m_products->addWidget(m_diagnostic);
      }
      m_products->setCurrentWidget(m_diagnostic);
      // Neither the grid nor the placeholders are on screen here, so there is nothing to lay out.
      // The branches that show them fall through to `relayoutGrid`.
      return;
    }
    m_grid->setShowImages(images);
    // Only a menu without any products leads to the diagnostic. A category or search that matches
    // nothing shows an empty grid.
    m_grid->setProducts(visibleProducts(*products.value(), m_selectedCategoryId, m_searchQuery));
    m_products->setCurrentWidget(m_grid);
  } else {
    m_products->setCurrentWidget(m_loading);
    sweepPlaceholdersLater();
  }
  relayoutGrid();
}

// A timer already running is not started again, so rebuilds during loading do not push the sweep
// back: calls at 0 ms and 80 ms still give a sweep at 120 ms. Once made, the shimmer is kept for
// later loads.
void TerminalMenuArea::sweepPlaceholdersLater() {
  if (m_shimmer != nullptr || (m_sweepStart && m_sweepStart->isActive())) return;
  m_sweepStart = m_consumer.read(timerFactoryProvider)->singleShot(kSweepAfter, [this] {
    // The products may have come while the timer ran, for example after 90 ms. Then no shimmer is
    // made, and a later load may start a new timer.
    if (m_shimmer != nullptr || m_products->currentWidget() != m_loading) return;
    // Takes the placeholders into the sweep; the page stays as laid out.
    m_shimmer = new ui_kit::Shimmer(m_skeleton);
    m_loading->layout()->addWidget(m_shimmer);
    // Qt hides a widget that changes its parent, so the skeleton has to be shown again.
    m_skeleton->show();
    m_shimmer->show();
  });
}

// The grid and the skeleton get the same shape, so the cards appear where their placeholders
// stood. It depends on the window's size and the product area's width, so it is worked out again
// on each resize.
void TerminalMenuArea::relayoutGrid() {
  const bool images = ps(this).productShowImages;
  const QSize windowSize = window() ? window()->size() : size();
  const ProductGridShape shape =
      productGridShape(windowSize, m_products->width(), images, ps(this), s(this, 1.0));
  m_grid->setGridLayout(shape.layout);
  m_skeleton->setShape(shape);
}

// Each `raise` puts its widget on top, so the order matters: the scrim comes last and covers the
// message and the spinner. On a phone none of the three exists.
void TerminalMenuArea::placeOverlays() {
  if (m_tilesMessage) {
    m_tilesMessage->setGeometry(rect());
    m_tilesMessage->raise();
    QRect spinner(QPoint(0, 0), m_tilesSpinner->size());
    // In an area of 800 by 600 the centre is (399, 299), which puts the 32-pixel spinner's corner
    // at (384, 284).
    spinner.moveCenter(rect().center());
    m_tilesSpinner->setGeometry(spinner);
    m_tilesSpinner->raise();
  }
  if (m_scrim) {
    m_scrim->setGeometry(rect());
    m_scrim->raise();
  }
}

void TerminalMenuArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayoutGrid();
  placeOverlays();
}

void TerminalMenuArea::showNotice(const QString& text, std::chrono::milliseconds duration,
                                  std::optional<QColor> background) {
  MessageBarHost* host = MessageBarHost::of(this);
  // Without a host above the area the notice is dropped silently.
  if (host == nullptr) return;
  host->show(MessageBar{.text = text,
                        .duration = duration,
                        .background = background,
                        .margin = snackBarMarginAboveVersionPill(this)});
}

QCoro::Task<> TerminalMenuArea::_runMenuSync() {
  // Taken before the wait, because the screen may close while the sync runs. After the `co_await`
  // no member may be touched until the guard has been checked.
  const LifetimeGuard shown = screenGuard(this);
  auto& sync = m_consumer.read(menuSyncProvider.notifier());
  auto running = sync.run();
  const bool ok = co_await std::move(running);
  if (!shown) co_return;
  // Read after the wait, so that the counts or the error are those the sync left behind.
  const MenuSyncState state = m_consumer.read(menuSyncProvider);
  const AppLocalizations& l10n = l10nOf(m_consumer);
  if (ok) {
    showNotice(l10n.text(kSyncDone).arg(state.categoryCount).arg(state.productCount),
               std::chrono::seconds(3), std::nullopt);
  } else {
    const QString message =
        state.lastError ? QString::fromStdString(state.lastError->message()) : QStringLiteral("—");
    // A default-made bar supplies its usual duration, while the success notice sets its own 3
    // seconds.
    showNotice(l10n.text(kSyncError).arg(message), MessageBar{}.duration,
               ui_kit::MenuTones::error());
  }
}

}  // namespace cashier

#include "moc_terminal_menu_area.cpp"
