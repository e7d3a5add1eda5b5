#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <sqlite3.h>
#include <vector>

// The thin layer between the table engine and SQLite: running a script,
// keeping prepared statements, binding and stepping them.
namespace TableSql {

QString errorMessage(sqlite3 *db);
// Runs one or more statements without results.
bool exec(sqlite3 *db, const QByteArray &sql, QString *error = nullptr);
// Binds a double as REAL, a QString as UTF-8 TEXT and everything else as INTEGER.
void bindValue(sqlite3_stmt *statement, int index, const QVariant &value);

// The prepared statements of one connection, kept by their SQL text: a
// caller that looks rows up one by one sets a new filter each time, but its
// text differs only in bound values, so each statement is prepared once.
class StatementCache
{
    Q_DISABLE_COPY_MOVE(StatementCache)

public:
    // Past this many statements trim() starts afresh, so that a caller that
    // keeps changing the shape of its queries does not pile them up.
    static constexpr int Limit = 48;

    StatementCache() = default;
    ~StatementCache() { clear(); }

    // Finalizes every statement and prepares later ones on `db`.
    void setDatabase(sqlite3 *db);
    // The statement for `sql`, prepared on first use; null when SQLite
    // refuses the text (then a warning names it).
    sqlite3_stmt *get(const QByteArray &sql);
    void clear();
    // Only where no statement is in use.
    void trim();

private:
    sqlite3 *m_db = nullptr;
    QHash<QByteArray, sqlite3_stmt *> m_statements;
};

// A prepared statement borrowed from the cache for one use; reset on release.
class Query
{
    Q_DISABLE_COPY_MOVE(Query)

public:
    explicit Query(sqlite3_stmt *statement) : m_statement(statement) {}
    ~Query()
    {
        if (m_statement) {
            sqlite3_reset(m_statement);
            sqlite3_clear_bindings(m_statement);
        }
    }

    bool isValid() const { return m_statement != nullptr; }
    sqlite3_stmt *get() const { return m_statement; }
    void bind(const QVariant &value) { bindValue(m_statement, ++m_bound, value); }
    void bindAll(const std::vector<QVariant> &values)
    {
        for (const QVariant &v : values)
            bind(v);
    }
    // True for a row; false at the end or on an error (then rc() says which).
    bool step()
    {
        if (!m_statement)
            return false;
        m_rc = sqlite3_step(m_statement);
        return m_rc == SQLITE_ROW;
    }
    int rc() const { return m_rc; }
    qint64 int64(int column) const { return sqlite3_column_int64(m_statement, column); }

private:
    sqlite3_stmt *m_statement = nullptr;
    int m_bound = 0;
    int m_rc = SQLITE_OK;
};

} // namespace TableSql
