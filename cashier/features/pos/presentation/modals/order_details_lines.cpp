/*
 * Draws the lines of an order, with combo headers and refund marks, inside one widget instead of a
 * widget per line. The OrderDetailsLinesView constructor turns lines and returns into a fixed list
 * of entries; measure then caches their heights for one width, and paintEvent walks the same
 * heights to draw the exposed entries. Each OrderDetailsLineLook prepares its texts and widths
 * once and derives its rectangles from the width on request. Measuring and painting must agree on
 * fonts, indents and gaps, or texts would be cut or overlap. The strip of order facts at the end
 * is built from ordinary widgets.
 */
#include "cashier/features/pos/presentation/modals/order_details_lines.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/pos/domain/combo_blocks.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/order_details_texts.h"
#include "core/utils/money.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/icons.h"
#include "ui_kit/order_details_tones.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace {

namespace texts = orderDetailsTexts;
using Tones = ui_kit::OrderDetailsTones;

// Qt rejects a pixel size of zero or less, so a tiny scale still gives 1.
QFont fontOf(qreal pixels, QFont::Weight weight, bool italic = false) {
  QFont font;
  font.setPixelSize(std::max(1, qRound(pixels)));
  font.setWeight(weight);
  font.setItalic(italic);
  return font;
}

// A rounded chip of bold 10 px text on its colour at 15 %.
struct Chip {
  QString text;
  QColor color;
};

QSize chipSize(const Chip& chip, qreal scale);

// The text is neither wrapped nor elided here, so the rectangle has to come from chipSize at the
// same scale.
void paintChip(QPainter& p, const Chip& chip, const QRect& at, qreal scale) {
  QPainterPath path;
  path.addRoundedRect(QRectF(at), 4 * scale, 4 * scale);
  p.fillPath(path, Tones::faint(chip.color, 15));
  p.setFont(fontOf(10 * scale, QFont::Bold));
  p.setPen(chip.color);
  p.drawText(at, Qt::AlignCenter, chip.text);
}

// The fonts of the lines at one scale, made once: a dialog measures hundreds
// of lines, several times.
struct LineMetrics {
  explicit LineMetrics(qreal scale)
      : scale(scale),
        name(fontOf(14 * scale, QFont::DemiBold)),
        chip(fontOf(10 * scale, QFont::Bold)),
        small(fontOf(11 * scale, QFont::Normal)),
        note(fontOf(11 * scale, QFont::Normal, true)),
        nameFm(name),
        chipFm(chip) {}
  qreal scale;
  QFont name;
  QFont chip;
  QFont small;
  QFont note;
  // The metrics are built from the fonts above and must stay declared after them, since members
  // are initialised in order of declaration.
  QFontMetrics nameFm;
  QFontMetrics chipFm;

  // An order repeats its dishes and its totals: each text is shaped once.
  int nameAdvance(const QString& text) const {
    if (const auto found = advances.constFind(text); found != advances.cend()) return *found;
    // The whole cache is dropped at 4096 texts, which bounds its memory; the widths are simply
    // measured again.
    if (advances.size() >= 4096) advances.clear();
    const int width = nameFm.horizontalAdvance(text);
    advances.insert(text, width);
    return width;
  }
  mutable QHash<QString, int> advances;
};

// Keeps the metrics of one scale, the last one asked for. A call with another scale replaces them
// and leaves earlier references dangling, so a reference may be held only while the scale stays
// the same.
const LineMetrics& metricsFor(qreal scale) {
  static std::optional<LineMetrics> kept;
  if (!kept || kept->scale != scale) kept.emplace(scale);
  return *kept;
}

// Room around the text is 12 across and 2 down in total, scaled: at scale 1 a text of 40 by 13
// gives a chip of 52 by 15.
QSize chipSize(const Chip& chip, qreal scale) {
  const QFontMetrics& fm = metricsFor(scale).chipFm;
  return {fm.horizontalAdvance(chip.text) + qRound(12 * scale), fm.height() + qRound(2 * scale)};
}

// The height of `text` wrapped into `width`, at most two lines; notes and
// modifiers repeat over an order's lines, so each is wrapped once per width.
int twoLineHeight(const QFont& font, const QString& text, int width) {
  if (text.isEmpty()) return 0;
  static QHash<QString, int> kept;
  // Font and width belong in the key because either changes the wrapping. The text comes last, so
  // a bar inside it cannot be mistaken for a separator.
  const QString key =
      font.key() + QLatin1Char('|') + QString::number(width) + QLatin1Char('|') + text;
  if (const auto found = kept.constFind(key); found != kept.cend()) return *found;
  if (kept.size() >= 4096) kept.clear();
  const QFontMetrics fm(font);
  const int wrapped =
      fm.boundingRect(QRect(0, 0, std::max(1, width), 10000), Qt::TextWordWrap, text).height();
  // With a line spacing of 14, a text that wraps to three lines measures 42 and is held to 28;
  // painting into that rectangle then cuts off the third line.
  const int height = std::min(wrapped, 2 * fm.lineSpacing());
  kept.insert(key, height);
  return height;
}

}  // namespace

