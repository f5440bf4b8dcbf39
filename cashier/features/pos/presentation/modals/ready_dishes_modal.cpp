/*
 * Shows the ready dishes in a dialog with a "new" and an "all" tab, and records the listed dishes
 * as seen once it is closed. `render` watches the providers, picks the tab and fills one row
 * model, which feeds both a table and a card list. A stacked widget then shows one of these or a
 * placeholder for loading, empty and failed states. `fitTable` sizes the content after the rows
 * are set. The destructor hands the last full list to a coroutine that no longer needs the dialog.
 */
#include "cashier/features/pos/presentation/modals/ready_dishes_modal.h"

#include "cashier/features/pos/presentation/modals/ready_dishes_rows.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/later_turn.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/navigator_key.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_design.h"
#include "cashier/features/pos/providers/ready_dishes_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/ready_dish_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/ready_tones.h"
#include "ui_kit/spinner.h"

namespace cashier {

namespace {

using namespace readyDishTexts;
constexpr int kShares[kReadyColumnCount] = {3, 2, 2, 2, 5, 3};
// Must equal the sum of `kShares`, 3+2+2+2+5+3, or the last column, which takes the remainder,
// gets a wrong width.
constexpr int kShareSum = 17;
// The height grows up to this many rows; further ones are reached by scrolling.
constexpr int kMostRows = 9;

// The dialog's record of what it listed, written after its disposal has
// finished. It holds the notifier, never the dialog.
QCoro::Task<> recordSeen(ReadyDishSeenNotifier* seen, LifetimeGuard alive,
                         core::List<ReadyDish> dishes) {
  // Lets the destructor that spawned this finish first. The dishes are a by-value parameter, so
  // they live in the coroutine and outlast the dialog.
  co_await laterTurn();
  // The notifier may have gone during the wait, so the guard is checked before `seen` is touched.
  if (!alive) co_return;
  try {
    seen->acknowledge(dishes);
  } catch (...) {
    // Nothing to tell anyone: the dishes stay new until the next close.
  }
}

}  // namespace

// The pair of tabs: amber when chosen, dark with a light border otherwise.
class ReadyTabButton : public QAbstractButton {
 public:
  explicit ReadyTabButton(const QString& key, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(key);
    setCursor(Qt::PointingHandCursor);
    // The tab can be focused from the keyboard, but a click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
  }
  void setChosen(bool chosen) {
    // Every build of the dialog sets this again, so an unchanged value skips the repaint.
    if (m_chosen == chosen) return;
    m_chosen = chosen;
    update();
  }
  [[nodiscard]] bool chosen() const { return m_chosen; }
  [[nodiscard]] QSize sizeHint() const override {
    return {qRound(scaledSize(this, 120)), qRound(scaledSize(this, 48))};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto s = [this](double n) { return scaledSize(this, n); };
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The inset of half a pixel centres the one-pixel border within the edge pixels, so it is
    // neither cut off nor blurred along the straight sides.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), s(12), s(12));
    if (m_chosen) {
      painter.fillPath(shape, ui_kit::ReadyTones::partial());
    } else {
      painter.fillPath(shape, ui_kit::ReadyTones::panel());
      QColor line = ui_kit::ReadyTones::white();
      line.setAlpha(isDown() || underMouse() ? 120 : 60);
      painter.setPen(QPen(line, 1));
      painter.drawPath(shape);
    }
    const QFont font = readySized(this->font(), s(16), QFont::Bold);
    painter.setFont(font);
    painter.setPen(m_chosen ? ui_kit::ReadyTones::panel() : ui_kit::ReadyTones::white());
    painter.drawText(
        rect(), Qt::AlignCenter,
        QFontMetrics(font).elidedText(text(), Qt::ElideRight, width() - qRound(s(16))));
  }

 private:
  bool m_chosen = false;
};

// A block three rows high: a spinner, or a grey mark above a light text.
class ReadyPlaceholder : public QWidget {
 public:
  // `parent` owns the widget, while `context` is used only to work out the scaled sizes.
  ReadyPlaceholder(QWidget* parent, const QWidget* context) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch();
    m_spinner = new ui_kit::Spinner(3, this);
    m_spinner->setColor(ui_kit::ReadyTones::partial());
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_icon = new ui_kit::IconView(ui_kit::Icon::restaurantMenu, scaledSize(context, 40),
                                  ui_kit::AppColorTokens::dark().textMuted, this);
    column->addWidget(m_icon, 0, Qt::AlignCenter);
    m_text = new QLabel(this);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_text->setFont(readySized(font(), scaledSize(context, 15), QFont::Medium));
    QPalette light = m_text->palette();
    light.setColor(QPalette::WindowText, ui_kit::AppColorTokens::dark().textSecondary);
    m_text->setPalette(light);
    column->addWidget(m_text);
    column->addStretch();
    setFixedHeight(qRound(scaledSize(context, 3 * 48)));
    m_spinner->setFixedSize(qRound(scaledSize(context, 32)), qRound(scaledSize(context, 32)));
  }

