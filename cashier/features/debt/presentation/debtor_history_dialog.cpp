// The debtor's ledger dialog: the entries with their directions, and under an
// entry of a sale the lines of that order, read once per order for the
// process.

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "cashier/core/errors/result.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/future_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/features/debt/presentation/debt_close_button.h"
#include "cashier/features/debt/presentation/debt_dialogs.h"
#include "cashier/features/debt/presentation/debt_labels.h"
#include "cashier/features/debt/providers/debt_providers.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/models/order.h"
#include "core/utils/money.h"
#include "core/utils/real_text.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/icons.h"
#include "ui_kit/ledger_tones.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/spinner.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace {

// The colour goes in through the palette's Window role, which the widget paints only because
// auto-fill is switched on.
QFrame* divider(QWidget* parent, const QColor& color) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, color);
  line->setPalette(palette);
  return line;
}

// How one direction of entry is drawn; the colour serves both the arrow and the amount, and the
// sign is put before the amount.
struct DirectionLook {
  LocalizedText label;
  ui_kit::Icon arrow;
  QColor color;
  QString sign;
};

// Only a charge adds to the debt and gets a plus. Repayments, reversals and payroll deductions
// share the arrow, colour and minus of a lowered debt and differ in their label. The minus is
// U+2212, not the hyphen.
DirectionLook lookOf(core::DebtDirection direction) {
  const QColor repaid = ui_kit::LedgerTones::repaid();
  const QString minus(QChar(0x2212));
  switch (direction) {
    case core::DebtDirection::charge:
      return {debtTexts::kCharge, ui_kit::Icon::arrowUpward, ui_kit::LedgerTones::owed(),
              QStringLiteral("+")};
    case core::DebtDirection::repayment:
      return {debtTexts::kRepayment, ui_kit::Icon::arrowDownward, repaid, minus};
    case core::DebtDirection::reversal:
      return {debtTexts::kReversal, ui_kit::Icon::arrowDownward, repaid, minus};
    case core::DebtDirection::payrollDeduction:
      return {debtTexts::kPayroll, ui_kit::Icon::arrowDownward, repaid, minus};
  }
  // Reached only by a value without a case above, which is drawn as a charge. A new direction that
  // lowers the debt therefore needs its own case.
  return {debtTexts::kCharge, ui_kit::Icon::arrowUpward, ui_kit::LedgerTones::owed(),
          QStringLiteral("+")};
}

// Blanks count as text here, unlike in `debtorNameText`, which trims before it tests.
bool hasText(const std::optional<std::string>& text) {
  return text && !text->empty();
}

}  // namespace

// An order's contents, or none when they cannot be had here; kept for the
// process once read.
const FutureProviderFamily<std::optional<core::Order>, std::string> orderContentsProvider(
    "orderContentsProvider",
    [](Ref& ref, const std::string& orderId) -> QCoro::Task<std::optional<core::Order>> {
      // Watched, not just read, so the provider depends on the repository and follows a change of
      // it.
      const auto repository = ref.watch(ordersRepositoryProvider);
      if (!repository) co_return std::nullopt;
      auto fetching = repository->fetchOne(orderId);
      Result<core::Order> fetched = co_await std::move(fetching);
      // A failed fetch ends as an empty value, not as an error, so the row handles it in its data
      // branch and shows the same note as for a missing order.
      if (!fetched) co_return std::nullopt;
      co_return std::move(fetched).value();
    });

QString debtKilograms(double weight) {
  // A whole weight is printed through an integer, so 2.0 reads "2" without decimals. Others use
  // the shortest form that reads back to the same double, so 0.35 stays "0.35".
  if (weight == static_cast<double>(static_cast<long long>(weight)) && std::abs(weight) < 1e15) {
    return QString::number(static_cast<long long>(weight));
  }
  return QString::number(weight, 'g', QLocale::FloatingPointShortest);
}

