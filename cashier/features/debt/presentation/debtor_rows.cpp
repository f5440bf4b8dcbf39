/*
 * Draws the cards of the debtor list. debtorRowGeometry cuts a card into rectangles, and both the
 * delegate's paint and the debts screen's hit test for the repay button call it, so drawing and
 * tapping agree only while both pass the same card box. The delegate reads its row straight from
 * the model by index and holds that model by reference, so the model has to outlive it. Lengths
 * pass through scaledSize with the context widget, which keeps the parts in proportion.
 */
#include "cashier/features/debt/presentation/debtor_rows.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QPainter>
#include <QPainterPath>

#include "cashier/core/ui/scaled_size.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/ledger_tones.h"

namespace cashier {

DebtorRowModel::DebtorRowModel(QObject* parent)
    : ListModelAdapter<DebtorRow>(
          [](const DebtorRow& row) -> const std::string& { return row.id; },
          [](const DebtorRow& row, int role) {
            // Both roles give the same "name · amount" text, so assistive tools read what the card
            // shows; other roles stay empty because the delegate paints from the row itself.
            if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
              return QVariant(row.name + QStringLiteral(" · ") + row.amount);
            }
            return QVariant();
          },
          parent) {}

// Works in whole pixels after scaling. At scale 1 a 600 by 80 box at the origin leaves an inner
// area from (14, 10) to (585, 69); the badge covers x 14 to 57, the name starts at 69 and is 328
// wide, and the amount column begins at 405.
DebtorRowGeometry debtorRowGeometry(const QWidget* context, const QRect& box, bool repay) {
  const auto s = [context](double n) { return qRound(scaledSize(context, n)); };
  const QRect inner = box.adjusted(s(14), s(10), -s(14), -s(10));
  DebtorRowGeometry g;
  const int badge = s(44);
  g.badge = QRect(inner.left(), inner.center().y() - badge / 2, badge, badge);
  // The amount gets at most a third of the inner width, so on narrow cards the name keeps its
  // room: an inner width of 300 gives 100 instead of 180.
  const int amountWidth = std::min(s(180), inner.width() / 3);
  const int right = inner.right() - amountWidth;
  const int textLeft = g.badge.right() + s(12);
  g.name = QRect(textLeft, inner.top(), right - textLeft - s(8), inner.height() / 2);
  g.subtitle = QRect(textLeft, inner.center().y(), g.name.width(), inner.height() / 2);
  if (repay) {
    // With the button present the amount gives up 34 of its height, of which 30 go to the button
    // and 4 to the gap between them.
    g.amount = QRect(right, inner.top(), amountWidth, inner.height() - s(34));
    const int w = s(112);
    const int h = s(30);
    // QRect::right() and bottom() name the last pixel inside, hence the + 1 that makes the button
    // end flush with the inner corner.
    g.repay = QRect(inner.right() - w + 1, inner.bottom() - h + 1, w, h);
  } else {
    g.amount = QRect(right, inner.top(), amountWidth, inner.height());
  }
  return g;
}

DebtorRowDelegate::DebtorRowDelegate(DebtorRowModel& model, QWidget* context, QString accept)
    : QStyledItemDelegate(context),
      m_model(model),
      m_context(context),
      m_accept(std::move(accept)) {}

// The 88 covers an 80 high card plus the gap of 8 that paint leaves below it; change the two
// together.
QSize DebtorRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), qRound(scaledSize(m_context, 88))};
}

void DebtorRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const DebtorRow& row = m_model.at(index.row());
  const auto tokens = ui_kit::AppColors::of(m_context);
  const auto s = [this](double n) { return qRound(scaledSize(m_context, n)); };
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // The strip left unpainted here separates the cards. DebtsScreen::repayButtonRect cuts off the
  // same 8, or the tap area would drift from the drawn button.
  const QRect card = option.rect.adjusted(0, 0, 0, -s(8));
  QPainterPath shape;
  // The half pixel inset puts the one pixel border on pixel centres, so antialiasing does not
  // smear it over two rows.
  shape.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), s(12), s(12));
  painter->fillPath(shape, tokens.surface);
  painter->setPen(tokens.border);
  painter->drawPath(shape);
  const DebtorRowGeometry g = debtorRowGeometry(m_context, card, row.repay);

  QColor badgeFill = ui_kit::LedgerTones::owed();
  badgeFill.setAlpha(28);
  painter->setPen(Qt::NoPen);
  painter->setBrush(badgeFill);
  painter->drawEllipse(g.badge);
  ui_kit::paintIcon(*painter, g.badge, row.employee ? ui_kit::Icon::badge : ui_kit::Icon::person,
                    ui_kit::LedgerTones::owed(), s(22));

  QFont font = option.font;
  font.setPixelSize(s(16));
  font.setWeight(QFont::DemiBold);
  painter->setFont(font);
  painter->setPen(tokens.textPrimary);
  painter->drawText(g.name, Qt::AlignLeft | Qt::AlignBottom,
                    QFontMetrics(font).elidedText(row.name, Qt::ElideRight, g.name.width()));

  font.setPixelSize(s(13));
  font.setWeight(QFont::Normal);
  painter->setFont(font);
  QRect sub = g.subtitle.adjusted(0, s(2), 0, 0);
  QString line = row.kind;
  QColor subColor = tokens.textSecondary;
  std::optional<ui_kit::Icon> icon;
  // A row whose due is none matches no branch: it gets no icon, and its detail follows the kind
  // directly.
  if (row.due == DebtorDue::overdue) {
    icon = ui_kit::Icon::warningAmber;
    subColor = ui_kit::LedgerTones::overdue();
  } else if (row.due == DebtorDue::ahead || row.due == DebtorDue::today) {
    icon = ui_kit::Icon::event;
  } else if (row.due == DebtorDue::settled) {
    icon = ui_kit::Icon::howToReg;
  }
  painter->setPen(tokens.textSecondary);
  const QFontMetrics metrics(font);
  const QString kindText = line + QStringLiteral("  ");
  painter->drawText(sub, Qt::AlignLeft | Qt::AlignTop, kindText);
  // The kind, icon and detail share one line, so x moves along it by the measured width of what is
  // already drawn.
  int x = sub.left() + metrics.horizontalAdvance(kindText);
  if (icon) {
    const int size = s(15);
    ui_kit::paintIcon(
        *painter, QRectF(x, sub.top() + (metrics.height() - size) / 2.0, size, size), *icon,
        row.due == DebtorDue::settled ? ui_kit::LedgerTones::repaid() : subColor, size);
    x += size + s(4);
  }
  painter->setPen(subColor);
  // The weight changes before the detail is measured below, so the text is elided by the width it
  // is really drawn with.
  if (row.due == DebtorDue::overdue) {
    font.setWeight(QFont::DemiBold);
    painter->setFont(font);
  }
  // A long kind text can push x past the right edge; the width then stops at 0 rather than going
  // negative.
  const QRect detailBox(x, sub.top(), std::max(0, sub.right() - x), sub.height());
  painter->drawText(detailBox, Qt::AlignLeft | Qt::AlignTop,
                    QFontMetrics(font).elidedText(row.detail, Qt::ElideRight, detailBox.width()));

  font.setPixelSize(s(17));
  font.setWeight(QFont::Bold);
  painter->setFont(font);
  painter->setPen(row.open ? ui_kit::LedgerTones::owed() : ui_kit::LedgerTones::repaid());
  // Above a button the amount sits at the bottom of its shortened box; without one it is centred
  // on the card's full inner height.
  painter->drawText(g.amount, Qt::AlignRight | (row.repay ? Qt::AlignBottom : Qt::AlignVCenter),
                    row.amount);

  if (row.repay) {
    QPainterPath button;
    button.addRoundedRect(QRectF(g.repay), s(8), s(8));
    painter->fillPath(button, ui_kit::LedgerTones::repaid());
    font.setPixelSize(s(13));
    font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    painter->setPen(tokens.onHeader);
    painter->drawText(g.repay, Qt::AlignCenter, m_accept);
  }
  painter->restore();
}
}  // namespace cashier