  void showLoading() {
    // The object name changes with the state, so the state on show can be found by its key.
    setObjectName(QStringLiteral("ready-dishes-modal-loading"));
    m_spinner->show();
    m_icon->hide();
    m_text->hide();
  }
  void showNote(const QString& key, ui_kit::Icon icon, const QString& words) {
    setObjectName(key);
    m_spinner->hide();
    m_icon->setIcon(icon);
    m_icon->show();
    m_text->setText(words);
    m_text->show();
  }
  // A hidden label keeps its old text, so visibility is checked first. The result is also empty
  // while the placeholder is not the page on show.
  [[nodiscard]] QString words() const { return m_text->isVisible() ? m_text->text() : QString(); }

 private:
  ui_kit::Spinner* m_spinner;
  ui_kit::IconView* m_icon;
  QLabel* m_text;
};

QCoro::Task<> showReadyDishesModal(ProviderContainer& container) {
  Navigator* navigator = cashierNavigatorKey().currentNavigator();
  // Without a navigator there is nowhere to show the dialog, so the call ends quietly before a
  // modal is made.
  if (navigator == nullptr) co_return;
  auto* modal = makeConsumerWidget<ReadyDishesModal>(container, navigator);
  DialogOptions options;
  options.barrierColor = ui_kit::ReadyTones::scrim();
  options.name = QStringLiteral("ready-dishes-modal");
  auto showing = showDialog(navigator, modal, options);
  co_await std::move(showing);
}

double readyModalPanelWidth(const QWidget* context) {
  const QWidget* window = context != nullptr ? context->window() : nullptr;
  const double width = window != nullptr ? window->width() : 0;
  // A window 1000 wide gives 820, one of 700 gives 640 instead of 574, and one of 2400 gives 1600
  // instead of 1968. A null context counts as width 0 and gives 640.
  return std::clamp(0.82 * width, 640.0, 1600.0);
}

// The column comes before the row: column 2 of the first row is "ready-cell-2-0".
QString ReadyDishesModal::cellKey(int column, int row) {
  return QStringLiteral("ready-cell-%1-%2").arg(column).arg(row);
}

ReadyDishesModal::ReadyDishesModal(Consumer& consumer, QWidget* parent)
    : QFrame(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("ready-dishes-modal"));
  const auto s = [parent](double n) { return qRound(scaledSize(parent, n)); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(20), s(20), s(20), s(20));
  column->setSpacing(s(20));

  m_title = new QLabel(this);
  m_title->setAlignment(Qt::AlignCenter);
  m_title->setFont(readySized(font(), scaledSize(parent, 24), QFont::Bold));
  QPalette amber = m_title->palette();
  amber.setColor(QPalette::WindowText, ui_kit::ReadyTones::partial());
  m_title->setPalette(amber);
  column->addWidget(m_title);

  m_tabs = new QWidget(this);
  auto* tabRow = new QHBoxLayout(m_tabs);
  tabRow->setContentsMargins(0, 0, 0, 0);
  tabRow->setSpacing(s(8));
  m_newTab = new ReadyTabButton(QStringLiteral("ready-dishes-tab-new"), m_tabs);
  m_allTab = new ReadyTabButton(QStringLiteral("ready-dishes-tab-all"), m_tabs);
  for (auto* tab : {m_newTab, m_allTab}) {
    tab->setFixedHeight(s(48));
    tabRow->addWidget(tab, 1);
  }
  connect(m_newTab, &QAbstractButton::clicked, this, [this] { choose(Tab::fresh); });
  connect(m_allTab, &QAbstractButton::clicked, this, [this] { choose(Tab::all); });
  column->addWidget(m_tabs);

  m_content = new QStackedWidget(this);
  m_placeholder = new ReadyPlaceholder(m_content, parent);
  // Both views below share this model, so `render` fills the rows once, whichever of them is
  // shown.
  m_rows = new ReadyDishRowsModel(this);
  m_table = new QTableView;
  m_table->setObjectName(QStringLiteral("ready-dishes-modal-rows"));
  plainReadyView(m_table);
  m_table->horizontalHeader()->hide();
  m_table->verticalHeader()->hide();
  m_table->setShowGrid(false);
  m_table->verticalHeader()->setDefaultSectionSize(s(48));
  // `fitTable` computes the height as the row count times this section size, so rows must not
  // resize themselves.
  m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_table->setModel(m_rows);
  m_table->setItemDelegate(new ReadyDishRowDelegate(*m_rows, parent, false));
  auto* table = new ReadyTable(m_table, m_content, parent);
  table->setObjectName(QStringLiteral("ready-dishes-modal-table"));
  m_cards = new QListView(m_content);
  // The cards carry the same key as the table, since at most one of the two pages is on show.
  m_cards->setObjectName(QStringLiteral("ready-dishes-modal-table"));
  plainReadyView(m_cards);
  m_cards->setUniformItemSizes(true);
  m_cards->setModel(m_rows);
  m_cards->setItemDelegate(new ReadyDishRowDelegate(*m_rows, parent, true));
  // The order of the pages matters: `render` casts page 1 to `ReadyTable` and selects 1 or 2 by
  // index, and `resizeEvent` tests for 1.
  m_content->addWidget(m_placeholder);
  m_content->addWidget(table);
  m_content->addWidget(m_cards);
  column->addWidget(m_content, 1);

  m_close = new ui_kit::PosButton({.onPressed =
                                       [this] {
                                         if (auto* nav = Navigator::of(this)) nav->pop();
                                       },
                                   .color = ui_kit::ReadyTones::partial(),
                                   .foregroundColor = ui_kit::ReadyTones::panel(),
                                   .minWidth = std::numeric_limits<qreal>::infinity(),
                                   .height = 48},
                                  this);
  m_close->setObjectName(QStringLiteral("ready-dishes-modal-close"));
  column->addWidget(m_close);

  // Must be set before `render()` below, which chooses the page and the row form by it.
  m_mobile = usesMobileLayout(parent);
  const double window = parent != nullptr ? parent->window()->width() : 0;
  const double panel = readyModalPanelWidth(parent);
  // The panel never runs past the dialog's margins of a narrow window.
  setFixedWidth(qRound(window > 0 ? std::min(panel, window - 40) : panel));
  render();
}

