/*
 * Keeps Table::Private's connection, field definitions and declared indexes in step, builds the
 * SQL for moving through rows in view order, and tracks the current row and the notifications
 * still to be sent. Moving is keyset-based: the next and previous queries take the current row's
 * sort keys and id, so each step is one indexed lookup; the full id list is built only on demand
 * in ensureView. Changes mark counts, positions and cached rows stale through rowsChanged or
 * rowValuesChanged, and queue notifications that flush sends once disableDepth is zero. Editing
 * works on a buffer: post writes it as an insert or an update, then moves the current row to the
 * written row or to a neighbour if that row has left the view.
 */
#include "tableprivate.h"

#include "fieldvalues.h"

#include <algorithm>
#include <sqlite3.h>

using TableSql::Query;

// --- database -------------------------------------------------------------

void Table::Private::closeDatabase()
{
    // The statement cache is emptied before the close, so no cached statement outlives its
    // connection.
    statements.clear();
    if (db)
        sqlite3_close(db);
    db = nullptr;
}

// Takes ownership of database and closes the previous one. defs must already be the new ones: the
// select list reads "id" followed by one column per field, so result column 0 is the id and field
// i is column i+1. Cached SQL is dropped so it is built again.
void Table::Private::adopt(sqlite3 *database)
{
    closeDatabase();
    db = database;
    statements.setDatabase(db);
    selectList = "id";
    for (size_t i = 0; i < defs.size(); ++i)
        selectList += ',' + FilterExpression::columnSql(int(i)).toLatin1();
    queries.reset();
}

// --- definitions and indexes ------------------------------------------------

