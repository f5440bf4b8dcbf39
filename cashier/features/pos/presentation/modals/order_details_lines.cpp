#include "cashier/features/pos/presentation/modals/order_details_lines.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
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

QString fromStd(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString money(double amount) {
  return fromStd(core::formatCurrency(amount));
}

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

QSize chipSize(const Chip& chip, qreal scale) {
  const QFontMetrics fm(fontOf(10 * scale, QFont::Bold));
  return {fm.horizontalAdvance(chip.text) + qRound(12 * scale), fm.height() + qRound(2 * scale)};
}

void paintChip(QPainter& p, const Chip& chip, const QRect& at, qreal scale) {
  QPainterPath path;
  path.addRoundedRect(QRectF(at), 4 * scale, 4 * scale);
  p.fillPath(path, Tones::faint(chip.color, 15));
  p.setFont(fontOf(10 * scale, QFont::Bold));
  p.setPen(chip.color);
  p.drawText(at, Qt::AlignCenter, chip.text);
}

// The height of `text` wrapped into `width`, at most two lines.
int twoLineHeight(const QFont& font, const QString& text, int width) {
  if (text.isEmpty()) return 0;
  const QFontMetrics fm(font);
  const int wrapped =
      fm.boundingRect(QRect(0, 0, std::max(1, width), 10000), Qt::TextWordWrap, text).height();
  return std::min(wrapped, 2 * fm.lineSpacing());
}

}  // namespace

struct OrderDetailsLineRow::Geometry {
  QRect square;
  QRect name;
  QRect takeaway;
  QRect refund;
  QRect modifiers;
  QRect note;
  QRect total;
  int height = 0;
};

OrderDetailsLineRow::OrderDetailsLineRow(const AppLocalizations& l10n, core::OrderItem line,
                                         std::optional<core::ItemReturnState> state, qreal scale,
                                         ui_kit::AppColorTokens colors, QWidget* parent)
    : QWidget(parent), m_line(std::move(line)), m_scale(scale), m_colors(std::move(colors)) {
  setObjectName(QStringLiteral("order-details-line-") + fromStd(m_line.id));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  QSizePolicy policy = sizePolicy();
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  m_total = money(m_line.totalPrice);
  if (m_line.takeaway) m_takeawayChip = l10n.text(texts::kTakeawayChip);
  m_fully = returnedFully(state);
  if (returnedAtAll(state)) {
    m_refundChip = m_fully ? l10n.text(texts::kRefundedChip)
                           : l10n.text(texts::kRefundedPart) + formatReturnedMagnitude(*state);
  }
  QStringList names;
  for (const core::SelectedModifier& modifier : m_line.modifiers) {
    names << fromStd(modifier.optionName);
  }
  m_modifiers = names.join(QStringLiteral(", "));
  if (m_line.note) m_note = fromStd(*m_line.note);
}

OrderDetailsLineRow::Geometry OrderDetailsLineRow::geometryFor(int width) const {
  const auto s = [this](qreal n) { return qRound(n * m_scale); };
  Geometry g;
  const QFontMetrics nameFm(fontOf(14 * m_scale, QFont::DemiBold));
  QFont totalFont = fontOf(14 * m_scale, QFont::DemiBold);
  const int totalWidth = QFontMetrics(totalFont).horizontalAdvance(m_total);
  const int left = s(28) + s(10);
  const int middle = std::max(1, width - left - totalWidth - s(8));
  int firstLine = nameFm.height();
  QSize takeaway;
  QSize refund;
  if (!m_takeawayChip.isEmpty()) takeaway = chipSize({m_takeawayChip, {}}, m_scale);
  if (m_refundChip) refund = chipSize({*m_refundChip, {}}, m_scale);
  firstLine = std::max({firstLine, takeaway.height(), refund.height()});
  int chips = 0;
  if (takeaway.isValid()) chips += s(6) + takeaway.width();
  if (refund.isValid()) chips += s(6) + refund.width();
  const int nameWidth =
      // A little slack: the advance is rounded down, and the text would elide.
      std::max(0,
               std::min(nameFm.horizontalAdvance(fromStd(m_line.productName)) + 2, middle - chips));
  g.name = QRect(left, 0, nameWidth, firstLine);
  int x = left + nameWidth;
  if (takeaway.isValid()) {
    g.takeaway = QRect(QPoint(x + s(6), (firstLine - takeaway.height()) / 2), takeaway);
    x = g.takeaway.right() + 1;
  }
  if (refund.isValid())
    g.refund = QRect(QPoint(x + s(6), (firstLine - refund.height()) / 2), refund);
  int y = firstLine;
  const QFont small = fontOf(11 * m_scale, QFont::Normal);
  if (!m_modifiers.isEmpty()) {
    const int h = twoLineHeight(small, m_modifiers, middle);
    g.modifiers = QRect(left, y, middle, h);
    y += h;
  }
  if (!m_note.isEmpty()) {
    const int h = twoLineHeight(fontOf(11 * m_scale, QFont::Normal, true), m_note, middle);
    g.note = QRect(left, y, middle, h);
    y += h;
  }
  g.height = std::max(s(28), y);
  g.square = QRect(0, (g.height - s(28)) / 2, s(28), s(28));
  g.total = QRect(width - totalWidth, 0, totalWidth, g.height);
  return g;
}

