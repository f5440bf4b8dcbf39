/*
 * Measures, draws and lists report rows. The static pair heightOf and paint works from its
 * arguments alone, so a ReportRowCard widget and the list's RowDelegate share one look.
 * ReportAsyncList stacks four pages: show routes a load's state to one of them, and showRows hands
 * the rows to the model before it picks a page, after which the view asks the delegate for sizes
 * and drawing. Both heightOf and paint rest on lookOf, blockWidth and wrapped, so a layout change
 * in one has to be matched in the other.
 */
#include "cashier/features/reports/presentation/report_row_card.h"

#include <algorithm>
#include <utility>

#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVBoxLayout>

#include "cashier/core/ui/scaled_size.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/report_screen_tones.h"
#include "ui_kit/spinner.h"

namespace cashier {

namespace {

constexpr double kBlockMaxWidth = 150;
constexpr double kRowGap = 8;

struct RowLook {
  double pad;
  double gap;
  QFont title;
  QFont value;
  QFont label;
};

// Compact rows tighten the padding, the gap and the title and value fonts; the label stays at 11
// in both variants. Sizes are scaled by `context` on each call, so nothing here has to be
// refreshed when the scale changes.
RowLook lookOf(const QWidget* context, bool compact) {
  RowLook look{scaledSize(context, compact ? 10 : 14), scaledSize(context, compact ? 10 : 18),
               QFont(), QFont(), QFont()};
  look.title.setPixelSize(std::max(1, qRound(scaledSize(context, compact ? 13 : 15))));
  look.title.setWeight(QFont::Bold);
  look.value.setPixelSize(std::max(1, qRound(scaledSize(context, compact ? 13 : 14))));
  look.value.setWeight(QFont::Bold);
  look.label.setPixelSize(std::max(1, qRound(scaledSize(context, 11))));
  return look;
}

// At most `maxLines` lines of `text` wrapped at `width`, the last one cut
// with an ellipsis when the text goes on.
QStringList wrapped(const QFont& font, const QString& text, double width, int maxLines) {
  QStringList lines;
  QTextLayout layout(text, font);
  layout.beginLayout();
  while (lines.size() < maxLines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // A line has no extent until it gets a width, and the next createLine continues where this one
    // ends, so this must come before textLength is read. The floor of 1 covers a width of zero or
    // less.
    line.setLineWidth(std::max(1.0, width));
    // The last allowed line takes all the remaining text, not just what fits, so that elidedText
    // can see there is more and add the ellipsis. Text that fits comes back unchanged.
    if (lines.size() == maxLines - 1) {
      lines.push_back(
          QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, qRound(width)));
    } else {
      lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
    }
  }
  layout.endLayout();
  // Callers multiply the number of lines by the font height, so at least one line is returned.
  if (lines.isEmpty()) lines.push_back(QString());
  return lines;
}

// The wider of value and label sets the block, plus a spare pixel so that a text that just fits is
// not wrapped by rounding. At scale 1 a value 70 wide over a label 40 wide gives 71; a value 200
// wide is held to 150, where it may wrap onto a second line.
double blockWidth(const QWidget* context, const RowLook& look, const ReportRowCard::Metric& m) {
  const double wanted = std::max(QFontMetrics(look.value).horizontalAdvance(m.value),
                                 QFontMetrics(look.label).horizontalAdvance(m.label));
  return std::min(wanted + 1, scaledSize(context, kBlockMaxWidth));
}

// Judged by the whole window and not by the card or list, so rows in one window share a variant.
// The 600 is not scaled: 599 is compact, 600 is not.
bool compactFor(const QWidget* context) {
  return context->window()->width() < 600;
}

// Draws the list's rows straight from the model without a widget for each. It is a child of the
// list and keeps references to both list and model, so the two must be alive whenever the view
// measures or paints.
class RowDelegate : public QStyledItemDelegate {
 public:
  RowDelegate(QListView& list, ReportAsyncList::Model& model)
      : QStyledItemDelegate(&list), m_list(list), m_model(model) {}

  // The gap is part of the item's height for each row but the last. Three rows of 50 with a gap of
  // 8 measure 58, 58 and 50.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const int width = m_list.viewport()->width();
    const int gap = qRound(scaledSize(&m_list, kRowGap));
    return {width,
            ReportRowCard::heightOf(&m_list, m_model.at(index.row()), width, compactFor(&m_list)) +
                (index.row() + 1 < m_model.rowCount() ? gap : 0)};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const ReportRowCard::Content& content = m_model.at(index.row());
    const bool compact = compactFor(&m_list);
    QRect box = option.rect;
    // The item's rectangle may include the gap, so the card's own height is worked out again and
    // the gap is left unpainted.
    box.setHeight(ReportRowCard::heightOf(&m_list, content, box.width(), compact));
    // The view uses one painter for many items, and the card changes its pen, brush, font and
    // render hints.
    painter->save();
    ReportRowCard::paint(*painter, &m_list, content, box, compact);
    painter->restore();
  }

