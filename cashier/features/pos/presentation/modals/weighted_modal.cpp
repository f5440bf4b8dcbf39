#include "cashier/features/pos/presentation/modals/weighted_modal.h"

#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "cashier/core/ui/navigator.h"
#include "cashier/l10n/app_localizations.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

constexpr LocalizedText kWeight{"Weight, kg", "Вес, кг", "Og'irlik, kg", "Оғирлик, кг"};
constexpr LocalizedText kPrice{"Amount", "Сумма", "Summa", "Сумма"};
constexpr LocalizedText kPieces{"Pieces", "Штуки", "Dona", "Дона"};
constexpr LocalizedText kNoScale{"Scale not connected", "Весы не подключены", "Tarozi ulanmagan",
                                 "Тарози уланмаган"};
constexpr LocalizedText kScale{"Scale: %1 kg", "Весы: %1 кг", "Tarozi: %1 kg", "Тарози: %1 кг"};
constexpr LocalizedText kUseScale{"Use scale", "С весов", "Tarozidan", "Тарозидан"};
constexpr LocalizedText kAdd{"Add", "Добавить", "Qo'shish", "Қўшиш"};

std::optional<double> typedNumber(const QString& text) {
  bool ok = false;
  const double value =
      QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value) || value <= 0) return std::nullopt;
  return value;
}

}  // namespace

WeightedModal::WeightedModal(const core::Product& product, const AppLocalizations& l10n,
                             OnConfirm onConfirm, OnPieces onPieces, const ScaleState& scale,
                             Stream<ScaleState> scaleStates, QWidget* parent)
    : DialogPanel(440, parent),
      m_product(product),
      m_l10n(l10n),
      m_onConfirm(std::move(onConfirm)),
      m_onPieces(std::move(onPieces)) {
  setObjectName(QStringLiteral("weighted-modal"));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 20);
  column->setSpacing(10);
  column->addWidget(ui_kit::styledLabel(QString::fromStdString(product.name), 20, QFont::Bold,
                                        colors.textPrimary));
  if (product.pricePerKg) {
    column->addWidget(ui_kit::styledLabel(
        QString::fromStdString(core::formatCurrency(*product.pricePerKg)) + QStringLiteral(" / kg"),
        14, QFont::Normal, colors.textSecondary));
  }
  auto* modes = new QHBoxLayout;
  const auto modeButton = [&](Mode mode, const LocalizedText& label, const char* key) {
    auto* button = new ui_kit::PosButton({.label = l10n.text(label),
                                          .onPressed = [this, mode] { setMode(mode); },
                                          .height = 40,
                                          .outlined = true,
                                          .fontSize = 14});
    button->setObjectName(QString::fromLatin1(key));
    modes->addWidget(button);
  };
  modeButton(Mode::weight, kWeight, "weighted-mode-weight");
  if (product.pricePerKg) modeButton(Mode::price, kPrice, "weighted-mode-price");
  if (m_onPieces) modeButton(Mode::pieces, kPieces, "weighted-mode-pieces");
  column->addLayout(modes);
  m_input = new QLineEdit;
  m_input->setObjectName(QStringLiteral("weighted-input"));
  m_input->setMinimumHeight(48);
  column->addWidget(m_input);
  auto* scaleRow = new QHBoxLayout;
  m_scale = ui_kit::styledLabel(QString(), 14, QFont::Medium, colors.textSecondary);
  m_scale->setObjectName(QStringLiteral("weighted-scale"));
  scaleRow->addWidget(m_scale, 1);
  m_useScale = new ui_kit::PosButton(
      {.label = l10n.text(kUseScale), .height = 40, .outlined = true, .fontSize = 14});
  m_useScale->setObjectName(QStringLiteral("weighted-use-scale"));
  scaleRow->addWidget(m_useScale);
  column->addLayout(scaleRow);
  auto* add = new ui_kit::PosButton(
      {.label = l10n.text(kAdd), .onPressed = [this] { confirm(); }, .height = 52});
  add->setObjectName(QStringLiteral("weighted-confirm"));
  column->addWidget(add);
  connect(m_input, &QLineEdit::returnPressed, this, [this] { confirm(); });

  showScale(scale);
  m_scaleSubscription = scaleStates.listen([this](const ScaleState& state) { showScale(state); });
  setMode(Mode::weight);
}

void WeightedModal::setMode(Mode mode) {
  m_mode = mode;
  m_input->clear();
  m_input->setPlaceholderText(m_l10n.text(mode == Mode::weight  ? kWeight
                                          : mode == Mode::price ? kPrice
                                                                : kPieces));
  m_input->setFocus();
}

void WeightedModal::showScale(const ScaleState& state) {
  m_scaleWeight = state.connected && state.grams > 0
                      ? std::optional<double>(static_cast<double>(state.grams) / 1000)
                      : std::nullopt;
  m_scale->setText(m_scaleWeight ? m_l10n.text(kScale).arg(QString::number(*m_scaleWeight, 'f', 3))
                                 : m_l10n.text(kNoScale));
  auto options = m_useScale->options();
  options.onPressed = {};
  if (m_scaleWeight) {
    options.onPressed = [this] {
      m_mode = Mode::weight;
      m_input->setText(QString::number(*m_scaleWeight, 'f', 3));
      confirm();
    };
  }
  m_useScale->setOptions(options);
}

void WeightedModal::confirm() {
  const std::optional<double> value = typedNumber(m_input->text());
  if (!value) return;
  const Mode mode = m_mode;
  if (mode == Mode::pieces) {
    if (*value != std::floor(*value) || !m_onPieces) return;
    const OnPieces onPieces = m_onPieces;
    if (auto* nav = Navigator::of(this)) nav->pop();
    onPieces(static_cast<int64_t>(*value));
    return;
  }
  double weight = *value;
  std::optional<double> entered;
  if (mode == Mode::price) {
    if (!m_product.pricePerKg || *m_product.pricePerKg <= 0) return;
    entered = core::roundMoney(*value);
    weight = *entered / *m_product.pricePerKg;
  }
  const OnConfirm onConfirm = m_onConfirm;
  if (auto* nav = Navigator::of(this)) nav->pop();
  if (onConfirm) onConfirm(weight, entered);
}

}  // namespace cashier

#include "moc_weighted_modal.cpp"
