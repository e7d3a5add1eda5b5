#include "table.h"

#include "datetime.h"
#include "filterexpression.h"
#include "platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMetaType>
#include <QScopeGuard>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <sqlite3.h>

namespace {

// The marker that makes an SQLite file one of our table files, and the
// layout version this code writes and reads.
const char *const FormatMarker = "corvanta-table";
constexpr int FormatVersion = 1;

constexpr int RowCacheSize = 128;
constexpr int StatementCacheLimit = 48;

const char *const Schema = "CREATE TABLE corvanta_meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                           "CREATE TABLE corvanta_fields(position INTEGER PRIMARY KEY, name TEXT NOT NULL,"
                           " type TEXT NOT NULL, size INTEGER NOT NULL);"
                           "CREATE TABLE corvanta_indexes(position INTEGER PRIMARY KEY, name TEXT NOT NULL,"
                           " kind TEXT NOT NULL, descending INTEGER NOT NULL);"
                           "CREATE TABLE corvanta_index_fields(index_position INTEGER NOT NULL,"
                           " seq INTEGER NOT NULL, field TEXT NOT NULL, PRIMARY KEY(index_position, seq));";

const char *typeName(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
        return "integer";
    case FieldType::DateTime:
        return "datetime";
    case FieldType::Text:
        return "text";
    }
    return "";
}

std::optional<FieldType> typeFromName(const QString &name)
{
    for (FieldType t : {FieldType::Integer, FieldType::DateTime, FieldType::Text}) {
        if (name == QLatin1String(typeName(t)))
            return t;
    }
    return std::nullopt;
}

QByteArray columnDecl(int column, FieldType type)
{
    static const char *const decl[] = {" INTEGER NOT NULL DEFAULT 0", " REAL NOT NULL DEFAULT 0.0",
                                       " TEXT NOT NULL DEFAULT ''"};
    return FilterExpression::columnSql(column).toLatin1() + decl[int(type)];
}

QString sqlDeclaredType(FieldType type)
{
    static const char *const names[] = {"INTEGER", "REAL", "TEXT"};
    return QLatin1String(names[int(type)]);
}

QVariant emptyValue(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
        return QVariant(qint32(0));
    case FieldType::DateTime:
        return QVariant(0.0);
    case FieldType::Text:
        return QVariant(QString());
    }
    return {};
}

bool sameValue(FieldType type, const QVariant &a, const QVariant &b)
{
    switch (type) {
    case FieldType::Integer:
        return a.toLongLong() == b.toLongLong();
    case FieldType::DateTime:
        return a.toDouble() == b.toDouble();
    case FieldType::Text:
        return a.toString() == b.toString();
    }
    return false;
}

// Texts are stored as UTF-8; a lone surrogate would not come back as it went
// in, so it becomes U+FFFD at once. Cutting never splits a surrogate pair.
QString storableText(const QString &text, int size)
{
    QString s = QString::fromUtf8(text.toUtf8());
    if (size > 0 && s.size() > size) {
        s.truncate(size);
        if (s.back().isHighSurrogate())
            s.chop(1);
    }
    return s;
}

std::optional<QVariant> toStored(const FieldDef &def, const QVariant &value)
{
    if (!value.isValid())
        return emptyValue(def.type);
    const int id = value.metaType().id();
    const bool isFloat = id == QMetaType::Double || id == QMetaType::Float;
    const bool isNumber = isFloat || id == QMetaType::Int || id == QMetaType::UInt ||
                          id == QMetaType::LongLong || id == QMetaType::ULongLong || id == QMetaType::Short ||
                          id == QMetaType::UShort || id == QMetaType::Long || id == QMetaType::ULong ||
                          id == QMetaType::Char || id == QMetaType::SChar || id == QMetaType::UChar ||
                          id == QMetaType::Bool;
    switch (def.type) {
    case FieldType::Text:
        if (!value.canConvert<QString>())
            return std::nullopt;
        return QVariant(storableText(value.toString(), def.size));
    case FieldType::Integer: {
        if (isFloat) {
            const double d = value.toDouble();
            if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<qint32>::min() ||
                d > std::numeric_limits<qint32>::max())
                return std::nullopt;
            return QVariant(qint32(d));
        }
        if (!isNumber && id != QMetaType::QString)
            return std::nullopt;
        bool ok = false;
        const qlonglong n = id == QMetaType::QString ? value.toString().trimmed().toLongLong(&ok)
                            : id == QMetaType::ULongLong || id == QMetaType::ULong
                                ? qlonglong(std::min<qulonglong>(value.toULongLong(&ok), qulonglong(1) << 40))
                                : value.toLongLong(&ok);
        if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return QVariant(qint32(n));
    }
    case FieldType::DateTime: {
        double d = 0;
        if (id == QMetaType::QDateTime)
            d = DateTimes::fromQDateTime(value.toDateTime());
        else if (id == QMetaType::QDate)
            d = DateTimes::fromDateAndTime(value.toDate(), QTime(0, 0));
        else if (isNumber)
            d = value.toDouble();
        else
            return std::nullopt;
        // SQLite would store a NaN as null; no date-time is infinite either.
        if (!std::isfinite(d))
            return std::nullopt;
        return QVariant(d);
    }
    }
    return std::nullopt;
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString sqliteMessage(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

void calendarFunction(sqlite3_context *context, sqlite3_value **argv, bool year)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const double value = sqlite3_value_double(argv[0]);
    const std::optional<qint64> part =
        year ? FilterExpression::yearOf(value) : FilterExpression::monthOf(value);
    if (part)
        sqlite3_result_int64(context, *part);
    else
        sqlite3_result_null(context);
}

void sqlYear(sqlite3_context *context, int, sqlite3_value **argv)
{
    calendarFunction(context, argv, true);
}

void sqlMonth(sqlite3_context *context, int, sqlite3_value **argv)
{
    calendarFunction(context, argv, false);
}

void bindValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    case QMetaType::QString: {
        const QByteArray utf8 = value.toString().toUtf8();
        sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    }
}

QVariant readCell(sqlite3_stmt *statement, int column, FieldType type)
{
    switch (type) {
    case FieldType::Integer:
        return QVariant(qint32(sqlite3_column_int64(statement, column)));
    case FieldType::DateTime:
        return QVariant(sqlite3_column_double(statement, column));
    case FieldType::Text: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    }
    return {};
}

