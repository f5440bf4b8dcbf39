#include "cashier/features/debt/presentation/debts_screen.h"

#include <chrono>
#include <cstdlib>
#include <numeric>
#include <utility>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/list_model_adapter.h"
#include "cashier/core/ui/pull_to_refresh.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/date_picker.h"
#include "cashier/features/debt/presentation/debt_dialogs.h"
#include "cashier/features/debt/presentation/debt_texts.h"
#include "cashier/features/debt/providers/debt_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/ledger_tones.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/spinner.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace {

constexpr int kCompactWidth = 768;
const QDate kFirstDay(2020, 1, 1);

QString money(double amount) {
  return QString::fromStdString(core::formatCurrency(amount));
}

enum class Due { none, overdue, ahead, today, settled };

}  // namespace

// A button of the dark header: a tab (chosen or dimmed) or a day of the
// period with its calendar mark, drawn from the tokens rather than the
// style sheet's light-ground buttons.
class HeaderButton : public QAbstractButton {
 public:
  HeaderButton(std::optional<ui_kit::Icon> icon, QWidget* parent)
      : QAbstractButton(parent), m_icon(icon) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
  }

  void setChosen(bool chosen) {
    if (m_chosen == chosen) return;
    m_chosen = chosen;
    update();
  }
  [[nodiscard]] bool chosen() const { return m_chosen; }
  /// A tab marks the chosen one; a day button is never dimmed.
  void setTab(bool tab) { m_tab = tab; }

  [[nodiscard]] QSize sizeHint() const override {
    const int s = qRound(scaledSize(this, 1) * 44);
    return {QFontMetrics(font()).horizontalAdvance(text()) + s, s};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto tokens = ui_kit::AppColors::of(this);
    const auto s = [this](double n) { return scaledSize(this, n); };
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = tokens.headerAlt;
    if (m_tab && m_chosen) fill = fill.lighter(135);
    if (isDown()) fill = fill.lighter(120);
    QPainterPath shape;
    shape.addRoundedRect(box, s(10), s(10));
    painter.fillPath(shape, fill);
    if (m_tab && m_chosen) {
      painter.fillRect(QRectF(box.left() + s(12), box.bottom() - s(3), box.width() - s(24), s(3)),
                       ui_kit::LedgerTones::owed());
    }
    if (hasFocus()) {
      painter.setPen(QPen(ui_kit::LedgerTones::owed(), 1.5));
      painter.drawPath(shape);
    }
    QColor ink = tokens.onHeader;
    if (m_tab && !m_chosen) ink.setAlpha(150);
    QFont f = font();
    f.setPixelSize(qRound(s(15)));
    f.setWeight(m_tab && m_chosen ? QFont::Bold : QFont::Medium);
    painter.setFont(f);
    const QFontMetrics metrics(f);
    const int iconSize = m_icon ? qRound(s(18)) : 0;
    const int gap = m_icon ? qRound(s(8)) : 0;
    const int room = width() - iconSize - gap - qRound(s(16));
    // One pixel more than the text's advance, which rounds down.
    const int textWidth = std::min(metrics.horizontalAdvance(text()) + 1, room);
    const int left = (width() - textWidth - iconSize - gap) / 2;
    if (m_icon) {
      ui_kit::paintIcon(painter, QRectF(left, (height() - iconSize) / 2.0, iconSize, iconSize),
                        *m_icon, ink, iconSize);
    }
    painter.setPen(ink);
    painter.drawText(QRect(left + iconSize + gap, 0, textWidth, height()),
                     Qt::AlignVCenter | Qt::AlignLeft,
                     metrics.horizontalAdvance(text()) < room
                         ? text()
                         : metrics.elidedText(text(), Qt::ElideRight, textWidth));
  }

 private:
  std::optional<ui_kit::Icon> m_icon;
  bool m_chosen = false;
  bool m_tab = false;
};

namespace {

// A tab is a button that is announced as selected, not a check box.
class TabAccessible : public QAccessibleWidget {
 public:
  explicit TabAccessible(QWidget* tab) : QAccessibleWidget(tab, QAccessible::Button) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<QAbstractButton*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const bool chosen = static_cast<HeaderButton*>(widget())->chosen();
    s.checkable = false;
    s.checked = chosen;
    s.selected = chosen;
    return s;
  }
};