// Rectangles relative to the line's own top left corner. A part that is not shown keeps its null
// rectangle, which paint and the centring step test for.
struct OrderDetailsLineLook::Geometry {
  QRect square;
  QRect name;
  QRect takeaway;
  QRect refund;
  QRect modifiers;
  QRect note;
  QRect total;
  int height = 0;
};

// Texts and their widths depend on the line and the scale but not on the width of the view, so
// they are settled here and reused by each later measuring and painting.
OrderDetailsLineLook::OrderDetailsLineLook(const AppLocalizations& l10n, core::OrderItem line,
                                           std::optional<core::ItemReturnState> state, qreal scale)
    : m_line(std::move(line)), m_scale(scale) {
  m_name = orderDetailsText(m_line.productName);
  m_total = orderDetailsMoney(m_line.totalPrice);
  if (m_line.takeaway) m_takeawayChip = l10n.text(texts::kTakeawayChip);
  m_fully = returnedFully(state);
  if (returnedAtAll(state)) {
    // A full refund shows just the word, a partial one the returned amount after it. The state is
    // dereferenced only after returnedAtAll has confirmed a return.
    m_refundChip = m_fully ? l10n.text(texts::kRefundedChip)
                           : l10n.text(texts::kRefundedPart) + formatReturnedMagnitude(*state);
  }
  QStringList names;
  for (const core::SelectedModifier& modifier : m_line.modifiers) {
    names << orderDetailsText(modifier.optionName);
  }
  m_modifiers = names.join(QStringLiteral(", "));
  if (m_line.note) m_note = orderDetailsText(*m_line.note);
  const LineMetrics& metrics = metricsFor(m_scale);
  m_nameWidth = metrics.nameAdvance(m_name);
  m_totalWidth = metrics.nameAdvance(m_total);
  // Only the text counts for the size, so the colour is left empty. Without a chip the size stays
  // invalid, which geometryFor reads as no chip.
  if (!m_takeawayChip.isEmpty()) m_takeawaySize = chipSize({m_takeawayChip, {}}, m_scale);
  if (m_refundChip) m_refundSize = chipSize({*m_refundChip, {}}, m_scale);
}

// Three columns: the quantity square, the middle texts and the total, which keeps its full width.
// At scale 1, a width of 360 and a total of 60 leave 360 - 38 - 60 - 8 = 254 for the middle.
OrderDetailsLineLook::Geometry OrderDetailsLineLook::geometryFor(int width) const {
  const auto s = [this](qreal n) { return qRound(n * m_scale); };
  Geometry g;
  const LineMetrics& metrics = metricsFor(m_scale);
  const int totalWidth = m_totalWidth;
  const int left = s(28) + s(10);
  const int middle = std::max(1, width - left - totalWidth - s(8));
  const QSize takeaway = m_takeawaySize;
  const QSize refund = m_refundSize;
  const int firstLine = std::max({metrics.nameFm.height(), takeaway.height(), refund.height()});
  int chips = 0;
  if (takeaway.isValid()) chips += s(6) + takeaway.width();
  if (refund.isValid()) chips += s(6) + refund.width();
  // A little slack: the advance is rounded down, and the text would elide.
  const int nameWidth = std::max(0, std::min(m_nameWidth + 2, middle - chips));
  g.name = QRect(left, 0, nameWidth, firstLine);
  int x = left + nameWidth;
  if (takeaway.isValid()) {
    g.takeaway = QRect(QPoint(x + s(6), (firstLine - takeaway.height()) / 2), takeaway);
    // QRect::right is the last pixel inside, hence the 1 to get the first free one.
    x = g.takeaway.right() + 1;
  }
  if (refund.isValid()) {
    g.refund = QRect(QPoint(x + s(6), (firstLine - refund.height()) / 2), refund);
  }
  int y = firstLine;
  if (!m_modifiers.isEmpty()) {
    const int h = twoLineHeight(metrics.small, m_modifiers, middle);
    g.modifiers = QRect(left, y, middle, h);
    y += h;
  }
  if (!m_note.isEmpty()) {
    const int h = twoLineHeight(metrics.note, m_note, middle);
    g.note = QRect(left, y, middle, h);
    y += h;
  }
  g.height = std::max(s(28), y);
  // The middle column stands centred beside the square when it is shorter.
  const int down = (g.height - y) / 2;
  for (QRect* part : {&g.name, &g.takeaway, &g.refund, &g.modifiers, &g.note}) {
    if (!part->isNull()) part->translate(0, down);
  }
  g.square = QRect(0, (g.height - s(28)) / 2, s(28), s(28));
  g.total = QRect(width - totalWidth, 0, totalWidth, g.height);
  return g;
}

