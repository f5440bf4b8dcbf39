/*
 * Lists staff sections in a column, painting each row by hand and reporting a click through a
 * callback. setBuckets turns the sections into rows for the list model, and the delegate reads
 * those rows back together with the bar's scale and money format. Selection belongs to the caller:
 * a click only reports the section, and the highlight moves when setBuckets is called with a new
 * index.
 */
#include "cashier/features/orders_overview/presentation/owner_sidebar.h"

#include <algorithm>
#include <cmath>

#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "cashier/core/ui/list_model_adapter.h"
#include "ui_kit/orders_overview_tones.h"

namespace cashier {

namespace {

using Tones = ui_kit::OrdersOverviewTones;

using RowModel = ListModelAdapter<OwnerSidebarRow, std::string, std::hash<std::string>>;

// The column's palette, shared with the overview's selected tab.

QFont sized(const QFont& base, double px, int weight) {
  // The size is rounded and held to at least 1, because QFont refuses a pixel size of zero or
  // less. For example, 13 at scale 0.75 is 9.75 and becomes 10.
  QFont font = base;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

// The id joins the kind's name and the owner's id, so it does not depend on the row's position. A
// bucket without an owner ends in a bare "|". The kind's numeric value indexes kNames, so the
// names must stand in the order of the enum.
std::string rowId(const OwnerBucket& bucket) {
  return std::string(core::EnumTraits<OwnerBucketKind>::kNames[static_cast<size_t>(bucket.kind)]) +
         "|" + bucket.ownerId.value_or("");
}

}  // namespace

// Nested in the bar so that it can read the bar's private scale, money format and list. The bar is
// also its QObject parent, so the reference it holds stays valid.
class OwnerSidebar::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(OwnerSidebar& bar) : QStyledItemDelegate(&bar), m_bar(bar) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The cast holds because the list is given the RowModel directly; a proxy model in between
    // would break it.
    const OwnerSidebarRow& row = static_cast<const RowModel*>(index.model())->at(index.row());
    const double k = m_bar.m_scale;
    const QRectF box(option.rect);
    // The view paints its rows with one painter, so the changes made here are undone at the end.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->fillRect(box, QColor::fromRgba(row.selected ? Tones::kLightGreen : Tones::kWhite));
    p->fillRect(QRectF(box.left(), box.bottom() - 1, box.width(), 1),
                QColor::fromRgba(Tones::kLine));
    // At scale 1 an 86 px row has a 78 by 85 count block, which leaves the last pixel to the
    // dividing line. The text then starts at 78 + 12 = 90, and in a 300 px row it has 300 - 90 -
    // 12 = 198 px.
    const QRectF block(box.left(), box.top(), 78 * k, box.height() - 1);
    p->fillRect(block, QColor::fromRgba(row.selected ? Tones::kGreen : Tones::kPage));
    p->setFont(sized(m_bar.font(), 18 * k, 800));
    p->setPen(QColor::fromRgba(row.selected ? Tones::kWhite : Tones::kSlate));
    p->drawText(block, Qt::AlignCenter, QString::number(row.bucket.count));
    const QFont nameFont = sized(m_bar.font(), 17 * k, 700);
    const QFont sumFont = sized(m_bar.font(), 13 * k, 600);
    const double nameH = QFontMetricsF(nameFont).height();
    const double sumH = QFontMetricsF(sumFont).height();
    const double left = block.right() + 12 * k;
    // Held at zero so that a very narrow column does not give a negative width.
    const double width = std::max(0.0, box.right() - left - 12 * k);
    // Centres name, gap and sum as one group: with heights of 20 and 16 at scale 1, the top lies
    // (86 - 20 - 6 - 16) / 2 = 22 px down.
    const double top = box.top() + (box.height() - nameH - 6 * k - sumH) / 2;
    p->setFont(nameFont);
    p->setPen(QColor::fromRgba(row.selected ? Tones::kDarkGreen : Tones::kDark));
    p->drawText(QRectF(left, top, width, nameH), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetricsF(nameFont).elidedText(QString::fromStdString(row.bucket.name),
                                                   Qt::ElideRight, width));
    p->setFont(sumFont);
    p->setPen(QColor::fromRgba(Tones::kGrey));
    // The money format is called for each painted row without a test, so it must not be empty.
    p->drawText(QRectF(left, top + nameH + 6 * k, width, sumH), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetricsF(sumFont).elidedText(m_bar.m_formatMoney(row.bucket.sum),
                                                  Qt::ElideRight, width));
    p->restore();
  }

  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {m_bar.m_list->viewport()->width(), static_cast<int>(std::lround(86 * m_bar.m_scale))};
  }

 private:
  OwnerSidebar& m_bar;
};