QString debtOrderLineText(const core::OrderItem& item) {
  // A weight that is missing or not above zero falls back to the piece count. Two pieces of "Tea"
  // in the variant "Large" read "2 × Tea (Large)"; a weight of 0.35 starts the line with "0.35
  // kg".
  const QString count = item.weight && *item.weight > 0
                            ? debtKilograms(*item.weight) + QStringLiteral(" kg")
                            : QString::number(item.quantity);
  QString name = QString::fromStdString(item.productName);
  if (hasText(item.variantName)) {
    name += QStringLiteral(" (") + QString::fromStdString(*item.variantName) + QLatin1Char(')');
  }
  return count + QStringLiteral(" × ") + name;
}

namespace {

// One ledger entry; an entry of a sale opens onto its order's lines.
class HistoryRow : public QWidget {
 public:
  // Lays out the whole entry at once but leaves the order's lines for the first opening. The
  // consumer is kept by reference and so must outlive the row, while the entry is the row's own
  // copy.
  HistoryRow(Consumer& consumer, core::DebtTransaction entry, QWidget* parent)
      : QWidget(parent), m_consumer(consumer), m_entry(std::move(entry)) {
    setObjectName(QStringLiteral("debt-history-row-") + QString::fromStdString(m_entry.id));
    const auto tokens = ui_kit::AppColors::of(this);
    const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
    const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
    const DirectionLook look = lookOf(m_entry.direction);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(s(12), s(10), s(12), s(10));
    column->setSpacing(s(6));
    auto* line = new QHBoxLayout;
    line->setSpacing(s(10));
    line->addWidget(new ui_kit::IconView(look.arrow, s(22), look.color, this), 0, Qt::AlignTop);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(s(2));
    auto* label =
        ui_kit::textLabel(this, s(15), QFont::DemiBold, tokens.textPrimary, l10n.text(look.label));
    label->setObjectName(QStringLiteral("debt-history-label"));
    middle->addWidget(label);
    middle->addWidget(ui_kit::textLabel(this, s(12), QFont::Normal, tokens.textSecondary,
                                        debtShortMoment(m_entry.occurredAt)));
    if (hasText(m_entry.note)) {
      auto* note = ui_kit::textLabel(this, s(12), QFont::Normal, tokens.textSecondary,
                                     QString::fromStdString(*m_entry.note));
      note->setObjectName(QStringLiteral("debt-history-note"));
      note->setWordWrap(true);
      middle->addWidget(note);
    }
    line->addLayout(middle, 1);
    // Only an entry with an order id opens. This flag also stands for two facts the click handler
    // relies on: the chevron exists and `orderId` holds a value.
    m_expandable = hasText(m_entry.orderId);
    if (m_expandable) {
      m_chevron = new ui_kit::IconView(ui_kit::Icon::expandMore, s(22), tokens.textMuted, this);
      m_chevron->setObjectName(QStringLiteral("debt-history-chevron"));
      line->addWidget(m_chevron, 0, Qt::AlignTop);
      setCursor(Qt::PointingHandCursor);
    }
    auto* amount = ui_kit::textLabel(this, s(15), QFont::Bold, look.color,
                                     look.sign + debtMoney(m_entry.amount));
    amount->setObjectName(QStringLiteral("debt-history-amount"));
    line->addWidget(amount, 0, Qt::AlignTop);
    column->addLayout(line);
    // Made for every row but hidden; a row that cannot open simply never shows it. The left margin
    // indents the order's lines under the entry's text.
    m_contents = new QWidget(this);
    m_contents->setObjectName(QStringLiteral("debt-history-contents"));
    m_contentsColumn = new QVBoxLayout(m_contents);
    m_contentsColumn->setContentsMargins(s(32), 0, 0, 0);
    m_contentsColumn->setSpacing(s(4));
    m_contents->hide();
    column->addWidget(m_contents);
    // A plain widget paints its palette's Window colour only with auto-fill on, so both this and
    // the palette are needed for the row's ground.
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, tokens.surfaceAlt);
    setPalette(ground);
  }

