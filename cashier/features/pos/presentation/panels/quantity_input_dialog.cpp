/*
 * Asks for a whole number on a tap-only keypad and hands it back through a coroutine.
 * `showQuantityInputDialog` builds the panel and waits for its route to close; a key tap changes a
 * `QuantityKeypadState`, after which `refresh` redraws the number and enables or disables Apply.
 * The rules about digits and limits sit in that state, so the widgets hold no copy of them. Apply
 * closes the route with the number and Cancel with an empty result, which the caller receives as
 * no value.
 */
#include "cashier/features/pos/presentation/panels/quantity_input_dialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

#include "cashier/core/ui/fitted_scroll_area.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/widgets/system_bar_dialog_metrics.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/quantity_input_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/icons.h"
#include "ui_kit/status_tones.h"

namespace cashier {

namespace {

using namespace quantityInputTexts;

// Shared by the keys and the display box, and not multiplied by the dialog's scale as the other
// measures are.
constexpr qreal kRadius = 10;

// Colours of one button. An invalid border means no outline, and the content colour serves both
// the icon and the shade laid over a pressed button.
struct KeyLook {
  QColor ground;
  QColor border;
  QColor content;
};

// One key or footer button of the keypad, drawn as a rounded box.
class PadButton : public QAbstractButton {
 public:
  PadButton(KeyLook look, std::function<void()> action, QWidget* parent = nullptr)
      : QAbstractButton(parent), m_look(std::move(look)) {
    // Without focus, a tapped button does not take the keyboard focus from wherever it was.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
  }
  void setLook(KeyLook look) {
    m_look = std::move(look);
    update();
  }
  // Set directly after construction. Text keys leave it empty and carry a child label instead.
  std::optional<ui_kit::Icon> icon;
  qreal iconSize = 22;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(m_look.border.isValid() ? QPen(m_look.border, 1) : QPen(Qt::NoPen));
    p.setBrush(m_look.ground);
    p.drawRoundedRect(box, kRadius, kRadius);
    if (isDown()) {
      QColor shade = m_look.content;
      // A pressed button gets its own content colour at 12 percent on top, so light and dark looks
      // both react without a separate pressed colour.
      shade.setAlphaF(0.12F);
      p.setBrush(shade);
      p.setPen(Qt::NoPen);
      p.drawRoundedRect(box, kRadius, kRadius);
    }
    if (icon) ui_kit::paintIcon(p, box, *icon, m_look.content, iconSize);
  }

 private:
  KeyLook m_look;
};

// The pale box behind the number.
class DisplayBox : public QWidget {
 public:
  explicit DisplayBox(QColor ground) : m_ground(std::move(ground)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_ground);
    p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
  }

 private:
  QColor m_ground;
};

// Centres a label over the whole of `owner` by giving it a layout, so it can be called once per
// button. The label is returned for callers that name it or recolour it later.
QLabel* labelIn(QWidget* owner, const QString& text, int px, QFont::Weight weight, QColor color) {
  auto* label = ui_kit::styledLabel(text, px, weight, color);
  label->setParent(owner);
  label->setAlignment(Qt::AlignCenter);
  // Taps go to the button beneath, which then handles press, release and click itself.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Inside a button a label would draw in the button's text role.
  label->setForegroundRole(QPalette::WindowText);
  auto* fill = new QHBoxLayout(owner);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(label);
  return label;
}

