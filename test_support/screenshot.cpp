#include "test_support/screenshot.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace test_support {

std::filesystem::path saveScreenshot(QWidget& widget, const std::string& name) {
  const std::filesystem::path folder = CASHIER_SCREENSHOT_DIR;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return {};
  // Children added to a shown widget appear, and layouts settle, on the next turn.
  QCoreApplication::processEvents();
  widget.ensurePolished();
  if (auto* layout = widget.layout()) layout->activate();
  const std::filesystem::path file = folder / (name + ".png");
  if (!widget.grab().save(QString::fromStdString(file.string()), "PNG")) return {};
  return file;
}

}  // namespace test_support