int Table::Private::fieldIndex(const QString &name) const
{
    // Case-insensitive, first match; -1 when no field has the name.
    for (size_t i = 0; i < defs.size(); ++i) {
        if (defs[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// Reports only the first problem found. The duplicate test compares with earlier fields only, so
// the message names the later of two names that differ only in case. An empty list is valid.
bool Table::Private::validateDefs(const std::vector<FieldDef> &fields, QString *error)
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

// Every name must be a field, and an empty list gives nullopt, so callers skip an index with no
// fields or with an unknown field. Repeated names are kept.
std::optional<std::vector<int>> Table::Private::resolve(const QStringList &fields) const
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

// Built from column numbers and direction: columns 2 and 0 descending give "corvanta_sort_d_2_0".
// Two declarations with the same columns and direction share a name, and wanted then holds the
// index once.
QByteArray Table::Private::sortIndexName(const std::vector<int> &columns, bool descending)
{
    QByteArray name = descending ? "corvanta_sort_d" : "corvanta_sort_a";
    for (int c : columns)
        name += '_' + QByteArray::number(c);
    return name;
}

QByteArray Table::Private::lookupIndexName(const std::vector<int> &columns)
{
    QByteArray name = "corvanta_lookup";
    for (int c : columns)
        name += '_' + QByteArray::number(c);
    return name;
}

// Every SQLite index the declarations ask for, by name, with its SQL.
QHash<QByteArray, QByteArray> Table::Private::wantedIndexes() const
{
    // Declarations that no longer resolve are skipped, so no SQLite index exists for them.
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
void Table::Private::syncIndexes()
{
    // Indexes are matched by name and by their stored CREATE text. sql IS NOT NULL leaves out the
    // automatic indexes SQLite makes for constraints, which must not be dropped.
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
    // Dropping comes first, so an index whose name stays but whose SQL changed is removed before
    // it is created again.
    for (auto it = existing.cbegin(); it != existing.cend(); ++it) {
        if (wanted.value(it.key()) != it.value()) {
            TableSql::exec(db, "DROP INDEX \"" + it.key() + '"');
            changed = true;
        }
    }
    // Creates each wanted index that is missing or was just dropped for having different SQL.
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        if (existing.value(it.key()) != it.value()) {
            TableSql::exec(db, it.value());
            changed = true;
        }
    }
    if (changed) {
        // Statements planned without the new indexes are planned again.
        statements.clear();
    }
}

// Case-insensitive. The pointer refers into indexes and is valid only until that vector changes.
const IndexDef *Table::Private::findIndex(const QString &name) const
{
    for (const IndexDef &index : indexes) {
        if (index.name.compare(name, Qt::CaseInsensitive) == 0)
            return &index;
    }
    return nullptr;
}

// After the definitions or declarations changed: the current order and
// filter are kept where they still make sense.
void Table::Private::reresolve()
{
    // The order is kept only if its index still exists and all its fields resolve, with column
    // numbers taken from the new definitions; otherwise the view falls back to id order.
    if (!order.name.isEmpty()) {
        const IndexDef *index = findIndex(order.name);
        const std::optional<std::vector<int>> columns = index ? resolve(index->fields) : std::nullopt;
        if (columns)
            order = {index->name, *columns, index->descending};
        else
            order = {};
    }
    // The filter text is parsed again against the new fields; if that fails the filter is dropped
    // entirely.
    if (std::optional<FilterExpression> parsed = FilterExpression::parse(filterText, defs)) {
        filterExpression = std::move(*parsed);
    } else {
        filterText.clear();
        filterExpression = {};
    }
    chooseLookup();
}

// Picks the lookup with the most columns, all of which the filter tests for equality. A strictly
// larger size is needed, so among equal sizes the first wins: for a=1 AND b=2 with lookups [a],
// [a,b] and [c], [a,b] is chosen. Cached SQL is reset because the FROM clause depends on the
// choice.
void Table::Private::chooseLookup()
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

// --- queries ----------------------------------------------------------------

QByteArray Table::Private::orderBy(bool reverse) const
{
    // Without a sort index, rows follow their id.
    if (order.columns.empty())
        return reverse ? " ORDER BY id DESC" : " ORDER BY id";
    // The direction flips for reverse, and the id closes the key with the same direction, matching
    // the trailing id of the sort index.
    const QByteArray direction = (order.descending != reverse) ? " DESC" : "";
    QByteArray sql = " ORDER BY ";
    for (int c : order.columns)
        sql += FilterExpression::columnSql(c).toLatin1() + direction + ',';
    return sql + "id" + direction;
}

// The keys after (or before) a row in view order, as a row-value
// comparison that the sort index serves.
QByteArray Table::Private::keysCondition(bool forward) const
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

// Built once and reused until queries is reset. INDEXED BY makes SQLite use the chosen lookup
// index. The filter is put in parentheses so that an OR inside it cannot mix with the added key
// condition; it comes before that condition, so filter parameters are bound first.
const Table::Private::Queries &Table::Private::sql()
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

// Field i is read from result column i+1, following the select list built in adopt.
std::vector<QVariant> Table::Private::readValues(const Query &query) const
{
    std::vector<QVariant> values;
    values.reserve(defs.size());
    for (size_t i = 0; i < defs.size(); ++i)
        values.push_back(FieldValues::readCell(query.get(), int(i) + 1, defs[i].type));
    return values;
}

// One row by id, whatever the filter; false when it does not exist.
bool Table::Private::fetch(qint64 id, std::vector<QVariant> &values)
{
    // Looks the row up by id alone, ignoring both filter and order.
    Query query(statement("SELECT " + selectList + " FROM corvanta_rows WHERE id=?"));
    query.bind(id);
    if (!query.step())
        return false;
    values = readValues(query);
    return true;
}

// Returns 0 when no row passes the filter; ids start at 1, so 0 never names a row.
qint64 Table::Private::firstRow(std::vector<QVariant> &values)
{
    Query query(statement(sql().first));
    bindFilter(query);
    if (!query.step())
        return 0;
    values = readValues(query);
    return query.int64(0);
}

// keys is a whole row, indexed by field number, not just the sort key values; only the order's
// columns are bound from it, after the filter parameters and before the id.
qint64 Table::Private::neighbour(const std::vector<QVariant> &keys, qint64 id, bool forward,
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

// --- current row and notifications ----------------------------------------------

void Table::Private::setCurrent(qint64 id, std::vector<QVariant> values)
{
    // currentChanged is queued only when the id changes. Values are dropped when the id is 0.
    if (id != currentId)
        pendingCurrent = true;
    currentId = id;
    currentValues = id ? std::move(values) : std::vector<QVariant>();
}

// A closed table has no first row, so current becomes 0.
bool Table::Private::goFirst()
{
    std::vector<QVariant> values;
    const qint64 id = isOpen ? firstRow(values) : 0;
    setCurrent(id, std::move(values));
    return id != 0;
}

// The row that takes the place of one that left the view.
void Table::Private::settleNear(const std::vector<QVariant> &keys, qint64 id)
{
    std::vector<QVariant> values;
    qint64 found = neighbour(keys, id, true, values);
    if (!found)
        found = neighbour(keys, id, false, values);
    setCurrent(found, std::move(values));
}

// The rows in view changed: counts, positions and cached rows are stale.
// While controls are disabled the view keeps its positions until enabled.
void Table::Private::rowsChanged()
{
    // A count of -1 means not yet known. While controls are disabled, viewValid and positionsValid
    // stay as they are; a reset is still queued.
    count = -1;
    ++cacheGeneration;
    if (disableDepth == 0) {
        viewValid = false;
        positionsValid = false;
    }
    pendingReset = true;
}

// A new data set: positions held for a disabled view mean nothing in it.
void Table::Private::dataSetReplaced()
{
    // Unlike rowsChanged, this clears the view even while controls are disabled, and leaves no
    // current row.
    state = State::Browse;
    buffer.clear();
    rowsChanged();
    viewValid = false;
    positionsValid = false;
    setCurrent(0, {});
}

// While disabled, a row change becomes a full reset at the next flush instead of growing the
// queue.
void Table::Private::rowValuesChanged(qint64 id)
{
    ++cacheGeneration;
    if (disableDepth > 0)
        pendingReset = true;
    else
        pendingRowChanges.push_back(id);
}

// Sends nothing while disabled. A reset discards the queued row changes, which it covers. Changes
// are moved out before emitting, so any queued from a slot wait for the next flush. The order is
// viewReset, then rowChanged, then currentChanged.
void Table::Private::flush()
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

// Loads every id in view order in one query; a closed table ends with an empty but valid view.
void Table::Private::ensureView()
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

// --- editing ------------------------------------------------------------------

std::vector<QVariant> Table::Private::emptyRow() const
{
    // One empty value per field, of that field's type.
    std::vector<QVariant> row;
    row.reserve(defs.size());
    for (const FieldDef &def : defs)
        row.push_back(FieldValues::emptyValue(def.type));
    return row;
}

// Not in Browse state means the buffer is being edited; Insert adds a row, any other state updates
// the current one.
bool Table::Private::post(QString *error)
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

bool Table::Private::postInsert(QString *error)
{
    // selectList.mid(3) drops the leading "id," to leave the field columns: three fields give
    // (c0,c1,c2) VALUES(?,?,?), where c0 stands for the column SQL of field 0. With no fields the
    // row takes its defaults. buffer must hold one value per field.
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
        // On failure the state stays Insert and the buffer is kept, so the entry can be corrected
        // and posted again.
        if (query.rc() != SQLITE_DONE) {
            if (error)
                *error =
                    Table::tr("Die Zeile kann nicht gespeichert werden: %1").arg(TableSql::errorMessage(db));
            return false;
        }
        id = sqlite3_last_insert_rowid(db);
    }
    state = State::Browse;
    std::vector<QVariant> values = std::move(buffer);
    buffer.clear();
    rowsChanged();
    // A row that fails the filter is not shown; the current row then moves to its neighbour in
    // view order.
    if (passes(values))
        setCurrent(id, std::move(values));
    else
        settleNear(values, id);
    // Forced, because during the insert the buffer was shown in place of a row.
    pendingCurrent = true;
    return true;
}

// Only changed columns are written. With nothing changed the edit ends without SQL or
// notifications. buffer and currentValues must hold one value per field.
bool Table::Private::postEdit(QString *error)
{
    std::vector<int> changed;
    for (size_t i = 0; i < defs.size(); ++i) {
        if (!FieldValues::sameValue(defs[i].type, buffer[i], currentValues[i]))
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
        // On failure the edit state and buffer are kept.
        if (query.rc() != SQLITE_DONE) {
            if (error)
                *error =
                    Table::tr("Die Zeile kann nicht gespeichert werden: %1").arg(TableSql::errorMessage(db));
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
    // Changing a sort column or a filtered column can move the row or drop it from the view, so
    // the whole view is marked stale; any other change refreshes only this row.
    if (touches(order.columns) || (activeFilter() && touches(filterExpression.columns())))
        rowsChanged();
    else
        rowValuesChanged(currentId);
    // The new values serve as keys, so the neighbour is found around the row's new place in the
    // order.
    if (!passes(currentValues))
        settleNear(currentValues, currentId);
    return true;
}

void Table::Private::cancel()
{
    // Cancelling an insert brings back the row shown before the buffer, so currentChanged is
    // forced; cancelling an edit leaves the current row as it was.
    if (state == State::Insert)
        pendingCurrent = true;
    state = State::Browse;
    buffer.clear();
}

// Before moving away from a row being edited: keep what was entered.
void Table::Private::checkBrowse()
{
    // Posts without reporting an error; if posting fails, the entered values are discarded.
    if (state != State::Browse && !post(nullptr))
        cancel();
}