QAccessibleInterface* tabAccessible(const QString&, QObject* object) {
  auto* widget = qobject_cast<QAbstractButton*>(object);
  if (widget == nullptr || !widget->objectName().startsWith(QLatin1String("debts-tab-"))) {
    return nullptr;
  }
  return new TabAccessible(widget);
}

}  // namespace

// One debtor as the list draws it.
struct DebtorRow {
  std::string id;
  core::DebtorSummary summary;
  QString name;
  QString kind;
  QString detail;
  QString amount;
  Due due = Due::none;
  bool employee = false;
  bool open = true;
  bool repay = false;

  bool operator==(const DebtorRow& o) const {
    return id == o.id && name == o.name && kind == o.kind && detail == o.detail &&
           amount == o.amount && due == o.due && employee == o.employee && open == o.open &&
           repay == o.repay;
  }
};

class DebtorRowModel : public ListModelAdapter<DebtorRow> {
 public:
  explicit DebtorRowModel(QObject* parent)
      : ListModelAdapter<DebtorRow>(
            [](const DebtorRow& row) -> const std::string& { return row.id; },
            [](const DebtorRow& row, int role) {
              if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
                return QVariant(row.name + QStringLiteral(" · ") + row.amount);
              }
              return QVariant();
            },
            parent) {}

  std::vector<core::DebtorSummary> shown;
};

namespace {

struct RowGeometry {
  QRect badge;
  QRect name;
  QRect subtitle;
  QRect amount;
  QRect repay;
};

RowGeometry geometryOf(const QWidget* context, const QRect& box, bool repay) {
  const auto s = [context](double n) { return qRound(scaledSize(context, n)); };
  const QRect inner = box.adjusted(s(14), s(10), -s(14), -s(10));
  RowGeometry g;
  const int badge = s(44);
  g.badge = QRect(inner.left(), inner.center().y() - badge / 2, badge, badge);
  const int amountWidth = std::min(s(180), inner.width() / 3);
  const int right = inner.right() - amountWidth;
  const int textLeft = g.badge.right() + s(12);
  g.name = QRect(textLeft, inner.top(), right - textLeft - s(8), inner.height() / 2);
  g.subtitle = QRect(textLeft, inner.center().y(), g.name.width(), inner.height() / 2);
  if (repay) {
    g.amount = QRect(right, inner.top(), amountWidth, inner.height() - s(34));
    const int w = s(112);
    const int h = s(30);
    g.repay = QRect(inner.right() - w + 1, inner.bottom() - h + 1, w, h);
  } else {
    g.amount = QRect(right, inner.top(), amountWidth, inner.height());
  }
  return g;
}

class DebtorRowDelegate : public QStyledItemDelegate {
 public:
  DebtorRowDelegate(DebtorRowModel& model, QWidget* context, QString accept)
      : QStyledItemDelegate(context),
        m_model(model),
        m_context(context),
        m_accept(std::move(accept)) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), qRound(scaledSize(m_context, 88))};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const DebtorRow& row = m_model.at(index.row());
    const auto tokens = ui_kit::AppColors::of(m_context);
    const auto s = [this](double n) { return qRound(scaledSize(m_context, n)); };
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = option.rect.adjusted(0, 0, 0, -s(8));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), s(12), s(12));
    painter->fillPath(shape, tokens.surface);
    painter->setPen(tokens.border);
    painter->drawPath(shape);
    const RowGeometry g = geometryOf(m_context, card, row.repay);

    QColor badgeFill = ui_kit::LedgerTones::owed();
    badgeFill.setAlpha(28);
    painter->setPen(Qt::NoPen);
    painter->setBrush(badgeFill);
    painter->drawEllipse(g.badge);
    ui_kit::paintIcon(*painter, g.badge, row.employee ? ui_kit::Icon::badge : ui_kit::Icon::person,
                      ui_kit::LedgerTones::owed(), s(22));

    QFont font = option.font;
    font.setPixelSize(s(16));
    font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    painter->setPen(tokens.textPrimary);
    painter->drawText(g.name, Qt::AlignLeft | Qt::AlignBottom,
                      QFontMetrics(font).elidedText(row.name, Qt::ElideRight, g.name.width()));

    font.setPixelSize(s(13));
    font.setWeight(QFont::Normal);
    painter->setFont(font);
    QRect sub = g.subtitle.adjusted(0, s(2), 0, 0);
    QString line = row.kind;
    QColor subColor = tokens.textSecondary;
    std::optional<ui_kit::Icon> icon;
    if (row.due == Due::overdue) {
      icon = ui_kit::Icon::warningAmber;
      subColor = ui_kit::LedgerTones::overdue();
    } else if (row.due == Due::ahead || row.due == Due::today) {
      icon = ui_kit::Icon::event;
    } else if (row.due == Due::settled) {
      icon = ui_kit::Icon::howToReg;
    }
    painter->setPen(tokens.textSecondary);
    const QFontMetrics metrics(font);
    const QString kindText = line + QStringLiteral("  ");
    painter->drawText(sub, Qt::AlignLeft | Qt::AlignTop, kindText);
    int x = sub.left() + metrics.horizontalAdvance(kindText);
    if (icon) {
      const int size = s(15);
      ui_kit::paintIcon(*painter,
                        QRectF(x, sub.top() + (metrics.height() - size) / 2.0, size, size), *icon,
                        row.due == Due::settled ? ui_kit::LedgerTones::repaid() : subColor, size);
      x += size + s(4);
    }
    painter->setPen(subColor);
    if (row.due == Due::overdue) {
      font.setWeight(QFont::DemiBold);
      painter->setFont(font);
    }
    const QRect detailBox(x, sub.top(), std::max(0, sub.right() - x), sub.height());
    painter->drawText(detailBox, Qt::AlignLeft | Qt::AlignTop,
                      QFontMetrics(font).elidedText(row.detail, Qt::ElideRight, detailBox.width()));

    font.setPixelSize(s(17));
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    painter->setPen(row.open ? ui_kit::LedgerTones::owed() : ui_kit::LedgerTones::repaid());
    painter->drawText(g.amount, Qt::AlignRight | (row.repay ? Qt::AlignBottom : Qt::AlignVCenter),
                      row.amount);

    if (row.repay) {
      QPainterPath button;
      button.addRoundedRect(QRectF(g.repay), s(8), s(8));
      painter->fillPath(button, ui_kit::LedgerTones::repaid());
      font.setPixelSize(s(13));
      font.setWeight(QFont::DemiBold);
      painter->setFont(font);
      painter->setPen(tokens.onHeader);
      painter->drawText(g.repay, Qt::AlignCenter, m_accept);
    }
    painter->restore();
  }

 private:
  DebtorRowModel& m_model;
  QWidget* m_context;
  QString m_accept;
};

}  // namespace

