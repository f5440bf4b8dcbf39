/*
 * Turns QtKeychain's signal-driven jobs into coroutines. Read, write and remove each build a job,
 * hand it to one shared runner and keep it alive until the result has been taken; a failure leaves
 * as SecureStoreError, while a missing entry is no failure. Removing everything goes through the
 * single remove, key by key. On Linux a separate check asks the session bus whether a keyring
 * service is there.
 */
#include "cashier/core/config/keychain_secure_store.h"

#include <exception>
#include <memory>

#include <qt6keychain/keychain.h>
#include <QCoro/QCoroSignal>
#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <QCoro/QCoroDBusPendingCall>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#endif

namespace cashier {
namespace {

std::string errorCode(QKeychain::Error error) {
  switch (error) {
    case QKeychain::NoError:
      return "NoError";
    case QKeychain::EntryNotFound:
      return "EntryNotFound";
    case QKeychain::CouldNotDeleteEntry:
      return "CouldNotDeleteEntry";
    case QKeychain::AccessDeniedByUser:
      return "AccessDeniedByUser";
    case QKeychain::AccessDenied:
      return "AccessDenied";
    case QKeychain::NoBackendAvailable:
      return "NoBackendAvailable";
    case QKeychain::NotImplemented:
      return "NotImplemented";
    case QKeychain::OtherError:
      return "OtherError";
  }
  // Reached only by a value outside the listed ones, which a newer library could add.
  return "OtherError";
}

// A job is deleted once the loop is free, away from its own signal handling.
struct LaterDelete {
  void operator()(QKeychain::Job* job) const { job->deleteLater(); }
};

template <typename JobT>
std::unique_ptr<JobT, LaterDelete> makeJob(const QString& service, const std::string& key) {
  std::unique_ptr<JobT, LaterDelete> job(new JobT(service));
  // The job would otherwise delete itself after it finished, while `run` and its callers still
  // read the error and the text from it.
  job->setAutoDelete(false);
  job->setInsecureFallback(false);
  job->setKey(QString::fromStdString(key));
  return job;
}

// Runs the job; true when it found its entry, false for a missing entry.
QCoro::Task<bool> run(QKeychain::Job& job) {
  job.start();  // queued: the job reports after the wait below begins
  co_await qCoro(&job, &QKeychain::Job::finished);
  if (job.error() == QKeychain::NoError) co_return true;
  if (job.error() == QKeychain::EntryNotFound) co_return false;
  throw SecureStoreError(errorCode(job.error()), job.errorString().toStdString());
}

}  // namespace

KeychainSecureStore::KeychainSecureStore(QString service, std::vector<std::string> keys)
    : m_service(std::move(service)), m_keys(std::move(keys)) {}

QCoro::Task<std::optional<std::string>> KeychainSecureStore::unavailableReason() {
#if defined(Q_OS_LINUX)
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) co_return "no session bus: " + bus.lastError().message().toStdString();
  const QString secrets = QStringLiteral("org.freedesktop.secrets");
  const QString dbus = QStringLiteral("org.freedesktop.DBus");
  const QString path = QStringLiteral("/org/freedesktop/DBus");
  const QDBusMessage owned = co_await bus.asyncCall(
      QDBusMessage::createMethodCall(dbus, path, dbus, QStringLiteral("NameHasOwner")) << secrets);
  // An error reply is not a ReplyMessage, and an empty argument list yields an invalid variant
  // that converts to false; both fall through to the second question.
  if (owned.type() == QDBusMessage::ReplyMessage && owned.arguments().value(0).toBool()) {
    co_return std::nullopt;
  }
  // A service that is not running still counts when the bus can start it on demand.
  const QDBusMessage activatable = co_await bus.asyncCall(
      QDBusMessage::createMethodCall(dbus, path, dbus, QStringLiteral("ListActivatableNames")));
  if (activatable.type() == QDBusMessage::ReplyMessage &&
      activatable.arguments().value(0).toStringList().contains(secrets)) {
    co_return std::nullopt;
  }
  co_return "no Secret Service on the session bus";
#else
  co_return std::nullopt;
#endif
}

QCoro::Task<std::optional<std::string>> KeychainSecureStore::read(std::string key) {
  auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
  if (!co_await run(*job)) co_return std::nullopt;
  co_return job->textData().toStdString();
}

QCoro::Task<> KeychainSecureStore::write(std::string key, std::string value) {
  auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
  job->setTextData(QString::fromStdString(value));
  co_await run(*job);
}

QCoro::Task<> KeychainSecureStore::remove(std::string key) {
  auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
  // The result is dropped: removing a key that has no entry succeeds, which lets `removeAll` go
  // over keys never saved.
  co_await run(*job);
}

QCoro::Task<> KeychainSecureStore::removeAll() {
  // Every key is tried; the first failure is raised after the last one.
  std::exception_ptr first;
  for (const auto& key : m_keys) {
    try {
      co_await remove(key);
    } catch (const SecureStoreError&) {
      // Only the first is kept, so with failures on the first and third keys the caller hears of
      // the first, after the third was tried too.
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace cashier