  [[nodiscard]] bool expanded() const { return m_expanded; }

 protected:
  // A left click flips the row between open and closed. The first test has to stay ahead of the
  // rest, since a row without an order has a null chevron and no id to read.
  void mouseReleaseEvent(QMouseEvent* event) override {
    QWidget::mouseReleaseEvent(event);
    if (!m_expandable || event->button() != Qt::LeftButton) return;
    m_expanded = !m_expanded;
    m_chevron->setIcon(m_expanded ? ui_kit::Icon::expandLess : ui_kit::Icon::expandMore);
    m_contents->setVisible(m_expanded);
    // The order is asked for at the first opening, not when the ledger is drawn, so a long ledger
    // does not fetch all its orders. The mark is never cleared: closing only hides the contents,
    // and opening again shows them without a second listener.
    if (m_expanded && !m_listening) {
      m_listening = true;
      // Firing at once fills the row within this click: with the lines when the order is already
      // held, otherwise with the spinner until the next state arrives.
      m_consumer.listen(
          orderContentsProvider(*m_entry.orderId),
          [this](const AsyncValue<std::optional<core::Order>>& state) { showContents(state); },
          /*fireImmediately=*/true);
    }
  }

 private:
  // Runs for each state of the order's provider. Loading gives a spinner, an order with items
  // gives its lines, and everything else, an error included, ends in the same "not kept" note.
  void showContents(const AsyncValue<std::optional<core::Order>>& state) {
    while (QLayoutItem* item = m_contentsColumn->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    const auto tokens = ui_kit::AppColors::of(this);
    const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
    const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
    // Captures the locals above by reference, so it may be called only while this function runs;
    // the branches of `when` do that.
    const auto unavailable = [&] {
      m_contentsColumn->addWidget(divider(m_contents, tokens.divider));
      auto* row = new QHBoxLayout;
      row->addWidget(
          new ui_kit::IconView(ui_kit::Icon::infoOutline, s(16), tokens.textMuted, m_contents));
      auto* text = ui_kit::textLabel(m_contents, s(12), QFont::Normal, tokens.textSecondary,
                                     l10n.text(debtTexts::kNotKept));
      text->setObjectName(QStringLiteral("debt-history-not-kept"));
      text->setWordWrap(true);
      row->addWidget(text, 1);
      m_contentsColumn->addLayout(row);
    };
    state.when(
        [&](const std::optional<core::Order>*) {
          auto* spinner = new ui_kit::Spinner(s(2), m_contents);
          spinner->setObjectName(QStringLiteral("debt-history-contents-loading"));
          spinner->setFixedSize(s(18), s(18));
          m_contentsColumn->addWidget(spinner, 0, Qt::AlignLeft);
        },
        [&](const std::optional<core::Order>& order) {
          // An order without items has nothing to list, so it is treated like one that could not
          // be had.
          if (!order || order->items.empty()) {
            unavailable();
            return;
          }
          m_contentsColumn->addWidget(divider(m_contents, tokens.divider));
          // A missing number and one of blanks both end up empty here, and the heading is then
          // left out.
          const QString number = QString::fromStdString(order->orderNumber.value_or("")).trimmed();
          if (!number.isEmpty()) {
            m_contentsColumn->addWidget(
                ui_kit::textLabel(m_contents, s(12), QFont::DemiBold, tokens.textSecondary,
                                  l10n.text(debtTexts::kOrderNumber) + number));
          }
          for (const core::OrderItem& item : order->items) {
            auto* row = new QHBoxLayout;
            auto* name = ui_kit::textLabel(m_contents, s(13), QFont::Normal, tokens.textPrimary,
                                           debtOrderLineText(item));
            name->setObjectName(QStringLiteral("debt-history-line"));
            row->addWidget(name, 1);
            row->addWidget(ui_kit::textLabel(m_contents, s(13), QFont::Normal, tokens.textPrimary,
                                             debtMoney(item.totalPrice)));
            m_contentsColumn->addLayout(row);
          }
        },
        [&](const std::exception_ptr&, const std::optional<core::Order>*) { unavailable(); });
  }

  Consumer& m_consumer;
  core::DebtTransaction m_entry;
  bool m_expandable = false;
  bool m_expanded = false;
  // Set at the first opening and never reset, so a row registers at most one listener.
  bool m_listening = false;
  // Stays null in a row that cannot open.
  ui_kit::IconView* m_chevron = nullptr;
  QWidget* m_contents = nullptr;
  QVBoxLayout* m_contentsColumn = nullptr;
};

// The dialog has a fixed head and a body that follows the ledger's state. The name and balance
// come from the summary passed in and are written once, so reading the ledger again does not
// change them.
class DebtorHistoryDialog : public DialogPanel {
 public:
  DebtorHistoryDialog(Consumer& consumer, core::DebtorSummary summary, QWidget* context)
      : DialogPanel(qRound(scaledSize(context, 560))),
        m_consumer(consumer),
        m_summary(std::move(summary)) {
    setObjectName(QStringLiteral("debt-history-dialog"));
    const auto tokens = ui_kit::AppColors::of(context);
    const auto s = [context](double n) { return qRound(scaledSize(context, n)); };
    const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
    // At most 640 scaled units, and at least 32 short of the window's height when there is a
    // window. At scale 1, a window 600 high gives min(640, 568) = 568.
    int height = s(640);
    if (context && context->window())
      height = std::min(height, context->window()->height() - s(32));
    setMaximumHeight(height);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(s(20), s(16), s(12), s(16));
    column->setSpacing(s(10));
    auto* top = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* name = ui_kit::textLabel(this, s(19), QFont::Bold, tokens.textPrimary,
                                   debtorNameText(l10n, m_summary.name));
    name->setObjectName(QStringLiteral("debt-history-name"));
    titles->addWidget(name);
    auto* balance =
        ui_kit::textLabel(this, s(14), QFont::DemiBold, ui_kit::LedgerTones::owed(),
                          l10n.text(debtTexts::kCurrentDebt) + debtMoney(m_summary.balance));
    balance->setObjectName(QStringLiteral("debt-history-balance"));
    titles->addWidget(balance);
    top->addLayout(titles, 1);
    auto* close = debtCloseButton(this, context, QStringLiteral("debt-history-close"));
    top->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(divider(this, tokens.divider));
    // Left empty here and filled only by `render`, which therefore has to be registered after this
    // layout exists.
    m_body = new QVBoxLayout;
    column->addLayout(m_body, 1);
    // Each opening reads the ledger anew, even while the last opening's
    // member is still on its way out.
    m_consumer.container().invalidate(debtorHistoryProvider(m_summary.debtorId));
    // The callback watches the ledger's provider, so a new state of the ledger leads to another
    // `render`.
    m_consumer.render([this] { render(); });
  }