OwnerSidebar::OwnerSidebar(OnSelect onSelect, FormatMoney formatMoney, QWidget* parent)
    : QFrame(parent), m_onSelect(std::move(onSelect)), m_formatMoney(std::move(formatMoney)) {
  setObjectName(QStringLiteral("owner-sidebar"));
  setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* head = new QWidget(this);
  auto* headColumn = new QVBoxLayout(head);
  m_title = new QLabel(head);
  m_title->setObjectName(QStringLiteral("owner-sidebar-title"));
  m_subtitle = new QLabel(head);
  m_subtitle->setObjectName(QStringLiteral("owner-sidebar-subtitle"));
  headColumn->addWidget(m_title);
  headColumn->addWidget(m_subtitle);
  column->addWidget(head);
  m_list = new QListView(this);
  m_list->setObjectName(QStringLiteral("owner-sidebar-list"));
  m_list->setFrameShape(QFrame::NoFrame);
  // The view's own selection is off, since the highlight is painted from the row's selected flag.
  m_list->setSelectionMode(QAbstractItemView::NoSelection);
  m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets the view apply one row's size to all; this holds because sizeHint depends on the width
  // and scale, not on the row.
  m_list->setUniformItemSizes(true);
  m_model = new RowModel(
      [](const OwnerSidebarRow& row) -> const std::string& { return row.id; },
      [](const OwnerSidebarRow& row, int role) -> QVariant {
        // This role gives the row's key, and the next one a map of what the row shows, which is
        // otherwise only painted and not held in child widgets.
        if (role == Qt::UserRole + 1) {
          return QStringLiteral("owner-sidebar-row-%1").arg(row.index);
        }
        if (role == Qt::UserRole + 2) {
          return QVariantMap{
              {QStringLiteral("name"), QString::fromStdString(row.bucket.name)},
              {QStringLiteral("count"), QVariant::fromValue(row.bucket.count)},
              {QStringLiteral("countKey"), QStringLiteral("owner-sidebar-count-%1").arg(row.index)},
              {QStringLiteral("sum"), row.bucket.sum},
              {QStringLiteral("selected"), row.selected}};
        }
        if (role == Qt::DisplayRole) {
          return QString::fromStdString(row.bucket.name);
        }
        return {};
      },
      this);
  m_list->setModel(m_model);
  m_list->setItemDelegate(new Delegate(*this));
  column->addWidget(m_list, 1);
  connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (!index.isValid() || !m_onSelect) return;
    // Copied before the call, because the callback may call setBuckets and replace the rows while
    // the bucket is still in use.
    const OwnerBucket bucket = m_model->at(index.row()).bucket;
    m_onSelect(bucket);
  });
}

OwnerSidebar::~OwnerSidebar() = default;

// Rebuilds all rows from the given sections. An index that matches no row, such as -1, leaves none
// highlighted. The flag is part of a row's equality, so moving the selection from 0 to 1 makes
// both rows differ from their former state.
void OwnerSidebar::setBuckets(const std::vector<OwnerBucket>& buckets, int selectedIndex) {
  m_buckets = buckets;
  m_selected = selectedIndex;
  std::vector<OwnerSidebarRow> rows;
  rows.reserve(buckets.size());
  for (size_t i = 0; i < buckets.size(); ++i) {
    rows.push_back(
        {rowId(buckets[i]), static_cast<int>(i), buckets[i], static_cast<int>(i) == selectedIndex});
  }
  m_model->apply(rows);
}

void OwnerSidebar::setHead(const QString& title, const QString& subtitle) {
  m_title->setText(title);
  m_subtitle->setText(subtitle);
}

void OwnerSidebar::setScale(double scale) {
  m_scale = scale;
  QFont title = sized(font(), 13 * scale, 700);
  m_title->setFont(title);
  m_subtitle->setFont(sized(font(), 11 * scale, 500));
  // Row heights come from sizeHint, which uses the scale, so the list must be laid out again; row
  // fonts are worked out at each paint.
  m_list->doItemsLayout();
}

QString OwnerSidebar::title() const {
  return m_title->text();
}

QString OwnerSidebar::subtitle() const {
  return m_subtitle->text();
}

}  // namespace cashier

#include "moc_owner_sidebar.cpp"
