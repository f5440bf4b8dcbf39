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
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/application/menu_sync_controller.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/presentation/panels/menu_column.h"
#include "cashier/features/pos/presentation/panels/menu_texts.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/panels/product_images_toggle.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/providers/menu_providers.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/shimmer.h"
#include "ui_kit/spinner.h"

namespace cashier {

namespace {

using menuTexts::kAll;
using menuTexts::kCategories;
constexpr LocalizedText kSearchHint{"Search products...", "Поиск продукта...",
                                    "Mahsulot qidirish...", "Маҳсулот қидириш..."};
constexpr LocalizedText kDishes{"%1 dishes", "%1 блюд", "%1 ta taom", "%1 та таом"};
constexpr LocalizedText kNoCategories{"No categories", "Категорий нет", "Kategoriyalar yo'q",
                                      "Категориялар йўқ"};
constexpr LocalizedText kCategoriesFailed{
    "Could not load categories", "Не удалось загрузить категории",
    "Kategoriyalarni yuklab bo'lmadi", "Категорияларни юклаб бўлмади"};
constexpr LocalizedText kProductsFailed{"Failed to load products: %1",
                                        "Ошибка загрузки продуктов: %1",
                                        "Mahsulot yuklash xatosi: %1", "Маҳсулот юклаш хатоси: %1"};
constexpr const LocalizedText& kEmptyTitle = menuTexts::kNoProducts;
constexpr LocalizedText kEmptyHint{
    "Server local DB has 0 categories / 0 products. Open the server app and run 'Resync', or "
    "check the cloud connection.",
    "В локальной БД сервера 0 категорий / 0 товаров. Запустите ‘Resync’ в серверном "
    "приложении или проверьте подключение к облаку.",
    "Server lokal bazasida 0 kategoriya / 0 mahsulot bor. Avval server ilovasida ‘Resync’ "
    "tugmasini bosing yoki cloud bilan ulanishni tekshiring.",
    "Сервер локал базасида 0 категория / 0 маҳсулот бор. Сервер иловасида ‘Resync’ тугмасини "
    "босинг ёки клоуд билан уланишни текширинг."};
constexpr LocalizedText kSyncError{"Menu sync error: %1", "Ошибка синхронизации меню: %1",
                                   "Menyu sync xatosi: %1", "Меню синхронизация хатоси: %1"};
constexpr LocalizedText kSyncButton{"Re-pull menu", "Подтянуть меню", "Menyuni qayta tort",
                                    "Менюни қайта торт"};
constexpr LocalizedText kSyncing{"Syncing…", "Синхронизация…", "Sinxronlanmoqda…",
                                 "Синхронланмоқда…"};
constexpr LocalizedText kSyncDone{"Sync done: %1 categories, %2 products",
                                  "Синхронизация завершена: %1 категорий, %2 товаров",
                                  "Sinxron yakunlandi: %1 kategoriya, %2 mahsulot",
                                  "Синхронизация якунланди: %1 категория, %2 маҳсулот"};
constexpr LocalizedText kFrozen{
    "The bill is printed — the order is frozen. Press “Reopen” to change it.",
    "Счёт распечатан — заказ заморожен. Нажмите «Открыть», чтобы изменить.",
    "Hisob cheki chiqarilgan — buyurtma muzlagan. O'zgartirish uchun «Ochish» tugmasini bosing.",
    "Ҳисоб чеки чиқарилган — буюртма музлаган. Ўзгартириш учун «Очиш» тугмасини босинг."};

const QColor kGreen = QColor::fromRgba(0xFF38A169);
const QColor kRed = QColor::fromRgba(0xFFEF4444);
const QColor kAmber = QColor::fromRgba(0xFFF59E0B);
const QColor kVeil = QColor::fromRgba(0x8C0F172A);  // 0xFF0F172A at 55 %

const AppLocalizations& l10nOf(Consumer& consumer) {
  return *consumer.read(appLocalizationsProvider);
}

// The dark veil over a frozen bill's menu, swallowing every tap, with its
// card in the middle.
class FrozenScrim : public QWidget {
 public:
  explicit FrozenScrim(const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("terminal-frozen-scrim"));
    setAttribute(Qt::WA_NoMousePropagation);
    auto* center = new QVBoxLayout(this);
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("terminal-frozen-card"));
    card->setMaximumWidth(qRound(s(parent, 420)));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(20, 18, 20, 18);
    row->setSpacing(12);
    row->addWidget(new ui_kit::IconView(ui_kit::Icon::receiptLong, 28, kAmber));
    auto* label = ui_kit::styledLabel(text, 15, QFont::Bold, QColor::fromRgba(0xFF0F172A));
    label->setWordWrap(true);
    row->addWidget(label, 1);
    m_label = label;
    center->addStretch();
    center->addWidget(card, 0, Qt::AlignHCenter);
    center->addStretch();
    m_card = card;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), kVeil);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(m_card->geometry()), 14, 14);
    p.fillPath(card, Qt::white);
  }
  void mousePressEvent(QMouseEvent*) override {}
  void mouseReleaseEvent(QMouseEvent*) override {}
  // A wrapped text inside a centred card gets no height of its own.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const int width = std::min(m_card->maximumWidth(), this->width() - 32);
    const int textWidth = width - 40 - 28 - 12;
    m_card->setFixedSize(width, m_label->heightForWidth(textWidth) + 36);
  }

 private:
  QWidget* m_card;
  QLabel* m_label = nullptr;
};

}  // namespace

