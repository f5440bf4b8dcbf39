#pragma once

// What the dialog benches share: a window with a navigator over one page, as
// the till shows a dialog over a screen, and the reference beside it, a bare
// item view painted in a window of the same size. Both time the opening to
// the first painted window; closing is left out on both sides.

#include <benchmark/benchmark.h>

#include <QSize>
#include <QVBoxLayout>
#include <QWidget>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "ui_kit/app_theme.h"

namespace bench {

class DialogWindow {
 public:
  DialogWindow(std::shared_ptr<cashier::TimerFactory> timers, QSize size) {
    m_window.setAttribute(Qt::WA_DontShowOnScreen);
    ui_kit::AppTheme::light().applyTo(&m_window);
    auto* column = new QVBoxLayout(&m_window);
    column->setContentsMargins(0, 0, 0, 0);
    m_navigator = new cashier::Navigator(std::move(timers));
    column->addWidget(m_navigator);
    (void)m_navigator->push(cashier::pageRoute(new QWidget, QStringLiteral("below")));
    m_window.resize(size);
    m_window.show();
  }

  [[nodiscard]] cashier::Navigator* navigator() const { return m_navigator; }

  /// Opens `modal` as a dialog, paints the window, then closes it untimed.
  void openToPainted(benchmark::State& state, QWidget* modal, cashier::DialogOptions options = {}) {
    (void)m_navigator->push(cashier::dialogRoute(modal, std::move(options)));
    benchmark::DoNotOptimize(m_window.grab());
    state.PauseTiming();
    m_navigator->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }

 private:
  QWidget m_window;
  cashier::Navigator* m_navigator = nullptr;
};

class ReferenceWindow {
 public:
  explicit ReferenceWindow(QSize size) : m_column(new QVBoxLayout(&m_window)) {
    m_window.setAttribute(Qt::WA_DontShowOnScreen);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_window.resize(size);
    m_window.show();
  }

  /// Puts `view` in the window, paints it, then deletes it untimed. A layout
  /// shows a new child only on a later turn: shown and laid out here, or the
  /// grab would paint an empty window.
  void painted(benchmark::State& state, QWidget* view) {
    m_column->addWidget(view);
    view->show();
    m_column->activate();
    benchmark::DoNotOptimize(m_window.grab());
    state.PauseTiming();
    delete view;
    state.ResumeTiming();
  }

 private:
  QWidget m_window;
  QVBoxLayout* m_column;
};

}  // namespace bench