DebtsScreen::DebtsScreen(Consumer& consumer, std::function<void()> onBack, bool canRepay,
                         QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_onBack(std::move(onBack)), m_canRepay(canRepay) {
  setObjectName(QStringLiteral("DebtsScreen"));
  const auto timers = m_consumer.read(timerFactoryProvider);
  m_today = localDayOf(timers->clock().now());
  build();
  // "Today" of the due texts moves on at midnight.
  m_dayTimer = timers->periodic(std::chrono::minutes(1), [this] {
    const QDate today = localDayOf(m_consumer.read(timerFactoryProvider)->clock().now());
    if (today == m_today) return;
    m_today = today;
    redraw();
  });
  redraw();
}

DebtsScreen::~DebtsScreen() = default;

void DebtsScreen::redraw() {
  m_consumer.render([this] { render(); });
}

DebtListQuery DebtsScreen::listQuery() const {
  return DebtListQuery{m_status, m_from, m_to};
}

const std::vector<core::DebtorSummary>& DebtsScreen::shownDebtors() const {
  return m_model->shown;
}

QRect DebtsScreen::repayButtonRect(int row) const {
  if (row < 0 || row >= m_model->rowCount() || !m_model->at(row).repay) return {};
  const QRect box =
      m_list->visualRect(m_model->index(row)).adjusted(0, 0, 0, -qRound(scaledSize(this, 8)));
  return geometryOf(this, box, true).repay;
}

QStringList DebtsScreen::rowTexts(int row) const {
  if (row < 0 || row >= m_model->rowCount()) return {};
  const DebtorRow& r = m_model->at(row);
  QStringList texts{r.name, r.detail.isEmpty() ? r.kind : r.kind + QStringLiteral(" ") + r.detail,
                    r.amount};
  if (r.repay) texts << m_consumer.read(appLocalizationsProvider)->text(debtTexts::kAccept);
  return texts;
}

void DebtsScreen::build() {
  const auto tokens = ui_kit::AppColors::of(this);
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
  setAutoFillBackground(true);
  QPalette ground = palette();
  ground.setColor(QPalette::Window, tokens.background);
  setPalette(ground);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  m_header = new QWidget(this);
  m_header->setObjectName(QStringLiteral("debts-header"));
  m_header->setAutoFillBackground(true);
  QPalette dark = m_header->palette();
  dark.setColor(QPalette::Window, tokens.header);
  m_header->setPalette(dark);
  m_headerColumn = new QVBoxLayout(m_header);
  m_headerColumn->setSpacing(s(12));

  auto* top = new QHBoxLayout;
  top->setSpacing(s(12));
  auto* back = new ui_kit::PosButton({.onPressed =
                                          [this] {
                                            if (m_onBack) m_onBack();
                                          },
                                      .icon = ui_kit::Icon::arrowBack,
                                      .color = tokens.headerAlt,
                                      .minWidth = static_cast<qreal>(s(48)),
                                      .height = static_cast<qreal>(s(48))},
                                     m_header);
  back->setObjectName(QStringLiteral("debts-back"));
  top->addWidget(back, 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(s(2));
  m_title = ui_kit::textLabel(m_header, s(40), QFont::Bold, tokens.onHeader);
  m_title->setObjectName(QStringLiteral("debts-title"));
  m_title->setText(l10n.text(debtTexts::kTitle));
  titles->addWidget(m_title);
  QColor soft = tokens.onHeader;
  soft.setAlpha(190);
  m_summary = ui_kit::textLabel(m_header, s(15), QFont::Normal, soft);
  m_summary->setObjectName(QStringLiteral("debts-summary"));
  titles->addWidget(m_summary);
  top->addLayout(titles, 1);
  auto* reload = new ui_kit::PosButton({.onPressed = [this] { refresh(); },
                                        .icon = ui_kit::Icon::refresh,
                                        .color = tokens.headerAlt,
                                        .minWidth = static_cast<qreal>(s(48)),
                                        .height = static_cast<qreal>(s(48))},
                                       m_header);
  reload->setObjectName(QStringLiteral("debts-refresh"));
  top->addWidget(reload, 0, Qt::AlignTop);
  m_headerColumn->addLayout(top);

  auto* tabs = new QHBoxLayout;
  tabs->setSpacing(s(8));
  const auto tab = [&](const LocalizedText& text, const char* key, core::DebtorStatus status) {
    static const bool installed = [] {
      QAccessible::installFactory(&tabAccessible);
      return true;
    }();
    (void)installed;
    auto* button = new HeaderButton(std::nullopt, m_header);
    // Named before it is announced, so that its accessible face is a tab's.
    button->setObjectName(QString::fromLatin1(key));
    button->setText(l10n.text(text));
    button->setTab(true);
    button->setMinimumHeight(s(44));
    connect(button, &QAbstractButton::clicked, this, [this, status] { selectStatus(status); });
    tabs->addWidget(button, 1);
    return button;
  };
  m_openTab = tab(debtTexts::kOpenTab, "debts-tab-open", core::DebtorStatus::open);
  m_settledTab = tab(debtTexts::kSettledTab, "debts-tab-settled", core::DebtorStatus::settled);
  m_headerColumn->addLayout(tabs);

  m_searchField = new QLineEdit(m_header);
  m_searchField->setObjectName(QStringLiteral("debts-search"));
  m_searchField->setPlaceholderText(l10n.text(debtTexts::kSearchHint));
  m_searchField->setMinimumHeight(s(44));
  m_searchField->setClearButtonEnabled(true);
  ui_kit::styleSearchField(m_searchField, s(10));
  connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_search = text;
    redraw();
  });
  m_headerColumn->addWidget(m_searchField);

  auto* period = new QHBoxLayout;
  period->setSpacing(s(8));
  const auto dayButton = [&](const char* key, bool start) {
    auto* button = new HeaderButton(ui_kit::Icon::calendarToday, m_header);
    button->setObjectName(QString::fromLatin1(key));
    button->setMinimumHeight(s(40));
    connect(button, &QAbstractButton::clicked, this, [this, start] { spawn(_pickDate(start)); });
    period->addWidget(button, 1);
    return button;
  };
  m_fromButton = dayButton("debt_date_from", true);
  m_toButton = dayButton("debt_date_to", false);
  m_clearButton = new HeaderButton(ui_kit::Icon::close, m_header);
  m_clearButton->setObjectName(QStringLiteral("debt_date_clear"));
  m_clearButton->setToolTip(l10n.text(debtTexts::kClearPeriod));
  m_clearButton->setAccessibleName(l10n.text(debtTexts::kClearPeriod));
  m_clearButton->setFixedSize(s(40), s(40));
  connect(m_clearButton, &QAbstractButton::clicked, this, [this] {
    m_from.reset();
    m_to.reset();
    redraw();
  });
  period->addWidget(m_clearButton);
  m_headerColumn->addLayout(period);
  m_periodHint = ui_kit::textLabel(m_header, s(13), QFont::Normal, soft);
  m_periodHint->setObjectName(QStringLiteral("debts-period-hint"));
  m_periodHint->setText(l10n.text(debtTexts::kPeriodHint));
  m_headerColumn->addWidget(m_periodHint);
  column->addWidget(m_header);

  m_body = new QStackedWidget(this);
  column->addWidget(m_body, 1);

  m_loadingPage = new QWidget(m_body);
  auto* loadingColumn = new QVBoxLayout(m_loadingPage);
  auto* spinner = new ui_kit::Spinner(s(3), m_loadingPage);
  spinner->setObjectName(QStringLiteral("debts-loading"));
  spinner->setFixedSize(s(40), s(40));
  loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
  m_body->addWidget(m_loadingPage);

  const auto centred = [&](QWidget* page, ui_kit::Icon icon, QLabel*& title, QLabel*& text) {
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setSpacing(s(8));
    pageColumn->addStretch(1);
    auto* mark = new ui_kit::IconView(icon, s(48), tokens.textMuted, page);
    pageColumn->addWidget(mark, 0, Qt::AlignCenter);
    title = ui_kit::textLabel(page, s(17), QFont::DemiBold, tokens.textPrimary);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    pageColumn->addWidget(title);
    text = ui_kit::textLabel(page, s(14), QFont::Normal, tokens.textSecondary);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    pageColumn->addWidget(text);
    return pageColumn;
  };
  m_errorPage = new QWidget(m_body);
  m_errorPage->setObjectName(QStringLiteral("debts-error"));
  QLabel* errorTitle = nullptr;
  auto* errorColumn = centred(m_errorPage, ui_kit::Icon::wifiOff, errorTitle, m_errorText);
  errorTitle->setText(l10n.text(debtTexts::kListFailed));
  m_errorText->setObjectName(QStringLiteral("debts-error-text"));
  auto* retry = new ui_kit::PosButton({.label = l10n.text(debtTexts::kRetry),
                                       .onPressed = [this] { refresh(); },
                                       .icon = ui_kit::Icon::refresh,
                                       .height = static_cast<qreal>(s(44)),
                                       .fontSize = static_cast<qreal>(s(15))},
                                      m_errorPage);
  retry->setObjectName(QStringLiteral("debts-retry"));
  errorColumn->addWidget(retry, 0, Qt::AlignCenter);
  errorColumn->addStretch(1);
  m_body->addWidget(m_errorPage);

  m_emptyPage = new QWidget(m_body);
  m_emptyPage->setObjectName(QStringLiteral("debts-empty"));
  auto* emptyColumn = centred(m_emptyPage, ui_kit::Icon::receiptLong, m_emptyTitle, m_emptyHint);
  m_emptyTitle->setObjectName(QStringLiteral("debts-empty-title"));
  m_emptyHint->setObjectName(QStringLiteral("debts-empty-hint"));
  emptyColumn->addStretch(1);
  m_body->addWidget(m_emptyPage);

  m_model = new DebtorRowModel(this);
  m_list = new QListView;
  m_list->setObjectName(QStringLiteral("debts-list"));
  m_list->setModel(m_model);
  m_list->setItemDelegate(new DebtorRowDelegate(*m_model, this, l10n.text(debtTexts::kAccept)));
  m_list->setFrameShape(QFrame::NoFrame);
  m_list->setSelectionMode(QAbstractItemView::NoSelection);
  m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette listGround = m_list->palette();
  listGround.setColor(QPalette::Base, tokens.background);
  m_list->setPalette(listGround);
  m_list->viewport()->installEventFilter(this);
  PullToRefresh::attach(m_list, [this] { refresh(); });
  // The rows keep clear of the area's edges.
  auto* listPage = new QWidget(m_body);
  auto* listColumn = new QVBoxLayout(listPage);
  listColumn->setContentsMargins(s(16), s(12), s(16), 0);
  listColumn->addWidget(m_list);
  m_body->addWidget(listPage);
  m_listPage = listPage;

  layOutHeader();
}