// A prepared statement borrowed from the cache for one use; reset on release.
class Query
{
public:
    explicit Query(sqlite3_stmt *statement) : m_statement(statement) {}
    ~Query()
    {
        if (m_statement) {
            sqlite3_reset(m_statement);
            sqlite3_clear_bindings(m_statement);
        }
    }
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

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

// The SQL texts of the current filter and order, built once per change.
struct Queries
{
    QByteArray first;    // first row in view order
    QByteArray next;     // the row after given keys
    QByteArray previous; // the row before given keys
    QByteArray count;
    QByteArray exists;
    QByteArray ids; // every row in view order
};

struct ResolvedIndex
{
    QString name;
    std::vector<int> columns;
    bool descending = true;
};

} // namespace

struct Table::Private
{
    explicit Private(Table *table) : q(table) {}
    ~Private() { closeDatabase(); }

    Table *q;
    sqlite3 *db = nullptr;
    QHash<QByteArray, sqlite3_stmt *> statements;

    std::vector<FieldDef> defs;
    QByteArray selectList; // "id,c0,c1,..."
    std::vector<IndexDef> indexes;
    std::vector<QStringList> lookups;
    ResolvedIndex order; // empty name and columns: insertion order
    QString lookupIndex; // SQL index that answers the current filter, or empty

    bool isOpen = false;
    QString filterText;
    FilterExpression filterExpression;
    bool filtered = false;

    enum class State
    {
        Browse,
        Edit,
        Insert,
    };
    State state = State::Browse;
    qint64 currentId = 0;
    std::vector<QVariant> currentValues;
    std::vector<QVariant> buffer; // the row being edited or inserted

    std::optional<Queries> queries;
    int count = -1;
    bool viewValid = false;
    std::vector<qint64> viewIds;
    bool positionsValid = false;
    QHash<qint64, int> positions;
    struct CachedRow
    {
        quint64 generation = 0;
        int position = -1;
        std::vector<QVariant> values;
    };
    std::array<CachedRow, RowCacheSize> rowCache;
    quint64 cacheGeneration = 1;

    int disableDepth = 0;
    bool pendingReset = false;
    bool pendingCurrent = false;
    std::vector<qint64> pendingRowChanges;

    // --- database -------------------------------------------------------

