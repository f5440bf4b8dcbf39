#pragma once

// The queue screen and its two sheets over the queue board's world, with the
// saved server link kept in an in-memory secure store and a recording opener
// of the display board's addresses.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QString>

#include "cashier/features/queue/presentation/display_launcher_sheet.h"
#include "cashier/features/queue/tests/queue_board_fixture.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "test_support/fake_secure_store.h"

namespace cashier {

class QueueTabsScreen;

/// Opens addresses as a test says: it answers yes, no, or throws.
class RecordingOpener {
 public:
  enum class Answer { opened, refused, throws };
  Answer answer = Answer::opened;
  std::vector<QString> urls;
  BoardOpener opener();

 private:
  static QCoro::Task<bool> open(RecordingOpener* self, QString url);
};

class QueueScreenTest : public QueueBoardViewTest {
 protected:
  QueueScreenTest();
  void TearDown() override;

  void saveLink(const std::string& baseUrl);
  QueueTabsScreen* openScreen();
  /// The launcher or the look sheet, opened with the recording opener.
  DisplayLauncherSheet* openLauncher();
  void tapKey(QWidget* within, const char* key);
  [[nodiscard]] PosSettings stored() const;
  void change(const std::function<void(PosSettings&)>& edit);
  /// Lets the holder publish what was stored.
  void settle();

  std::shared_ptr<FakeSecureStore> store = std::make_shared<FakeSecureStore>();
  RecordingOpener opener;
  QueueTabsScreen* screen = nullptr;
  std::vector<std::string> paymentsOpened;
  int backs = 0;
};

}  // namespace cashier