void DebtsScreen::layOutHeader() {
  const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
  const bool compact = width() < kCompactWidth;
  if (compact) {
    m_headerColumn->setContentsMargins(s(12), s(12), s(12), s(12));
  } else {
    m_headerColumn->setContentsMargins(s(24), s(20), s(24), s(16));
  }
  QFont font = m_title->font();
  font.setPixelSize(s(compact ? 32 : 40));
  m_title->setFont(font);
}

void DebtsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOutHeader();
}

void DebtsScreen::selectStatus(core::DebtorStatus status) {
  m_status = status;
  redraw();
}

void DebtsScreen::refresh() {
  m_consumer.container().invalidate(debtorsProvider(listQuery()));
}

void DebtsScreen::render() {
  const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
  const auto state = m_consumer.watch(debtorsProvider(listQuery()));
  const bool open = m_status == core::DebtorStatus::open;

  // The tabs: the chosen one bright and bold, the other dimmed.
  for (HeaderButton* tab : {m_openTab, m_settledTab}) {
    const bool chosen = (tab == m_openTab) == open;
    if (tab->chosen() == chosen) continue;
    tab->setChosen(chosen);
    QAccessible::State changed;
    changed.checked = true;
    changed.selected = true;
    QAccessibleStateChangeEvent event(tab, changed);
    QAccessible::updateAccessibility(&event);
  }

  m_fromButton->setText(m_from ? debtDay(*m_from) : l10n.text(debtTexts::kFrom));
  m_toButton->setText(m_to ? debtDay(*m_to) : l10n.text(debtTexts::kTo));
  const bool period = m_from || m_to;
  m_clearButton->setVisible(period);
  m_periodHint->setVisible(period);

  // The count and the sum of the whole answer, the last one read while a
  // later read fails.
  const DebtorSummaries* listed = state.value() ? &*state.value() : nullptr;
  if (listed == nullptr) {
    m_summary->setText(QStringLiteral("—"));
  } else {
    const double sum = std::accumulate(listed->begin(), listed->end(), 0.0,
                                       [open](double acc, const core::DebtorSummary& d) {
                                         return acc + (open ? d.balance : d.totalRepaid);
                                       });
    m_summary->setText(QString::number(listed->size()) +
                       l10n.text(open ? debtTexts::kOpenSummary : debtTexts::kSettledSummary) +
                       money(sum));
  }

  const auto showError = [&](const std::exception_ptr&) {
    m_errorText->setText(QString::fromStdString(state.errorText()));
    m_body->setCurrentWidget(m_errorPage);
  };
  const auto showRows = [&](const DebtorSummaries& debtors) {
    applyRows(debtors);
    if (m_model->rowCount() > 0) {
      m_body->setCurrentWidget(m_listPage);
      return;
    }
    const bool searching = !debtSearchKey(m_search).isEmpty();
    m_emptyTitle->setText(l10n.text(searching ? debtTexts::kNotFound
                                    : open    ? debtTexts::kNoDebtors
                                              : debtTexts::kNoSettled));
    const bool hint = !searching && !open;
    m_emptyHint->setText(hint ? l10n.text(debtTexts::kNoSettledHint) : QString());
    m_emptyHint->setVisible(hint);
    m_body->setCurrentWidget(m_emptyPage);
  };
  state.when(
      [&](const DebtorSummaries* held) {
        // A refresh keeps what is on screen until its answer comes.
        if (state.hasError()) {
          showError(state.error());
        } else if (held) {
          showRows(*held);
        } else {
          applyRows({});
          m_body->setCurrentWidget(m_loadingPage);
        }
      },
      showRows, [&](const std::exception_ptr& error, const DebtorSummaries*) { showError(error); });
}

