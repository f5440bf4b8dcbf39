#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

#include "cashier/core/ui/route.h"

class QObject;
class QWidget;

namespace cashier {

/// A screen over the whole navigator.
std::unique_ptr<Route> pageRoute(QWidget* content, QString name = {});

struct DialogOptions {
  /// Whether a tap on the dimmed area outside closes the dialog (with nothing).
  bool barrierDismissible = true;
  /// Whether what is below is shown from a picture taken when the dialog
  /// opens (and on a resize or a new theme) instead of painted live through
  /// the dim: for a dialog over screens that show nothing new while it is
  /// open, since a change inside the dialog then repaints the dialog alone.
  bool pictureBelow = false;
  /// How far inside its edges the content paints every pixel opaque, when it
  /// does: the picture below leaves out what is that far inside, never seen.
  int opaqueInset = -1;
  QString name{};
  /// While it lives, the backdrop and the content stay, hidden, once the
  /// dialog closed, and a later dialog over the same content shows them again
  /// instead of new ones; they go with it.
  QObject* keeper = nullptr;
};

/// `content` centred over a dimmed backdrop, at its preferred size.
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
