/*
 * Draws an on-screen keyboard and turns its key presses into edits of one line edit. The
 * constructor makes the toolbar and an empty key container, which build() then fills from
 * rowKeys(); a language switch runs build() again, while shift only relabels the existing keys.
 * Object names link these steps: addKey() stores a key's unshifted text in its name, and
 * refreshLabels() finds the keys and works out their labels from it. Presses reach the field
 * through insertText() and backspace(), which then hand the field's text to the change callback.
 */
#include "ui_kit/virtual_keyboard_overlay.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <array>

#include "ui_kit/icons.h"

namespace ui_kit {

namespace {

constexpr QRgb kPanel = 0xFFD1D5DB;
constexpr QRgb kToolbar = 0xFFBFC5CD;
constexpr QRgb kToolbarBorder = 0xFFA0A0A0;
constexpr QRgb kDigitKey = 0xFFEEEEEE;
constexpr QRgb kActionKey = 0xFFADB5BD;
constexpr QRgb kGreen = 0xFF0BC266;
constexpr QRgb kShiftOff = 0xDD000000;
constexpr int kMargin = 3;
constexpr int kToolbarHeight = 49;  // 48.5, on whole pixels
constexpr int kRowHeight = 44;
constexpr int kRows = 5;
constexpr qreal kKeyInset = 1.5;
constexpr qreal kKeyRadius = 5;

const QString kTurnedComma = QString(QChar(0x02BB));

// Keys that shift leaves as they are.
bool caseless(const QString& text) {
  // One letter is enough to give the key a case: "5" and "-" are caseless, while "o" with the
  // turned comma is not and becomes a capital O with the same comma.
  for (const QChar c : text) {
    if (!c.isDigit() && c != u' ' && c != u',' && c != u'.' && c != u'-') return false;
  }
  return true;
}

// One key: a rounded box in its colour with a label or an icon.
class Key : public QAbstractButton {
 public:
  Key(QColor color, QWidget* parent) : QAbstractButton(parent), m_color(color) {
    // Clicking a focusable button would pull the focus, and with it the caret, out of the field
    // being typed in.
    setFocusPolicy(Qt::NoFocus);
    // With the width hint ignored, the stretch units given in addKey() and addAction() decide the
    // width, so a longer label does not widen its key.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(kRowHeight);
  }

  // The icon takes the place of the label in paintEvent(). These are plain members, so update()
  // has to ask for the repaint.
  void setIcon(Icon icon, QColor color, qreal size) {
    m_icon = icon;
    m_iconColor = color;
    m_iconSize = size;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rows have no spacing of their own; two neighbouring insets of 1.5 make the 3 pixel gap
    // between keys. The gap still belongs to the keys, so a touch there hits one of them.
    const QRectF box = QRectF(rect()).adjusted(kKeyInset, kKeyInset, -kKeyInset, -kKeyInset);
    painter.setPen(Qt::NoPen);
    // A fully transparent colour means an icon alone, without edge, box or pressed look, as for
    // the hide key in the toolbar.
    if (m_color.alpha() == 0) {
      if (m_icon) paintIcon(painter, box, *m_icon, m_iconColor, m_iconSize);
      return;
    }
    // Elevation 1: a faint edge under the key.
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawRoundedRect(box.translated(0, 1), kKeyRadius, kKeyRadius);
    painter.setBrush(isDown() ? m_color.darker(110) : m_color);
    painter.drawRoundedRect(box, kKeyRadius, kKeyRadius);
    if (m_icon) {
      paintIcon(painter, box, *m_icon, m_iconColor, m_iconSize);
      return;
    }
    QFont f = font();
    // A two-character label, such as a letter with the turned comma, gets the smaller size.
    f.setPixelSize(text().size() == 1 ? 16 : 13);
    f.setWeight(QFont::Medium);
    painter.setFont(f);
    painter.setPen(QColor(0xFF111827));
    painter.drawText(box, Qt::AlignCenter, text());
  }