// The panel shown inside the dialog route. Its constructor builds everything once, and later
// changes touch just the number and the Apply button. `k` scales the measures, so 380 at a scale
// of 1.5 becomes a width of 570.
class _QuantityInputDialog : public QFrame {
 public:
  _QuantityInputDialog(QWidget* context, const AppLocalizations& l10n, int64_t initial,
                       const QuantityInputOptions& options, double k)
      : m_context(context),
        m_width(qRound(380 * k)),
        m_edge(qRound(24 * k)),
        m_state(QuantityKeypadState::opened(initial, options.max)) {
    setObjectName(QStringLiteral("numpad-panel"));
    ui_kit::setThemeRole(this, ui_kit::ThemeRole::dialog);
    const ui_kit::AppColorTokens tokens = ui_kit::AppColorsScope::of(this);
    // Scales a measure and keeps it at 1 or more, so nothing vanishes at a small scale: 58 at 1.5
    // gives 87.
    const auto px = [k](double n) { return qMax(1, qRound(n * k)); };
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header: caption, item name and the display.
    auto* header = new QWidget;
    auto* head = new QVBoxLayout(header);
    head->setContentsMargins(px(18), 0, px(18), px(14));
    head->setSpacing(0);
    auto* caption = ui_kit::styledLabel(options.title.value_or(l10n.text(kTitle)).toUpper(), px(12),
                                        QFont::ExtraBold, tokens.textSecondary);
    caption->setObjectName(QStringLiteral("numpad-caption"));
    QFont spaced = caption->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    caption->setFont(spaced);
    head->addWidget(caption);
    // A name that is empty or all spaces gets neither a row nor the gap above it.
    if (!options.itemName.trimmed().isEmpty()) {
      head->addSpacing(px(4));
      auto* name = new ui_kit::ElidedLabel(options.itemName);
      name->setObjectName(QStringLiteral("numpad-name"));
      QFont font = name->font();
      font.setPixelSize(px(15));
      font.setWeight(QFont::Bold);
      name->setFont(font);
      head->addWidget(name);
    }
    head->addSpacing(px(12));
    auto* box = new DisplayBox(tokens.surfaceMuted);
    box->setObjectName(QStringLiteral("numpad-display-box"));
    box->setFixedHeight(px(62));
    auto* inBox = new QHBoxLayout(box);
    inBox->setContentsMargins(px(16), 0, px(16), 0);
    // Starts empty; the `refresh` call further down fills in the opening number.
    m_display = ui_kit::styledLabel(QString(), px(34), QFont::ExtraBold, tokens.textPrimary);
    m_display->setObjectName(QStringLiteral("qty-display"));
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    inBox->addWidget(m_display);
    head->addWidget(box);
    column->addWidget(header);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    ui_kit::setThemeRole(rule, ui_kit::ThemeRole::divider);
    column->addWidget(rule);

    // Keypad.
    auto* keys = new QGridLayout;
    keys->setContentsMargins(px(14), px(14), px(14), px(14));
    keys->setSpacing(px(10));
    const KeyLook keyLook{tokens.surface, tokens.border, tokens.textPrimary};
    const char* texts[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "00", "0"};
    int at = 0;
    for (const char* t : texts) {
      const QString key = QString::fromLatin1(t);
      // The key text is captured by value, because the loop variable is gone by the time the
      // button is tapped.
      auto* button = new PadButton(keyLook, [this, key] { _press(key); });
      button->setObjectName(QStringLiteral("numpad-key-") + key);
      button->setFixedHeight(px(58));
      labelIn(button, key, px(22), QFont::ExtraBold, keyLook.content)
          ->setObjectName(QStringLiteral("numpad-key-label-") + key);
      // Three keys to a row: "00" is number 9 and lands in row 3, column 0, "0" in column 1, which
      // leaves column 2 of that row for backspace.
      keys->addWidget(button, at / 3, at % 3);
      ++at;
    }
    const ui_kit::StatusTone red = ui_kit::StatusTones::dangerMark();
    auto* back = new PadButton({red.background, red.border, red.text}, [this] { _backspace(); });
    back->setObjectName(QStringLiteral("numpad-key-backspace"));
    back->setFixedHeight(px(58));
    back->icon = ui_kit::Icon::backspace;
    back->iconSize = px(22);
    keys->addWidget(back, 3, 2);
    column->addLayout(keys);

    // Footer.
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(px(14), 0, px(14), 0);
    footer->setSpacing(px(10));
    auto* cancel = new PadButton({tokens.surface, tokens.border, tokens.textSecondary}, [this] {
      // The empty result is what the caller turns into "no number".
      if (auto* nav = Navigator::of(this)) nav->pop(RouteResult());
    });
    cancel->setObjectName(QStringLiteral("numpad-cancel"));
    cancel->setFixedHeight(px(56));
    labelIn(cancel, l10n.text(kCancel).toUpper(), px(14), QFont::ExtraBold, tokens.textSecondary);
    // Built without colours, since its look depends on whether the number is valid and `refresh`
    // supplies it.
    m_apply = new PadButton({}, [this] { _confirm(); });
    m_apply->setObjectName(QStringLiteral("numpad-apply"));
    m_apply->setFixedHeight(px(56));
    m_applyLabel = labelIn(m_apply, l10n.text(kApply).toUpper(), px(14), QFont::ExtraBold,
                           ui_kit::StatusTones::plainAction().background);
    footer->addWidget(cancel);
    footer->addWidget(m_apply);
    column->addLayout(footer);
    m_enabledLook = {ui_kit::StatusTones::actionGreen(), QColor(),
                     ui_kit::StatusTones::plainAction().background};
    m_disabledLook = {tokens.surfaceMuted, QColor(), tokens.textMuted};
    // Comes after the display, the Apply button with its label and both looks are set, as it uses
    // them all.
    refresh();

    // A window too low for the keypad scrolls it, under the header's top and
    // the footer's bottom padding, which keep its bar off the round corners.
    auto* scroll = new FittedScrollArea(body);
    scroll->setObjectName(QStringLiteral("numpad-scroll"));
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, px(16), 0, px(14));
    whole->addWidget(scroll);
  }

  // Its width until the window is too narrow for it, as tall as its keys
  // until the window is too low, both clear of the window's edges.
  [[nodiscard]] QSize sizeHint() const override {
    // The context may have been destroyed while the panel lives. Then the panel keeps its own
    // width and has no height limit.
    const QWidget* window = m_context != nullptr ? m_context->window() : nullptr;
    int width = m_width;
    int limit = QWIDGETSIZE_MAX;
    if (window != nullptr) {
      // At scale 1 the edge is 24: a window 400 wide leaves 352 for the panel, one 1000 wide gives
      // the full 380.
      width = std::min(width, std::max(0, window->width() - 2 * m_edge));
      limit = qRound(systemBarDialogMetrics(m_context, m_edge).maxHeight);
    }
    return {width, std::min(layout()->totalSizeHint().height(), limit)};
  }

 private:
  void _press(const QString& key) {
    m_state.press(key);
    refresh();
  }
  void _backspace() {
    m_state.backspace();
    refresh();
  }
  void _confirm() {
    // Repeats the test behind the disabled button, so no path through here can answer with 0 or a
    // number above the maximum.
    if (!m_state.valid()) return;
    // Stored as qint64, the type that the waiting coroutine asks the answer for.
    if (auto* nav = Navigator::of(this)) nav->pop(RouteResult(QVariant(qint64(m_state.value()))));
  }
  void refresh() {
    // Shows the parsed number rather than the raw digits, so the display matches what Apply would
    // send.
    m_display->setText(QString::number(m_state.value()));
    const bool valid = m_state.valid();
    m_apply->setEnabled(valid);
    const KeyLook& look = valid ? m_enabledLook : m_disabledLook;
    m_apply->setLook(look);
    // The label draws its own text, so a new look on the button alone would leave the old text
    // colour.
    QPalette palette = m_applyLabel->palette();
    palette.setColor(QPalette::WindowText, look.content);
    m_applyLabel->setPalette(palette);
  }

  QPointer<QWidget> m_context;
  int m_width;
  int m_edge;
  QuantityKeypadState m_state;
  QLabel* m_display;
  PadButton* m_apply;
  QLabel* m_applyLabel;
  KeyLook m_enabledLook;
  KeyLook m_disabledLook;
};

}  // namespace

