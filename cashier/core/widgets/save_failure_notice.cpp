/*
 * Listens to the saves-failing state and, when it turns true, shows a ten-second message on the
 * cashier's navigator, with the text read in the language of that moment.
 */
#include "cashier/core/widgets/save_failure_notice.h"

#include <chrono>

#include <QColor>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/navigator_key.h"
#include "cashier/core/utils/saves_failing_notifier.h"
#include "cashier/l10n/core/save_failure_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/banner_tones.h"

namespace cashier {

namespace {

using namespace saveFailureTexts;

}  // namespace

void showSaveFailureNotices(Consumer& consumer) {
  consumer.listen(savesFailingProvider, [&consumer](bool failing) {
    // The change back to working saves is silent.
    if (!failing) return;
    Navigator* navigator = cashierNavigatorKey().currentNavigator();
    // With no navigator there is nowhere to show the bar, and the notice is dropped, not queued.
    if (navigator == nullptr) return;
    MessageBar bar;
    bar.text = consumer.read(appLocalizationsProvider)->text(kCannotSave);
    bar.background = ui_kit::BannerTones::cannotSave();
    bar.duration = std::chrono::seconds(10);
    bar.margin = snackBarMarginAboveVersionPill(navigator);
    navigator->messageBars().show(std::move(bar));
  });
}

}  // namespace cashier