// Must give the same result as geometryFor. The short way takes the largest of the square, the
// name and the chips, and an absent chip has a negative height that cannot win.
int OrderDetailsLineLook::heightFor(int width) const {
  // Only wrapped texts make the height depend on the width.
  if (m_modifiers.isEmpty() && m_note.isEmpty()) {
    return std::max({qRound(28 * m_scale), metricsFor(m_scale).nameFm.height(),
                     m_takeawaySize.height(), m_refundSize.height()});
  }
  return geometryFor(width).height;
}

// Reads only the position and width of the rectangle; the height follows from the width, so the
// caller has to reserve what heightFor gives for that same width.
void OrderDetailsLineLook::paint(QPainter& p, const QRect& at,
                                 const ui_kit::AppColorTokens& colors) const {
  p.save();
  // Moves the origin to the line's corner, because the geometry is relative to it. The restore at
  // the end undoes this for the next entry.
  p.translate(at.topLeft());
  const Geometry g = geometryFor(at.width());
  QPainterPath square;
  square.addRoundedRect(QRectF(g.square), 6 * m_scale, 6 * m_scale);
  p.fillPath(square, Tones::faint(Tones::green(), 15));
  p.setFont(fontOf(13 * m_scale, QFont::Bold));
  p.setPen(Tones::green());
  p.drawText(g.square, Qt::AlignCenter, QString::number(m_line.quantity));

  const QFont nameFont = fontOf(14 * m_scale, QFont::DemiBold);
  p.setFont(nameFont);
  p.setPen(colors.textPrimary);
  p.drawText(g.name, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(nameFont).elidedText(m_name, Qt::ElideRight, g.name.width()));
  if (!m_takeawayChip.isEmpty()) {
    paintChip(p, {m_takeawayChip, Tones::amber()}, g.takeaway, m_scale);
  }
  if (m_refundChip) paintChip(p, {*m_refundChip, Tones::red()}, g.refund, m_scale);
  if (!g.modifiers.isEmpty()) {
    p.setFont(fontOf(11 * m_scale, QFont::Normal));
    p.setPen(colors.textMuted);
    p.drawText(g.modifiers, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_modifiers);
  }
  if (!g.note.isEmpty()) {
    p.setFont(fontOf(11 * m_scale, QFont::Normal, true));
    p.setPen(Tones::amber());
    p.drawText(g.note, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_note);
  }
  QFont totalFont = fontOf(14 * m_scale, QFont::DemiBold);
  // A fully refunded line has its total struck out and muted; a partly refunded one keeps the
  // normal look and shows only the chip.
  totalFont.setStrikeOut(m_fully);
  p.setFont(totalFont);
  p.setPen(m_fully ? colors.textMuted : colors.textPrimary);
  p.drawText(g.total, Qt::AlignRight | Qt::AlignVCenter, m_total);
  p.restore();
}

// A combo header, or a line (indented under a header).
struct OrderDetailsLinesView::Entry {
  // Empty for a header. The title and total below are filled for headers only, as a line holds its
  // own texts.
  std::optional<OrderDetailsLineLook> line;
  QString title;
  QString total;
  bool indented = false;
};