 private:
  QListView& m_list;
  ReportAsyncList::Model& m_model;
};

}  // namespace

ReportRowCard::ReportRowCard(QString title, std::vector<Metric> metrics, QWidget* parent)
    : QWidget(parent), m_content{std::string(), std::move(title), std::move(metrics)} {
  setObjectName(QStringLiteral("report-row-card"));
  // The height follows from the width, because a narrower card can wrap its title onto a second
  // line; a Fixed vertical policy keeps layouts from stretching it.
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

bool ReportRowCard::compact() const {
  return compactFor(this);
}

int ReportRowCard::heightForWidth(int width) const {
  return heightOf(this, m_content, width, compact());
}

QSize ReportRowCard::sizeHint() const {
  const int width = std::max(this->width(), qRound(scaledSize(this, 320)));
  return {width, heightForWidth(width)};
}

// The title gets what the metric blocks leave. At scale 1 and not compact, a width of 700 with
// three blocks of 80 gives 700 - 28 - 3 * 98 = 378. The taller of title and figures then decides:
// a 40 high title beside 32 high figures gives 40 + 28 = 68.
int ReportRowCard::heightOf(const QWidget* context, const Content& content, int width,
                            bool compact) {
  const RowLook look = lookOf(context, compact);
  double blocks = 0;
  double figureHeight = 0;
  for (const Metric& metric : content.metrics) {
    const double block = blockWidth(context, look, metric);
    blocks += block + look.gap;
    const auto valueLines = wrapped(look.value, metric.value, block, 2).size();
    figureHeight =
        std::max(figureHeight, static_cast<double>(valueLines) * QFontMetrics(look.value).height() +
                                   QFontMetrics(look.label).height());
  }
  // Many or wide metrics can use up the whole width; the title then keeps 1 pixel instead of a
  // negative width.
  const double titleWidth = std::max(1.0, width - 2 * look.pad - blocks);
  const auto titleLines = wrapped(look.title, content.title, titleWidth, 2).size();
  const double titleHeight = static_cast<double>(titleLines) * QFontMetrics(look.title).height();
  return qRound(std::max(titleHeight, figureHeight) + 2 * look.pad);
}

void ReportRowCard::paint(QPainter& painter, const QWidget* context, const Content& content,
                          const QRect& box, bool compact) {
  const RowLook look = lookOf(context, compact);
  const ui_kit::AppColorTokens tokens = ui_kit::AppColorsScope::of(const_cast<QWidget*>(context));
  painter.setRenderHint(QPainter::Antialiasing);
  const double radius = scaledSize(context, 10);
  // Half a pixel inward for a sharp border, and one more at the bottom so the edge drawn one step
  // lower stays inside the box.
  const QRectF card = QRectF(box).adjusted(0.5, 0.5, -0.5, -1.5);
  // A faint edge under the card: raised by one step.
  painter.setPen(Qt::NoPen);
  painter.setBrush(tokens.border);
  painter.drawRoundedRect(card.translated(0, 1), radius, radius);
  painter.setPen(QPen(ui_kit::ReportScreenTones::cardBorder(), 1));
  painter.setBrush(tokens.surface);
  painter.drawRoundedRect(card, radius, radius);

  const QRectF inner = card.adjusted(look.pad, look.pad, -look.pad, -look.pad);
  double right = inner.right();
  const QFontMetrics valueMetrics(look.value);
  const QFontMetrics labelMetrics(look.label);
  // Walks backwards from the right edge, so the last metric sits flush right and the reading order
  // is kept. With the edge at 486, a gap of 18 and blocks of 60 and 80, the last spans 406 to 486,
  // the first 328 to 388, and the title ends at 310.
  for (auto it = content.metrics.rbegin(); it != content.metrics.rend(); ++it) {
    const double block = blockWidth(context, look, *it);
    const double left = right - block;
    const QStringList lines = wrapped(look.value, it->value, block, 2);
    const double height =
        static_cast<double>(lines.size()) * valueMetrics.height() + labelMetrics.height();
    // Each block is centred by its own height, so a metric with a one-line value stays in the
    // middle beside one with two lines.
    double y = inner.center().y() - height / 2;
    painter.setFont(look.value);
    painter.setPen(tokens.textPrimary);
    for (const QString& line : lines) {
      painter.drawText(QRectF(left, y, block, valueMetrics.height()), Qt::AlignRight, line);
      y += valueMetrics.height();
    }
    painter.setFont(look.label);
    painter.setPen(tokens.textMuted);
    painter.drawText(QRectF(left, y, block, labelMetrics.height()), Qt::AlignRight,
                     labelMetrics.elidedText(it->label, Qt::ElideRight, qRound(block)));
    right = left - look.gap;
  }
  const double titleWidth = std::max(1.0, right - inner.left());
  const QStringList lines = wrapped(look.title, content.title, titleWidth, 2);
  const QFontMetrics titleMetrics(look.title);
  double y = inner.center().y() - static_cast<double>(lines.size()) * titleMetrics.height() / 2;
  painter.setFont(look.title);
  painter.setPen(tokens.textPrimary);
  for (const QString& line : lines) {
    painter.drawText(QRectF(inner.left(), y, titleWidth, titleMetrics.height()), Qt::AlignLeft,
                     line);
    y += titleMetrics.height();
  }
}

void ReportRowCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint(painter, this, m_content, rect(), compact());
}

