// A table declaration that cannot make a sound table fails as soon as the
// table is made, naming it.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "local_db/database/declared_table.h"
#include "local_db/database/declared_table_definitions.h"

namespace local_db::testing {

// Outside the anonymous namespace: the members it defines are not all used here.
#define LOCAL_DB_KEYLESS_COLUMNS(COLUMN) \
  COLUMN(id, text())                     \
  COLUMN(rawJson, text())
LOCAL_DB_TABLE(Keyless, KeylessRow, "keyless", LOCAL_DB_KEYLESS_COLUMNS, "uuid");
LOCAL_DB_TABLE_DEFINITIONS(KeylessTable);

namespace {

#define LOCAL_DB_TWICE_COLUMNS(COLUMN) \
  COLUMN(id, text())                   \
  COLUMN(name, text())                 \
  COLUMN(id, integer())
LOCAL_DB_SHAPE_TABLE(twiceTable, "twice", LOCAL_DB_TWICE_COLUMNS, "id");

#define LOCAL_DB_MISNAMED_COLUMNS(COLUMN) \
  COLUMN(id, text())                      \
  COLUMN(Label, text())
LOCAL_DB_SHAPE_TABLE(misnamedTable, "misnamed", LOCAL_DB_MISNAMED_COLUMNS, "id");

TEST(TableDeclaration, AFaultyDeclarationFailsWhenTheTableIsMadeNamingIt) {
  struct Case {
    std::string what;
    std::function<void()> make;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"two columns of one name", [] { (void)twiceTable(); },
       "table twice declares column id twice"},
      {"a key column that is not declared", [] { (void)KeylessTable::instance(); },
       "table keyless has no column uuid for its primary key"},
      {"a member whose SQL name does not read back as it", [] { (void)misnamedTable(); },
       "table misnamed declares member Label, which is no lower camel case name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.make();
      ADD_FAILURE() << "the table was made";
    } catch (const std::logic_error& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    // A table that failed is not kept: making it again fails the same way.
    EXPECT_THROW(c.make(), std::logic_error);
  }
}

}  // namespace
}  // namespace local_db::testing
