/*
 * Keeps one small state (mode, typed text, last scale reading) and redraws the whole dialog from
 * it. Keys, mode buttons and scale readings change `m_state` and then call `_render`, which writes
 * the labels, marks the chips and gives or takes away the confirm action. `_build` makes the
 * widgets for the current window and is run again when the settings or window change, so nothing
 * the cashier entered may live in a widget. Confirming reads the results out of the state, closes
 * the dialog and calls back, in that order.
 */
#include "cashier/features/pos/presentation/modals/weighted_modal.h"

#include "cashier/features/pos/presentation/modals/weighted_modal_chips.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "cashier/core/time/timer_factory.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/weighted_texts.h"
#include "core/constants/app_constants.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/modal_card.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/pos_modal_tones.h"
#include "ui_kit/status_tones.h"

namespace cashier {

namespace {

using namespace weightedTexts;

constexpr int kNarrowWindow = 600;
constexpr qreal kRadius = 16;

QString currencyCode() {
  return QString::fromStdString(core::AppConstants::currencyCode());
}

// The window the dialog is sized for: the settings holder's, else its own.
QSize windowOf(const QWidget* context) {
  // No context gives an invalid size whose width is not above 0, which `_build` takes as not
  // narrow.
  if (context == nullptr) return {};
  if (const auto* scope = PosSettingsScope::nearest(context)) {
    if (auto size = scope->windowSize()) return size->toSize();
  }
  return context->window()->size();
}

}  // namespace

// Pointers to the widgets of the current build, which Qt's parents own. `_build` empties the whole
// struct before making new ones, so a null member means that the widget has not been made, or, for
// `piecesMode`, that the mode is not offered.
struct WeightedModal::_Parts {
  QWidget* content = nullptr;
  QScrollArea* scroll = nullptr;
  _ChoiceChip* weightMode = nullptr;
  _ChoiceChip* priceMode = nullptr;
  _ChoiceChip* piecesMode = nullptr;
  QLabel* value = nullptr;
  QLabel* unit = nullptr;
  QScrollArea* chipsArea = nullptr;
  QHBoxLayout* chipsRow = nullptr;
  // Each chip with the exact text its tap leaves in the state; `_render` compares the two as
  // strings.
  std::vector<std::pair<_ChoiceChip*, QString>> chips;
  // The mode the chips were made for; empty after each build, so the first `_fillChips` does not
  // return early.
  std::optional<_Mode> chipsMode;
  QLabel* range = nullptr;
  QLabel* derivedLabel = nullptr;
  QLabel* derived = nullptr;
  ui_kit::PosButton* confirm = nullptr;
};

WeightedModal::WeightedModal(const core::Product& product, const AppLocalizations& l10n,
                             OnConfirm onConfirm, OnPieces onPieces, const ScaleState& scale,
                             Stream<ScaleState> scaleStates, std::shared_ptr<TimerFactory> timers,
                             QWidget* context)
    : DialogPanel(480, context),
      m_l10n(l10n),
      m_onConfirm(std::move(onConfirm)),
      m_onPieces(std::move(onPieces)),
      m_timers(std::move(timers)),
      m_parts(std::make_unique<_Parts>()) {
  setObjectName(QStringLiteral("weighted-modal"));
  m_state.product = product;
  // A fresh reading is in the text before the dialog first shows.
  _applyScale(scale, false);
  // The opening state was applied above without a render, as no widgets exist yet. The listener
  // captures `this`, so the subscription is kept in the dialog's own state and must not outlive
  // it.
  m_state.subscription =
      scaleStates.listen([this](const ScaleState& state) { _applyScale(state, true); });
  _build();
}

// Defined here, where `_Parts` is a complete type: the `unique_ptr` cannot delete it from the
// header's forward declaration.
WeightedModal::~WeightedModal() = default;

// Readings are judged by the clock of the timers given, so a test or a caller can set the time;
// without timers the system clock is used.
core::DateTime WeightedModal::_now() const {
  return m_timers ? m_timers->clock().now() : core::SystemClock::instance().now();
}

// The reading is stored even when it leaves the text alone. One that arrives in price mode is thus
// still there when `_setMode` returns to weight, where it is judged again against the time of that
// moment.
void WeightedModal::_applyScale(const std::optional<ScaleState>& state, bool notify) {
  if (!state) return;
  m_state.scale = state;
  const std::optional<QString> text = _applyScaleState(state, m_state.mode, m_state.text, _now());
  if (!text) return;
  m_state.text = *text;
  if (notify) _render();
}

// A tap on the mode already chosen returns at once and so keeps the text. A real change clears it,
// because the digits would mean something else: 2 kilograms is not 2 pieces.
void WeightedModal::_setMode(_Mode mode) {
  if (mode == m_state.mode) return;
  if (mode == _Mode::pieces && !m_onPieces) return;
  m_state.mode = mode;
  m_state.text.clear();
  // The mode and the empty text must be set first, since `_applyScale` decides from both. It
  // renders only if the reading gives a new text, hence the `_render` that follows in any case.
  if (mode == _Mode::weight) _applyScale(m_state.scale, true);
  _render();
}

// Everything the callbacks need is copied to locals before the pop, so nothing after it reads the
// dialog. Validity is checked here again, whatever state the button was in.
void WeightedModal::_onConfirm() {
  if (!m_state._isValid()) return;
  const _Mode mode = m_state.mode;
  const OnConfirm onConfirm = m_onConfirm;
  const OnPieces onPieces = m_onPieces;
  const int64_t pieces = m_state._pieces();
  const double weight = m_state._weight();
  // In price mode the typed amount goes along with the weight, because rounding to grams loses it:
  // 10000 at 30000 a kilogram is 0.333 kg, and 0.333 × 30000 gives 9990. In weight mode there is
  // no such amount, so it stays empty.
  const std::optional<double> entered =
      mode == _Mode::price ? std::optional<double>(core::roundMoney(m_state._parsedInput()))
                           : std::nullopt;
  if (auto* nav = Navigator::of(this)) nav->pop();
  if (mode == _Mode::pieces) {
    if (onPieces) onPieces(pieces);
    return;
  }
  if (onConfirm) onConfirm(weight, entered);
}

void WeightedModal::_onKey(const QString& key) {
  m_state._onKey(key);
  _render();
}

void WeightedModal::_onBackspace() {
  m_state._onBackspace();
  _render();
}

void WeightedModal::_onClear() {
  m_state._onClear();
  _render();
}

QString WeightedModal::_unit() const {
  switch (m_state.mode) {
    case _Mode::weight:
      return QStringLiteral("kg");
    case _Mode::price:
      return currencyCode();
    case _Mode::pieces:
      return m_l10n.text(kPiecesUnit);
  }
  return {};
}

// --- Layout --------------------------------------------------------------------

// Stands in for the frame the order dialogs will share: the width and inner
// spacing by the window, the card, and the content scrolling inside it. The
// margins around it are still the navigator's.
void WeightedModal::_build() {
  // While set, `_render` returns at once: the parts are emptied and refilled below, and a render
  // in between would meet null widgets. It must be cleared before the `_render` at the end.
  m_building = true;
  const QSize window = windowOf(parentWidget() != nullptr ? parentWidget() : this);
  // A window 500 wide gives a card of at most 475; at 600 the limit is 480, or 760 in landscape.
  // Narrow wins over landscape, and an unknown width of 0 does not count as narrow.
  const bool narrow = window.width() > 0 && window.width() < kNarrowWindow;
  const bool landscape = isMonoblockLandscape(this);
  const int width = narrow ? qRound(window.width() * 0.95) : (landscape ? 760 : 480);
  m_spacing = narrow ? 16 : 24;
  setMinimumWidth(0);
  // `sizeHint` starts from this maximum, so the width chosen here reaches the navigator through
  // it.
  setMaximumWidth(width);

  // A widget holds one layout, so the old one must go before a new one can be installed. Deleting
  // a layout leaves its widgets alive, so the old scroll area is removed separately: hidden now,
  // and deleted once control is back in the event loop, as the rebuild itself runs inside an
  // event.
  delete layout();
  if (m_parts->scroll != nullptr) {
    m_parts->scroll->hide();
    m_parts->scroll->deleteLater();
  }
  *m_parts = _Parts{};
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("weighted-scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(m_spacing, m_spacing, m_spacing, m_spacing);
  column->setSpacing(m_spacing);
  m_parts->content = content;
  m_parts->scroll = scroll;
  if (landscape) {
    _buildLandscapeLayout(column);
  } else {
    _buildVerticalLayout(column);
  }
  scroll->setWidget(content);
  // The scroll area paints what it holds unless told otherwise: the card shows through.
  content->setAutoFillBackground(false);
  frame->addWidget(scroll);
  m_building = false;
  _render();
  // The new content may need another height, so the parent is told to ask for the size hint again.
  updateGeometry();
}

void WeightedModal::_buildVerticalLayout(QVBoxLayout* column) {
  column->addLayout(_header());
  column->addLayout(_modeButtons());
  column->addWidget(_activeField());
  column->addWidget(_quickChips());
  column->addWidget(_rangeHint());
  column->addWidget(_derivedField());
  column->addWidget(_keypad());
  column->addLayout(_actions());
}

// The same parts as in the upright form, with the keypad moved beside the fields at a width ratio
// of 5 to 4. The header and the actions still span the full width.
void WeightedModal::_buildLandscapeLayout(QVBoxLayout* column) {
  column->addLayout(_header());
  auto* columns = new QHBoxLayout;
  columns->setSpacing(m_spacing);
  auto* left = new QVBoxLayout;
  left->setSpacing(m_spacing);
  left->addLayout(_modeButtons());
  left->addWidget(_activeField());
  left->addWidget(_quickChips());
  left->addWidget(_rangeHint());
  left->addWidget(_derivedField());
  // Takes up the height left over beside the keypad, so the fields stay together at the top.
  left->addStretch();
  columns->addLayout(left, 5);
  columns->addWidget(_keypad(), 4);
  column->addLayout(columns);
  column->addLayout(_actions());
}

QLayout* WeightedModal::_header() {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto px = [this](qreal n) { return qRound(scaledSize(this, n)); };
  auto* row = new QHBoxLayout;
  row->setSpacing(px(12));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(px(4));
  auto* name = ui_kit::styledLabel(QString::fromStdString(m_state.product.name), px(20),
                                   QFont::Bold, colors.textPrimary);
  name->setObjectName(QStringLiteral("weighted-name"));
  name->setWordWrap(true);
  // Two lines at most; a longer name is cut at the second.
  name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2);
  texts->addWidget(name);
  auto* perKg = ui_kit::styledLabel(m_l10n.text(kPerKg).arg(QString::fromStdString(
                                        core::NumExt::currency(m_state._pricePerKg()))),
                                    px(14), QFont::Medium, colors.textSecondary);
  perKg->setObjectName(QStringLiteral("weighted-price-per-kg"));
  texts->addWidget(perKg);
  row->addLayout(texts, 1);
  auto* close = new ui_kit::PosButton({.onPressed =
                                           [this] {
                                             if (auto* nav = Navigator::of(this)) nav->pop();
                                           },
                                       .icon = ui_kit::Icon::close,
                                       .foregroundColor = colors.textSecondary,
                                       .height = std::max(kWeightedMinTouch, scaledSize(this, 44)),
                                       .outlined = true});
  close->setObjectName(QStringLiteral("weighted-close"));
  row->addWidget(close, 0, Qt::AlignTop);
  return row;
}

QLayout* WeightedModal::_modeButtons() {
  const bool hovers = !usesMobileLayout(this);
  const qreal font = scaledSize(this, 15);
  // The minimum height follows the scale but does not fall below `kWeightedMinTouch`, so the
  // buttons can still be hit with a finger at small scales.
  const auto mode = [&](_Mode m, const QString& label, const char* key) {
    auto* chip =
        new _ChoiceChip(_ChoiceChip::Look::mode, label, font, hovers, [this, m] { _setMode(m); });
    chip->setObjectName(QString::fromLatin1(key));
    chip->setMinimumHeight(qRound(std::max(kWeightedMinTouch, scaledSize(this, 52))));
    return chip;
  };
  auto* row = new QHBoxLayout;
  row->setSpacing(qRound(scaledSize(this, 8)));
  m_parts->weightMode = mode(_Mode::weight, m_l10n.text(kWeightMode), "weighted-mode-weight");
  m_parts->priceMode =
      mode(_Mode::price, m_l10n.text(kPriceMode).arg(currencyCode()), "weighted-mode-price");
  row->addWidget(m_parts->weightMode, 1);
  row->addWidget(m_parts->priceMode, 1);
  // Without a pieces action the button is not made and `piecesMode` stays null, which `_render`
  // checks for; `_setMode` refuses that mode as well.
  if (m_onPieces) {
    m_parts->piecesMode = mode(_Mode::pieces, m_l10n.text(kPiecesMode), "weighted-mode-pieces");
    row->addWidget(m_parts->piecesMode, 1);
  }
  return row;
}

// Both labels start empty and get their texts from `_render`. The stretches on either side centre
// the pair, and the shared baseline lines up the small unit with the large number.
QWidget* WeightedModal::_activeField() {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  auto* field = new QWidget;
  auto* row = new QHBoxLayout(field);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(qRound(scaledSize(this, 8)));
  row->addStretch();
  m_parts->value = ui_kit::styledLabel(QString(), qRound(scaledSize(this, 40)), QFont::ExtraBold,
                                       colors.textPrimary);
  m_parts->value->setObjectName(QStringLiteral("weighted-value"));
  m_parts->unit = ui_kit::styledLabel(QString(), qRound(scaledSize(this, 20)), QFont::DemiBold,
                                      colors.textSecondary);
  m_parts->unit->setObjectName(QStringLiteral("weighted-unit"));
  row->addWidget(m_parts->value, 0, Qt::AlignBaseline);
  row->addWidget(m_parts->unit, 0, Qt::AlignBaseline);
  row->addStretch();
  return field;
}

// Makes just the empty strip; `_fillChips` puts the chips in, since they depend on the mode. Both
// scroll bars are off, so a bar cannot take height from the one row.
QWidget* WeightedModal::_quickChips() {
  auto* area = new QScrollArea;
  area->setObjectName(QStringLiteral("weighted-chips"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->viewport()->setAutoFillBackground(false);
  auto* strip = new QWidget;
  strip->setAutoFillBackground(false);
  m_parts->chipsRow = new QHBoxLayout(strip);
  m_parts->chipsRow->setContentsMargins(0, 0, 0, 0);
  m_parts->chipsRow->setSpacing(qRound(scaledSize(this, 8)));
  area->setWidget(strip);
  // Repeated after `setWidget`, which turns the background fill on.
  strip->setAutoFillBackground(false);
  // Fixed here because `_fillChips` reads this height for its chips, possibly before a layout has
  // run.
  area->setFixedHeight(qRound(std::max(kWeightedMinTouch, scaledSize(this, 44))));
  m_parts->chipsArea = area;
  return area;
}

// Runs on every render but rebuilds just when the mode has changed, so typing a digit does not
// replace the chips.
void WeightedModal::_fillChips() {
  if (m_parts->chipsMode == m_state.mode) return;
  m_parts->chipsMode = m_state.mode;
  // A deleted chip also leaves the layout; the loop below takes out what remains, such as the
  // closing stretch.
  for (auto& [chip, _] : m_parts->chips) delete chip;
  m_parts->chips.clear();
  while (QLayoutItem* item = m_parts->chipsRow->takeAt(0)) delete item;
  const std::vector<double> values = _quickValues(m_state.mode);
  const bool row = values.size() >= 2;
  // `isVisibleTo` tells whether the row would show once the dialog does. Plain `isVisible` is
  // false for everything before the first show and would give a wrong answer during the first
  // build.
  if (m_parts->chipsArea->isVisibleTo(this) != row) {
    m_parts->chipsArea->setVisible(row);
    // The card is as tall as what it holds: it is placed again.
    updateGeometry();
  }
  if (!row) return;
  const bool hovers = !usesMobileLayout(this);
  const qreal font = scaledSize(this, 15);
  int index = 0;
  for (const double value : values) {
    QString label;
    std::function<void()> tap;
    switch (m_state.mode) {
      case _Mode::weight:
        label = _formatWeightLabel(value);
        tap = [this, value] { _onQuickWeight(value); };
        break;
      case _Mode::price:
        label = _formatPriceLabel(value);
        tap = [this, value] { _onQuickPrice(value); };
        break;
      case _Mode::pieces:
        label = m_l10n.text(kPiecesChip).arg(QString::number(value, 'f', 0));
        tap = [this, value] { _onQuickPieces(value); };
        break;
    }
    auto* chip = new _ChoiceChip(_ChoiceChip::Look::quick, label, font, hovers, std::move(tap));
    chip->setObjectName(QStringLiteral("weighted-chip-%1").arg(index++));
    chip->setFixedHeight(m_parts->chipsArea->height());
    chip->setMinimumWidth(qRound(scaledSize(this, 76)));
    m_parts->chipsRow->addWidget(chip);
    // In a shown row the layout would show it a turn of the loop later.
    chip->show();
    // What the chip's tap sets, which marks it as chosen while it stands.
    QString sets = m_state.mode == _Mode::weight && value != std::floor(value)
                       ? QString::number(value, 'g', QLocale::FloatingPointShortest)
                       : QString::number(value, 'f', 0);
    m_parts->chips.emplace_back(chip, std::move(sets));
  }
  // Keeps the chips at the left instead of spreading them over the width.
  m_parts->chipsRow->addStretch();
}

QWidget* WeightedModal::_rangeHint() {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  m_parts->range = ui_kit::styledLabel(QString(), qRound(scaledSize(this, 13)), QFont::Normal,
                                       colors.textSecondary);
  m_parts->range->setObjectName(QStringLiteral("weighted-range"));
  m_parts->range->setAlignment(Qt::AlignCenter);
  m_parts->range->setWordWrap(true);
  return m_parts->range;
}

// The counterpart of what was typed: `_render` puts the price here in weight mode, the weight in
// price mode and a note on the pieces in pieces mode.
QWidget* WeightedModal::_derivedField() {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  auto* box = new QFrame;
  ui_kit::setThemeRole(box, ui_kit::ThemeRole::card);
  auto* row = new QHBoxLayout(box);
  const int pad = qRound(scaledSize(this, 14));
  row->setContentsMargins(pad, pad, pad, pad);
  m_parts->derivedLabel = ui_kit::styledLabel(QString(), qRound(scaledSize(this, 14)),
                                              QFont::Medium, colors.textSecondary);
  m_parts->derivedLabel->setObjectName(QStringLiteral("weighted-derived-label"));
  m_parts->derived =
      ui_kit::styledLabel(QString(), qRound(scaledSize(this, 18)), QFont::Bold, colors.textPrimary);
  m_parts->derived->setObjectName(QStringLiteral("weighted-derived"));
  row->addWidget(m_parts->derivedLabel);
  row->addStretch();
  row->addWidget(m_parts->derived);
  return box;
}

QWidget* WeightedModal::_keypad() {
  return new _NumericPad(*this, std::max(kWeightedMinTouch, scaledSize(this, 60)));
}

QLayout* WeightedModal::_actions() {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const qreal height = scaledSize(this, isMonoblockLandscape(this) ? 128 : 112);
  const qreal font = scaledSize(this, 20);
  auto* row = new QHBoxLayout;
  row->setSpacing(qRound(scaledSize(this, 12)));
  auto* clear = new ui_kit::PosButton({.label = m_l10n.text(kClear),
                                       .onPressed = [this] { _onClear(); },
                                       .color = colors.textSecondary,
                                       .height = height,
                                       .outlined = true,
                                       .fontSize = font});
  clear->setObjectName(QStringLiteral("weighted-clear"));
  // The disabled button keeps its green at 0.4 opacity.
  QColor dimmed = ui_kit::StatusTones::actionGreen();
  dimmed.setAlphaF(0.4F);
  // Made without an action; `_render` supplies one as soon as the state is valid.
  m_parts->confirm =
      new ui_kit::PosButton({.label = m_l10n.text(kAdd),
                             .color = ui_kit::StatusTones::actionGreen(),
                             .disabledColor = dimmed,
                             .disabledForegroundColor = ui_kit::PosModalTones::onAccent(),
                             .height = height,
                             .fontSize = font});
  m_parts->confirm->setObjectName(QStringLiteral("weighted-confirm"));
  // Equal halves whatever their labels, even in a card narrower than both.
  for (ui_kit::PosButton* button : {clear, m_parts->confirm}) {
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->addWidget(button, 1);
  }
  return row;
}

// --- Keypad and state to screen -------------------------------------------------

void WeightedModal::_render() {
  // The second test covers a call before the first build, when the parts are still empty.
  if (m_building || m_parts->value == nullptr) return;
  const _Mode mode = m_state.mode;
  m_parts->weightMode->setChosen(mode == _Mode::weight);
  m_parts->priceMode->setChosen(mode == _Mode::price);
  if (m_parts->piecesMode != nullptr) m_parts->piecesMode->setChosen(mode == _Mode::pieces);

  // The zero and the grouped money exist in the label alone. `m_state.text` stays empty or as
  // typed, so the next key is added to plain digits and not to a formatted amount.
  QString shown = m_state.text;
  if (shown.isEmpty()) {
    shown = mode == _Mode::weight ? QStringLiteral("0.0") : QStringLiteral("0");
  } else if (mode == _Mode::price) {
    shown = QString::fromStdString(core::formatTypedMoney(m_state.text.toStdString()));
  }
  m_parts->value->setText(shown);
  m_parts->unit->setText(_unit());

  // Comes before the marking below, because a mode change replaces the very chips to be marked.
  _fillChips();
  // Equality is by text, not by number: typing "0.5" marks the chip for 0.5, while a scale reading
  // of "0.500" does not.
  for (auto& [chip, sets] : m_parts->chips) chip->setChosen(sets == m_state.text);

  const auto oneDecimal = [](double v) { return QString::number(v, 'f', 1); };
  // The limits are weights in price mode too, as the amount there is turned into a weight.
  m_parts->range->setText(mode == _Mode::pieces
                              ? m_l10n.text(kPiecesNote)
                              : m_l10n.text(kRange).arg(oneDecimal(m_state._minWeight()),
                                                        oneDecimal(m_state._maxWeight())));
  switch (mode) {
    case _Mode::weight:
      m_parts->derivedLabel->setText(m_l10n.text(kPriceLabel).arg(currencyCode()));
      m_parts->derived->setText(QString::fromStdString(core::NumExt::currency(m_state._total())));
      break;
    case _Mode::price:
      m_parts->derivedLabel->setText(m_l10n.text(kWeightLabel));
      // Three decimals, so that every gram of the rounded weight shows: 0.333 kg.
      m_parts->derived->setText(QString::number(m_state._weight(), 'f', 3) + QStringLiteral(" kg"));
      break;
    case _Mode::pieces: {
      // Pieces are weighed later, so no price can be worked out yet; the price label stands beside
      // a pending note, or beside another text while the count is 0.
      const int64_t pieces = m_state._pieces();
      m_parts->derivedLabel->setText(m_l10n.text(kPriceLabel).arg(currencyCode()));
      m_parts->derived->setText(pieces > 0 ? m_l10n.text(kPendingPieces).arg(pieces)
                                           : m_l10n.text(kNoPieces));
      break;
    }
  }

  // The options are read, changed in one field and set again, which keeps the label, colours and
  // sizes from `_actions`. An empty function takes the action away while the input is not valid.
  auto options = m_parts->confirm->options();
  options.onPressed = m_state._isValid() ? std::function<void()>([this] { _onConfirm(); })
                                         : std::function<void()>();
  m_parts->confirm->setOptions(std::move(options));
}

// In a window 500 wide the maximum is 475, but a parent of that width leaves 500 − 80 = 420, and
// the smaller one is used. A parent no wider than 80 is ignored, as it would leave no width at
// all.
QSize WeightedModal::sizeHint() const {
  // The navigator keeps dialogs 40 from its sides, which the narrow form's
  // 0.95 of the window does not leave; the card takes the room there is.
  constexpr int kNavigatorInsets = 80;
  int width = maximumWidth();
  if (const QWidget* area = parentWidget(); area != nullptr && area->width() > kNavigatorInsets) {
    width = std::min(width, area->width() - kNavigatorInsets);
  }
  // The height comes from the content's layout and not from the scroll area, whose own hint is
  // capped by Qt and would make the card scroll too early. Word-wrapped labels make the height
  // depend on the width, hence the two ways to ask; before the first build there is no content and
  // the height is 0.
  const QLayout* inner = m_parts->content != nullptr ? m_parts->content->layout() : nullptr;
  if (inner == nullptr) return {width, 0};
  const int height = inner->hasHeightForWidth() ? inner->totalHeightForWidth(width)
                                                : inner->totalSizeHint().height();
  return {width, height};
}

bool WeightedModal::event(QEvent* event) {
  // A new window size or scale is a new layout; the state stays.
  if (event->type() == PosSettingsChangeEvent::type()) _build();
  return DialogPanel::event(event);
}

// Draws the card under the children. The viewport and the content do not fill their backgrounds,
// so this is what shows between the fields.
void WeightedModal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  ui_kit::paintModalCard(p, QRectF(rect()),
                         ui_kit::modalCardDecoration(ui_kit::AppColors::of(this)), kRadius);
}

}  // namespace cashier

#include "moc_weighted_modal.cpp"