    static sqlite3 *openMemory(QString *error)
    {
        sqlite3 *memory = nullptr;
        // One thread uses a table, so its connection needs no locks of its own.
        const int openFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(":memory:", &memory, openFlags, nullptr) != SQLITE_OK) {
            if (error)
                *error = Table::tr("Die Tabelle kann nicht angelegt werden: %1").arg(sqliteMessage(memory));
            sqlite3_close(memory);
            return nullptr;
        }
        sqlite3_db_config(memory, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
        sqlite3_create_function_v2(memory, FilterExpression::YearFunctionName, 1, flags, nullptr, &sqlYear,
                                   nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(memory, FilterExpression::MonthFunctionName, 1, flags, nullptr, &sqlMonth,
                                   nullptr, nullptr, nullptr);
        return memory;
    }

    static bool exec(sqlite3 *database, const QByteArray &sql, QString *error = nullptr)
    {
        if (sqlite3_exec(database, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        if (error)
            *error = sqliteMessage(database);
        return false;
    }

    static sqlite3 *createDatabase(const std::vector<FieldDef> &fields, QString *error)
    {
        sqlite3 *memory = openMemory(error);
        if (!memory)
            return nullptr;
        QByteArray sql = Schema;
        sql += "INSERT INTO corvanta_meta(key, value) VALUES('format', '" + QByteArray(FormatMarker) +
               "'), ('version', '" + QByteArray::number(FormatVersion) + "');";
        sql += "CREATE TABLE corvanta_rows(id INTEGER PRIMARY KEY AUTOINCREMENT";
        for (size_t i = 0; i < fields.size(); ++i)
            sql += ", " + columnDecl(int(i), fields[i].type);
        sql += ");";
        QString message;
        if (!exec(memory, sql, &message)) {
            if (error)
                *error = Table::tr("Die Tabelle kann nicht angelegt werden: %1").arg(message);
            sqlite3_close(memory);
            return nullptr;
        }
        return memory;
    }

    void clearStatements()
    {
        for (sqlite3_stmt *statement : std::as_const(statements))
            sqlite3_finalize(statement);
        statements.clear();
    }

    void closeDatabase()
    {
        clearStatements();
        if (db)
            sqlite3_close(db);
        db = nullptr;
    }

    // Takes over a new database; the definitions must already describe it.
    void adopt(sqlite3 *database)
    {
        closeDatabase();
        db = database;
        selectList = "id";
        for (size_t i = 0; i < defs.size(); ++i)
            selectList += ',' + FilterExpression::columnSql(int(i)).toLatin1();
        queries.reset();
    }

    // Statements are cached by their text: the duplicate check sets a new
    // filter for every log file, but its text differs only in bound values.
    sqlite3_stmt *statement(const QByteArray &sql)
    {
        if (sqlite3_stmt *cached = statements.value(sql))
            return cached;
        sqlite3_stmt *prepared = nullptr;
        if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &prepared,
                               nullptr) != SQLITE_OK) {
            qWarning("Table: %s in: %s", sqlite3_errmsg(db), sql.constData());
            sqlite3_finalize(prepared);
            return nullptr;
        }
        statements.insert(sql, prepared);
        return prepared;
    }

    // Only called where no statement is in use.
    void trimStatements()
    {
        if (statements.size() > StatementCacheLimit)
            clearStatements();
    }

    // --- definitions and indexes ----------------------------------------

    int fieldIndex(const QString &name) const
    {
        for (size_t i = 0; i < defs.size(); ++i) {
            if (defs[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        }
        return -1;
    }

    static bool validateDefs(const std::vector<FieldDef> &fields, QString *error)
    {
        for (size_t i = 0; i < fields.size(); ++i) {
            QString message;
            if (fields[i].name.trimmed().isEmpty())
                message = Table::tr("Jede Spalte braucht einen Namen.");
            else if (fields[i].size < 0)
                message = Table::tr("Die Spalte \"%1\" hat eine negative Länge.").arg(fields[i].name);
            for (size_t j = 0; message.isEmpty() && j < i; ++j) {
                if (fields[j].name.compare(fields[i].name, Qt::CaseInsensitive) == 0)
                    message = Table::tr("Die Spalte \"%1\" ist doppelt definiert.").arg(fields[i].name);
            }
            if (!message.isEmpty()) {
                if (error)
                    *error = message;
                return false;
            }
        }
        return true;
    }

    std::optional<std::vector<int>> resolve(const QStringList &fields) const
    {
        std::vector<int> columns;
        for (const QString &field : fields) {
            const int i = fieldIndex(field);
            if (i < 0)
                return std::nullopt;
            columns.push_back(i);
        }
        if (columns.empty())
            return std::nullopt;
        return columns;
    }

    static QByteArray sortIndexName(const std::vector<int> &columns, bool descending)
    {
        QByteArray name = descending ? "corvanta_sort_d" : "corvanta_sort_a";
        for (int c : columns)
            name += '_' + QByteArray::number(c);
        return name;
    }

    static QByteArray lookupIndexName(const std::vector<int> &columns)
    {
        QByteArray name = "corvanta_lookup";
        for (int c : columns)
            name += '_' + QByteArray::number(c);
        return name;
    }

    // Every SQLite index the declarations ask for, by name, with its SQL.
    QHash<QByteArray, QByteArray> wantedIndexes() const
    {
        QHash<QByteArray, QByteArray> wanted;
        for (const IndexDef &index : indexes) {
            const std::optional<std::vector<int>> columns = resolve(index.fields);
            if (!columns)
                continue;
            const QByteArray name = sortIndexName(*columns, index.descending);
            const QByteArray direction = index.descending ? " DESC" : " ASC";
            QByteArray sql = "CREATE INDEX " + name + " ON corvanta_rows(";
            for (int c : *columns)
                sql += FilterExpression::columnSql(c).toLatin1() + direction + ',';
            // The row id closes the key, so that equal keys keep a fixed order.
            sql += "id" + direction + ')';
            wanted.insert(name, sql);
        }
        for (const QStringList &fields : lookups) {
            const std::optional<std::vector<int>> columns = resolve(fields);
            if (!columns)
                continue;
            const QByteArray name = lookupIndexName(*columns);
            QByteArray sql = "CREATE INDEX " + name + " ON corvanta_rows(";
            for (size_t i = 0; i < columns->size(); ++i)
                sql += (i ? "," : "") + FilterExpression::columnSql((*columns)[i]).toLatin1();
            wanted.insert(name, sql + ')');
        }
        return wanted;
    }

    // Brings the SQLite indexes in line with the declarations: a loaded file
    // brings its indexes along, so that loading costs no sorting.
    void syncIndexes()
    {
        trimStatements();
        const QHash<QByteArray, QByteArray> wanted = wantedIndexes();
        QHash<QByteArray, QByteArray> existing;
        {
            Query query(statement("SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND "
                                  "tbl_name = 'corvanta_rows' AND sql IS NOT NULL"));
            while (query.step()) {
                existing.insert(reinterpret_cast<const char *>(sqlite3_column_text(query.get(), 0)),
                                reinterpret_cast<const char *>(sqlite3_column_text(query.get(), 1)));
            }
        }
        bool changed = false;
        for (auto it = existing.cbegin(); it != existing.cend(); ++it) {
            if (wanted.value(it.key()) != it.value()) {
                exec(db, "DROP INDEX \"" + it.key() + '"');
                changed = true;
            }
        }
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            if (existing.value(it.key()) != it.value()) {
                exec(db, it.value());
                changed = true;
            }
        }
        if (changed) {
            // Statements planned without the new indexes are planned again.
            clearStatements();
        }
    }

    bool writeMeta()
    {
        QByteArray sql = "BEGIN;DELETE FROM corvanta_fields;DELETE FROM corvanta_indexes;"
                         "DELETE FROM corvanta_index_fields;";
        if (!exec(db, sql))
            return false;
        bool ok = true;
        const auto insert = [&](const char *text, const std::vector<QVariant> &values) {
            sqlite3_stmt *prepared = nullptr;
            if (sqlite3_prepare_v2(db, text, -1, &prepared, nullptr) != SQLITE_OK) {
                ok = false;
                return;
            }
            for (size_t i = 0; i < values.size(); ++i)
                bindValue(prepared, int(i) + 1, values[i]);
            ok = sqlite3_step(prepared) == SQLITE_DONE && ok;
            sqlite3_finalize(prepared);
        };
        for (size_t i = 0; i < defs.size(); ++i) {
            insert(
                "INSERT INTO corvanta_fields(position, name, type, size) VALUES(?, ?, ?, ?)",
                {qint64(i), defs[i].name, QString::fromLatin1(typeName(defs[i].type)), qint64(defs[i].size)});
        }
        qint64 position = 0;
        const auto insertIndex = [&](const QString &name, const char *kind, bool descending,
                                     const QStringList &fields) {
            insert("INSERT INTO corvanta_indexes(position, name, kind, descending) VALUES(?, ?, ?, ?)",
                   {position, name, QString::fromLatin1(kind), qint64(descending)});
            for (int i = 0; i < fields.size(); ++i) {
                insert("INSERT INTO corvanta_index_fields(index_position, seq, field) VALUES(?, ?, ?)",
                       {position, qint64(i), fields[i]});
            }
            ++position;
        };
        for (const IndexDef &index : indexes)
            insertIndex(index.name, "sort", index.descending, index.fields);
        for (const QStringList &fields : lookups)
            insertIndex(QString(), "lookup", false, fields);
        return exec(db, ok ? "COMMIT" : "ROLLBACK") && ok;
    }

    const IndexDef *findIndex(const QString &name) const
    {
        for (const IndexDef &index : indexes) {
            if (index.name.compare(name, Qt::CaseInsensitive) == 0)
                return &index;
        }
        return nullptr;
    }

    // After the definitions or declarations changed: the current order and
    // filter are kept where they still make sense.
    void reresolve()
    {
        if (!order.name.isEmpty()) {
            const IndexDef *index = findIndex(order.name);
            const std::optional<std::vector<int>> columns = index ? resolve(index->fields) : std::nullopt;
            if (columns)
                order = {index->name, *columns, index->descending};
            else
                order = {};
        }
        if (std::optional<FilterExpression> parsed = FilterExpression::parse(filterText, defs)) {
            filterExpression = std::move(*parsed);
        } else {
            filterText.clear();
            filterExpression = {};
        }
        chooseLookup();
    }

    void chooseLookup()
    {
        lookupIndex.clear();
        queries.reset();
        if (!activeFilter())
            return;
        const std::vector<int> &equal = filterExpression.equalityColumns();
        size_t best = 0;
        for (const QStringList &fields : lookups) {
            const std::optional<std::vector<int>> columns = resolve(fields);
            if (!columns || columns->size() <= best)
                continue;
            const bool covered = std::all_of(columns->begin(), columns->end(), [&](int c) {
                return std::find(equal.begin(), equal.end(), c) != equal.end();
            });
            if (covered) {
                best = columns->size();
                lookupIndex = QString::fromLatin1(lookupIndexName(*columns));
            }
        }
    }

    // --- queries ----------------------------------------------------------

    bool activeFilter() const { return filtered && !filterExpression.isEmpty(); }

    QByteArray orderBy(bool reverse) const
    {
        if (order.columns.empty())
            return reverse ? " ORDER BY id DESC" : " ORDER BY id";
        const QByteArray direction = (order.descending != reverse) ? " DESC" : "";
        QByteArray sql = " ORDER BY ";
        for (int c : order.columns)
            sql += FilterExpression::columnSql(c).toLatin1() + direction + ',';
        return sql + "id" + direction;
    }

    // The keys after (or before) a row in view order, as a row-value
    // comparison that the sort index serves.
    QByteArray keysCondition(bool forward) const
    {
        if (order.columns.empty())
            return forward ? "id>?" : "id<?";
        QByteArray left = "(";
        QByteArray right = "(";
        for (int c : order.columns) {
            left += FilterExpression::columnSql(c).toLatin1() + ',';
            right += "?,";
        }
        const bool greater = forward != order.descending;
        return left + "id)" + (greater ? ">" : "<") + right + "?)";
    }

    const Queries &sql()
    {
        if (queries)
            return *queries;
        QByteArray from = " FROM corvanta_rows";
        if (!lookupIndex.isEmpty())
            from += " INDEXED BY " + lookupIndex.toLatin1();
        const QByteArray filter = activeFilter() ? '(' + filterExpression.sql().toUtf8() + ')' : QByteArray();
        const auto where = [&](const QByteArray &extra) -> QByteArray {
            if (filter.isEmpty())
                return extra.isEmpty() ? QByteArray() : " WHERE " + extra;
            return " WHERE " + filter + (extra.isEmpty() ? QByteArray() : " AND " + extra);
        };
        Queries q;
        const QByteArray select = "SELECT " + selectList + from;
        q.first = select + where({}) + orderBy(false) + " LIMIT 1";
        q.next = select + where(keysCondition(true)) + orderBy(false) + " LIMIT 1";
        q.previous = select + where(keysCondition(false)) + orderBy(true) + " LIMIT 1";
        q.count = "SELECT count(*)" + from + where({});
        q.exists = "SELECT 1" + from + where({}) + " LIMIT 1";
        q.ids = "SELECT id" + from + where({}) + orderBy(false);
        queries = std::move(q);
        return *queries;
    }

    void bindFilter(Query &query) const
    {
        if (activeFilter())
            query.bindAll(filterExpression.parameters());
    }

    std::vector<QVariant> readValues(const Query &query) const
    {
        std::vector<QVariant> values;
        values.reserve(defs.size());
        for (size_t i = 0; i < defs.size(); ++i)
            values.push_back(readCell(query.get(), int(i) + 1, defs[i].type));
        return values;
    }

    // One row by id, whatever the filter; false when it does not exist.
    bool fetch(qint64 id, std::vector<QVariant> &values)
    {
        Query query(statement("SELECT " + selectList + " FROM corvanta_rows WHERE id=?"));
        query.bind(id);
        if (!query.step())
            return false;
        values = readValues(query);
        return true;
    }

    qint64 firstRow(std::vector<QVariant> &values)
    {
        Query query(statement(sql().first));
        bindFilter(query);
        if (!query.step())
            return 0;
        values = readValues(query);
        return query.int64(0);
    }

    qint64 neighbour(const std::vector<QVariant> &keys, qint64 id, bool forward,
                     std::vector<QVariant> &values)
    {
        Query query(statement(forward ? sql().next : sql().previous));
        bindFilter(query);
        for (int c : order.columns)
            query.bind(keys[size_t(c)]);
        query.bind(id);
        if (!query.step())
            return 0;
        values = readValues(query);
        return query.int64(0);
    }

    bool passes(const std::vector<QVariant> &values) const
    {
        return !activeFilter() || filterExpression.matches(values);
    }

    // --- current row and notifications -------------------------------------

    void setCurrent(qint64 id, std::vector<QVariant> values)
    {
        if (id != currentId)
            pendingCurrent = true;
        currentId = id;
        currentValues = id ? std::move(values) : std::vector<QVariant>();
    }

    bool goFirst()
    {
        std::vector<QVariant> values;
        const qint64 id = isOpen ? firstRow(values) : 0;
        setCurrent(id, std::move(values));
        return id != 0;
    }

    // The row that takes the place of one that left the view.
    void settleNear(const std::vector<QVariant> &keys, qint64 id)
    {
        std::vector<QVariant> values;
        qint64 found = neighbour(keys, id, true, values);
        if (!found)
            found = neighbour(keys, id, false, values);
        setCurrent(found, std::move(values));
    }

    // The rows in view changed: counts, positions and cached rows are stale.
    // While controls are disabled the view keeps its positions until enabled.
    void rowsChanged()
    {
        count = -1;
        ++cacheGeneration;
        if (disableDepth == 0) {
            viewValid = false;
            positionsValid = false;
        }
        pendingReset = true;
    }

    // A new data set: positions held for a disabled view mean nothing in it.
    void dataSetReplaced()
    {
        state = State::Browse;
        buffer.clear();
        rowsChanged();
        viewValid = false;
        positionsValid = false;
        setCurrent(0, {});
    }

    void rowValuesChanged(qint64 id)
    {
        ++cacheGeneration;
        if (disableDepth > 0)
            pendingReset = true;
        else
            pendingRowChanges.push_back(id);
    }

    void flush()
    {
        if (disableDepth > 0)
            return;
        if (pendingReset) {
            pendingReset = false;
            pendingRowChanges.clear();
            viewValid = false;
            positionsValid = false;
            emit q->viewReset();
        }
        const std::vector<qint64> changes = std::move(pendingRowChanges);
        pendingRowChanges.clear();
        for (qint64 id : changes)
            emit q->rowChanged(id);
        if (pendingCurrent) {
            pendingCurrent = false;
            emit q->currentChanged();
        }
    }

    void ensureView()
    {
        if (viewValid)
            return;
        viewIds.clear();
        positionsValid = false;
        ++cacheGeneration;
        if (isOpen) {
            Query query(statement(sql().ids));
            bindFilter(query);
            while (query.step())
                viewIds.push_back(query.int64(0));
        }
        viewValid = true;
    }

    // --- editing ------------------------------------------------------------

    std::vector<QVariant> emptyRow() const
    {
        std::vector<QVariant> row;
        row.reserve(defs.size());
        for (const FieldDef &def : defs)
            row.push_back(emptyValue(def.type));
        return row;
    }

    const std::vector<QVariant> &rowValues() const { return state == State::Browse ? currentValues : buffer; }

    bool post(QString *error)
    {
        if (state == State::Browse) {
            if (error)
                *error = Table::tr("Es wird keine Zeile bearbeitet.");
            return false;
        }
        if (state == State::Insert)
            return postInsert(error);
        return postEdit(error);
    }

    bool postInsert(QString *error)
    {
        QByteArray text = "INSERT INTO corvanta_rows";
        if (defs.empty()) {
            text += " DEFAULT VALUES";
        } else {
            text += '(' + selectList.mid(3) + ") VALUES(?";
            text += QByteArray(",?").repeated(int(defs.size()) - 1) + ')';
        }
        qint64 id = 0;
        {
            Query query(statement(text));
            query.bindAll(buffer);
            query.step();
            if (query.rc() != SQLITE_DONE) {
                if (error)
                    *error = Table::tr("Die Zeile kann nicht gespeichert werden: %1").arg(sqliteMessage(db));
                return false;
            }
            id = sqlite3_last_insert_rowid(db);
        }
        state = State::Browse;
        std::vector<QVariant> values = std::move(buffer);
        buffer.clear();
        rowsChanged();
        if (passes(values))
            setCurrent(id, std::move(values));
        else
            settleNear(values, id);
        pendingCurrent = true;
        return true;
    }

    bool postEdit(QString *error)
    {
        std::vector<int> changed;
        for (size_t i = 0; i < defs.size(); ++i) {
            if (!sameValue(defs[i].type, buffer[i], currentValues[i]))
                changed.push_back(int(i));
        }
        if (changed.empty()) {
            state = State::Browse;
            buffer.clear();
            return true;
        }
        QByteArray text = "UPDATE corvanta_rows SET ";
        for (size_t i = 0; i < changed.size(); ++i)
            text += (i ? "," : "") + FilterExpression::columnSql(changed[i]).toLatin1() + "=?";
        text += " WHERE id=?";
        {
            Query query(statement(text));
            for (int c : changed)
                query.bind(buffer[size_t(c)]);
            query.bind(currentId);
            query.step();
            if (query.rc() != SQLITE_DONE) {
                if (error)
                    *error = Table::tr("Die Zeile kann nicht gespeichert werden: %1").arg(sqliteMessage(db));
                return false;
            }
        }
        const auto touches = [&](const std::vector<int> &columns) {
            return std::any_of(changed.begin(), changed.end(), [&](int c) {
                return std::find(columns.begin(), columns.end(), c) != columns.end();
            });
        };
        state = State::Browse;
        currentValues = std::move(buffer);
        buffer.clear();
        if (touches(order.columns) || (activeFilter() && touches(filterExpression.columns())))
            rowsChanged();
        else
            rowValuesChanged(currentId);
        if (!passes(currentValues))
            settleNear(currentValues, currentId);
        return true;
    }

    void cancel()
    {
        if (state == State::Insert)
            pendingCurrent = true;
        state = State::Browse;
        buffer.clear();
    }

    // Before moving away from a row being edited: keep what was entered.
    void checkBrowse()
    {
        if (state != State::Browse && !post(nullptr))
            cancel();
    }

    // --- files ----------------------------------------------------------------

    struct Loaded
    {
        std::vector<FieldDef> defs;
        std::vector<IndexDef> indexes;
        std::vector<QStringList> lookups;
    };

    // Reads and checks our own tables of a loaded database; false when they
    // do not describe a consistent table.
    static bool readLayout(sqlite3 *database, Loaded &out)
    {
        const auto prepare = [&](const char *text) {
            sqlite3_stmt *prepared = nullptr;
            if (sqlite3_prepare_v2(database, text, -1, &prepared, nullptr) != SQLITE_OK) {
                sqlite3_finalize(prepared);
                return static_cast<sqlite3_stmt *>(nullptr);
            }
            return prepared;
        };
        const auto text = [](sqlite3_stmt *s, int column) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, column)),
                                     sqlite3_column_bytes(s, column));
        };
        // No triggers or views: nothing may run behind the table's back.
        sqlite3_stmt *s = prepare("SELECT count(*) FROM sqlite_schema WHERE type IN ('trigger', 'view')");
        bool ok = s && sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int64(s, 0) == 0;
        sqlite3_finalize(s);

        s = ok ? prepare("SELECT position, name, type, size FROM corvanta_fields ORDER BY position")
               : nullptr;
        ok = ok && s;
        int rc = SQLITE_ROW;
        while (ok && (rc = sqlite3_step(s)) == SQLITE_ROW) {
            const std::optional<FieldType> type = typeFromName(text(s, 2));
            ok = sqlite3_column_int64(s, 0) == qint64(out.defs.size()) && type &&
                 sqlite3_column_int64(s, 3) >= 0 &&
                 sqlite3_column_int64(s, 3) <= std::numeric_limits<int>::max();
            if (ok)
                out.defs.push_back({text(s, 1), *type, int(sqlite3_column_int64(s, 3))});
        }
        ok = ok && rc == SQLITE_DONE && validateDefs(out.defs, nullptr);
        sqlite3_finalize(s);

        // The stored rows must have exactly the defined columns.
        s = ok ? prepare("SELECT name, type, \"notnull\", pk FROM pragma_table_info('corvanta_rows') ORDER "
                         "BY cid")
               : nullptr;
        ok = ok && s;
        size_t column = 0;
        while (ok && (rc = sqlite3_step(s)) == SQLITE_ROW) {
            if (column == 0) {
                ok = text(s, 0) == QLatin1String("id") && sqlite3_column_int(s, 3) == 1;
            } else {
                ok =
                    column <= out.defs.size() && text(s, 0) == FilterExpression::columnSql(int(column - 1)) &&
                    text(s, 1) == sqlDeclaredType(out.defs[column - 1].type) && sqlite3_column_int(s, 2) == 1;
            }
            ++column;
        }
        ok = ok && rc == SQLITE_DONE && column == out.defs.size() + 1;
        sqlite3_finalize(s);

        s = ok ? prepare("SELECT i.position, i.name, i.kind, i.descending, f.field FROM corvanta_indexes i "
                         "JOIN corvanta_index_fields f ON f.index_position = i.position ORDER BY i.position, "
                         "f.seq")
               : nullptr;
        ok = ok && s;
        qint64 lastPosition = -1;
        bool lastIsLookup = false;
        while (ok && (rc = sqlite3_step(s)) == SQLITE_ROW) {
            const qint64 position = sqlite3_column_int64(s, 0);
            if (position != lastPosition) {
                lastPosition = position;
                const QString kind = text(s, 2);
                lastIsLookup = kind == QLatin1String("lookup");
                ok = lastIsLookup || kind == QLatin1String("sort");
                if (lastIsLookup)
                    out.lookups.emplace_back();
                else
                    out.indexes.push_back({text(s, 1), {}, sqlite3_column_int64(s, 3) != 0});
            }
            if (lastIsLookup)
                out.lookups.back().append(text(s, 4));
            else if (ok)
                out.indexes.back().fields.append(text(s, 4));
        }
        ok = ok && rc == SQLITE_DONE;
        sqlite3_finalize(s);
        return ok;
    }
};

