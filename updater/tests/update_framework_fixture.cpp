/*
 * Prepares a small installation in a temporary folder and a feed on the server double for the
 * update tests. The constructor wires the framework to that folder and to a hook that records
 * restarts; SetUp() then starts the server, writes the installed version and initialises the
 * framework with the feed's address. Tests call offer() to publish a package and compare
 * snapshot() results to see what changed on disk.
 */
#include "updater/tests/update_framework_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <nlohmann/json.hpp>

#include "cashier/core/network/network_transport.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/update_feed.h"
#include "updater/update_framework.h"

namespace updater {

using nlohmann::ordered_json;
using test_support::PosAnswer;

// A file that can't be opened reads as empty, so a comparison with empty content does not prove
// that the file exists.
QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  // A failure leaves this helper alone; the calling test goes on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
}

std::map<QString, QByteArray> snapshot(const QString& folder) {
  std::map<QString, QByteArray> files;
  QDir dir(folder);
  for (const QString& name :
       dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    const QString path = folder + u'/' + name;
    if (QFileInfo(path).isDir()) {
      // Names are relative to the outermost folder. A folder gets an entry of its own ending in a
      // slash, such as "app-1.103.13/", so even an empty folder left behind changes the snapshot.
      for (const auto& [inner, data] : snapshot(path)) files[name + u'/' + inner] = data;
      files[name + u'/'] = {};
    } else {
      files[name] = readFile(path);
    }
  }
  return files;
}

// Members are initialised in the order of their declaration: `root` needs `temp`, `timers` needs
// `clock`, and `server` needs `timers`. The hook writes to `restarts` through `this`, so the
// framework must not call it after the fixture is gone.
UpdateFrameworkTest::UpdateFrameworkTest()
    : root(QString::fromStdString(temp.path().string())),
      timers(std::make_shared<cashier::FakeTimerFactory>(clock)),
      server(timers.get()),
      framework(std::make_shared<UpdateFramework>(
          UpdateFramework::Options{root, root + QStringLiteral("/app-1.103.13"),
                                   QStringLiteral("1.103.13"), QStringLiteral("cashier"),
                                   [this](const QString& program, const QString& folder) {
                                     restarts.emplace_back(program, folder);
                                   }},
          std::make_shared<cashier::NetworkTransport>(timers))) {}

UpdateFrameworkTest::~UpdateFrameworkTest() = default;

void UpdateFrameworkTest::SetUp() {
  ASSERT_TRUE(server.start());
  writeFile(root + QStringLiteral("/app-1.103.13/cashier"), "running program");
  // This file names the folder of the version in use, ending with a newline; the tests read it to
  // see whether a switch took place.
  writeFile(root + QStringLiteral("/current"), "app-1.103.13\n");
  framework->initialize(QUrl(server.baseUrl().toString() + QStringLiteral("/feed/")));
}

void UpdateFrameworkTest::offer(const QByteArray& package) {
  offer(package, ordered_json());
}

void UpdateFrameworkTest::offer(const QByteArray& package, ordered_json release) {
  // The default entry describes the very bytes that are served. A caller can pass an entry made
  // from other bytes to get a mismatch.
  if (release.is_null()) {
    release = test_support::feedRelease(QStringLiteral("1.104.0"),
                                        QStringLiteral("cashier-1.104.0.pkg"), package);
  }
  // The older release comes first, so taking the first entry of the feed would not find the
  // update.
  server.route("GET", u"/feed/releases.win.json")
      .answer(PosAnswer::json(
          200, test_support::feedOf({test_support::feedRelease(QStringLiteral("1.103.0"),
                                                               QStringLiteral("old.pkg"), "x"),
                                     release})));
  server.route("GET", u"/feed/cashier-1.104.0.pkg").answer(PosAnswer::bytes(200, package));
}

std::string UpdateFrameworkTest::errorOf(const std::exception_ptr& error) {
  // Tests also call this on results that may have succeeded, where there is nothing to rethrow.
  if (!error) return "no error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  }
}

QByteArray UpdateFrameworkTest::programPackage(QByteArray program) {
  // "cashier" is the program name given in the framework's options. The `true` marks that entry as
  // executable; the other two leave it out.
  return test_support::updatePackage({{"cashier", std::move(program), true},
                                      {"lib/plugins/platform.so", "plugin"},
                                      {"README.txt", "notes"}});
}

}  // namespace updater
