#include "cashier/features/pos/presentation/modals/change_waiter_modal.h"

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
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

constexpr LocalizedText kTitle{"Change waiter", "Сменить официанта", "Ofitsant almashtirish",
                               "Официант алмаштириш"};
constexpr LocalizedText kSearchHint{"Search waiter...", "Поиск официанта...",
                                    "Ofitsiantni qidirish...", "Официантни қидириш..."};
constexpr LocalizedText kNone{"No waiters found", "Официанты не найдены", "Ofitsiantlar topilmadi",
                              "Официантлар топилмади"};
constexpr LocalizedText kFailed{
    "Failed to load waiters: ", "Не удалось загрузить официантов: ",
    "Ofitsiantlarni yuklab bo'lmadi: ", "Официантларни юклаб бўлмади: "};

constexpr int kWidth = 520;
const QColor kGreen(0xFF38A169);

}  // namespace

ChangeWaiterModal::ChangeWaiterModal(Consumer& consumer, std::optional<std::string> waiterId,
                                     OnChoice onChoice, QWidget* parent)
    : DialogPanel(qRound(scaledSize(parent, kWidth)), parent),
      m_consumer(consumer),
      m_waiterId(std::move(waiterId)),
      m_onChoice(std::move(onChoice)) {
  setObjectName(QStringLiteral("waiter-modal"));
  const AppLocalizations& l10n = *consumer.read(appLocalizationsProvider);
  const auto s = [parent](qreal v) { return qRound(scaledSize(parent, v)); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(20), s(16), s(20), s(16));
  column->setSpacing(s(10));

  column->addLayout(modalHeader(this, parent, ui_kit::Icon::person, kGreen, l10n.text(kTitle),
                                QStringLiteral("waiter-close")));

  auto* search = new QLineEdit;
  search->setObjectName(QStringLiteral("waiter-search"));
  search->setPlaceholderText(l10n.text(kSearchHint));
  connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_search = text;
    renderList();
  });
  column->addWidget(search);

  auto* list = new QWidget;
  m_rows = new QVBoxLayout(list);
  m_rows->setContentsMargins(0, 0, 0, 0);
  m_rows->setSpacing(0);
  column->addWidget(modalListArea(list, s(340)));

  renderList();
}

void ChangeWaiterModal::renderList() {
  m_consumer.render([this] {
    const auto staff = m_consumer.watch(employeesProvider);
    clearModalRows(m_rows);
    const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
    const int scale100 = qRound(scaledSize(parentWidget(), 100));
    const auto s = [scale100](int v) { return v * scale100 / 100; };
    const auto centred = [&](const QString& text, const QColor& color, const char* key) {
      auto* label = ui_kit::styledLabel(text, s(14), QFont::Normal, color);
      label->setObjectName(QLatin1String(key));
      label->setAlignment(Qt::AlignCenter);
      label->setWordWrap(true);
      m_rows->addWidget(label, 1);
    };
    if (staff.isLoading() && !staff.hasValue()) {
      centred(QStringLiteral("…"), colors.textSecondary, "waiter-loading");
      return;
    }
    if (staff.hasError()) {
      centred(l10n.text(kFailed) + QString::fromStdString(staff.errorText()), QColor(0xFFEF4444),
              "waiter-error");
      return;
    }
    const QString needle = m_search.toLower();
    std::vector<core::User> waiters;
    for (const core::User& user : *staff.value()) {
      if (user.role != core::UserRole::waiter) continue;
      if (!needle.isEmpty() && !QString::fromStdString(user.name).toLower().contains(needle)) {
        continue;
      }
      waiters.push_back(user);
    }
    if (waiters.empty()) {
      centred(l10n.text(kNone), colors.textMuted, "waiter-empty");
      return;
    }
    std::vector<QWidget*> rows;
    for (const core::User& user : waiters) {
      const bool current = m_waiterId && *m_waiterId == user.id;
      auto* row = new PersonRow(QString::fromStdString(user.name), localized(l10n, user.role),
                                scale100, current);
      row->setObjectName(QStringLiteral("waiter-row-") + QString::fromStdString(user.id));
      row->setEnabled(!current);
      connect(row, &QAbstractButton::clicked, this, [this, user] {
        const OnChoice onChoice = m_onChoice;
        if (auto* nav = Navigator::of(this)) nav->pop();
        if (onChoice) onChoice(user);
      });
      rows.push_back(row);
    }
    fillModalRows(m_rows, rows);
  });
}

}  // namespace cashier

#include "moc_change_waiter_modal.cpp"
