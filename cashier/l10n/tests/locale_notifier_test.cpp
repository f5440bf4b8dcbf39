/*
 * Follows a chosen locale from the preferences file to visible labels and back. A Till joins a
 * store in a temporary folder, a provider container and a shown window whose labels watch the
 * current texts. The tests load or switch the locale as spawned tasks, flush the container, and
 * then compare label texts and file contents.
 */
#include <gtest/gtest.h>

#include <QtWidgets/qtestsupport_widgets.h>
#include <QLabel>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file, so absence has to
// be checked separately.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A label that shows one text of the current language.
class TextLabel : public QLabel {
 public:
  TextLabel(Consumer& consumer, QWidget* parent,
            std::function<QString(const AppLocalizations&)> text)
      : QLabel(parent) {
    // The text is read inside the render callback because the watch there is what runs it again,
    // and so changes the label, when the localizations change.
    consumer.render(
        [this, &consumer, text] { setText(text(*consumer.watch(appLocalizationsProvider))); });
  }
};

// The parent reaches the QLabel constructor, so the parent widget owns the returned label.
QLabel* label(ProviderContainer& container, QWidget* parent,
              std::function<QString(const AppLocalizations&)> text) {
  return makeConsumerWidget<TextLabel>(container, parent, std::move(text));
}

// A till over preferences in a temporary folder, with a screen of texts.
struct Till {
  explicit Till(const fs::path& folder)
      : store(std::make_shared<CrashSafePrefsStore>([folder] { return folder; })),
        container({preferencesProvider.overrideWithValue(std::make_shared<Preferences>(store))}) {
    // The three labels cover two enum texts and one text composed from numbers, so a switch that
    // missed either sort would show.
    auto* layout = new QVBoxLayout(&window);
    for (auto* l :
         {label(container, &window,
                [](const auto& l10n) { return localized(l10n, core::UserRole::cashier); }),
          label(container, &window,
                [](const auto& l10n) { return localized(l10n, core::TableStatus::free); }),
          label(container, &window,
                [](const auto& l10n) { return formatTableElapsed(l10n, 61min); })}) {
      layout->addWidget(l);
      labels.push_back(l);
    }
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (auto* l : labels) out.push_back(l->text().toStdString());
    return out;
  }

  LocaleNotifier& locale() { return container.read(localeProvider.notifier()); }

  // The order of these members matters: the container is built from the store, and the window with
  // its labels is destroyed before the container they watch.
  std::shared_ptr<CrashSafePrefsStore> store;
  ProviderContainer container;
  QWidget window;
  // Borrowed pointers in the order of creation; the window deletes the labels.
  std::vector<QLabel*> labels;
};

TEST(LocaleNotifier, SwitchesEveryVisibleTextAtOnceAndStoresOnlyAChoice) {
  test_support::TempDir dir;
  const fs::path file = dir.path() / "shared_preferences.json";
  {
    Till till(dir.path());
    // With no file there is no choice to load, and loading must not write the English default as
    // if it had been chosen.
    spawn(till.locale().loadFromStorage());
    till.container.flush();
    EXPECT_EQ(till.texts(), (std::vector<std::string>{"Cashier", "Free", "1h 1m"}));
    EXPECT_FALSE(fs::exists(file)) << "nothing chosen, nothing stored";

    spawn(till.locale().setLocale({"uz", "Cyrl"}));
    till.container.flush();
    EXPECT_EQ(till.texts(), (std::vector<std::string>{"Кассир", "Бўш", "1 соат 1 дақ"}));
    // The labels have already switched by now, but the save may still be running; reading the file
    // before this call would race with it.
    till.store->waitForSaves();
    EXPECT_EQ(readFile(file), R"({"till.cashier.locale":"uz_Cyrl"})");
  }

  // The first till was destroyed at the end of its block, so this one has to take the choice from
  // the file in the same folder.
  Till restarted(dir.path());
  EXPECT_EQ(restarted.texts()[0], "Cashier") << "English until the choice is read";
  spawn(restarted.locale().loadFromStorage());
  restarted.container.flush();
  EXPECT_EQ(restarted.texts(), (std::vector<std::string>{"Кассир", "Бўш", "1 соат 1 дақ"}));
}

TEST(LocaleNotifier, TakesAnEmptyStoredTextForNoChoice) {
  test_support::TempDir dir;
  { std::ofstream(dir.path() / "shared_preferences.json") << R"({"till.cashier.locale":""})"; }
  Till till(dir.path());
  // Loading "" must leave the locale at nullopt, so listeners have no change to hear of and the
  // count stays at zero.
  int changes = 0;
  auto subscription =
      till.container.listen(localeProvider, [&](const std::optional<AppLocale>&) { ++changes; });
  spawn(till.locale().loadFromStorage());
  EXPECT_EQ(till.container.read(localeProvider), std::nullopt);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(till.texts()[0], "Cashier");
}

}  // namespace
}  // namespace cashier
