#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include "ui_kit/till_style.h"

namespace bench {

/// The one application object of the benchmark program, made on first use:
/// every benchmark's rig shares it, as Qt allows only one. It is a widget
/// application on the offscreen platform, for the rigs that show a window.
/// It is never destroyed: at exit it would outlive Qt's own globals, which
/// the input devices it owns still reach.
inline QCoreApplication& application() {
  static int argc = 1;
  static char name[] = "bench_cashier";
  static char* argv[] = {name, nullptr};
  static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
  static auto* app = [] {
    auto* made = new QApplication(argc, argv);
    // What the till paints with.
    ui_kit::TillStyle::install();
    return made;
  }();
  (void)offscreen;
  return *app;
}

/// Replies are deleted later; without an outer loop that is now.
inline void dropDeletedReplies() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace bench
