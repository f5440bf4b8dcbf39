/*
 * Collects a server address and an optional branch id by hand and returns them as a coroutine
 * result. _submit trims the texts, lets acceptsTypedServerUrl judge the address, and builds a
 * DiscoveredServer that travels as a QVariant through the navigator's pop. showManualUrlDialog
 * awaits that pop and unpacks the value, so a pop without one becomes an empty optional. A refused
 * address pops nothing, and the dialog stays open for another try.
 */
#include "cashier/features/discovery/presentation/manual_url_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/discovery/data/discovery_service.h"
#include "cashier/l10n/common/common_texts.h"
#include "cashier/l10n/discovery/manual_url_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/utils/text.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/button_tones.h"
#include "ui_kit/discovery_tones.h"
#include "ui_kit/pos_button.h"

namespace cashier {

using ui_kit::DiscoveryTones;

namespace {

using namespace manualUrlTexts;
constexpr const char* kUrlHint = "http://192.168.1.10:8080";

}  // namespace

bool acceptsTypedServerUrl(std::string_view text) {
  if (text.empty()) return false;
  // A string_view need not end in a null byte, so the length is passed along.
  const QString typed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QUrl url(typed, QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QString scheme = url.scheme();  // lower case already
  // Past this check the text is known to hold a colon after its scheme, so the indexOf below finds
  // one and the rest starts right behind it.
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
  // An authority is there when "//" follows the scheme, even with nothing in it.
  return typed.mid(typed.indexOf(QLatin1Char(':')) + 1).startsWith(QLatin1String("//"));
}

ManualUrlDialog::ManualUrlDialog(Consumer& consumer, QWidget* parent)
    : DialogPanel(qRound(scaledSize(parent, 420)), parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("manual-url-dialog"));
  const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
  const auto tokens = ui_kit::AppColors::of(this);
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(24), s(24), s(24), s(16));
  column->setSpacing(s(8));

  auto* title = ui_kit::styledLabel(l10n.text(kTitle), s(20), QFont::Bold, tokens.textPrimary);
  column->addWidget(title);
  column->addSpacing(s(8));

  column->addWidget(
      ui_kit::styledLabel(l10n.text(kServerUrl), s(13), QFont::DemiBold, tokens.textSecondary));
  m_url = new QLineEdit(QStringLiteral("http://"));
  m_url->setObjectName(QStringLiteral("manual-url-field"));
  m_url->setPlaceholderText(QString::fromLatin1(kUrlHint));
  // These hints steer on-screen keyboards only; pasted text or a hardware keyboard can still enter
  // anything, so _submit has to validate.
  m_url->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
  column->addWidget(m_url);
  column->addSpacing(s(4));

  column->addWidget(
      ui_kit::styledLabel(l10n.text(kBranchId), s(13), QFont::DemiBold, tokens.textSecondary));
  m_branch = new QLineEdit;
  m_branch->setObjectName(QStringLiteral("manual-branch-field"));
  column->addWidget(m_branch);
  column->addSpacing(s(12));

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(s(8));
  buttons->addStretch();
  auto* cancel = new ui_kit::PosButton({.label = l10n.text(commonTexts::kCancel),
                                        .onPressed =
                                            [this] {
                                              // Pops without a value, which showManualUrlDialog
                                              // turns into std::nullopt.
                                              if (auto* nav = Navigator::of(this)) nav->pop();
                                            },
                                        .color = ui_kit::ButtonTones::flat(),
                                        .foregroundColor = DiscoveryTones::accent(),
                                        .height = static_cast<qreal>(s(40)),
                                        .fontSize = static_cast<qreal>(s(14))});
  cancel->setObjectName(QStringLiteral("manual-cancel"));
  auto* connect = new ui_kit::PosButton({.label = l10n.text(kConnect),
                                         .onPressed = [this] { _submit(); },
                                         .color = DiscoveryTones::accent(),
                                         .height = static_cast<qreal>(s(40)),
                                         .fontSize = static_cast<qreal>(s(14))});
  connect->setObjectName(QStringLiteral("manual-connect"));
  buttons->addWidget(cancel);
  buttons->addWidget(connect);
  column->addLayout(buttons);
}

// Focus is given on show, after the base class has handled the event, so typing can start in the
// address field at once.
void ManualUrlDialog::showEvent(QShowEvent* event) {
  DialogPanel::showEvent(event);
  m_url->setFocus(Qt::OtherFocusReason);
}

void ManualUrlDialog::_submit() {
  // The trimmed text is copied into its own string in this same statement, since the temporary
  // from toStdString() is gone at its end.
  const std::string typed(core::trimText(m_url->text().toStdString()));
  if (!acceptsTypedServerUrl(typed)) {
    if (auto* bars = MessageBarHost::of(this)) {
      bars->show({.text = m_consumer.read(appLocalizationsProvider)->text(kInvalidUrl),
                  .margin = snackBarMarginAboveVersionPill(this)});
    }
    return;
  }
  const std::string branch(core::trimText(m_branch->text().toStdString()));
  // A blank branch field is passed as "no branch" and not as an empty id: "  " trims to "" and
  // becomes nullopt.
  const DiscoveredServer server = DiscoveryService::manual(
      typed, branch.empty() ? std::nullopt : std::optional<std::string>(branch));
  // The server is a local copy and nothing of the dialog is touched after the pop.
  if (auto* nav = Navigator::of(this)) nav->pop(QVariant::fromValue(server));
}

QCoro::Task<std::optional<DiscoveredServer>> showManualUrlDialog(QWidget* context,
                                                                 ProviderContainer& container) {
  auto* dialog = makeConsumerWidget<ManualUrlDialog>(container);
  DialogOptions options{.name = QStringLiteral("manual-url")};
  const RouteResult result = co_await showDialog(context, dialog, std::move(options));
  // An empty result and a value of some other type both count as no server.
  if (!result || !result->canConvert<DiscoveredServer>()) co_return std::nullopt;
  co_return result->value<DiscoveredServer>();
}

}  // namespace cashier

#include "moc_manual_url_dialog.cpp"
