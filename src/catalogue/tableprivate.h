#pragma once

// The inside of Table, shared by its source files: table.cpp (the public
// API and navigation), tableprivate.cpp (indexes, queries, the current row,
// editing and view notifications) and tablefile.cpp (the stored layout,
// loading and saving). Not for use outside the table engine.

#include "filterexpression.h"
#include "statementcache.h"
#include "table.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

struct sqlite3;

struct Table::Private
{
    static constexpr int RowCacheSize = 128;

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

    explicit Private(Table *table) : q(table) {}
    ~Private() { closeDatabase(); }

    Table *q;
    sqlite3 *db = nullptr;
    TableSql::StatementCache statements;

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

    // --- the stored layout (tablefile.cpp) ---------------------------------

    // An empty in-memory database with the engine's SQL functions.
    static sqlite3 *openMemory(QString *error);
    // A new in-memory database with the layout for `fields` and no rows.
    static sqlite3 *createDatabase(const std::vector<FieldDef> &fields, QString *error);
    // Appends a stored column of `type` after the columns of defs, holding
    // the empty value in every row; `message` gets SQLite's reason on failure.
    bool addColumn(FieldType type, QString *message);
    // Stores the definitions and index declarations beside the rows.
    bool writeMeta();

    struct Loaded
    {
        std::vector<FieldDef> defs;
        std::vector<IndexDef> indexes;
        std::vector<QStringList> lookups;
    };
    // Reads and checks our own tables of a loaded database; false when they
    // do not describe a consistent table.
    static bool readLayout(sqlite3 *database, Loaded &out);

    // --- database -------------------------------------------------------

    void closeDatabase();
    // Takes over a new database; the definitions must already describe it.
    void adopt(sqlite3 *database);
    sqlite3_stmt *statement(const QByteArray &sql) { return statements.get(sql); }
    // Only called where no statement is in use.
    void trimStatements() { statements.trim(); }

    // --- definitions and indexes ----------------------------------------

    int fieldIndex(const QString &name) const;
    static bool validateDefs(const std::vector<FieldDef> &fields, QString *error);
    std::optional<std::vector<int>> resolve(const QStringList &fields) const;
    static QByteArray sortIndexName(const std::vector<int> &columns, bool descending);
    static QByteArray lookupIndexName(const std::vector<int> &columns);
    QHash<QByteArray, QByteArray> wantedIndexes() const;
    void syncIndexes();
    const IndexDef *findIndex(const QString &name) const;
    void reresolve();
    void chooseLookup();

    // --- queries ----------------------------------------------------------

    bool activeFilter() const { return filtered && !filterExpression.isEmpty(); }
    QByteArray orderBy(bool reverse) const;
    QByteArray keysCondition(bool forward) const;
    const Queries &sql();
    void bindFilter(TableSql::Query &query) const
    {
        if (activeFilter())
            query.bindAll(filterExpression.parameters());
    }
    std::vector<QVariant> readValues(const TableSql::Query &query) const;
    bool fetch(qint64 id, std::vector<QVariant> &values);
    qint64 firstRow(std::vector<QVariant> &values);
    qint64 neighbour(const std::vector<QVariant> &keys, qint64 id, bool forward,
                     std::vector<QVariant> &values);
    bool passes(const std::vector<QVariant> &values) const
    {
        return !activeFilter() || filterExpression.matches(values);
    }

    // --- current row and notifications -------------------------------------

    void setCurrent(qint64 id, std::vector<QVariant> values);
    bool goFirst();
    void settleNear(const std::vector<QVariant> &keys, qint64 id);
    void rowsChanged();
    void dataSetReplaced();
    void rowValuesChanged(qint64 id);
    void flush();
    void ensureView();

    // --- editing ------------------------------------------------------------

    std::vector<QVariant> emptyRow() const;
    const std::vector<QVariant> &rowValues() const { return state == State::Browse ? currentValues : buffer; }
    bool post(QString *error);
    bool postInsert(QString *error);
    bool postEdit(QString *error);
    void cancel();
    void checkBrowse();
};