 private:
  // Redraws the body only when its content must change. The rows hold their own open state, so
  // rebuilding them would close what the cashier has opened; the loading and data branches both
  // try to keep them.
  void render() {
    const auto state = m_consumer.watch(debtorHistoryProvider(m_summary.debtorId));
    const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
    const auto tokens = ui_kit::AppColors::of(this);
    const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
    // Deleting the scroll area also deletes `m_rows`, its child, so the pointer and the ids must
    // be reset in the same step. Otherwise the tests below would take deleted rows for live ones.
    const auto clear = [this] {
      while (QLayoutItem* item = m_body->takeAt(0)) {
        delete item->widget();
        delete item;
      }
      m_rows = nullptr;
      m_shownIds.clear();
    };
    // Replaces the whole body with one line of text. Since `clear` also drops the rows, the next
    // ledger with entries is built from scratch.
    const auto message = [&](const QString& text, const char* key) {
      clear();
      auto* line = ui_kit::textLabel(this, s(14), QFont::Normal, tokens.textSecondary, text);
      line->setObjectName(QString::fromLatin1(key));
      line->setWordWrap(true);
      line->setAlignment(Qt::AlignCenter);
      line->setMinimumHeight(s(80));
      m_body->addWidget(line);
    };
    state.when(
        [&](const DebtLedger* held) {
          // Both conditions count: after an empty ledger or an error there are no rows to keep, so
          // the spinner is shown even if an older value is held.
          if (held && m_rows) return;  // a refresh keeps the rows
          clear();
          auto* spinner = new ui_kit::Spinner(s(3), this);
          spinner->setObjectName(QStringLiteral("debt-history-loading"));
          spinner->setFixedSize(s(36), s(36));
          m_body->addWidget(spinner, 0, Qt::AlignCenter);
        },
        [&](const DebtLedger& entries) {
          if (entries.empty()) {
            message(l10n.text(debtTexts::kNoEntries), "debt-history-empty");
            return;
          }
          // The same entries read again keep their rows, and what is open stays open.
          std::vector<std::string> ids;
          // The ids are gathered in list order, so a new, removed or moved entry makes the lists
          // differ and rebuilds the rows. Only ids are compared, not the other fields.
          for (const auto& entry : entries) ids.push_back(entry.id);
          if (m_rows && ids == m_shownIds) return;
          clear();
          m_shownIds = std::move(ids);
          auto* scroll = new QScrollArea(this);
          scroll->setObjectName(QStringLiteral("debt-history-list"));
          scroll->setFrameShape(QFrame::NoFrame);
          scroll->setWidgetResizable(true);
          scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
          m_rows = new QWidget(scroll);
          auto* rows = new QVBoxLayout(m_rows);
          rows->setContentsMargins(0, 0, s(8), 0);
          rows->setSpacing(s(6));
          for (const auto& entry : entries)
            rows->addWidget(new HistoryRow(m_consumer, entry, m_rows));
          // Takes up spare height, so a few rows stay together at the top instead of spreading
          // over the body.
          rows->addStretch(1);
          // The rows are added before this point, so the size hint read next covers all of them.
          // With a maximum of 640 at scale 1 the limit is 640 - 120 = 520: rows 300 high get a
          // minimum of 300, rows 900 high get 520 and scroll.
          scroll->setWidget(m_rows);
          // The list grows with its rows up to the dialog's height, then scrolls.
          scroll->setMinimumHeight(std::min(m_rows->sizeHint().height(), maximumHeight() - s(120)));
          m_body->addWidget(scroll, 1);
        },
        [&](const std::exception_ptr&, const DebtLedger*) {
          // A failure replaces the body even when rows were showing, because the held ledger
          // passed to this branch is not used.
          message(l10n.text(debtTexts::kHistoryFailed) + QString::fromStdString(state.errorText()),
                  "debt-history-error");
        });
  }

  Consumer& m_consumer;
  core::DebtorSummary m_summary;
  QVBoxLayout* m_body = nullptr;
  // Owned by the scroll area and null whenever no ledger rows are shown; the loading and data
  // branches use it as that test.
  QWidget* m_rows = nullptr;
  // The ids of the rows on show in their order, empty whenever `m_rows` is null.
  std::vector<std::string> m_shownIds;
};

}  // namespace

// Builds the dialog with a consumer bound to `container`, hands it to `showDialog` and waits for
// that task, so a caller can await the closing.
QCoro::Task<> showDebtorHistorySheet(QWidget* context, ProviderContainer& container,
                                     core::DebtorSummary summary) {
  auto* dialog = makeConsumerWidget<DebtorHistoryDialog>(container, std::move(summary), context);
  DialogOptions options;
  options.name = QStringLiteral("debt-history");
  auto showing = showDialog(context, dialog, std::move(options));
  co_await std::move(showing);
}

}  // namespace cashier
