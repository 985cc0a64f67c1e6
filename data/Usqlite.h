#pragma once
// A small RAII layer over the sqlite3 C API: one connection, prepared statements with named
// ":params", typed getters by column name, blobs and transactions. Every failure throws SqlError
// carrying sqlite's own message; no SQL is ever built from values.
#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_blob;

class SqlError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SqlDatabase;

class SqlStatement {
  public:
    SqlStatement(SqlDatabase& db, const std::string& sql);
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    ~SqlStatement();

    // Binders by parameter name, with or without the leading ':'. An unknown name throws.
    SqlStatement& Bind(const char* name, int32_t v);
    SqlStatement& Bind(const char* name, int64_t v);
    SqlStatement& Bind(const char* name, double v);
    SqlStatement& Bind(const char* name, bool v);
    SqlStatement& Bind(const char* name, const QString& v);
    // A string literal would otherwise bind as the bool true.
    SqlStatement& Bind(const char* name, const char* v) = delete;
    SqlStatement& BindBlob(const char* name, std::span<const uint8_t> v);
    SqlStatement& BindNull(const char* name);

    // Steps once: true when a row is available, false when done.
    bool Step();
    // Runs a statement that returns no rows (or ignores them).
    void Execute();
    // Makes the statement ready to run again, with no values bound (a kept statement's next use).
    void Reset();

    // Getters of the current row by column name; an unknown name throws. NULL gives 0, "" or empty.
    bool IsNull(const char* column) const;
    int32_t Int(const char* column) const;  // the low 32 bits of the stored integer
    int64_t Int64(const char* column) const;
    double Double(const char* column) const;
    QString Text(const char* column) const;
    std::vector<uint8_t> Blob(const char* column) const;

  private:
    int ParamIndex(const char* name) const;
    int ColumnIndex(const char* column) const;
    void Check(int rc) const;

    SqlDatabase& db_;
    sqlite3_stmt* stmt_ = nullptr;
    mutable std::unordered_map<std::string, int> columns_;
    bool done_ = false;
};

class SqlDatabase {
  public:
    SqlDatabase() = default;
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;
    ~SqlDatabase();

    // Opens (creating with mode 0600 when missing) the file; sets a busy time-out. Throws SqlError.
    void Open(const std::filesystem::path& file, int busyTimeoutMs = 5000);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Runs one or more statements without parameters (schema scripts only).
    void ExecScript(const std::string& sql);
    int64_t LastInsertRowId() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes() const;

    sqlite3* handle() const { return db_; }
    [[noreturn]] void Fail(int rc, const char* what) const;

  private:
    sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE on construction; ROLLBACK on destruction unless Commit() ran.
class SqlTransaction {
  public:
    explicit SqlTransaction(SqlDatabase& db);
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    ~SqlTransaction();
    void Commit();

  private:
    SqlDatabase& db_;
    bool open_ = true;
};

// One blob read a piece at a time, so that a large one is never held whole.
class SqlBlobReader {
  public:
    // The blob in table.column of the row with that rowid. Throws SqlError when there is none.
    SqlBlobReader(SqlDatabase& db, const char* table, const char* column, int64_t rowid);
    SqlBlobReader(const SqlBlobReader&) = delete;
    SqlBlobReader& operator=(const SqlBlobReader&) = delete;
    ~SqlBlobReader();

    int64_t Size() const;
    // Fills out with the bytes from offset; the range must lie within the blob. Throws SqlError.
    void Read(int64_t offset, std::span<uint8_t> out);

  private:
    SqlDatabase& db_;
    sqlite3_blob* blob_ = nullptr;
};
