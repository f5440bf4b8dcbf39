#pragma once

// Short spellings of the texts the overview's screen suites compare.

#include <initializer_list>

#include <QString>
#include <QStringList>

namespace cashier {

QString q(const char* text);
QStringList ql(std::initializer_list<const char*> texts);

}  // namespace cashier
