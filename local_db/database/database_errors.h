#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace local_db {

/// Base of every failure the local database reports.
class DatabaseException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A statement that SQLite refused or could not finish: constraint, busy after
/// the time-out, disk, not a database. Codes and message are SQLite's own.
class SqliteException : public DatabaseException {
 public:
  SqliteException(int code, int extendedCode, std::string message, std::string sql);

  [[nodiscard]] int code() const { return m_code; }
  [[nodiscard]] int extendedCode() const { return m_extendedCode; }
  /// SQLite's message alone, without the statement.
  [[nodiscard]] const std::string& sqliteMessage() const { return m_message; }
  /// The statement text (bound values are never part of it).
  [[nodiscard]] const std::string& sql() const { return m_sql; }

 private:
  int m_code;
  int m_extendedCode;
  std::string m_message;
  std::string m_sql;
};

/// A write refused by validation before any SQL ran.
class InvalidDataException : public DatabaseException {
 public:
  struct Failure {
    std::string field;  // program name, e.g. "deviceId"
    std::string reason;
  };

  InvalidDataException(const std::string& recordText, std::vector<Failure> failures);

  [[nodiscard]] const std::vector<Failure>& failures() const { return m_failures; }

 private:
  std::vector<Failure> m_failures;
};

/// A stored value that cannot be read as its column's kind, or NULL in a column
/// that must hold a value.
class RowReadException : public DatabaseException {
 public:
  using DatabaseException::DatabaseException;
};

/// A single-row query that matched two or more rows.
class TooManyRowsException : public DatabaseException {
 public:
  using DatabaseException::DatabaseException;
};

/// A statement issued after the database was closed.
class DatabaseClosedException : public DatabaseException {
 public:
  DatabaseClosedException() : DatabaseException("the database is closed") {}
};

/// The file holds an older schema that this build cannot bring up to date.
class SchemaUpgradeException : public DatabaseException {
 public:
  SchemaUpgradeException(int fromVersion, int toVersion)
      : DatabaseException("upgrade not supported yet"),
        m_fromVersion(fromVersion),
        m_toVersion(toVersion) {}

  [[nodiscard]] int fromVersion() const { return m_fromVersion; }
  [[nodiscard]] int toVersion() const { return m_toVersion; }

 private:
  int m_fromVersion;
  int m_toVersion;
};

}  // namespace local_db
