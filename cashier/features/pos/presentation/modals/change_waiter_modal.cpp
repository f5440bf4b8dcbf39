/*
 * Shows the waiters of the watched staff list in a searchable dialog and hands the tapped one to a
 * callback. The constructor builds the fixed parts, a header, a search field and an empty list
 * area, and then calls renderList(), which fills that area. Each edit of the search field stores
 * its text and runs renderList() again, so the rows follow from the provider's state, the search
 * text and the waiter given at the start. frameChanged() fits the margins and the height of the
 * list area to the window.
 */
#include "cashier/features/pos/presentation/modals/change_waiter_modal.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/change_waiter_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/pos_modal_tones.h"
#include "ui_kit/spinner.h"

namespace cashier {

namespace {

using namespace changeWaiterTexts;

constexpr int kWidth = 520;
constexpr qreal kRadius = 16;

}  // namespace

ChangeWaiterModal::ChangeWaiterModal(Consumer& consumer, std::optional<std::string> waiterId,
                                     OnChoice onChoice, QWidget* parent)
    : FramedDialogPanel(kWidth, kRadius, parent),
      m_consumer(consumer),
      m_waiterId(std::move(waiterId)),
      m_onChoice(std::move(onChoice)) {
  setObjectName(QStringLiteral("waiter-modal"));
  const AppLocalizations& l10n = *consumer.read(appLocalizationsProvider);
  const auto s = [parent](qreal v) { return qRound(scaledSize(parent, v)); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(20), s(20), s(20), s(20));
  column->setSpacing(0);

  column->addLayout(modalHeader(this, parent, ui_kit::Icon::person, ui_kit::PosModalTones::green(),
                                l10n.text(kTitle), QStringLiteral("waiter-close")));

  auto* search = new QLineEdit;
  search->setObjectName(QStringLiteral("waiter-search"));
  search->setPlaceholderText(l10n.text(kSearchHint));
  // The text goes into m_search before the redraw, because matchSearch() reads the member and not
  // the field. It is kept as typed, so a trailing space counts: "ali " does not find a waiter
  // named "Ali".
  connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_search = text;
    renderList();
  });
  addSearchIcon(search, ui_kit::AppColorsScope::of(this).textMuted);
  column->addSpacing(s(8));
  column->addWidget(search);
  column->addSpacing(s(12));

  auto* list = new QWidget;
  m_rows = new QVBoxLayout(list);
  m_rows->setContentsMargins(0, 0, 0, 0);
  m_rows->setSpacing(0);
  m_listArea = modalListArea(list, s(340));
  column->addWidget(m_listArea, 1);

  // The first fill is made by hand, since textChanged fires on edits only. It has to come after
  // m_rows is set, as renderList() clears and fills that layout.
  renderList();
}

void ChangeWaiterModal::renderList() {
  m_consumer.render([this] {
    const auto staff = m_consumer.watch(employeesProvider);
    // Each pass starts from an empty layout, so the early returns below leave just their one label
    // or spinner behind.
    clearModalRows(m_rows);
    const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
    const int scale100 = qRound(scaledSize(parentWidget(), 100));
    // Whole-number scaling drops the fraction: with scale100 at 125, s(14) is 1750 / 100 = 17.
    const auto s = [scale100](int v) { return v * scale100 / 100; };
    const auto centred = [&](const QString& text, const QColor& color, const char* key) {
      auto* label = ui_kit::styledLabel(text, s(14), QFont::Normal, color);
      label->setObjectName(QLatin1String(key));
      label->setAlignment(Qt::AlignCenter);
      label->setWordWrap(true);
      m_rows->addWidget(label, 1);
    };
    // A refresh that still holds the list keeps showing it.
    const std::vector<core::User>* list =
        staff.when([](const std::vector<core::User>* previous) { return previous; },
                   [](const std::vector<core::User>& value) { return &value; },
                   [](const std::exception_ptr&, const std::vector<core::User>*) {
                     return static_cast<const std::vector<core::User>*>(nullptr);
                   });
    // Errors are handled before the null check: the error branch above gives nullptr too, and
    // would otherwise show as a spinner that never ends. An error also hides a list that was
    // loaded earlier.
    if (staff.hasError()) {
      centred(l10n.text(kFailed) + QString::fromStdString(staff.errorText()),
              ui_kit::PosModalTones::danger(), "waiter-error");
      return;
    }
    if (list == nullptr) {
      auto* spinner = new ui_kit::Spinner(3);
      spinner->setObjectName(QStringLiteral("waiter-loading"));
      spinner->setFixedSize(s(28), s(28));
      m_rows->addWidget(spinner, 1, Qt::AlignCenter);
      return;
    }
    std::vector<core::User> waiters;
    for (const core::User& user : *list) {
      if (user.role == core::UserRole::waiter && matchSearch(user)) waiters.push_back(user);
    }
    if (waiters.empty()) {
      centred(l10n.text(kNone), colors.textMuted, "waiter-empty");
      return;
    }
    std::vector<QWidget*> rows;
    for (const core::User& user : waiters) {
      // Without a waiter id no row is current, so every row can be tapped.
      const bool current = m_waiterId && *m_waiterId == user.id;
      auto* row = new PersonRow(QString::fromStdString(user.name), localized(l10n, user.role),
                                scale100, current);
      row->setObjectName(QStringLiteral("waiter-row-") + QString::fromStdString(user.id));
      row->setEnabled(!current);
      connect(row, &QAbstractButton::clicked, this, [this, user] {
        // The dialog is popped first and the choice reported after, so the callback can open
        // something else without this dialog on top. The callback is copied beforehand, so that
        // call does not go through the member.
        const OnChoice onChoice = m_onChoice;
        if (auto* nav = Navigator::of(this)) nav->pop();
        if (onChoice) onChoice(user);
      });
      rows.push_back(row);
    }
    fillModalRows(m_rows, rows);
  });
}

bool ChangeWaiterModal::matchSearch(const core::User& user) const {
  return m_search.isEmpty() ||
         QString::fromStdString(user.name).toLower().contains(m_search.toLower());
}

void ChangeWaiterModal::frameChanged(const DialogFrame& frame) {
  // Margins are set first because the size hint read below includes them.
  const int inner = qRound(scaledSize(parentWidget(), frame.narrow ? 16 : 20));
  layout()->setContentsMargins(inner, inner, inner, inner);
  // The whole dialog keeps within 85% of the window's height.
  const int most = qRound(window()->height() * 0.85);
  // What remains is the height of everything but the list. At scale 1, with 160 for the rest, a
  // window of 500 allows 425 and gives the list 265; a window of 800 allows 680, and the list
  // stops at 340. A window of 200 would leave 10, so the floor of 80 wins over the 85% limit.
  const int rest = layout()->sizeHint().height() - m_listArea->maximumHeight();
  m_listArea->setFixedHeight(std::clamp(most - rest, qRound(scaledSize(parentWidget(), 80)),
                                        qRound(scaledSize(parentWidget(), 340))));
}

}  // namespace cashier

#include "moc_change_waiter_modal.cpp"
