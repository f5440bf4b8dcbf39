/*
 * Builds a notice panel with a heading, its lines and a close button, and opens it as a dialog
 * without waiting for it to end. The button pops the route from the navigator found through the
 * panel, and no result is passed back.
 */
#include "cashier/core/widgets/info_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "ui_kit/pos_button.h"

namespace cashier {

void showInfoDialog(QWidget* context, const QString& title, const QStringList& lines,
                    const QString& closeLabel, const QString& name) {
  const auto px = [context](double n) { return qRound(scaledSize(context, n)); };
  auto* panel = new DialogPanel(px(360));
  panel->setObjectName(name);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(px(24), px(24), px(24), px(16));
  column->setSpacing(px(8));
  auto* heading = new QLabel(title);
  QFont font = heading->font();
  font.setPixelSize(px(20));
  font.setBold(true);
  heading->setFont(font);
  column->addWidget(heading);
  // These labels do not wrap, so a long entry is not broken to fit the panel's width.
  for (const QString& line : lines) column->addWidget(new QLabel(line));
  auto* close = new ui_kit::PosButton({.label = closeLabel,
                                       .onPressed =
                                           [panel] {
                                             // The lookup is made at the press, when the panel
                                             // stands in its navigator; if none is found, the
                                             // press does nothing.
                                             if (Navigator* n = Navigator::of(panel)) n->pop();
                                           },
                                       .height = static_cast<qreal>(px(40)),
                                       .fontSize = static_cast<qreal>(px(14))});
  column->addSpacing(px(8));
  column->addWidget(close, 0, Qt::AlignRight);
  // spawn takes the task over, so this function can return while the dialog is still open.
  spawn(showDialog(context, panel, {.name = name}));
}

}  // namespace cashier