 private:
  QColor m_color;
  std::optional<Icon> m_icon;
  QColor m_iconColor;
  qreal m_iconSize = 20;
};

}  // namespace

VirtualKeyboardOverlay::VirtualKeyboardOverlay(QLineEdit* field, KeyboardLayout initialLayout,
                                               std::function<void()> onDone,
                                               std::function<void(const QString&)> onChanged,
                                               QWidget* parent)
    : QWidget(parent),
      m_field(field),
      m_layout(initialLayout),
      m_onDone(std::move(onDone)),
      m_onChanged(std::move(onChanged)) {
  setObjectName(QStringLiteral("virtual-keyboard"));
  setFocusPolicy(Qt::NoFocus);
  // If the panel is shown as a window of its own, the window with the field stays the active one.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  column->setSpacing(kMargin);

  auto* toolbar = new QWidget(this);
  // Kept because paintEvent() reads its geometry to paint the toolbar's band.
  m_toolbar = toolbar;
  toolbar->setObjectName(QStringLiteral("virtual-keyboard-toolbar"));
  toolbar->setFixedHeight(kToolbarHeight);
  auto* bar = new QHBoxLayout(toolbar);
  bar->setContentsMargins(12, 0, 0, 0);
  m_name = new QLabel(toolbar);
  m_name->setObjectName(QStringLiteral("virtual-keyboard-layout-name"));
  QFont nameFont = m_name->font();
  nameFont.setPixelSize(12);
  nameFont.setWeight(QFont::DemiBold);
  m_name->setFont(nameFont);
  bar->addWidget(m_name);
  bar->addStretch();
  auto* hide = new Key(QColor(0, 0, 0, 0), toolbar);
  hide->setObjectName(QStringLiteral("virtual-keyboard-hide"));
  // Keys share their row by stretch; this one keeps its own square.
  hide->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  hide->setFixedSize(48, 48);
  hide->setIcon(Icon::keyboardHide, QColor(kShiftOff), 24);
  // An empty std::function throws when it is called, so the callback is tested first; the done key
  // does the same.
  connect(hide, &QAbstractButton::clicked, this, [this] {
    if (m_onDone) m_onDone();
  });
  bar->addWidget(hide);
  column->addWidget(toolbar);

  // The keys have their own container so that build() can empty it and leave the toolbar alone.
  // build() also writes to m_name, so both must exist before it runs.
  m_keys = new QWidget(this);
  column->addWidget(m_keys);
  build();
}

QString VirtualKeyboardOverlay::layoutName(KeyboardLayout layout) {
  return layout == KeyboardLayout::latin ? QStringLiteral("UZ Lotin") : QStringLiteral("UZ Кирилл");
}

// Keys are listed with spaces between them, so one key may hold several characters: "p o" plus the
// turned comma splits into "p" and a two-character last key. The space itself can't be listed this
// way, and build() adds it. A row outside 0 to 4 gives an empty list.
std::vector<QString> VirtualKeyboardOverlay::rowKeys(KeyboardLayout layout, int row) {
  const bool latin = layout == KeyboardLayout::latin;
  QString line;
  switch (row) {
    case 0:
      line = QStringLiteral("1 2 3 4 5 6 7 8 9 0");
      break;
    case 1:
      line = latin ? QStringLiteral("q w e r t y u i o p o") + kTurnedComma
                   : QStringLiteral("й ц у к е н г ш ў з х");
      break;
    case 2:
      line = latin ? QStringLiteral("a s d f g h j k l g") + kTurnedComma
                   : QStringLiteral("ф қ в а п р о л д ж э");
      break;
    case 3:
      line = latin ? QStringLiteral("z x c v b n m") : QStringLiteral("я ч с м и т ъ б ю");
      break;
    case 4:
      line = latin ? QStringLiteral(", . -") : QStringLiteral("ғ ҳ ё , . -");
      break;
    default:
      return {};
  }
  std::vector<QString> keys;
  for (const auto& key : line.split(u' ')) keys.push_back(key);
  return keys;
}

// The click handler captures the unshifted text, and insertText() applies shift at the moment of
// the press. The "vk_key_" prefix of the name is what refreshLabels() looks for. `units` is the
// key's share of the row's width.
QAbstractButton* VirtualKeyboardOverlay::addKey(QHBoxLayout* row, const QString& text, int units) {
  const bool digit = text.size() == 1 && text[0].isDigit();
  auto* key = new Key(QColor(digit ? kDigitKey : 0xFFFFFFFF), m_keys);
  key->setObjectName(QStringLiteral("vk_key_") + text);
  key->setText(text);
  connect(key, &QAbstractButton::clicked, this, [this, text] { insertText(text); });
  row->addWidget(key, units);
  return key;
}

// Gives a key with neither icon nor click handler; the caller adds both.
QAbstractButton* VirtualKeyboardOverlay::addAction(QHBoxLayout* row, const QString& name,
                                                   int units) {
  auto* key = new Key(QColor(kActionKey), m_keys);
  key->setObjectName(name);
  row->addWidget(key, units);
  return key;
}

void VirtualKeyboardOverlay::build() {
  // A widget takes a new layout only once the old one is gone, and deleting a layout leaves its
  // widgets alive, so the keys are deleted separately.
  delete m_keys->layout();
  qDeleteAll(m_keys->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  auto* rows = new QVBoxLayout(m_keys);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(kMargin);
  std::array<QHBoxLayout*, kRows> row{};
  for (auto& r : row) {
    r = new QHBoxLayout;
    r->setSpacing(0);
    rows->addLayout(r);
  }
  for (int i = 0; i < 3; ++i) {
    for (const auto& text : rowKeys(m_layout, i)) addKey(row[i], text, 1);
  }

  // The shift key gets its icon from refreshLabels(), because it changes with the state.
  auto* shift = addAction(row[3], QStringLiteral("vk_shift"), 2);
  connect(shift, &QAbstractButton::clicked, this, [this] { setShift(!m_shift); });
  for (const auto& text : rowKeys(m_layout, 3)) addKey(row[3], text, 1);
  auto* back = addAction(row[3], QStringLiteral("vk_backspace"), 2);
  static_cast<Key*>(back)->setIcon(Icon::backspace, QColor(kShiftOff), 20);
  connect(back, &QAbstractButton::clicked, this, [this] { backspace(); });

  auto* lang = addAction(row[4], QStringLiteral("vk_lang_toggle"), 2);
  static_cast<Key*>(lang)->setIcon(Icon::language, QColor(kShiftOff), 20);
  connect(lang, &QAbstractButton::clicked, this, [this] {
    m_layout = m_layout == KeyboardLayout::latin ? KeyboardLayout::cyrillic : KeyboardLayout::latin;
    // Cleared before build(), whose closing refreshLabels() reads m_shift for the new labels.
    m_shift = false;
    build();
  });
  for (const auto& text : rowKeys(m_layout, 4)) addKey(row[4], text, 1);
  // Both layouts add up to 15 units in this row: 2 + 3 + 8 + 2 in Latin and 2 + 6 + 5 + 2 in
  // Cyrillic. The language and done keys therefore keep their width when the layout changes.
  auto* space = addKey(row[4], QStringLiteral(" "), m_layout == KeyboardLayout::latin ? 8 : 5);
  // Replaces the "vk_key_" name from addKey(), so that refreshLabels() leaves the key out of its
  // relabelling and can look it up by this name.
  space->setObjectName(QStringLiteral("vk_space"));
  auto* done = new Key(QColor(kGreen), m_keys);
  done->setObjectName(QStringLiteral("vk_done"));
  done->setIcon(Icon::check, Qt::white, 22);
  connect(done, &QAbstractButton::clicked, this, [this] {
    if (m_onDone) m_onDone();
  });
  row[4]->addWidget(done, 2);

  m_name->setText(layoutName(m_layout));
  // Runs last because it searches the finished keys and uses the space key without a null check.
  refreshLabels();
}

void VirtualKeyboardOverlay::setShift(bool on) {
  m_shift = on;
  refreshLabels();
}

void VirtualKeyboardOverlay::refreshLabels() {
  for (auto* key : m_keys->findChildren<QAbstractButton*>()) {
    const QString name = key->objectName();
    if (name == QStringLiteral("vk_shift")) {
      // The cast holds because build() puts no other kind of button than Key into m_keys.
      static_cast<Key*>(key)->setIcon(m_shift ? Icon::keyboardCapslock : Icon::arrowUpward,
                                      QColor(m_shift ? kGreen : kShiftOff), 20);
    } else if (name.startsWith(QStringLiteral("vk_key_"))) {
      // Drops the seven characters of "vk_key_". Starting from the name and not from the present
      // label lets shift go off again without having to undo toUpper().
      const QString text = name.mid(7);
      key->setText(m_shift && !caseless(text) ? text.toUpper() : text);
    }
  }
  m_keys->findChild<QAbstractButton*>(QStringLiteral("vk_space"))->setText(QString());
}

void VirtualKeyboardOverlay::insertText(const QString& text) {
  // The QPointer turns null when the field is destroyed, so the keyboard may outlive it.
  if (!m_field) return;
  const QString typed = m_shift && !caseless(text) ? text.toUpper() : text;
  // The field's own insert: its validator, mask and maximum length decide.
  m_field->insert(typed);
  // Shift lasts for one press, even of a caseless key such as "5". It is cleared before the
  // callback, which therefore sees shift() as false. The callback runs even if the field refused
  // the text.
  if (m_shift) setShift(false);
  if (m_onChanged) m_onChanged(m_field->text());
}

void VirtualKeyboardOverlay::backspace() {
  // An empty field gets no callback. With text present but the caret at the start, nothing is
  // removed and the callback still runs.
  if (!m_field || m_field->text().isEmpty()) return;
  // Removes the selection, or the whole code point before the caret.
  m_field->backspace();
  if (m_onChanged) m_onChanged(m_field->text());
}

QSize VirtualKeyboardOverlay::sizeHint() const {
  // The height comes to 3 + 49 + 3 + 5 * 44 + 4 * 3 + 3 = 290 pixels, and the fixed vertical
  // policy holds a layout to it.
  return {QWidget::sizeHint().width(), kMargin + kToolbarHeight + kMargin + kRows * kRowHeight +
                                           (kRows - 1) * kMargin + kMargin};
}

// Child widgets paint after their parent, so the keys and the layout name land on top of these
// fills.
void VirtualKeyboardOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(kPanel));
  // Elevation: a shadow line along the top edge.
  painter.fillRect(QRect(0, 0, width(), 1), QColor(0, 0, 0, 60));
  const QRectF bar = QRectF(m_toolbar->geometry());
  painter.fillRect(bar, QColor(kToolbar));
  painter.fillRect(QRectF(bar.left(), bar.bottom() + 1 - 0.5, bar.width(), 0.5),
                   QColor(kToolbarBorder));
}

}  // namespace ui_kit