void DebtsScreen::applyRows(const std::vector<core::DebtorSummary>& debtors) {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const core::DateTime now = m_consumer.read(timerFactoryProvider)->clock().now();
  const QString key = debtSearchKey(m_search);
  std::vector<DebtorRow> rows;
  m_model->shown.clear();
  for (const core::DebtorSummary& debtor : debtors) {
    if (!debtorMatches(debtor.name, key)) continue;
    m_model->shown.push_back(debtor);
    DebtorRow row;
    row.id = debtor.debtorId;
    row.summary = debtor;
    row.name = debtorNameText(l10n, debtor.name);
    row.employee = debtor.debtorType == core::DebtorType::employee;
    row.kind = l10n.text(row.employee ? debtTexts::kEmployee : debtTexts::kCustomer);
    row.open = !debtor.settledAt.has_value();
    if (!row.open) {
      const bool named = debtor.settledByName &&
                         !QString::fromStdString(*debtor.settledByName).trimmed().isEmpty();
      row.due = Due::settled;
      row.detail = (named ? QString::fromStdString(*debtor.settledByName)
                          : l10n.text(debtTexts::kNotGiven)) +
                   QStringLiteral(" · ") + debtShortMoment(*debtor.settledAt);
      row.amount = money(debtor.totalRepaid);
    } else {
      if (debtor.oldestDueDate) {
        const DueText due = debtDueText(l10n, *debtor.oldestDueDate, now);
        row.due = due.overdue ? Due::overdue : due.today ? Due::today : Due::ahead;
        row.detail = due.text;
      }
      row.amount = money(debtor.balance);
      row.repay = m_canRepay;
    }
    rows.push_back(std::move(row));
  }
  m_model->apply(rows);
}