// --- The skeleton ---

ProductGridSkeleton::ProductGridSkeleton(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("product-grid-skeleton"));
}

void ProductGridSkeleton::setShape(const ProductGridShape& shape) {
  m_shape = shape;
  update();
}

void ProductGridSkeleton::paintEvent(QPaintEvent*) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ProductGridLayout& layout = m_shape.layout;
  const int columns = std::max(1, layout.columns);
  const qreal width =
      (rect().width() - 2.0 * layout.padding - (columns - 1) * layout.gap) / columns;
  // Cards follow their aspect ratio, tiles their fixed row height.
  const qreal height = m_shape.skeletonBoxHeight > 0 ? m_shape.skeletonBoxHeight
                                                     : width / std::max(0.1, layout.aspectRatio);
  for (int row = 0; row < m_shape.skeletonRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const QRectF box(layout.padding + column * (width + layout.gap),
                       layout.padding + row * (height + layout.gap), width, height);
      QPainterPath shape;
      shape.addRoundedRect(box, layout.cardRadius, layout.cardRadius);
      p.fillPath(shape, colors.surfaceMuted);
    }
  }
}

// --- A dish count, rebuilt only when its number changes ---

class TerminalMenuArea::DishCount : public QLabel {
 public:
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
          if (next.hasValue()) count = visibleProductCount(*next.value(), categoryId, search);
          showCount(count);
        },
        true);
  }

 private:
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
  std::optional<int64_t> m_count;
  bool m_shown = false;
};

// --- The empty-menu diagnostic ---

class TerminalMenuArea::Diagnostic : public QWidget {
 public:
  Diagnostic(Consumer& consumer, std::function<void()> onSync) {
    setObjectName(QStringLiteral("menu-empty-diagnostic"));
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
    const AppLocalizations& l10n = l10nOf(consumer);
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    body->setMaximumWidth(480);
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto* centering = new QHBoxLayout(holder);
    centering->addWidget(body);
    scroll->setWidget(holder);
    auto* column = new QVBoxLayout(body);
    column->setSpacing(12);
    column->addStretch();
    column->addWidget(new ui_kit::IconView(ui_kit::Icon::restaurantMenu, 56, colors.textMuted), 0,
                      Qt::AlignHCenter);
    auto* title = ui_kit::styledLabel(l10n.text(kEmptyTitle), 20, QFont::Bold, colors.textPrimary);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* hint =
        ui_kit::styledLabel(l10n.text(kEmptyHint), 14, QFont::Normal, colors.textSecondary);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    m_error = ui_kit::styledLabel(QString(), 13, QFont::Medium, kRed);
    m_error->setObjectName(QStringLiteral("menu-sync-error"));
    m_error->setWordWrap(true);
    m_error->setMargin(10);
    m_error->setAutoFillBackground(true);
    QPalette tint = m_error->palette();
    tint.setColor(QPalette::Window, QColor(kRed.red(), kRed.green(), kRed.blue(), 28));
    m_error->setPalette(tint);
    column->addWidget(m_error);
    m_button = new ui_kit::PosButton({.color = kGreen, .height = 48});
    m_button->setObjectName(QStringLiteral("menu-sync-button"));
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    column->addStretch();

    consumer.render([this, &consumer, onSync] {
      const MenuSyncState sync = consumer.watch(menuSyncProvider);
      const AppLocalizations& texts = l10nOf(consumer);
      m_error->setVisible(sync.lastError != nullptr);
      if (sync.lastError) {
        m_error->setText(
            texts.text(kSyncError).arg(QString::fromStdString(sync.lastError->message())));
      }
      ui_kit::PosButton::Options options = m_button->options();
      options.loading = sync.syncing;
      options.label = texts.text(sync.syncing ? kSyncing : kSyncButton);
      options.icon = ui_kit::Icon::refresh;
      options.onPressed = sync.syncing ? std::function<void()>() : onSync;
      // A disabled button keeps the green while it syncs.
      options.disabledColor = kGreen;
      options.disabledForegroundColor = QColor(Qt::white);
      m_button->setOptions(options);
    });
  }