ReadyDishesModal::~ReadyDishesModal() {
  // Runs however the dialog was closed. The whole list is recorded, not just the rows of the tab
  // on show, and nothing is recorded when the last build had an error or no dishes.
  if (m_seen != nullptr && !m_lastFull.empty()) {
    spawn(recordSeen(m_seen, m_seen->guard(), m_lastFull));
  }
}

const std::vector<ReadyDishRow>& ReadyDishesModal::shownRows() const {
  return m_rows->rows();
}

std::optional<QString> ReadyDishesModal::cellText(const QString& key) const {
  for (int row = 0; row < m_rows->rowCount(); ++row) {
    for (int column = 0; column < m_rows->columnCount(); ++column) {
      const QModelIndex index = m_rows->index(row, column);
      if (index.data(Qt::UserRole).toString() == key) {
        // Cards have no separate cells, so in the mobile form any matching key answers with the
        // dish name of its row.
        return m_mobile ? m_rows->rows()[static_cast<std::size_t>(row)].dish
                        : index.data(Qt::DisplayRole).toString();
      }
    }
  }
  return std::nullopt;
}

QString ReadyDishesModal::cardMeta(int row) const {
  // A row outside the model gives an empty text instead of reading past the vector.
  if (row < 0 || row >= m_rows->rowCount()) return {};
  return ReadyDishRowDelegate::metaOf(m_rows->rows()[static_cast<std::size_t>(row)]);
}

QSize ReadyDishesModal::sizeHint() const {
  return {width(), layout()->sizeHint().height()};
}

void ReadyDishesModal::choose(Tab tab) {
  // Once a tab is chosen here, `render` stops picking one by itself.
  m_tab = tab;
  m_consumer.render([this] { render(); });
}