// The scale factor is obtained by scaling 1, and sizes are later multiplied by it and rounded. The
// entries are built once here, which is why measure can depend on the width alone.
OrderDetailsLinesView::OrderDetailsLinesView(const AppLocalizations& l10n, QWidget* context,
                                             const core::List<core::OrderItem>& lines,
                                             const std::vector<core::OrderReturn>& returns,
                                             QWidget* parent)
    : QWidget(parent), m_scale(scaledSize(context, 1)), m_colors(ui_kit::AppColors::of(context)) {
  setObjectName(QStringLiteral("order-details-lines"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Layouts ask heightForWidth only when the policy says so; the wrapped texts need it.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  std::unordered_map<std::string, core::ItemReturnState> states;
  if (!returns.empty()) {
    std::vector<nlohmann::json> returned;
    for (const core::OrderReturn& r : returns) {
      // The lines of all returns go into one list, so an item returned in several steps is worked
      // out from all of them together.
      returned.insert(returned.end(), r.lines.begin(), r.lines.end());
    }
    try {
      states = core::returnedByItem(lines, core::List<nlohmann::json>(std::move(returned)));
    } catch (const std::exception&) {
      // A return the server wrote wrongly marks nothing rather than hide the lines.
      states.clear();
    }
  }
  // The return type is spelled out to hand back a reference; a deduced one would copy the item.
  const auto lineOf = [](const core::OrderItem& line) -> const core::OrderItem& { return line; };
  for (const auto& block : comboBlocks(lines, lineOf)) {
    if (block.comboName) {
      const size_t copies = block.copies();
      const QString name = orderDetailsText(*block.comboName);
      // Two or more copies are put before the name, as in "2× " and the name; a single one shows
      // the name alone. The header's sum covers the whole block.
      m_entries.push_back(
          {std::nullopt, copies >= 2 ? QString::number(copies) + QStringLiteral("× ") + name : name,
           orderDetailsMoney(comboBlockSum(block, lineOf)), false});
    }
    for (const core::OrderItem& line : block.rows) {
      const auto found = states.find(line.id);
      std::optional<core::ItemReturnState> state;
      // An item without a returned state keeps an empty one and gets no refund mark.
      if (found != states.end()) state = found->second;
      m_entries.push_back(
          {OrderDetailsLineLook(l10n, line, state, m_scale), {}, {}, block.comboName.has_value()});
    }
  }
}

// Defined here because destroying the entries needs the full Entry type, which is given in this
// file.
OrderDetailsLinesView::~OrderDetailsLinesView() = default;

// Fills one height per entry and the total height, and does nothing when the width is the one last
// measured. paintEvent relies on the heights matching the entries index by index.
void OrderDetailsLinesView::measure(int width) const {
  if (width == m_measuredWidth) return;
  m_measuredWidth = width;
  m_heights.clear();
  m_heights.reserve(m_entries.size());
  const int indent = qRound(14 * m_scale);
  const QFontMetrics headerFm(fontOf(14 * m_scale, QFont::Bold));
  // The 12 is the padding of 6 above and 6 below that paintHeader takes off again.
  const int headerHeight = std::max(headerFm.height(), qRound(14 * m_scale)) + qRound(12 * m_scale);
  int total = 0;
  for (const Entry& entry : m_entries) {
    const int h =
        entry.line ? entry.line->heightFor(width - (entry.indented ? indent : 0)) : headerHeight;
    m_heights.push_back(h);
    total += h;
  }
  // Gaps lie between entries only, so three entries of 28 at scale 1 need 84 + 12 = 96. An empty
  // list has to skip this, since its size minus one would wrap around.
  if (m_entries.size() > 1) {
    total += qRound(6 * m_scale) * static_cast<int>(m_entries.size() - 1);
  }
  m_height = total;
}

int OrderDetailsLinesView::heightForWidth(int width) const {
  measure(width);
  return m_height;
}

QSize OrderDetailsLinesView::sizeHint() const {
  // Before the first layout there is no width yet, so a scaled 360 stands in for it.
  const int width = this->width() > 0 ? this->width() : qRound(360 * m_scale);
  return {width, heightForWidth(width)};
}

QSize OrderDetailsLinesView::minimumSizeHint() const {
  return {qRound(160 * m_scale), 0};
}

// Gives the first line with this id, or null. The pointer leads into the view's entries and is
// valid only as long as the view lives.
const OrderDetailsLineLook* OrderDetailsLinesView::lineLook(const std::string& id) const {
  for (const Entry& entry : m_entries) {
    if (entry.line && entry.line->line().id == id) return &*entry.line;
  }
  return nullptr;
}

QStringList OrderDetailsLinesView::comboTitles() const {
  QStringList titles;
  for (const Entry& entry : m_entries) {
    if (!entry.line) titles << entry.title;
  }
  return titles;
}

void OrderDetailsLinesView::paintEvent(QPaintEvent* event) {
  // The heights must belong to the current width before they are indexed below; normally the
  // layout has already asked and this costs nothing.
  measure(width());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect exposed = event->rect();
  const int gap = qRound(6 * m_scale);
  const int indent = qRound(14 * m_scale);
  int y = 0;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    const Entry& entry = m_entries[i];
    const int h = m_heights[i];
    // Entries run downwards, so the first one below the exposed area ends the walk. Those above it
    // are not drawn but still move y on, which keeps a long order cheap to scroll.
    if (y > exposed.bottom()) break;
    if (y + h >= exposed.top()) {
      if (entry.line) {
        const int left = entry.indented ? indent : 0;
        entry.line->paint(p, QRect(left, y, width() - left, h), m_colors);
      } else {
        paintHeader(p, entry, QRect(0, y, width(), h));
      }
    }
    // Has to use the same gap as measure, or the last entries would drift out of the widget.
    y += h + gap;
  }
}

void OrderDetailsLinesView::paintHeader(QPainter& p, const Entry& entry, const QRect& at) const {
  const auto s = [this](qreal n) { return qRound(n * m_scale); };
  QPainterPath box;
  box.addRoundedRect(QRectF(at), 8 * m_scale, 8 * m_scale);
  p.fillPath(box, m_colors.surfaceAlt);
  p.save();
  // The clip gives the 3 px stripe the rounded corners of the box. It is dropped again before the
  // texts are drawn.
  p.setClipPath(box);
  p.fillRect(QRect(at.left(), at.top(), 3, at.height()), Tones::green());
  p.restore();
  const QRect inner = at.adjusted(s(8), s(6), -s(8), -s(6));
  const int icon = s(14);
  p.setFont(ui_kit::iconFont(icon));
  p.setPen(Tones::green());
  // The icon is text: the icon font turns the ligature name into a glyph.
  p.drawText(QRect(inner.left(), inner.top(), icon, inner.height()), Qt::AlignCenter,
             ui_kit::iconLigature(ui_kit::Icon::localOffer));
  const QFont font = fontOf(14 * m_scale, QFont::Bold);
  const QFontMetrics fm(font);
  p.setFont(font);
  p.setPen(m_colors.textPrimary);
  const int totalWidth = fm.horizontalAdvance(entry.total);
  p.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, entry.total);
  // The total is measured first and the title elided into what remains. At scale 1 a header 360
  // wide has 344 inside; less the icon 14, gaps of 6 and 8 and a total of 60, the title gets 256.
  // The lower bound of 0 covers a very narrow view.
  const QRect title(inner.left() + icon + s(6), inner.top(),
                    std::max(0, inner.width() - icon - s(6) - totalWidth - s(8)), inner.height());
  p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
             fm.elidedText(entry.title, Qt::ElideRight, title.width()));
}

