/*
 * Lets the cashier pick, create or remove an order's customer and hands the outcome to one
 * callback. Typing restarts a short timer; when it fires, the trimmed text becomes `m_query` and
 * the result area is rendered from the search provider for that query. A tapped row, a newly
 * created customer and the remove button all end in `finish`, which reports first and closes
 * after. `open` wraps this for a caller that awaits the answer, where closing without a choice
 * gives no result.
 */
#include "cashier/features/pos/presentation/modals/attach_customer_modal.h"

#include <chrono>
#include <limits>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/pos/presentation/modals/create_customer_sheet.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "cashier/features/pos/providers/customer_providers.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/attach_customer_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/pos_modal_tones.h"

namespace cashier {

namespace {

using namespace attachCustomerTexts;

constexpr int kWidth = 520;
// A query with this many digits is a phone number.
constexpr int kPhoneDigits = 7;
// Each change of the text restarts this wait, so typing five letters quickly leads to one search
// and not five.
constexpr auto kSearchPause = std::chrono::milliseconds(300);

QString fromStd(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// `input` is needed only while the dialog is built, to show the present customer. `consumer` is
// kept as a reference and used by later searches, so it has to outlive the dialog.
AttachCustomerModal::AttachCustomerModal(Consumer& consumer, AttachCustomerInput input,
                                         OnResult onResult, QWidget* parent)
    : DialogPanel(qRound(scaledSize(parent, kWidth)), parent),
      m_consumer(consumer),
      m_onResult(std::move(onResult)) {
  setObjectName(QStringLiteral("attach-customer-modal"));
  const AppLocalizations& l10n = *consumer.read(appLocalizationsProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto s = [this](qreal v) { return qRound(scaledSize(parentWidget(), v)); };

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(20), s(16), s(20), s(16));
  column->setSpacing(s(12));

  QHBoxLayout* header =
      modalHeader(this, parent, ui_kit::Icon::peopleOutline, ui_kit::PosModalTones::green(),
                  l10n.text(kTitle), QStringLiteral("attach-customer-close"));
  // Opens the form blank, whatever has been typed; the create button of the empty result fills it
  // from the query instead.
  auto* add = new ui_kit::PosButton(
      {.label = QString::fromUtf8(kAdd),
       .onPressed = [this] { spawn(_openCreateForm(std::nullopt, std::nullopt)); },
       .icon = ui_kit::Icon::personAdd,
       .color = ui_kit::PosModalTones::green(),
       .height = scaledSize(parent, 40),
       .fontSize = 14});
  add->setObjectName(QStringLiteral("attach-customer-add"));
  add->setToolTip(QString::fromUtf8(kNewCustomer));
  // Before the close button, which ends the row.
  header->insertWidget(header->count() - 1, add);
  column->addLayout(header);

  // The id alone decides whether a customer is attached: a name or a phone without one shows no
  // row.
  if (input.id) {
    // The name, else the phone, else the id: whatever the order knows.
    QString shown = fromStd(input.name.value_or(""));
    if (shown.isEmpty()) shown = fromStd(input.phone.value_or(""));
    if (shown.isEmpty()) shown = fromStd(*input.id);
    auto* current = new QFrame;
    current->setObjectName(QStringLiteral("attach-customer-current"));
    ui_kit::setThemeRole(current, ui_kit::ThemeRole::outlined);
    auto* row = new QHBoxLayout(current);
    row->setContentsMargins(s(12), s(8), s(8), s(8));
    row->addWidget(
        new ui_kit::IconView(ui_kit::Icon::check, s(20), ui_kit::PosModalTones::green()));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(s(2));
    texts->addWidget(
        ui_kit::styledLabel(l10n.text(kCurrent), s(12), QFont::Normal, colors.textSecondary));
    auto* name = ui_kit::styledLabel(shown, s(15), QFont::DemiBold, colors.textPrimary);
    name->setObjectName(QStringLiteral("attach-customer-current-name"));
    texts->addWidget(name);
    row->addLayout(texts, 1);
    // Removing reports a result that holds no customer. This differs from closing the dialog,
    // which reports nothing, so a caller can tell "detach" from "leave as it is".
    auto* remove = new ui_kit::PosButton({.label = l10n.text(kRemove),
                                          .onPressed = [this] { finish(AttachCustomerResult{}); },
                                          .color = colors.danger,
                                          .height = scaledSize(parent, 36),
                                          .fontSize = 14});
    remove->setObjectName(QStringLiteral("attach-customer-remove"));
    row->addWidget(remove);
    column->addWidget(current);
  }

  auto* searchRow = new QHBoxLayout;
  searchRow->setSpacing(s(8));
  searchRow->addWidget(new ui_kit::IconView(ui_kit::Icon::search, s(22), colors.textSecondary));
  m_search = new QLineEdit;
  m_search->setObjectName(QStringLiteral("attach-customer-search"));
  m_search->setPlaceholderText(l10n.text(kSearchHint));
  // The field takes the focus from a click but not from the Tab key.
  m_search->setFocusPolicy(Qt::ClickFocus);
  connect(m_search, &QLineEdit::textChanged, this, &AttachCustomerModal::_onSearchChanged);
  searchRow->addWidget(m_search, 1);
  column->addLayout(searchRow);

  m_results = new QWidget;
  m_results->setObjectName(QStringLiteral("attach-customer-results"));
  m_resultRows = new QVBoxLayout(m_results);
  m_resultRows->setContentsMargins(0, 0, 0, 0);
  m_resultRows->setSpacing(0);
  column->addWidget(modalListArea(m_results, s(340)));

  // The query is still empty here, so the first content is whatever the provider answers for an
  // empty search.
  showResults();
}

// The pending timer's callback uses this dialog, so it must not outlive it.
AttachCustomerModal::~AttachCustomerModal() {
  if (m_pause) m_pause->cancel();
}

// Shows the dialog and resumes once it has closed. The answer is nothing when it was dismissed, a
// result without a customer on removal, and otherwise the picked or created customer.
QCoro::Task<std::optional<AttachCustomerResult>> AttachCustomerModal::open(
    QWidget* context, ProviderContainer& container, AttachCustomerInput input) {
  // The answer waits in a holder of its own: the dialog is gone once it closed.
  auto answer = std::make_shared<std::optional<AttachCustomerResult>>();
  // The callback holds its own share of the holder, so it can write the answer however long the
  // dialog lives.
  auto* modal = makeConsumerWidget<AttachCustomerModal>(
      container, std::move(input), [answer](const AttachCustomerResult& r) { *answer = r; },
      context);
  const DialogOptions options{.barrierDismissible = true,
                              .name = QStringLiteral("attach-customer")};
  auto shown = showDialog(context, modal, options);
  co_await std::move(shown);
  co_return std::optional<AttachCustomerResult>(*answer);
}

// Cancels the wait in progress before starting a new one; otherwise both would fire and the older
// text would be searched as well.
void AttachCustomerModal::_onSearchChanged(const QString& text) {
  if (m_pause) m_pause->cancel();
  auto timers = m_consumer.read(timerFactoryProvider);
  // The timer dies with the dialog; a dialog closed but not yet deleted
  // searches nothing either.
  m_pause = timers->singleShot(kSearchPause, [this, text, shown = screenGuard(this)] {
    if (!shown) return;
    // Trimmed, so " Ali " and "Ali" ask for the same search, and blanks alone count as the empty
    // query.
    m_query = text.trimmed().toStdString();
    showResults();
  });
}

// Counts the digits 0 to 9 and ignores other characters, but returns the text as typed. "+1 555
// 0100" has 8 digits and comes back with its plus and spaces; "12345" has 5 and gives nothing.
std::optional<QString> AttachCustomerModal::_phoneFromQuery(const std::string& query) {
  const QString trimmed = fromStd(query).trimmed();
  int digits = 0;
  for (const QChar c : trimmed) digits += c >= u'0' && c <= u'9' ? 1 : 0;
  if (digits < kPhoneDigits) return std::nullopt;
  return trimmed;
}

// Complements `_phoneFromQuery`: a query fills the name or the phone, never both, and a blank one
// fills neither.
std::optional<QString> AttachCustomerModal::_nameFromQuery(const std::string& query) {
  const QString trimmed = fromStd(query).trimmed();
  if (trimmed.isEmpty() || _phoneFromQuery(query)) return std::nullopt;
  return trimmed;
}

QCoro::Task<> AttachCustomerModal::_openCreateForm(std::optional<QString> prefillName,
                                                   std::optional<QString> prefillPhone) {
  // Taken before the wait, because the dialog may close while the form is open. After the wait it
  // is checked before any member is touched.
  const LifetimeGuard shown = screenGuard(this);
  auto creating = CreateCustomerSheet::open(this, m_consumer.container(), std::move(prefillName),
                                            std::move(prefillPhone));
  const std::optional<core::Customer> created = co_await std::move(creating);
  // A form left without creating anyone keeps this dialog open, with its search as it was.
  if (!shown || !created) co_return;
  finish(AttachCustomerResult{*created});
}

// Shows one of four faces, tested in this order: loading, error, nobody found, rows. The order
// matters, since the value is dereferenced only after the first two have been ruled out.
void AttachCustomerModal::showResults() {
  // Rebuilt for the query on every change of its member; another text's
  // answer stays in the provider and is not shown.
  m_consumer.render([this] {
    const auto found = m_consumer.watch(customerSearchProvider(m_query));
    // Every face adds its widgets anew, so those of the previous run have to go first.
    clearModalRows(m_resultRows);
    const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
    // The scale as a whole percentage, so that the helper below and the rows work from the same
    // number. If 100 scales to 125, s(14) is 17, the fraction being dropped.
    const int scale100 = qRound(scaledSize(parentWidget(), 100));
    const auto s = [scale100](int v) { return v * scale100 / 100; };
    // Waits with the dots only when there is nothing to show; a reload that still has a value goes
    // on to the faces below.
    if (found.isLoading() && !found.hasValue()) {
      auto* loading =
          ui_kit::styledLabel(QStringLiteral("…"), s(22), QFont::Bold, colors.textSecondary);
      loading->setObjectName(QStringLiteral("attach-customer-loading"));
      loading->setAlignment(Qt::AlignCenter);
      m_resultRows->addWidget(loading, 1);
      return;
    }
    if (found.hasError()) {
      auto* error =
          ui_kit::styledLabel(l10n.text(kLoadFailed) + QString::fromStdString(found.errorText()),
                              s(14), QFont::Normal, colors.danger);
      error->setObjectName(QStringLiteral("attach-customer-error"));
      error->setAlignment(Qt::AlignCenter);
      error->setWordWrap(true);
      m_resultRows->addWidget(error, 1);
      return;
    }
    const std::vector<core::Customer>& customers = *found.value();
    if (customers.empty()) {
      // No customers for an empty query means that the directory itself is empty; after a real
      // query it means that nobody matched. Icon, title and hint follow from this.
      const bool fresh = m_query.empty();
      auto* empty = new QWidget;
      empty->setObjectName(QStringLiteral("attach-customer-empty"));
      auto* lines = new QVBoxLayout(empty);
      lines->setSpacing(s(8));
      lines->addStretch();
      lines->addWidget(
          new InitialBadge(s(64), {}, fresh ? ui_kit::Icon::personAdd : ui_kit::Icon::personSearch,
                           ui_kit::PosModalTones::green()),
          0, Qt::AlignHCenter);
      auto* title =
          ui_kit::styledLabel(fresh ? QString::fromUtf8(kDirectoryEmpty) : l10n.text(kNoneFound),
                              s(16), QFont::Bold, colors.textPrimary);
      title->setObjectName(QStringLiteral("attach-customer-empty-title"));
      auto* hint =
          ui_kit::styledLabel(QString::fromUtf8(fresh ? kDirectoryEmptyHint : kNoneFoundHint),
                              s(13), QFont::Normal, colors.textSecondary);
      for (QLabel* label : {title, hint}) {
        label->setAlignment(Qt::AlignCenter);
        lines->addWidget(label);
      }
      auto* create = new ui_kit::PosButton(
          {.label = QString::fromUtf8(kNewCustomer),
           .onPressed =
               [this] {
                 // Reads `m_query` at the moment of the press, so the form is filled from the text
                 // last searched: "Ali" goes in as a name, "5550100" as a phone.
                 spawn(_openCreateForm(_nameFromQuery(m_query), _phoneFromQuery(m_query)));
               },
           .icon = ui_kit::Icon::personAdd,
           .color = ui_kit::PosModalTones::green(),
           .minWidth = std::numeric_limits<qreal>::infinity(),
           .height = static_cast<qreal>(s(48)),
           .fontSize = 15});
      create->setObjectName(QStringLiteral("attach-customer-create"));
      lines->addSpacing(s(8));
      lines->addWidget(create);
      lines->addStretch();
      m_resultRows->addWidget(empty, 1);
      return;
    }
    std::vector<QWidget*> rows;
    for (const core::Customer& customer : customers) {
      auto* row =
          new PersonRow(fromStd(customer.name), fromStd(customer.phone.value_or("")), scale100);
      row->setObjectName(QStringLiteral("attach-customer-row-") + fromStd(customer.id));
      // The customer is copied into the handler, which may run long after this pass; a reference
      // would depend on the provider still keeping that list.
      connect(row, &QAbstractButton::clicked, this,
              [this, customer] { finish(AttachCustomerResult{customer}); });
      rows.push_back(row);
    }
    fillModalRows(m_resultRows, rows);
  });
}

// The common end for a picked, created or removed customer.
void AttachCustomerModal::finish(AttachCustomerResult result) {
  // No search should start for a dialog that is about to close.
  if (m_pause) m_pause->cancel();
  // Called through a copy, so the callable stays valid for the whole call even if the call ends up
  // destroying the dialog.
  const OnResult onResult = m_onResult;
  // Reported before the pop: `open` reads its holder once the dialog has closed, and would find it
  // empty if the order were reversed.
  if (onResult) onResult(result);
  if (auto* nav = Navigator::of(this)) nav->pop();
}

}  // namespace cashier

#include "moc_attach_customer_modal.cpp"