// The opening number is taken unchecked. An initial 0, or one above the maximum, is shown as it
// is, and Apply stays disabled until the number is valid.
QuantityKeypadState QuantityKeypadState::opened(int64_t initial, int64_t max) {
  return {.input = QString::number(initial), .replace = true, .max = max};
}

void QuantityKeypadState::press(const QString& key) {
  const QString base = replace ? QString() : input;
  replace = false;
  // The lookahead leaves the last digit in place: "05" becomes "5", and "00" becomes "0" rather
  // than an empty text.
  static const QRegularExpression leadingZeros(QStringLiteral("^0+(?=\\d)"));
  QString candidate = base + key;
  candidate.remove(leadingZeros);
  // Length is tested first, value second. With a maximum of 9999, "1200" plus "0" has five digits
  // and is dropped; with a maximum of 50, "5" plus "1" has the right length but 51 is too much.
  // Either way the earlier input stays.
  if (candidate.size() > QString::number(max).size()) return;
  bool ok = false;
  const qint64 value = candidate.toLongLong(&ok);
  if ((ok ? value : 0) > max) return;
  input = candidate;
}

void QuantityKeypadState::backspace() {
  // Deleting edits the opening number instead of replacing it: opened at 12, backspace leaves "1"
  // and a following 5 makes "15".
  replace = false;
  if (input.size() > 1) {
    input.chop(1);
  } else {
    // The last digit turns into "0", so the input is never left empty and the next digit takes the
    // zero's place.
    input = QStringLiteral("0");
  }
}

int64_t QuantityKeypadState::value() const {
  bool ok = false;
  const qint64 v = input.toLongLong(&ok);
  return ok ? v : 0;
}

bool QuantityKeypadState::valid() const {
  // Parses for itself instead of calling `value`, which gives 0 both for a real zero and for text
  // that cannot be read.
  bool ok = false;
  const qint64 v = input.toLongLong(&ok);
  return ok && v > 0 && v <= max;
}

// The options are taken by value so that they live in the coroutine. The texts come by reference
// and are read just while the panel is built, before the first wait.
QCoro::Task<std::optional<int64_t>> showQuantityInputDialog(QWidget* context,
                                                            const AppLocalizations& l10n,
                                                            int64_t initial,
                                                            QuantityInputOptions options) {
  const DialogOptions dialog{.barrierDismissible = true, .name = QStringLiteral("quantity-input")};
  auto* panel = new _QuantityInputDialog(context, l10n, initial, options, s(context, 1));
  auto showing = showDialog(context, panel, dialog);
  const RouteResult answer = co_await std::move(showing);
  // Covers Cancel and a tap outside, and also an answer that holds no number.
  if (!answer || !answer->canConvert<qint64>()) co_return std::nullopt;
  co_return static_cast<int64_t>(answer->toLongLong());
}

}  // namespace cashier
