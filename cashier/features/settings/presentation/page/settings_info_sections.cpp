#include "cashier/features/settings/presentation/page/settings_info_sections.h"

#include <optional>
#include <utility>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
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

namespace cashier {

namespace texts = maintenanceTexts;

namespace {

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
  void paintEvent(QPaintEvent*) override {
    if (!isDown()) return;
    QPainter painter(this);
    painter.fillRect(rect(), ui_kit::AppColors::of(this).surfaceMuted);
  }
};

}  // namespace

FiscalSection::FiscalSection(Consumer& consumer, QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("settings-fiscal"));
  const AppLocalizations& l10n = *consumer.read(appLocalizationsProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);
  m_text = ui_kit::styledLabel(QString(), qRound(scaledSize(this, 13)), QFont::Normal,
                               colors.textPrimary);
  m_text->setObjectName(QStringLiteral("fiscal-text"));
  m_text->setWordWrap(true);
  m_card = new SettingsCard(l10n.text(texts::kFiscalCard), ui_kit::Icon::receipt, m_text);
  m_card->setObjectName(QStringLiteral("settings-fiscal-card"));
  bareColumn(this)->addWidget(m_card);
  consumer.render([this] { render(); });
}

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
  m_card->setVisible(shown);
}

AboutSection::AboutSection(Consumer& consumer, QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("settings-about"));
  const AppLocalizations& l10n = *consumer.read(appLocalizationsProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);
  const int font = qRound(scaledSize(this, 13));
  const auto px = [this](qreal v) { return qRound(scaledSize(this, v)); };

  auto* body = new QWidget;
  auto* column = bareColumn(body);
  const auto pair = [&](QLabel*& label, QLabel*& value) {
    auto* row = new QHBoxLayout;
    row->setSpacing(px(8));
    label = ui_kit::styledLabel(QString(), font, QFont::Normal, colors.textSecondary);
    value = ui_kit::styledLabel(QString(), font, QFont::DemiBold, colors.textPrimary);
    row->addWidget(label);
    row->addWidget(value, 1);
    column->addLayout(row);
  };
  pair(m_appLabel, m_product);
  m_product->setObjectName(QStringLiteral("about-product"));
  column->addSpacing(px(4));
  pair(m_versionLabel, m_version);
  m_version->setObjectName(QStringLiteral("about-version"));
  QFont mono = m_version->font();
  mono.setFamilies({QStringLiteral("monospace")});
  m_version->setFont(mono);
  column->addSpacing(px(8));
  m_description = ui_kit::styledLabel(QString(), font, QFont::Normal, colors.textSecondary);
  m_description->setObjectName(QStringLiteral("about-description"));
  m_description->setWordWrap(true);
  column->addWidget(m_description);

  bareColumn(this)->addWidget(
      new SettingsCard(l10n.text(texts::kAboutCard), ui_kit::Icon::info, body));
  consumer.render([this] { render(); });
}

void AboutSection::render() {
  const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
  const AsyncValue<QString> version = m_consumer.watch(currentAppVersionProvider);
  m_appLabel->setText(l10n.text(texts::kAppLabel));
  m_product->setText(l10n.text(texts::kProduct));
  m_versionLabel->setText(l10n.text(texts::kVersionLabel));
  const QString ellipsis = QStringLiteral("…");
  m_version->setText(version.when(
      [&](const QString*) { return ellipsis; }, [](const QString& known) { return known; },
      [&](const std::exception_ptr&, const QString*) { return ellipsis; }));
  m_description->setText(l10n.text(texts::kDescription));
}

DiagnosticsSection::DiagnosticsSection(Consumer& consumer, FolderOpener openFolder, QWidget* parent)
    : QWidget(parent),
      m_consumer(consumer),
      m_openFolder(openFolder ? std::move(openFolder) : FolderOpener(&openLogsFolder)) {
  setObjectName(QStringLiteral("settings-diagnostics"));
  const AppLocalizations& l10n = *consumer.read(appLocalizationsProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);
  const int font = qRound(scaledSize(this, 13));
  m_title = ui_kit::styledLabel(QString(), qRound(scaledSize(this, 15)), QFont::Medium,
                                colors.textPrimary);
  // Read once: the row shows the folder as it was when the page was made.
  const std::optional<std::filesystem::path> folder = logsFolderPath();
  auto* path =
      ui_kit::styledLabel(folder ? QString::fromStdString(folder->string()) : QStringLiteral("—"),
                          font, QFont::Normal, colors.textSecondary);
  path->setObjectName(QStringLiteral("diagnostics-logs-path"));
  path->setTextFormat(Qt::PlainText);
  path->setWordWrap(true);
  auto* row = new TapRow(ui_kit::Icon::folder, m_title, path);
  row->setObjectName(QStringLiteral("diagnostics-open-logs"));
  connect(row, &QAbstractButton::clicked, this, [this] { spawn(m_openFolder()); });
  bareColumn(this)->addWidget(
      new SettingsCard(l10n.text(texts::kDiagnosticsCard), ui_kit::Icon::monitorHeart, row));
  consumer.render([this] {
    m_title->setText(m_consumer.watch(appLocalizationsProvider)->text(texts::kOpenLogs));
  });
}

}  // namespace cashier

#include "moc_settings_info_sections.cpp"