QWidget* buildOrderDetailsLines(const AppLocalizations& l10n, QWidget* context,
                                const core::List<core::OrderItem>& lines,
                                const std::vector<core::OrderReturn>& returns, QWidget* parent) {
  return new OrderDetailsLinesView(l10n, context, lines, returns, parent);
}

// The strip wraps its facts onto further rows when they do not fit. Facts without a value are left
// out with their icon, while the creation time is shown in each case.
QWidget* buildOrderMetaStrip(const HistoricalOrderMeta& meta, QWidget* context, QWidget* parent) {
  const auto s = [context](qreal n) { return qRound(scaledSize(context, n)); };
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(context);
  auto* strip = new QWidget(parent);
  strip->setObjectName(QStringLiteral("order-details-meta"));
  auto* flow = new ui_kit::FlowLayout(s(14), s(6), strip);
  flow->setLeftAligned(true);
  flow->setContentsMargins(0, 0, 0, 0);
  // Adds one icon and text pair. The key becomes the end of the label's object name, so it should
  // differ between facts.
  const auto chip = [&](ui_kit::Icon icon, const QString& text, const char* key) {
    auto* box = new QWidget(strip);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(s(4));
    row->addWidget(new ui_kit::IconView(icon, s(14), colors.textSecondary, box));
    auto* label = ui_kit::textLabel(box, s(12), QFont::Medium, colors.textSecondary, text);
    label->setObjectName(QStringLiteral("order-details-meta-") + QLatin1String(key));
    row->addWidget(label);
    flow->addWidget(box);
  };
  if (meta.numberLabel) chip(ui_kit::Icon::receiptLong, *meta.numberLabel, "number");
  chip(ui_kit::Icon::schedule, meta.createdLabel, "created");
  if (meta.placeLabel) chip(ui_kit::Icon::tableRestaurant, *meta.placeLabel, "place");
  if (meta.waiterName) chip(ui_kit::Icon::person, *meta.waiterName, "waiter");
  if (meta.guestCount) {
    chip(ui_kit::Icon::groups,
         QString::number(*meta.guestCount) + QString::fromUtf8(texts::kGuestsSuffix), "guests");
  }
  return strip;
}

}  // namespace cashier
