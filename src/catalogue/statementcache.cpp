/*
 * Runs SQLite scripts, binds QVariant values by their type, and keeps prepared statements keyed by
 * their SQL text. StatementCache prepares each text once on the connection set by setDatabase and
 * hands out the same statement on later requests. It holds them until clear, trim, a new database
 * or destruction finalizes them all.
 */
#include "statementcache.h"

namespace TableSql {

QString errorMessage(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

bool exec(sqlite3 *db, const QByteArray &sql, QString *error)
{
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    if (error)
        *error = errorMessage(db);
    return false;
}

void bindValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    case QMetaType::QString: {
        const QByteArray utf8 = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed when this case
        // ends.
        sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        // Integers, bools and invalid variants land here; toLongLong makes an invalid QVariant
        // bind as 0, not NULL.
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    }
}

// --- StatementCache ----------------------------------------------------------

void StatementCache::setDatabase(sqlite3 *db)
{
    // Statements prepared on the old connection are finalized before the pointer changes.
    clear();
    m_db = db;
}

sqlite3_stmt *StatementCache::get(const QByteArray &sql)
{
    if (sqlite3_stmt *cached = m_statements.value(sql))
        return cached;
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &prepared,
                           nullptr) != SQLITE_OK) {
        qWarning("Table: %s in: %s", sqlite3_errmsg(m_db), sql.constData());
        sqlite3_finalize(prepared);
        return nullptr;
    }
    // Only successes are stored, so a rejected text is prepared and warned about again on every
    // call.
    m_statements.insert(sql, prepared);
    return prepared;
}

void StatementCache::clear()
{
    for (sqlite3_stmt *statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
}

void StatementCache::trim()
{
    // Drops everything at once rather than evicting: at 49 statements all are finalized and later
    // calls prepare afresh.
    if (m_statements.size() > Limit)
        clear();
}

} // namespace TableSql