 private:
  QLabel* m_error;
  ui_kit::PosButton* m_button;
};

// --- The menu area ---

TerminalMenuArea::TerminalMenuArea(Consumer& consumer, bool mobile, Actions actions,
                                   QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_mobile(mobile), m_actions(std::move(actions)) {
  setObjectName(QStringLiteral("terminal-menu-area"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(qRound(s(this, 8)));

  m_products = new QStackedWidget;
  m_products->setObjectName(QStringLiteral("terminal-product-area"));
  m_grid = makeConsumerWidget<ProductGrid>(consumer.container());
  m_grid->setOnTap([this](const core::Product& product) {
    if (m_frozen) return;
    if (m_actions.onProduct) m_actions.onProduct(product);
  });
  m_skeleton = new ProductGridSkeleton;
  m_failed = new QLabel;
  m_failed->setObjectName(QStringLiteral("products-failed"));
  m_failed->setAlignment(Qt::AlignCenter);
  m_failed->setWordWrap(true);
  QPalette red = m_failed->palette();
  red.setColor(QPalette::WindowText, kRed);
  m_failed->setPalette(red);
  m_diagnostic =
      makeConsumerWidget<Diagnostic>(consumer.container(), [this] { spawn(_runMenuSync()); });
  m_products->addWidget(m_grid);
  m_products->addWidget(new ui_kit::Shimmer(m_skeleton));
  m_products->addWidget(m_failed);
  m_products->addWidget(m_diagnostic);

  QWidget* searchBar = buildSearchBar();
  if (m_mobile) {
    m_chips = new QWidget;
    root->addWidget(m_chips);
    root->addWidget(searchBar);
    root->addWidget(m_products, 1);
  } else {
    m_column = new MenuColumn(
        searchBar, m_products,
        {.onCategory = [this](const std::string& id) { selectCategory(id, false); },
         .onAll = [this] { selectCategory(std::nullopt, true); },
         .onBackToTiles = [this] { backToTiles(); },
         .dishCount = [this](const std::optional<std::string>& id) -> QWidget* {
           return makeConsumerWidget<DishCount>(m_consumer.container(), id, m_searchQuery);
         }});
    root->addWidget(m_column, 1);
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
    m_scrim = new FrozenScrim(l10nOf(consumer).text(kFrozen), this);
    m_scrim->hide();
  }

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
        const bool frozen = next.order && next.order->status == core::OrderStatus::paymentWaiting;
        if (frozen == m_frozen) return;
        m_frozen = frozen;
        if (m_scrim) {
          m_scrim->setVisible(frozen);
          m_scrim->raise();
        }
      },
      true);
}

QWidget* TerminalMenuArea::buildSearchBar() {
  const PosSettings& settings = ps(this);
  const int height = qRound(settings.searchHeight * settings.globalScale);
  auto* bar = new QWidget;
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
  icon.fill(Qt::transparent);
  {
    QPainter p(&icon);
    ui_kit::paintIcon(p, QRectF(0, 0, 20, 20), ui_kit::Icon::search,
                      ui_kit::AppColorsScope::of(this).textMuted, 20);
  }
  m_search->addAction(QIcon(icon), QLineEdit::LeadingPosition);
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

QWidget* TerminalMenuArea::buildCategoryChips() {
  const auto categories = m_consumer.read(categoriesProvider).valueOr({});
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(qRound(s(this, 8)));
  const auto chip = [&](const QString& label, const std::optional<std::string>& id) {
    const bool selected = m_selectedCategoryId == id;
    auto* button =
        new ui_kit::PosButton({.label = label,
                               .onPressed = [this, id] { selectCategory(id, false); },
                               // Filled like the cards: the phone's menu stands on a
                               // dark ground, where an outlined chip's dark text is lost.
                               .color = selected ? kGreen : colors.surface,
                               .foregroundColor = selected ? QColor(Qt::white) : colors.textPrimary,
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

void TerminalMenuArea::applySearchSizes() {
  const PosSettings& settings = ps(this);
  const int height = qRound(settings.searchHeight * settings.globalScale);
  // On the desktop the bar fills its box in the menu's header.
  const int barHeight = m_mobile ? height : qRound(s(this, 52));
  m_searchBar->setFixedHeight(barHeight);
  if (m_imagesToggle) m_imagesToggle->setBarHeight(barHeight);
  m_search->setMinimumHeight(std::min(height, barHeight));
  ui_kit::styleSearchField(m_search, qRound(settings.searchRadius * settings.globalScale));
  QFont font = m_search->font();
  font.setPixelSize(qRound(settings.searchFontSize * settings.globalScale));
  m_search->setFont(font);
}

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
  rebuildMenu();
}

void TerminalMenuArea::selectCategory(const std::optional<std::string>& id, bool all) {
  if (m_frozen) return;
  m_selectedCategoryId = id;
  m_showAllProducts = all;
  rebuildMenu();
}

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
  m_selectedCategoryId.reset();
  m_showAllProducts = false;
  clearSearch();
}

void TerminalMenuArea::clearSearch() {
  const QSignalBlocker quiet(m_search);
  m_search->clear();
  m_searchQuery.clear();
  rebuildMenu();
}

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
    m_column->setState({.position = settings.categoryPosition,
                        .categories = categories.valueOr({}),
                        .selectedCategoryId = m_selectedCategoryId,
                        .allLabel = l10nOf(m_consumer).text(kAll),
                        .showAllProducts = m_showAllProducts,
                        .searchText = m_searchQuery,
                        .backTooltip = l10nOf(m_consumer).text(kCategories)});
    QString message;
    bool loading = false;
    const bool tiles = !m_column->showsProducts();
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
    tint.setColor(QPalette::WindowText, categories.hasError() && !categories.hasValue()
                                            ? kRed
                                            : ui_kit::AppColorsScope::of(this).textSecondary);
    m_tilesMessage->setPalette(tint);
    m_tilesMessage->setText(message);
    m_tilesMessage->setVisible(!message.isEmpty());
  }
  showProducts();
  placeOverlays();
}

void TerminalMenuArea::showProducts() {
  const auto products = m_consumer.read(allProductsProvider);
  const bool images = ps(this).productShowImages;
  if (products.hasError()) {
    m_failed->setText(
        l10nOf(m_consumer).text(kProductsFailed).arg(QString::fromStdString(products.errorText())));
    m_products->setCurrentWidget(m_failed);
  } else if (products.hasValue()) {
    // A refresh that keeps its list keeps showing it.
    if (products.value()->empty()) {
      m_products->setCurrentWidget(m_diagnostic);
      return;
    }
    m_grid->setShowImages(images);
    m_grid->setProducts(visibleProducts(*products.value(), m_selectedCategoryId, m_searchQuery));
    m_products->setCurrentWidget(m_grid);
  } else {
    m_products->setCurrentIndex(1);
  }
  relayoutGrid();
}

void TerminalMenuArea::relayoutGrid() {
  const bool images = ps(this).productShowImages;
  const QSize windowSize = window() ? window()->size() : size();
  const ProductGridShape shape =
      productGridShape(windowSize, m_products->width(), images, ps(this), s(this, 1.0));
  m_grid->setGridLayout(shape.layout);
  m_skeleton->setShape(shape);
}

void TerminalMenuArea::placeOverlays() {
  if (m_tilesMessage) {
    m_tilesMessage->setGeometry(rect());
    m_tilesMessage->raise();
    QRect spinner(QPoint(0, 0), m_tilesSpinner->size());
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
  if (host == nullptr) return;
  host->show(MessageBar{.text = text,
                        .duration = duration,
                        .background = background,
                        .margin = snackBarMarginAboveVersionPill(this)});
}

QCoro::Task<> TerminalMenuArea::_runMenuSync() {
  const LifetimeGuard shown = screenGuard(this);
  auto& sync = m_consumer.read(menuSyncProvider.notifier());
  auto running = sync.run();
  const bool ok = co_await std::move(running);
  if (!shown) co_return;
  const MenuSyncState state = m_consumer.read(menuSyncProvider);
  const AppLocalizations& l10n = l10nOf(m_consumer);
  if (ok) {
    showNotice(l10n.text(kSyncDone).arg(state.categoryCount).arg(state.productCount),
               std::chrono::seconds(3), std::nullopt);
  } else {
    const QString message =
        state.lastError ? QString::fromStdString(state.lastError->message()) : QStringLiteral("—");
    showNotice(l10n.text(kSyncError).arg(message), MessageBar{}.duration, kRed);
  }
}

}  // namespace cashier

#include "moc_terminal_menu_area.cpp"
