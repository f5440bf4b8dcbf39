#include "cashier/features/auth/presentation/login_screen.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/discovery/application/connection_monitor.h"
#include "ui_kit/numpad.h"

namespace cashier {
namespace {

constexpr qsizetype kPinLength = 4;

class LoginScreen : public QWidget {
 public:
  LoginScreen(ProviderContainer& container, std::function<void(core::User)> onLogin)
      : m_container(container), m_onLogin(std::move(onLogin)) {
    setObjectName(QStringLiteral("LoginScreen"));
    auto* layout = new QVBoxLayout(this);
    m_dots = new QLabel(this);
    m_dots->setObjectName(QStringLiteral("login-pin"));
    m_dots->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_dots);
    layout->addWidget(new ui_kit::Numpad({.onDigit = [this](const QString& digit) { enter(digit); },
                                          .onBackspace =
                                              [this] {
                                                m_pin.chop(1);
                                                showPin();
                                              },
                                          .onClear =
                                              [this] {
                                                m_pin.clear();
                                                showPin();
                                              }},
                                         this));
    auto* disconnect = new QPushButton(QStringLiteral("Disconnect"), this);
    disconnect->setObjectName(QStringLiteral("disconnect"));
    connect(disconnect, &QPushButton::clicked, this, [this] { spawn(disconnectTill()); });
    layout->addWidget(disconnect);
  }

 private:
  void showPin() { m_dots->setText(QString(m_pin.size(), QChar(0x2022))); }

  void enter(const QString& digit) {
    if (m_checking || m_pin.size() >= kPinLength) return;
    m_pin += digit;
    showPin();
    if (m_pin.size() == kPinLength) spawn(verify(m_pin));
  }

  QCoro::Task<> verify(QString pin) {
    const QPointer<LoginScreen> alive(this);
    const auto api = m_container.read(apiClientProvider);
    if (!api) co_return;
    m_checking = true;
    // The PIN goes in the body only; it is never logged.
    auto request =
        api->mutate("POST", "/employees/verify-pin", nlohmann::json{{"pin", pin.toStdString()}});
    const ApiResponse answer = co_await request;
    if (!alive) co_return;
    m_checking = false;
    m_pin.clear();
    showPin();
    const nlohmann::json& data = answer.data();
    if (answer.statusCode() != 200 || !data.is_object() || !data.value("valid", true) ||
        !data.contains("user")) {
      co_return;
    }
    m_onLogin(core::User::fromJson(data.at("user")));
  }

  QCoro::Task<> disconnectTill() {
    auto clearing = m_container.read(connectionConfigProvider.notifier()).clear();
    co_await clearing;
    auto rechecking = m_container.read(connectionMonitorProvider.notifier()).recheck();
    co_await rechecking;
  }

  ProviderContainer& m_container;
  std::function<void(core::User)> m_onLogin;
  QLabel* m_dots;
  QString m_pin;
  bool m_checking = false;
};

}  // namespace

QWidget* makeLoginScreen(ProviderContainer& container, std::function<void(core::User)> onLogin) {
  return new LoginScreen(container, std::move(onLogin));
}

}  // namespace cashier
