#pragma once

#include <functional>

#include <QCoro/QCoroTask>
#include <QWidget>

#include "cashier/features/settings/presentation/page/scaled_sizes.h"

class QLabel;

namespace cashier {

class Consumer;

/// The card that says fiscal integration is on: shown only while the
/// tenant's tax flag is known to be true, else a box of no size.
///
/// Keys: "FiscalSection", its card "settings-fiscal-card" and text
/// "fiscal-text".
class FiscalSection : public QWidget {
  Q_OBJECT

 public:
  explicit FiscalSection(Consumer& consumer, QWidget* parent = nullptr);

  /// Whether the card is shown.
  [[nodiscard]] bool cardShown() const;

 protected:
  bool event(QEvent* event) override;

 private:
  void render();

  Consumer& m_consumer;
  ScaledSizes m_sizes;
  QWidget* m_card = nullptr;
  QLabel* m_text = nullptr;
};

/// What the application is and which version runs ("…" until it is known).
///
/// Keys: "AboutSection", "about-product", "about-version" and
/// "about-description".
class AboutSection : public QWidget {
  Q_OBJECT

 public:
  explicit AboutSection(Consumer& consumer, QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;

 private:
  void render();

  Consumer& m_consumer;
  ScaledSizes m_sizes;
  QLabel* m_appLabel = nullptr;
  QLabel* m_product = nullptr;
  QLabel* m_versionLabel = nullptr;
  QLabel* m_version = nullptr;
  QLabel* m_description = nullptr;
};

/// Where the logs are, as it was when the section was made ("—" without a
/// logs folder), and a row that opens the folder with `openFolder`.
///
/// Keys: "DiagnosticsSection", the row "diagnostics-open-logs" with
/// "diagnostics-logs-path".
class DiagnosticsSection : public QWidget {
  Q_OBJECT

 public:
  using FolderOpener = std::function<QCoro::Task<>()>;

  /// `openFolder` is the logs folder's opener of the file logs when none.
  explicit DiagnosticsSection(Consumer& consumer, FolderOpener openFolder = {},
                              QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;

 private:
  Consumer& m_consumer;
  ScaledSizes m_sizes;
  FolderOpener m_openFolder;
  QLabel* m_title = nullptr;
};

}  // namespace cashier
