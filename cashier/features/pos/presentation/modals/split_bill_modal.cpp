#include "cashier/features/pos/presentation/modals/split_bill_modal.h"

#include <algorithm>
#include <string>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

constexpr LocalizedText kTitle{"Split bill", "Разделить счёт", "Hisobni bo'lish", "Ҳисобни бўлиш"};
constexpr LocalizedText kTotal{"Total: ", "Итого: ", "Jami: ", "Жами: "};
constexpr LocalizedText kPeople{" people", " чел.", " kishi", " киши"};
constexpr LocalizedText kConfirm{"Confirm", "Подтвердить", "Tasdiqlash", "Тасдиқлаш"};
// The name each person starts with, the same in every language.
constexpr const char* kPersonSuffix = "-kishi";

constexpr int kWidth = 520;
const QColor kGreen(0xFF38A169);

QString money(double amount) {
  return QString::fromStdString(core::formatCurrency(amount));
}

}  // namespace

SplitBillModal::SplitBillModal(const AppLocalizations& l10n, double total, OnSplit onSplit,
                               QWidget* parent)
    : DialogPanel(qRound(scaledSize(parent, kWidth)), parent),
      m_l10n(l10n),
      m_total(total),
      m_onSplit(std::move(onSplit)) {
  setObjectName(QStringLiteral("split-modal"));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto s = [parent](qreal v) { return qRound(scaledSize(parent, v)); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(20), s(16), s(20), s(16));
  column->setSpacing(s(12));

  column->addLayout(modalHeader(this, parent, ui_kit::Icon::groups, kGreen, l10n.text(kTitle),
                                QStringLiteral("split-close")));

  auto* totalLine =
      ui_kit::styledLabel(l10n.text(kTotal) + money(total), s(16), QFont::DemiBold, kGreen);
  totalLine->setObjectName(QStringLiteral("split-total"));
  column->addWidget(totalLine);

  auto* quick = new QHBoxLayout;
  quick->setSpacing(s(8));
  for (int64_t n = 2; n <= 5; ++n) {
    auto* button = new ui_kit::PosButton({.label = QString::number(n) + l10n.text(kPeople),
                                          .onPressed = [this, n] { setSplitCount(n); },
                                          .color = kGreen,
                                          .minWidth = qInf(),
                                          .height = scaledSize(parent, 44),
                                          .outlined = true,
                                          .fontSize = 14});
    button->setObjectName(QStringLiteral("split-quick-%1").arg(n));
    m_quick.emplace_back(n, button);
    quick->addWidget(button, 1);
  }
  column->addLayout(quick);

  auto* stepper = new QHBoxLayout;
  stepper->addStretch();
  auto* minus =
      new ui_kit::PosButton({.label = QStringLiteral("−"),
                             .onPressed =
                                 [this] {
                                   if (static_cast<int64_t>(m_persons.size()) > kMinPersons) {
                                     setSplitCount(static_cast<int64_t>(m_persons.size()) - 1);
                                   }
                                 },
                             .color = colors.danger,
                             .height = scaledSize(parent, 44)});
  minus->setObjectName(QStringLiteral("split-minus"));
  m_count = ui_kit::styledLabel({}, s(18), QFont::Bold, colors.textPrimary);
  m_count->setObjectName(QStringLiteral("split-count"));
  auto* plus =
      new ui_kit::PosButton({.label = QStringLiteral("+"),
                             .onPressed =
                                 [this] {
                                   if (static_cast<int64_t>(m_persons.size()) < kMaxPersons) {
                                     setSplitCount(static_cast<int64_t>(m_persons.size()) + 1);
                                   }
                                 },
                             .color = kGreen,
                             .height = scaledSize(parent, 44)});
  plus->setObjectName(QStringLiteral("split-plus"));
  stepper->addWidget(minus);
  stepper->addSpacing(s(16));
  stepper->addWidget(m_count);
  stepper->addSpacing(s(16));
  stepper->addWidget(plus);
  stepper->addStretch();
  column->addLayout(stepper);

  auto* divider = new QFrame;
  ui_kit::setThemeRole(divider, ui_kit::ThemeRole::divider);
  divider->setFixedHeight(1);
  column->addWidget(divider);

  auto* rows = new QWidget;
  m_rows = new QVBoxLayout(rows);
  m_rows->setContentsMargins(0, 0, 0, 0);
  m_rows->setSpacing(s(6));
  column->addWidget(modalListArea(rows, s(250)));

  auto* confirm = new ui_kit::PosButton({.label = l10n.text(kConfirm),
                                         .onPressed =
                                             [this] {
                                               const OnSplit onSplit = m_onSplit;
                                               const std::vector<SplitPerson> persons = m_persons;
                                               if (onSplit) onSplit(persons);
                                               if (auto* nav = Navigator::of(this)) nav->pop();
                                             },
                                         .icon = ui_kit::Icon::check,
                                         .color = kGreen,
                                         .minWidth = qInf(),
                                         .height = scaledSize(parent, ps(parent).buttonHeight),
                                         .fontSize = ps(parent).buttonFontSize});
  confirm->setObjectName(QStringLiteral("split-confirm"));
  column->addWidget(confirm);

  setSplitCount(kMinPersons);
}

void SplitBillModal::setSplitCount(int64_t count) {
  // Every count starts the persons afresh: names typed before are lost.
  const std::vector<double> amounts = equalSplitAmounts(count, m_total, core::moneyRoundingUnit());
  const double percent = 100.0 / static_cast<double>(count);
  m_persons.clear();
  for (int64_t i = 0; i < count; ++i) {
    const double amount = i < static_cast<int64_t>(amounts.size()) ? amounts[i] : 0;
    m_persons.push_back({std::to_string(i + 1) + kPersonSuffix, percent, amount});
  }
  render();
}

void SplitBillModal::render() {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto s = [this](qreal v) { return qRound(scaledSize(parentWidget(), v)); };
  const auto count = static_cast<int64_t>(m_persons.size());
  m_count->setText(QString::number(count) + m_l10n.text(kPeople));
  for (auto& [n, button] : m_quick) {
    ui_kit::PosButton::Options options = button->options();
    options.outlined = n != count;
    button->setOptions(options);
  }
  while (QLayoutItem* item = m_rows->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (std::size_t i = 0; i < m_persons.size(); ++i) {
    const SplitPerson& person = m_persons[i];
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(s(10));
    line->addWidget(ui_kit::styledLabel(QString::number(i + 1), s(14), QFont::Bold, kGreen));
    auto* name = new QLineEdit(QString::fromStdString(person.label));
    name->setObjectName(QStringLiteral("split-person-%1").arg(i));
    name->setFrame(false);
    connect(name, &QLineEdit::textEdited, this, [this, i](const QString& text) {
      if (i < m_persons.size()) m_persons[i] = m_persons[i].withLabel(text.toStdString());
    });
    line->addWidget(name, 1);
    line->addWidget(ui_kit::styledLabel(QString::number(person.percent, 'f', 1) + QLatin1Char('%'),
                                        s(13), QFont::Normal, colors.textSecondary));
    auto* amount = ui_kit::styledLabel(money(person.amount), s(14), QFont::Bold, kGreen);
    amount->setObjectName(QStringLiteral("split-person-amount-%1").arg(i));
    line->addWidget(amount);
    m_rows->addWidget(row);
  }
  m_rows->addStretch();
}

}  // namespace cashier

#include "moc_split_bill_modal.cpp"