// --- construction ---------------------------------------------------------

Table::Table(QObject *parent) : QObject(parent), d(std::make_unique<Private>(this))
{
    d->adopt(Private::createDatabase({}, nullptr));
    d->writeMeta();
}

Table::~Table() = default;

// --- column definitions -----------------------------------------------------

const std::vector<FieldDef> &Table::fieldDefs() const
{
    return d->defs;
}

bool Table::setFieldDefs(const std::vector<FieldDef> &defs, QString *error)
{
    if (d->isOpen) {
        if (error)
            *error = tr("Die Spalten einer geöffneten Tabelle lassen sich nicht ändern.");
        return false;
    }
    if (!Private::validateDefs(defs, error))
        return false;
    sqlite3 *database = Private::createDatabase(defs, error);
    if (!database)
        return false;
    d->defs = defs;
    d->adopt(database);
    d->writeMeta();
    d->syncIndexes();
    d->reresolve();
    d->dataSetReplaced();
    d->flush();
    return true;
}

bool Table::addFieldDef(const FieldDef &def, QString *error)
{
    if (d->isOpen) {
        if (error)
            *error = tr("Die Spalten einer geöffneten Tabelle lassen sich nicht ändern.");
        return false;
    }
    std::vector<FieldDef> defs = d->defs;
    defs.push_back(def);
    if (!Private::validateDefs(defs, error))
        return false;
    QString message;
    if (!Private::exec(d->db,
                       "ALTER TABLE corvanta_rows ADD COLUMN " + columnDecl(int(d->defs.size()), def.type),
                       &message)) {
        if (error)
            *error = tr("Die Spalte \"%1\" kann nicht angelegt werden: %2").arg(def.name, message);
        return false;
    }
    d->defs = std::move(defs);
    d->adopt(std::exchange(d->db, nullptr));
    d->writeMeta();
    d->syncIndexes();
    d->reresolve();
    d->dataSetReplaced();
    d->flush();
    return true;
}