ReportAsyncList::ReportAsyncList(QString emptyText, ErrorText errorText, QWidget* parent)
    : QWidget(parent), m_emptyText(std::move(emptyText)), m_errorText(std::move(errorText)) {
  setObjectName(QStringLiteral("report-async-list"));
  // The message labels take their colours, fonts and padding once, here, whereas the row cards
  // look theirs up on each paint.
  const ui_kit::AppColorTokens tokens = ui_kit::AppColorsScope::of(this);
  m_pages = new QStackedLayout(this);

  m_loading = new QWidget(this);
  m_loading->setObjectName(QStringLiteral("report-list-loading"));
  auto* spinning = new QVBoxLayout(m_loading);
  auto* spinner = new ui_kit::Spinner(scaledSize(this, 3), m_loading);
  const int spin = qRound(scaledSize(this, 32));
  spinner->setFixedSize(spin, spin);
  spinning->addWidget(spinner, 0, Qt::AlignCenter);
  m_pages->addWidget(m_loading);

  const auto centred = [this](const char* key, const QColor& ink) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromUtf8(key));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    const int pad = qRound(scaledSize(this, 24));
    label->setContentsMargins(pad, pad, pad, pad);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ink);
    label->setPalette(palette);
    QFont font = label->font();
    font.setPixelSize(std::max(1, qRound(scaledSize(this, 14))));
    label->setFont(font);
    m_pages->addWidget(label);
    return label;
  };
  m_error = centred("report-list-error", ui_kit::ReportScreenTones::error());
  m_empty = centred("report-list-empty", tokens.textMuted);

  // The wrapper gives the list its margins and is the page in the stack. The bottom margin is 0,
  // so rows scroll right to the lower edge.
  auto* framed = new QWidget(this);
  auto* frame = new QVBoxLayout(framed);
  const int margin = qRound(scaledSize(this, 16));
  frame->setContentsMargins(margin, margin, margin, 0);
  m_list = new QListView(framed);
  frame->addWidget(m_list);
  m_list->setObjectName(QStringLiteral("report-list"));
  m_list->setFrameShape(QFrame::NoFrame);
  m_list->setSelectionMode(QAbstractItemView::NoSelection);
  m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Row heights depend on the viewport's width, so the view has to lay its items out again on a
  // resize and, with uniform sizes off, measure each row by itself.
  m_list->setResizeMode(QListView::Adjust);
  m_list->setUniformItemSizes(false);
  m_list->viewport()->setAutoFillBackground(false);
  m_list->setAutoFillBackground(false);
  // Rows are identified by their id. The display role offers the title as plain text; the delegate
  // ignores roles and reads the whole content from the model.
  m_model =
      new Model([](const ReportRowCard::Content& row) -> const std::string& { return row.id; },
                [](const ReportRowCard::Content& row, int role) {
                  return role == Qt::DisplayRole ? QVariant(row.title) : QVariant();
                },
                this);
  m_list->setModel(m_model);
  m_list->setItemDelegate(new RowDelegate(*m_list, *m_model));
  m_pages->addWidget(framed);
  showLoading();
}

QString ReportAsyncList::shownState() const {
  QWidget* shown = m_pages->currentWidget();
  // The page for rows is the unnamed wrapper, so its list's name is reported instead. This and
  // showRows rely on the list staying a direct child of that wrapper.
  if (shown != nullptr && shown == m_list->parentWidget()) return m_list->objectName();
  return shown != nullptr ? shown->objectName() : QString();
}

void ReportAsyncList::showLoading() {
  m_pages->setCurrentWidget(m_loading);
}

// The text is made anew for each error, and `errorText` must hold a callable, as an empty
// std::function throws when called. The model keeps its earlier rows behind this page, as it does
// while loading.
void ReportAsyncList::showError(const std::exception_ptr& error) {
  m_error->setText(m_errorText(error));
  m_pages->setCurrentWidget(m_error);
}

void ReportAsyncList::showRows(const std::vector<ReportRowCard::Content>& rows) {
  // Applied before the empty check, so the model also receives an empty list and does not hold on
  // to the rows of the previous load.
  m_model->apply(rows);
  if (rows.empty()) {
    // Read at this moment, so a text given to setEmptyText appears with the next empty result, not
    // on a page already showing.
    m_empty->setText(m_emptyText);
    m_pages->setCurrentWidget(m_empty);
    return;
  }
  m_pages->setCurrentWidget(m_list->parentWidget());
}

}  // namespace cashier

#include "moc_report_row_card.cpp"