bool DebtsScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      m_pressY = qRound(static_cast<QMouseEvent*>(event)->position().y());
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      // A drag (a pull to reload among them) is no tap on a row.
      const bool dragged =
          m_pressY >= 0 && std::abs(at.y() - m_pressY) > qRound(scaledSize(this, 8));
      m_pressY = -1;
      if (!dragged) onRowReleased(at);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void DebtsScreen::onRowReleased(const QPoint& at) {
  const QModelIndex index = m_list->indexAt(at);
  if (!index.isValid() || m_dialogOpen) return;
  const int row = index.row();
  const core::DebtorSummary summary = m_model->at(row).summary;
  if (repayButtonRect(row).contains(at)) {
    spawn(_openRepayment(summary));
  } else {
    spawn(_openHistory(summary));
  }
}

QCoro::Task<> DebtsScreen::_pickDate(bool start) {
  const auto picker = m_consumer.read(datePickerProvider);
  const QDate today = localDayOf(m_consumer.read(timerFactoryProvider)->clock().now());
  const std::optional<QDate> current = start ? m_from : m_to;
  auto picking = picker->pickDate(this, current.value_or(today), kFirstDay, today);
  const std::optional<QDate> picked = co_await std::move(picking);
  if (!picked) co_return;
  if (start) {
    m_from = *picked;
    if (m_to && *m_to < *picked) m_to = *picked;
  } else {
    m_to = *picked;
    if (m_from && *m_from > *picked) m_from = *picked;
  }
  redraw();
}

QCoro::Task<> DebtsScreen::_openRepayment(core::DebtorSummary summary) {
  m_dialogOpen = true;
  auto asking = showRecordRepaymentModal(this, m_consumer.container(), summary);
  const std::optional<bool> recorded = co_await std::move(asking);
  m_dialogOpen = false;
  if (recorded && *recorded) invalidateDebtsOf(m_consumer.container(), summary.debtorId);
}

QCoro::Task<> DebtsScreen::_openHistory(core::DebtorSummary summary) {
  m_dialogOpen = true;
  auto showing = showDebtorHistorySheet(this, m_consumer.container(), summary);
  co_await std::move(showing);
  m_dialogOpen = false;
}

}  // namespace cashier

#include "moc_debts_screen.cpp"