int Table::fieldIndex(const QString &name) const
{
    return d->fieldIndex(name);
}

bool Table::createDataSet(QString *error)
{
    sqlite3 *database = Private::createDatabase(d->defs, error);
    if (!database)
        return false;
    d->adopt(database);
    d->writeMeta();
    d->syncIndexes();
    d->isOpen = true;
    d->reresolve();
    d->dataSetReplaced();
    d->flush();
    return true;
}

void Table::addLookupIndex(const QStringList &fields)
{
    for (const QStringList &existing : d->lookups) {
        if (existing.size() == fields.size() && std::equal(existing.begin(), existing.end(), fields.begin(),
                                                           [](const QString &a, const QString &b) {
                                                               return a.compare(b, Qt::CaseInsensitive) == 0;
                                                           }))
            return;
    }
    d->lookups.push_back(fields);
    d->writeMeta();
    d->syncIndexes();
    d->chooseLookup();
}

void Table::addIndex(const IndexDef &index)
{
    bool replaced = false;
    for (IndexDef &existing : d->indexes) {
        if (existing.name.compare(index.name, Qt::CaseInsensitive) == 0) {
            existing = index;
            replaced = true;
        }
    }
    if (!replaced)
        d->indexes.push_back(index);
    d->writeMeta();
    d->syncIndexes();
    if (!d->order.name.isEmpty() && d->order.name.compare(index.name, Qt::CaseInsensitive) == 0) {
        d->reresolve();
        d->rowsChanged();
        d->flush();
    }
}

