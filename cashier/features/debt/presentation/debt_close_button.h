#pragma once

class QString;
class QWidget;

namespace ui_kit {
class PosButton;
}

namespace cashier {

/// The round close mark at the top right of a debt dialog, named `key` and
/// sized and coloured for the `context` the dialog opens over: it leaves the
/// dialog by popping its navigator.
ui_kit::PosButton* debtCloseButton(QWidget* dialog, QWidget* context, const QString& key);

}  // namespace cashier
