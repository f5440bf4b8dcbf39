#pragma once

#include <filesystem>
#include <string>

class QWidget;

namespace test_support {

/// Renders `widget` as it would appear on screen into
/// "<build folder>/screenshots/<name>.png", for people to look at, and answers
/// the file's path (empty when it could not be written).
std::filesystem::path saveScreenshot(QWidget& widget, const std::string& name);

}  // namespace test_support
