#pragma once

#include <QColor>
#include <QCoro/QCoroTask>
#include <QMargins>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "cashier/core/ui/route.h"

class QObject;
class QSize;
class QWidget;

namespace cashier {

/// A screen over the whole navigator.
std::unique_ptr<Route> pageRoute(QWidget* content, QString name = {});

/// Where a dialog's content stands over its backdrop.
enum class DialogPlacement {
  /// Centred, at its preferred size, clear of the edges.
  centre,
  /// Against the right edge, as tall as the navigator, at its preferred width.
  rightEdge,
};

struct DialogOptions {
  /// Whether a tap on the dimmed area outside closes the dialog (with nothing).
  bool barrierDismissible = true;
  /// Whether what is below is shown from a picture taken when the dialog
  /// opens (and on a resize or a new theme) instead of painted live through
  /// the dim: for a dialog over screens that show nothing new while it is
  /// open, since a change inside the dialog then repaints the dialog alone.
  bool pictureBelow = false;
  /// How far inside its edges the content paints every pixel opaque, or -1
  /// when it does not: the picture below leaves out what is that far inside,
  /// never seen. Asked as each picture is taken, once the content stands
  /// under the navigator's styles, which may be what paints it.
  std::function<int()> opaqueInset{};
  QString name{};
  /// While it lives, the backdrop and the content stay, hidden, once the
  /// dialog closed, and a later dialog over the same content shows them again
  /// instead of new ones; they go with it.
  QObject* keeper = nullptr;
  /// The backdrop's colour; the theme's scrim when none.
  std::optional<QColor> barrierColor = std::nullopt;
  /// Over how many milliseconds the backdrop and the content fade in; at
  /// once when 0. A content that has a graphics effect of its own keeps it,
  /// and only the backdrop fades.
  int fadeInMs = 0;
  DialogPlacement placement = DialogPlacement::centre;
  /// The backdrop's accessible name, for assistive tools.
  QString barrierLabel{};
  /// How far a centred dialog keeps from the navigator's edges, by the
  /// navigator's size; 40 at the sides and 24 above and below when none.
  std::function<QMargins(const QSize&)> margins{};
};

/// `content` over a dimmed backdrop, placed as its options say.
std::unique_ptr<Route> dialogRoute(QWidget* content, DialogOptions options = {});

struct SheetOptions {
  /// Whether the sheet can be dragged down to close.
  bool enableDrag = true;
  /// Whether a tap on the dimmed area outside closes it.
  bool isDismissible = true;
  QString name{};
};

/// `content` across the bottom edge over a dimmed backdrop, as tall as it
/// needs (at most the whole height).
std::unique_ptr<Route> sheetRoute(QWidget* content, SheetOptions options = {});

/// Opens `content` as a dialog on the navigator of `context`; the task ends
/// with what the dialog is closed with. Without a navigator nothing opens and
/// the content is deleted.
QCoro::Task<RouteResult> showDialog(QWidget* context, QWidget* content, DialogOptions options = {});

/// The same for a bottom sheet.
QCoro::Task<RouteResult> showModalBottomSheet(QWidget* context, QWidget* content,
                                              SheetOptions options = {});

}  // namespace cashier