bool Table::setCurrentIndex(const QString &name, QString *error)
{
    if (name.isEmpty()) {
        if (!d->order.name.isEmpty()) {
            d->order = {};
            d->queries.reset();
            d->rowsChanged();
            d->flush();
        }
        return true;
    }
    const IndexDef *index = d->findIndex(name);
    if (!index) {
        if (error)
            *error = tr("Den Index \"%1\" gibt es nicht.").arg(name);
        return false;
    }
    const std::optional<std::vector<int>> columns = d->resolve(index->fields);
    if (!columns) {
        if (error)
            *error = tr("Der Index \"%1\" nennt Spalten, die es in der Tabelle nicht gibt: %2")
                         .arg(index->name, index->fields.join(QLatin1Char(';')));
        return false;
    }
    if (d->order.name == index->name && d->order.columns == *columns &&
        d->order.descending == index->descending)
        return true;
    d->order = {index->name, *columns, index->descending};
    d->queries.reset();
    d->rowsChanged();
    d->flush();
    return true;
}

QString Table::currentIndex() const
{
    return d->order.name;
}

// --- files ------------------------------------------------------------------

bool Table::loadFromFile(const QString &path, QString *error)
{
    const QString shown = shownPath(path);
    const auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    const auto notOurs = [&] {
        return fail(tr("Die Datei \"%1\" ist keine Katalogdatei dieses Programms.").arg(shown));
    };
    const auto damaged = [&] {
        return fail(tr("Die Katalogdatei \"%1\" ist beschädigt und kann nicht gelesen werden.").arg(shown));
    };
    const auto unreadable = [&](const QString &reason) {
        return fail(tr("Die Katalogdatei \"%1\" kann nicht gelesen werden: %2").arg(shown, reason));
    };

    const QFileInfo info(path);
    if (!info.exists())
        return fail(tr("Die Katalogdatei \"%1\" gibt es nicht.").arg(shown));
    if (!info.isFile())
        return notOurs();
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return unreadable(file.errorString());
        // Checked here, since SQLite reports a foreign file only at its first read.
        if (file.read(16) != QByteArray("SQLite format 3", 16))
            return notOurs();
    }

    sqlite3 *source = nullptr;
    const auto closeSource = qScopeGuard([&] { sqlite3_close(source); });
    if (sqlite3_open_v2(path.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return unreadable(sqliteMessage(source));
    sqlite3_db_config(source, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(source, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

    QString marker;
    int version = 0;
    {
        sqlite3_stmt *s = nullptr;
        int rc = sqlite3_prepare_v2(source, "SELECT key, value FROM corvanta_meta", -1, &s, nullptr);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(s);
            if (rc != SQLITE_ROW)
                break;
            const QByteArray key = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
            const QString value =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)));
            if (key == "format")
                marker = value;
            else if (key == "version")
                version = value.toInt();
        }
        sqlite3_finalize(s);
        const int primary = rc & 0xff;
        if (primary == SQLITE_NOTADB)
            return notOurs();
        if (primary == SQLITE_CORRUPT)
            return damaged();
        if (primary == SQLITE_ERROR && marker.isEmpty())
            return notOurs(); // an SQLite database without our tables
        if (primary != SQLITE_DONE)
            return unreadable(sqliteMessage(source));
    }
    if (marker != QLatin1String(FormatMarker))
        return notOurs();
    if (version > FormatVersion) {
        return fail(
            tr("Die Katalogdatei \"%1\" stammt von einer neueren Programmversion und kann nicht gelesen "
               "werden.")
                .arg(shown));
    }
    if (version < 1)
        return damaged();

    // The whole file into a new in-memory database, page by page; the table
    // changes only once that copy has proven sound.
    int pageSize = 4096;
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(source, "PRAGMA page_size", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            pageSize = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3 *memory = Private::openMemory(error);
    if (!memory)
        return false;
    auto closeMemory = qScopeGuard([&] { sqlite3_close(memory); });
    Private::exec(memory, "PRAGMA page_size=" + QByteArray::number(pageSize));
    sqlite3_backup *backup = sqlite3_backup_init(memory, "main", source, "main");
    if (!backup)
        return unreadable(sqliteMessage(memory));
    const int stepRc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepRc != SQLITE_DONE) {
        const int primary = stepRc & 0xff;
        if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
            return damaged();
        return unreadable(sqliteMessage(source));
    }
    {
        sqlite3_stmt *s = nullptr;
        bool sound = sqlite3_prepare_v2(memory, "PRAGMA quick_check(1)", -1, &s, nullptr) == SQLITE_OK &&
                     sqlite3_step(s) == SQLITE_ROW &&
                     qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)), "ok") == 0;
        sqlite3_finalize(s);
        if (!sound)
            return damaged();
    }
    Private::Loaded loaded;
    if (!Private::readLayout(memory, loaded))
        return damaged();

    closeMemory.dismiss();
    d->defs = std::move(loaded.defs);
    d->indexes = std::move(loaded.indexes);
    d->lookups = std::move(loaded.lookups);
    d->adopt(memory);
    d->syncIndexes();
    d->isOpen = true;
    d->reresolve();
    d->dataSetReplaced();
    d->goFirst();
    d->pendingCurrent = true;
    d->flush();
    return true;
}

