/*
 * Builds three cards of the settings page: the fiscal notice, the facts about the application and
 * the way to the logs folder. Each constructor makes its labels, registers a sizing callback in
 * m_sizes and applies it once, then registers a render callback that sets texts from watched
 * providers. Sizes and texts thus arrive by separate paths: event() passes every event to m_sizes,
 * which runs the sizing again on a show or a settings change, while provider changes go through
 * render. Labels must exist before either callback is registered, as both use them without a
 * check.
 */
#include "cashier/features/settings/presentation/page/settings_info_sections.h"

#include <optional>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "cashier/core/logging/file_logging.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/utils/app_version.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/settings/presentation/settings_card.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/settings_maintenance_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace texts = maintenanceTexts;

namespace {

// Installs the layout on the owner, which must not have one yet, since Qt refuses a second.
// Without margins or spacing the column adds nothing around its content, so a section whose card
// is hidden takes no room.
QVBoxLayout* bareColumn(QWidget* owner) {
  auto* column = new QVBoxLayout(owner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  return column;
}

// A list row that takes a tap over its whole width: a leading icon, a title
// and a subtitle.
class TapRow final : public QAbstractButton {
 public:
  // The labels may come without a parent: once the nested layout joins the row's own layout, Qt
  // makes them children of this button, which then deletes them.
  TapRow(ui_kit::Icon icon, QLabel* title, QLabel* subtitle, QWidget* parent = nullptr)
      : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);
    const auto px = [this](qreal v) { return qRound(scaledSize(this, v)); };
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(px(4), px(8), px(4), px(8));
    row->setSpacing(px(16));
    row->addWidget(new ui_kit::IconView(icon, px(24), colors.textSecondary), 0, Qt::AlignVCenter);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(px(2));
    lines->addWidget(title);
    lines->addWidget(subtitle);
    row->addLayout(lines, 1);
  }

  [[nodiscard]] QSize sizeHint() const override { return layout()->sizeHint(); }
  [[nodiscard]] QSize minimumSizeHint() const override { return layout()->minimumSize(); }

 protected:
  // QAbstractButton leaves painting to its subclasses. Only the pressed state needs a background;
  // the icon and labels are child widgets and draw themselves on top of it.
  void paintEvent(QPaintEvent*) override {
    if (!isDown()) return;
    QPainter painter(this);
    painter.fillRect(rect(), ui_kit::AppColors::of(this).surfaceMuted);
  }
};

}  // namespace

FiscalSection::FiscalSection(Consumer& consumer, QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("FiscalSection"));
  const AppLocalizations& l10n = *consumer.read(appLocalizationsProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);
  m_text = new QLabel;
  m_text->setObjectName(QStringLiteral("fiscal-text"));
  m_text->setWordWrap(true);
  m_card = new SettingsCard(l10n.text(texts::kFiscalCard), ui_kit::Icon::receipt, m_text);
  m_card->setObjectName(QStringLiteral("settings-fiscal-card"));
  bareColumn(this)->addWidget(m_card);
  // The colours are copied into the callback because it runs again long after the constructor's
  // locals are gone. The label is reached through the section, which owns m_sizes and so outlives
  // the callback.
  m_sizes.add([this, colors](const ScaledSizes::Px& px) {
    ui_kit::styleText(m_text, px(13), QFont::Normal, colors.textPrimary);
  });
  m_sizes.apply(this);
  consumer.render([this] { render(); });
}

// The base class handles the event first and its answer is returned unchanged; sizing is a side
// effect and does not claim the event.
bool FiscalSection::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  m_sizes.onEvent(this, event);
  return handled;
}

// isHidden() tells whether the card itself was hidden. isVisible() would also be false while the
// page around it is not on screen, and so could not answer before the page is shown.
bool FiscalSection::cardShown() const {
  return !m_card->isHidden();
}

void FiscalSection::render() {
  const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
  const AsyncValue<bool> enabled = m_consumer.watch(taxIntegrationEnabledProvider);
  m_text->setText(l10n.text(texts::kFiscalText));
  // Pending and failed read as off; a refresh keeps the card it had.
  const bool shown = enabled.when([](const bool* held) { return held != nullptr && *held; },
                                  [](const bool& value) { return value; },
                                  [](const std::exception_ptr&, const bool*) { return false; });
  // Hides the card and not the section, so the section itself still gets the show events that
  // drive its sizing. A failure hides the card even if true was held before, because the error
  // branch ignores the held value.
  m_card->setVisible(shown);
}