void ReadyDishesModal::render() {
  m_consumer.render([this] {
    const auto all = m_consumer.watch(readyDishesProvider);
    const core::List<ReadyDish> fresh = m_consumer.watch(newReadyDishesProvider);
    const auto staff = m_consumer.watch(employeesProvider);
    const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
    // Read, not watched: the notifier is kept for the destructor, and a change of its state need
    // not rebuild the dialog through this line.
    m_seen = &m_consumer.read(readyDishSeenProvider.notifier());
    // A reload that still carries its old value keeps that list here, although the tabs are hidden
    // meanwhile. An error empties it.
    m_lastFull = all.hasValue() && !all.hasError() ? *all.value() : core::List<ReadyDish>{};

    m_title->setText(l10n.text(readyDishTexts::kTitle));
    if (auto* close = static_cast<ui_kit::PosButton*>(m_close);
        close->options().label != l10n.text(kClose)) {
      // Starting from the current options keeps the handler, colours and height; only the label is
      // replaced, and only when its text has changed.
      ui_kit::PosButton::Options look = close->options();
      look.label = l10n.text(kClose);
      close->setOptions(std::move(look));
    }
    auto* table = static_cast<ReadyTable*>(m_content->widget(1));
    // Cleared first, because each rebuild appends all the titles again.
    table->titles.clear();
    for (const auto& title : kColumns) table->titles << l10n.text(title);

    const bool listed = all.hasValue() && !all.isLoading() && !all.hasError();
    m_tabs->setVisible(listed);
    // Until a tab is chosen, the new dishes are shown if there are any, otherwise all of them.
    // This is decided anew on each build, so the tab can change when the last new dish goes.
    const Tab tab = m_tab != Tab::none ? m_tab : fresh.empty() ? Tab::all : Tab::fresh;
    m_shownTab = tab;
    if (listed) {
      m_newTab->setText(l10n.text(kNew) + QStringLiteral(" (%1)").arg(fresh.size()));
      m_allTab->setText(l10n.text(kAll) + QStringLiteral(" (%1)").arg(all.value()->size()));
      m_newTab->setChosen(tab == Tab::fresh);
      m_allTab->setChosen(tab == Tab::all);
    }
    all.when(
        [&](const core::List<ReadyDish>*) {
          // Old rows are dropped in the states without a list too, so `shownRows` and `cellText`
          // do not report dishes that are no longer on show.
          m_rows->setRows({}, m_mobile);
          m_placeholder->showLoading();
          m_content->setCurrentWidget(m_placeholder);
        },
        [&](const core::List<ReadyDish>& dishes) {
          const core::List<ReadyDish>& shown = tab == Tab::fresh ? fresh : dishes;
          if (shown.empty()) {
            m_rows->setRows({}, m_mobile);
            // With 4 dishes and none of them new, the "new" tab says that nothing is new. With no
            // dishes at all, both tabs say that nothing is ready.
            const bool noneNew = tab == Tab::fresh && !dishes.empty();
            m_placeholder->showNote(noneNew ? QStringLiteral("ready-dishes-modal-new-empty")
                                            : QStringLiteral("ready-dishes-modal-empty"),
                                    ui_kit::Icon::restaurantMenu,
                                    l10n.text(noneNew ? kNoNew : readyDishTexts::kNothingReady));
            m_content->setCurrentWidget(m_placeholder);
            return;
          }
          // The dishes do not wait for the staff list: while it is missing or failed, the rows are
          // made with no employees, and the watch above rebuilds them when it arrives.
          const std::vector<core::User> employees =
              staff.hasValue() && !staff.hasError() ? *staff.value() : std::vector<core::User>{};
          std::vector<ReadyDishRow> rows;
          rows.reserve(shown.size());
          for (const ReadyDish& dish : shown) rows.push_back(readyDishRowOf(dish, l10n, employees));
          m_rows->setRows(std::move(rows), m_mobile);
          m_content->setCurrentIndex(m_mobile ? 2 : 1);
          // Has to follow `setRows`, because the height is taken from the model's row count.
          fitTable();
        },
        [&](const std::exception_ptr&, const core::List<ReadyDish>*) {
          m_rows->setRows({}, m_mobile);
          m_placeholder->showNote(QStringLiteral("ready-dishes-modal-error"), ui_kit::Icon::wifiOff,
                                  l10n.text(readyDishTexts::kLoadFailed));
          m_content->setCurrentWidget(m_placeholder);
        });
    // The size hint comes from the layout, whose height may just have changed, so the parent is
    // told to ask again.
    updateGeometry();
  });
}

void ReadyDishesModal::fitTable() {
  const auto s = [this](double n) { return qRound(scaledSize(parentWidget(), n)); };
  // With 12 dishes at scale 1, 9 rows count, so the table page is 40 + 9 * 48 + 16 = 488 high and
  // the cards 9 * 64 = 576.
  const int shownRows = std::min(kMostRows, m_rows->rowCount());
  if (m_mobile) {
    m_cards->setFixedHeight(shownRows * s(64));
    m_content->setFixedHeight(shownRows * s(64));
    return;
  }
  const int width = m_content->width();
  int used = 0;
  for (int column = 0; column < kReadyColumnCount; ++column) {
    // The division truncates, so the last column takes what is left. A width of 1000 gives 176,
    // 117, 117, 117 and 294, then 179, with no gap at the edge.
    const int w =
        column == kReadyColumnCount - 1 ? width - used : width * kShares[column] / kShareSum;
    m_table->setColumnWidth(column, w);
    used += w;
  }
  m_content->setFixedHeight(s(40) + shownRows * s(48) + s(16));
}

void ReadyDishesModal::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // Column widths depend on the content's width, so they are shared out again. The height set
  // there does not depend on it, so repeated resizes settle.
  if (m_content->currentIndex() == 1) fitTable();
}

void ReadyDishesModal::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  const double r = scaledSize(parentWidget(), 16);
  // The corners outside the rounded shape stay unpainted, so what lies behind the dialog shows
  // there.
  shape.addRoundedRect(QRectF(rect()), r, r);
  painter.fillPath(shape, ui_kit::ReadyTones::panel());
}

}  // namespace cashier

#include "moc_ready_dishes_modal.cpp"
