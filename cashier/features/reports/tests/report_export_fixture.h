#pragma once

// A till on the server double with the report export dialog over its one
// page: the real API and WebSocket clients, the settings file's dialogs
// faked, a recording folder opener, virtual time at 23:59:59 on 31 December
// 2025.

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QJsonObject>
#include <QString>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/pos/tests/pos_server_fixture.h"
#include "cashier/features/print/tests/print_currency.h"
#include "cashier/features/reports/presentation/report_export_dialog.h"
#include "test_support/fake_settings_file_dialogs.h"
#include "test_support/task_result.h"

class QAbstractButton;

namespace cashier {

class WsClient;

inline constexpr const char* kReportExport = "analytics.reports.export";
/// The summary as the double gives it.
extern const char* const kReportSummary;

struct TillSetup {
  bool api = true;
  bool ws = true;
  std::optional<quint16> printerPort;
};

class ReportExportTest : public PosServerTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Every report route, and "/orders" paged over `orders` orders.
  void answerAll(int orders = 2);
  void startTill(TillSetup setup = {});
  void connectWs();
  void signIn(std::vector<std::string> permissions);
  void open();
  ReportExportDialog* dialog() const;
  QAbstractButton* control(const QString& key) const;
  void tap(const QString& key);
  void only(std::initializer_list<const char*> sections);
  void exportAs(const char* format);
  [[nodiscard]] QString snack() const;
  // The bar's ground, read off its picture.
  [[nodiscard]] QColor snackColour() const;
  bool waitForSnack();
  // The report paths the server was asked for, in order.
  [[nodiscard]] std::vector<std::string> asked() const;
  [[nodiscard]] std::vector<QJsonObject> printRequests() const;
  CurrencyScope currency{"UZS", true};
  ReportRange range{core::DateTime::local(2025, 12, 31, 8, 0),
                    core::DateTime::local(2025, 12, 31, 23, 0), "s1", std::nullopt};
  std::shared_ptr<test_support::FakeSettingsFileDialogs> dialogs =
      std::make_shared<test_support::FakeSettingsFileDialogs>();
  std::shared_ptr<WsClient> ws;
  std::optional<ProviderContainer> container;
  std::unique_ptr<Navigator> navigator;
  std::shared_ptr<test_support::TaskResult<void>> opened;
  std::vector<std::filesystem::path> folders;
};

}  // namespace cashier
