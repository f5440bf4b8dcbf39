#include <fontconfig/fontconfig.h>

#include <QMetaObject>

#include "cashier/app/bootstrap.h"
#include "cashier/build_info/app_info.h"
#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/guarded_application.h"
#include "cashier/core/telemetry/crash_reporting.h"
#include "cashier/core/utils/preferences.h"
#include "ui_kit/till_style.h"

namespace {

// The icon font is installed as TrueType and as WOFF/WOFF2, and fontconfig
// prefers the WOFF2 face, which FreeType decompresses on every start before
// the first icon is drawn. Hiding the compressed faces from this process lets
// the same glyphs come from the TrueType file; where no other face of the
// family is installed the system's own choice stays.
void preferUncompressedIconFace() {
  static constexpr char kRule[] =
      "<?xml version=\"1.0\"?><fontconfig><selectfont><rejectfont>"
      "<glob>*/MaterialIcons-Regular.woff</glob><glob>*/MaterialIcons-Regular.woff2</glob>"
      "</rejectfont></selectfont></fontconfig>";
  FcConfig* config = FcInitLoadConfig();
  if (config == nullptr) return;
  bool keep =
      FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kRule), FcTrue) &&
      FcConfigBuildFonts(config);
  if (keep) {
    FcPattern* family = FcNameParse(reinterpret_cast<const FcChar8*>("Material Icons"));
    FcObjectSet* fields = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* faces = FcFontList(config, family, fields);
    keep = faces != nullptr && faces->nfont > 0;
    if (faces != nullptr) FcFontSetDestroy(faces);
    FcObjectSetDestroy(fields);
    FcPatternDestroy(family);
  }
  // The current configuration holds its own reference.
  if (keep) FcConfigSetCurrent(config);
  FcConfigDestroy(config);
}

}  // namespace

int main(int argc, char** argv) {
  // Before the toolkit reads the font configuration.
  preferUncompressedIconFace();
  // Before anything reads or writes a preference.
  cashier::installCrashSafePrefsStore();
  cashier::GuardedApplication app(argc, argv);
  cashier::GuardedApplication::setApplicationName(QStringLiteral("cashier"));
  cashier::GuardedApplication::setApplicationVersion(cashier::appVersion());
  ui_kit::TillStyle::install();
  cashier::Bootstrap bootstrap;
  // The start runs on the loop, where an error it lets escape is reported
  // and the loop goes on.
  QMetaObject::invokeMethod(
      &app,
      [&bootstrap] {
        cashier::spawn(cashier::runWithSentry([&bootstrap] { return bootstrap.run(); }));
      },
      Qt::QueuedConnection);
  return cashier::GuardedApplication::exec();
}