bool Table::saveToFile(const QString &path, QString *error) const
{
    const QString shown = shownPath(path);
    const QString temp = path + QStringLiteral(".tmp");
    const auto fail = [&](const QString &reason) {
        QFile::remove(temp);
        if (error)
            *error = tr("Die Katalogdatei \"%1\" kann nicht gespeichert werden: %2").arg(shown, reason);
        return false;
    };
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        return fail(tr("Den Ordner \"%1\" gibt es nicht.").arg(QDir::toNativeSeparators(folder.filePath())));
    if (QFileInfo(path).isDir())
        return fail(tr("An ihrer Stelle steht ein Ordner."));
    // A leftover of an interrupted save is of no use.
    QFile::remove(temp);

    sqlite3 *target = nullptr;
    if (sqlite3_open_v2(temp.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const QString reason = sqliteMessage(target);
        sqlite3_close(target);
        return fail(reason);
    }
    // The temporary file is flushed as a whole below and renamed only when
    // complete, so it needs no journal of its own.
    Private::exec(target, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", d->db, "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(target);
    if (backup)
        sqlite3_backup_finish(backup);
    const QString reason = sqliteMessage(target);
    if (sqlite3_close(target) != SQLITE_OK && rc == SQLITE_DONE)
        rc = SQLITE_ERROR;
    if (rc != SQLITE_DONE)
        return fail(reason);
    QString platformError;
    if (!Platform::flushFileToDisk(temp, &platformError) ||
        !Platform::replaceFile(temp, path, &platformError))
        return fail(platformError);
    return true;
}

// --- open, close --------------------------------------------------------------

void Table::open()
{
    if (d->isOpen)
        return;
    d->isOpen = true;
    d->rowsChanged();
    d->goFirst();
    d->flush();
}

void Table::close()
{
    if (!d->isOpen)
        return;
    d->cancel();
    d->isOpen = false;
    d->setCurrent(0, {});
    d->rowsChanged();
    d->flush();
}

bool Table::isOpen() const
{
    return d->isOpen;
}

// --- navigation -----------------------------------------------------------------

bool Table::first()
{
    d->checkBrowse();
    const bool found = d->goFirst();
    d->flush();
    return found;
}

bool Table::next()
{
    d->checkBrowse();
    if (!d->currentId)
        return false;
    std::vector<QVariant> values;
    const qint64 id = d->neighbour(d->currentValues, d->currentId, true, values);
    d->setCurrent(id, std::move(values));
    d->flush();
    return id != 0;
}

bool Table::eof() const
{
    return d->state != Private::State::Insert && d->currentId == 0;
}

bool Table::isEmpty() const
{
    if (!d->isOpen)
        return true;
    if (d->state == Private::State::Insert || d->currentId)
        return false;
    if (d->count >= 0)
        return d->count == 0;
    Query query(d->statement(d->sql().exists));
    d->bindFilter(query);
    return !query.step();
}

int Table::recordCount() const
{
    if (!d->isOpen)
        return 0;
    if (d->count < 0) {
        Query query(d->statement(d->sql().count));
        d->bindFilter(query);
        d->count = query.step() ? int(query.int64(0)) : 0;
    }
    return d->count;
}

// --- the current row --------------------------------------------------------------

QVariant Table::value(const QString &field) const
{
    const int i = d->fieldIndex(field);
    const std::vector<QVariant> &values = d->rowValues();
    if (i < 0 || size_t(i) >= values.size())
        return {};
    return values[size_t(i)];
}

QString Table::asString(const QString &field) const
{
    const int i = d->fieldIndex(field);
    const QVariant v = value(field);
    if (!v.isValid())
        return {};
    switch (d->defs[size_t(i)].type) {
    case FieldType::Integer:
        return QString::number(v.toInt());
    case FieldType::DateTime:
        return v.toDouble() == 0.0 ? QString() : Formats::formatDateTime(v.toDouble());
    case FieldType::Text:
        return v.toString();
    }
    return {};
}

qint32 Table::asInteger(const QString &field) const
{
    const QVariant v = value(field);
    if (v.metaType().id() == QMetaType::Double) {
        const double x = std::trunc(v.toDouble());
        return x >= std::numeric_limits<qint32>::min() && x <= std::numeric_limits<qint32>::max() ? qint32(x)
                                                                                                  : 0;
    }
    return v.toInt();
}

double Table::asDateTime(const QString &field) const
{
    const QVariant v = value(field);
    return v.metaType().id() == QMetaType::QString ? 0.0 : v.toDouble();
}

bool Table::setValue(const QString &field, const QVariant &value)
{
    const int i = d->fieldIndex(field);
    if (d->state == Private::State::Browse || i < 0)
        return false;
    const std::optional<QVariant> stored = toStored(d->defs[size_t(i)], value);
    if (!stored)
        return false;
    d->buffer[size_t(i)] = *stored;
    return true;
}

// --- editing ------------------------------------------------------------------------

bool Table::insert()
{
    if (!d->isOpen)
        return false;
    d->checkBrowse();
    d->state = Private::State::Insert;
    d->buffer = d->emptyRow();
    d->flush();
    emit afterInsert();
    d->flush();
    return true;
}

bool Table::edit()
{
    if (d->state != Private::State::Browse)
        return true;
    if (!d->isOpen || !d->currentId)
        return false;
    d->state = Private::State::Edit;
    d->buffer = d->currentValues;
    return true;
}

bool Table::post(QString *error)
{
    const bool ok = d->post(error);
    d->flush();
    return ok;
}

void Table::cancel()
{
    d->cancel();
    d->flush();
}

bool Table::isEditing() const
{
    return d->state != Private::State::Browse;
}

void Table::deleteCurrent()
{
    if (d->state == Private::State::Insert) {
        cancel();
        return;
    }
    d->cancel();
    if (!d->currentId)
        return;
    {
        Query query(d->statement("DELETE FROM corvanta_rows WHERE id=?"));
        query.bind(d->currentId);
        query.step();
    }
    const std::vector<QVariant> keys = std::move(d->currentValues);
    const qint64 id = d->currentId;
    d->rowsChanged();
    d->settleNear(keys, id);
    d->pendingCurrent = true;
    d->flush();
}

// --- filter ---------------------------------------------------------------------------

bool Table::setFilter(const QString &expression, QString *error)
{
    std::optional<FilterExpression> parsed = FilterExpression::parse(expression, d->defs, error);
    if (!parsed)
        return false;
    d->checkBrowse();
    d->trimStatements();
    d->filterText = expression;
    // The duplicate check sets expressions that differ only in their values:
    // the same SQL, so the statements built for it stay.
    const bool sameSql = parsed->sql() == d->filterExpression.sql();
    d->filterExpression = std::move(*parsed);
    if (!sameSql)
        d->chooseLookup();
    if (d->filtered) {
        d->rowsChanged();
        d->goFirst();
    }
    d->flush();
    return true;
}

QString Table::filter() const
{
    return d->filterText;
}

void Table::setFiltered(bool on)
{
    if (d->filtered == on)
        return;
    d->checkBrowse();
    d->filtered = on;
    d->chooseLookup();
    d->rowsChanged();
    if (!d->currentId || !d->passes(d->currentValues))
        d->goFirst();
    d->flush();
}

bool Table::isFiltered() const
{
    return d->filtered;
}

// --- bookmarks ---------------------------------------------------------------------------

Bookmark Table::bookmark() const
{
    return d->state == Private::State::Insert ? NoBookmark : d->currentId;
}

bool Table::gotoBookmark(Bookmark bookmark)
{
    if (!d->isOpen || bookmark == NoBookmark)
        return false;
    d->checkBrowse();
    std::vector<QVariant> values;
    if (!d->fetch(bookmark, values) || !d->passes(values))
        return false;
    d->setCurrent(bookmark, std::move(values));
    d->flush();
    return true;
}

bool Table::bookmarkValid(Bookmark bookmark) const
{
    if (bookmark == NoBookmark)
        return false;
    Query query(d->statement("SELECT 1 FROM corvanta_rows WHERE id=?"));
    query.bind(bookmark);
    return query.step();
}

// --- view updates ---------------------------------------------------------------------------

void Table::disableControls()
{
    ++d->disableDepth;
}

void Table::enableControls()
{
    if (d->disableDepth == 0)
        return;
    if (--d->disableDepth == 0)
        d->flush();
}

bool Table::controlsDisabled() const
{
    return d->disableDepth > 0;
}

int Table::viewCount() const
{
    d->ensureView();
    return int(d->viewIds.size());
}

QVariant Table::valueAt(int position, int column) const
{
    d->ensureView();
    if (position < 0 || size_t(position) >= d->viewIds.size() || column < 0 ||
        size_t(column) >= d->defs.size())
        return {};
    Private::CachedRow &slot = d->rowCache[size_t(position) % RowCacheSize];
    if (slot.generation != d->cacheGeneration || slot.position != position) {
        slot.generation = d->cacheGeneration;
        slot.position = position;
        if (!d->fetch(d->viewIds[size_t(position)], slot.values))
            slot.values.clear(); // deleted while the view was held
    }
    return size_t(column) < slot.values.size() ? slot.values[size_t(column)] : QVariant();
}

Bookmark Table::bookmarkAt(int position) const
{
    d->ensureView();
    if (position < 0 || size_t(position) >= d->viewIds.size())
        return NoBookmark;
    return d->viewIds[size_t(position)];
}

int Table::positionOf(Bookmark bookmark) const
{
    d->ensureView();
    if (!d->positionsValid) {
        d->positions.clear();
        d->positions.reserve(qsizetype(d->viewIds.size()));
        for (size_t i = 0; i < d->viewIds.size(); ++i)
            d->positions.insert(d->viewIds[i], int(i));
        d->positionsValid = true;
    }
    return d->positions.value(bookmark, -1);
}