AboutSection::AboutSection(Consumer& consumer, QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("AboutSection"));
  const AppLocalizations& l10n = *consumer.read(appLocalizationsProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);
  auto* body = new QWidget;
  auto* column = bareColumn(body);
  std::vector<QHBoxLayout*> rows;
  // Takes the pointers by reference so that one call fills two fields; they are null until then,
  // so naming and styling come after it. The row is also remembered, because its spacing is set by
  // the sizing callback. The value label gets the stretch and takes the width the caption leaves.
  const auto pair = [&](QLabel*& label, QLabel*& value) {
    auto* row = new QHBoxLayout;
    label = new QLabel;
    value = new QLabel;
    row->addWidget(label);
    row->addWidget(value, 1);
    column->addLayout(row);
    rows.push_back(row);
  };
  pair(m_appLabel, m_product);
  m_product->setObjectName(QStringLiteral("about-product"));
  // Starts at zero and gets its height in the sizing callback. The layout owns the spacer, so the
  // plain pointer stays good as long as the column does.
  auto* afterProduct = new QSpacerItem(0, 0);
  column->addSpacerItem(afterProduct);
  pair(m_versionLabel, m_version);
  m_version->setObjectName(QStringLiteral("about-version"));
  auto* afterVersion = new QSpacerItem(0, 0);
  column->addSpacerItem(afterVersion);
  m_description = new QLabel;
  m_description->setObjectName(QStringLiteral("about-description"));
  m_description->setWordWrap(true);
  column->addWidget(m_description);

  bareColumn(this)->addWidget(
      new SettingsCard(l10n.text(texts::kAboutCard), ui_kit::Icon::info, body));
  // Captures by copy, including the vector of rows, since the callback outlives this constructor;
  // references to the locals would dangle.
  m_sizes.add([=, this](const ScaledSizes::Px& px) {
    for (QHBoxLayout* row : rows) row->setSpacing(px(8));
    afterProduct->changeSize(0, px(4), QSizePolicy::Minimum, QSizePolicy::Fixed);
    afterVersion->changeSize(0, px(8), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // A layout does not notice changeSize() on its spacers. Without this call it would go on using
    // the gaps it had cached.
    column->invalidate();
    for (QLabel* label : {m_appLabel, m_versionLabel, m_description}) {
      ui_kit::styleText(label, px(13), QFont::Normal, colors.textSecondary);
    }
    ui_kit::styleText(m_product, px(13), QFont::DemiBold, colors.textPrimary);
    ui_kit::styleText(m_version, px(13), QFont::DemiBold, colors.textPrimary);
    // Read after styleText(), so the copy starts from the styled font and changes just the family.
    // In the other order the styling could undo the family.
    QFont mono = m_version->font();
    mono.setFamilies({QStringLiteral("monospace")});
    m_version->setFont(mono);
  });
  m_sizes.apply(this);
  consumer.render([this] { render(); });
}

bool AboutSection::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  m_sizes.onEvent(this, event);
  return handled;
}

void AboutSection::render() {
  const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
  const AsyncValue<QString> version = m_consumer.watch(currentAppVersionProvider);
  m_appLabel->setText(l10n.text(texts::kAppLabel));
  m_product->setText(l10n.text(texts::kProduct));
  m_versionLabel->setText(l10n.text(texts::kVersionLabel));
  const QString ellipsis = QStringLiteral("…");
  // Pending and failed both show the ellipsis, and both ignore a version held from before, so a
  // reload shows "…" again until it is done.
  m_version->setText(version.when(
      [&](const QString*) { return ellipsis; }, [](const QString& known) { return known; },
      [&](const std::exception_ptr&, const QString*) { return ellipsis; }));
  m_description->setText(l10n.text(texts::kDescription));
}

bool DiagnosticsSection::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  m_sizes.onEvent(this, event);
  return handled;
}

// An empty std::function tests as false and would throw when called, so it is replaced by
// openLogsFolder here; the tap handler can then call m_openFolder without a check.
DiagnosticsSection::DiagnosticsSection(Consumer& consumer, FolderOpener openFolder, QWidget* parent)
    : QWidget(parent),
      m_consumer(consumer),
      m_openFolder(openFolder ? std::move(openFolder) : FolderOpener(&openLogsFolder)) {
  setObjectName(QStringLiteral("DiagnosticsSection"));
  const AppLocalizations& l10n = *consumer.read(appLocalizationsProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);
  m_title = new QLabel;
  // Read once: the row shows the folder as it was when the page was made.
  const std::optional<std::filesystem::path> folder = logsFolderPath();
  auto* path = new QLabel(folder ? QString::fromStdString(folder->string()) : QStringLiteral("—"));
  path->setObjectName(QStringLiteral("diagnostics-logs-path"));
  // A label guesses by default whether its text is rich text. Plain text makes it show the path
  // letter for letter, even if a folder name looks like markup.
  path->setTextFormat(Qt::PlainText);
  path->setWordWrap(true);
  auto* row = new TapRow(ui_kit::Icon::folder, m_title, path);
  row->setObjectName(QStringLiteral("diagnostics-open-logs"));
  // The opener stays in its member and is called anew on each tap, so it must bear being run more
  // than once. The row takes taps even when the path shows "—".
  connect(row, &QAbstractButton::clicked, this, [this] { spawn(m_openFolder()); });
  bareColumn(this)->addWidget(
      new SettingsCard(l10n.text(texts::kDiagnosticsCard), ui_kit::Icon::monitorHeart, row));
  // The path label is captured here and has no field, because its text is never set again; the
  // title has one because the render callback below rewrites it.
  m_sizes.add([this, path, colors](const ScaledSizes::Px& px) {
    ui_kit::styleText(m_title, px(15), QFont::Medium, colors.textPrimary);
    ui_kit::styleText(path, px(13), QFont::Normal, colors.textSecondary);
  });
  m_sizes.apply(this);
  consumer.render([this] {
    m_title->setText(m_consumer.watch(appLocalizationsProvider)->text(texts::kOpenLogs));
  });
}

}  // namespace cashier

#include "moc_settings_info_sections.cpp"
