#pragma once

#include <string>

namespace test_support {

/// Whether `text` is a random UUID (version 4) in its lower-case text form.
/// Made in uuid_text.cpp: the regular expression library cost each including
/// test file some 80 MB to compile.
bool isUuidV4(const std::string& text);

}  // namespace test_support