int OrderDetailsLineRow::heightForWidth(int width) const {
  return geometryFor(width).height;
}

QSize OrderDetailsLineRow::sizeHint() const {
  const int width = qRound(360 * m_scale);
  return {width, heightForWidth(width)};
}

QSize OrderDetailsLineRow::minimumSizeHint() const {
  const int width = qRound(160 * m_scale);
  return {width, heightForWidth(width)};
}

void OrderDetailsLineRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Geometry g = geometryFor(width());
  QPainterPath square;
  square.addRoundedRect(QRectF(g.square), 6 * m_scale, 6 * m_scale);
  p.fillPath(square, Tones::faint(Tones::green(), 15));
  p.setFont(fontOf(13 * m_scale, QFont::Bold));
  p.setPen(Tones::green());
  p.drawText(g.square, Qt::AlignCenter, QString::number(m_line.quantity));

  const QFont nameFont = fontOf(14 * m_scale, QFont::DemiBold);
  p.setFont(nameFont);
  p.setPen(m_colors.textPrimary);
  p.drawText(g.name, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(nameFont).elidedText(fromStd(m_line.productName), Qt::ElideRight,
                                               g.name.width()));
  if (!m_takeawayChip.isEmpty())
    paintChip(p, {m_takeawayChip, Tones::amber()}, g.takeaway, m_scale);
  if (m_refundChip) paintChip(p, {*m_refundChip, Tones::red()}, g.refund, m_scale);
  if (!g.modifiers.isEmpty()) {
    p.setFont(fontOf(11 * m_scale, QFont::Normal));
    p.setPen(m_colors.textMuted);
    p.drawText(g.modifiers, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_modifiers);
  }
  if (!g.note.isEmpty()) {
    p.setFont(fontOf(11 * m_scale, QFont::Normal, true));
    p.setPen(Tones::amber());
    p.drawText(g.note, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_note);
  }
  QFont totalFont = fontOf(14 * m_scale, QFont::DemiBold);
  totalFont.setStrikeOut(m_fully);
  p.setFont(totalFont);
  p.setPen(m_fully ? m_colors.textMuted : m_colors.textPrimary);
  p.drawText(g.total, Qt::AlignRight | Qt::AlignVCenter, m_total);
}

OrderDetailsComboHeader::OrderDetailsComboHeader(QString name, double total, size_t copies,
                                                 qreal scale, ui_kit::AppColorTokens colors,
                                                 QWidget* parent)
    : QWidget(parent),
      m_title(copies >= 2 ? QString::number(copies) + QStringLiteral("× ") + name
                          : std::move(name)),
      m_total(money(total)),
      m_scale(scale),
      m_colors(std::move(colors)) {
  setObjectName(QStringLiteral("order-details-combo"));
}

QSize OrderDetailsComboHeader::sizeHint() const {
  const QFontMetrics fm(fontOf(14 * m_scale, QFont::Bold));
  const int height = std::max(fm.height(), qRound(14 * m_scale)) + qRound(12 * m_scale);
  return {fm.horizontalAdvance(m_title + m_total) + qRound(60 * m_scale), height};
}

QSize OrderDetailsComboHeader::minimumSizeHint() const {
  return {qRound(120 * m_scale), sizeHint().height()};
}

void OrderDetailsComboHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto s = [this](qreal n) { return qRound(n * m_scale); };
  QPainterPath box;
  box.addRoundedRect(QRectF(rect()), 8 * m_scale, 8 * m_scale);
  p.fillPath(box, m_colors.surfaceAlt);
  p.save();
  p.setClipPath(box);
  p.fillRect(QRect(0, 0, 3, height()), Tones::green());
  p.restore();
  const QRect inner = rect().adjusted(s(8), s(6), -s(8), -s(6));
  const int icon = s(14);
  p.setFont(ui_kit::iconFont(icon));
  p.setPen(Tones::green());
  p.drawText(QRect(inner.left(), inner.top(), icon, inner.height()), Qt::AlignCenter,
             ui_kit::iconLigature(ui_kit::Icon::localOffer));
  const QFont font = fontOf(14 * m_scale, QFont::Bold);
  const QFontMetrics fm(font);
  p.setFont(font);
  p.setPen(m_colors.textPrimary);
  const int totalWidth = fm.horizontalAdvance(m_total);
  p.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, m_total);
  const QRect title(inner.left() + icon + s(6), inner.top(),
                    std::max(0, inner.width() - icon - s(6) - totalWidth - s(8)), inner.height());
  p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
             fm.elidedText(m_title, Qt::ElideRight, title.width()));
}

QWidget* buildOrderDetailsLines(const AppLocalizations& l10n, QWidget* context,
                                const core::List<core::OrderItem>& lines,
                                const std::vector<core::OrderReturn>& returns, QWidget* parent) {
  const qreal scale = scaledSize(context, 1);
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(context);
  std::unordered_map<std::string, core::ItemReturnState> states;
  if (!returns.empty()) {
    std::vector<nlohmann::json> returned;
    for (const core::OrderReturn& r : returns) {
      returned.insert(returned.end(), r.lines.begin(), r.lines.end());
    }
    try {
      states = core::returnedByItem(lines, core::List<nlohmann::json>(std::move(returned)));
    } catch (const std::exception&) {
      // A return the server wrote wrongly marks nothing rather than hide the lines.
      states.clear();
    }
  }
  const auto stateOf = [&](const core::OrderItem& line) -> std::optional<core::ItemReturnState> {
    const auto found = states.find(line.id);
    if (found == states.end()) return std::nullopt;
    return found->second;
  };

  auto* list = new QWidget(parent);
  list->setObjectName(QStringLiteral("order-details-lines"));
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(qRound(6 * scale));
  const auto lineOf = [](const core::OrderItem& line) -> const core::OrderItem& { return line; };
  for (const auto& block : comboBlocks(lines, lineOf)) {
    if (block.comboName) {
      column->addWidget(new OrderDetailsComboHeader(
          fromStd(*block.comboName), comboBlockSum(block, lineOf), block.copies(), scale, colors));
    }
    for (const core::OrderItem& line : block.rows) {
      auto* row = new OrderDetailsLineRow(l10n, line, stateOf(line), scale, colors);
      if (block.comboName) {
        auto* indented = new QHBoxLayout;
        indented->setContentsMargins(qRound(14 * scale), 0, 0, 0);
        indented->addWidget(row);
        column->addLayout(indented);
      } else {
        column->addWidget(row);
      }
    }
  }
  return list;
}

QWidget* buildOrderMetaStrip(const HistoricalOrderMeta& meta, QWidget* context, QWidget* parent) {
  const auto s = [context](qreal n) { return qRound(scaledSize(context, n)); };
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(context);
  auto* strip = new QWidget(parent);
  strip->setObjectName(QStringLiteral("order-details-meta"));
  auto* flow = new ui_kit::FlowLayout(s(14), s(6), strip);
  flow->setLeftAligned(true);
  flow->setContentsMargins(0, 0, 0, 0);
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
