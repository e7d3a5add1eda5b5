/*
 * Implements Table on a Private that owns the SQLite connection, the column definitions, the
 * current row and an edit buffer. Most public methods check state, change d, and then call
 * d->flush() once all state is set. Reads and writes borrow cached statements through Query, which
 * resets a statement when it goes out of scope. Column changes build or extend the database and
 * then run writeMeta, syncIndexes, reresolve and dataSetReplaced in that order.
 */
#include "table.h"

#include "datetime.h"
#include "fieldvalues.h"
#include "filterexpression.h"
#include "tableprivate.h"

#include <QMetaType>
#include <algorithm>
#include <cmath>
#include <limits>
#include <sqlite3.h>

using TableSql::Query;

// --- construction ---------------------------------------------------------

Table::Table(QObject *parent) : QObject(parent), d(std::make_unique<Private>(this))
{
    // The table starts with a database of no columns, so a connection exists before any
    // definitions are given.
    d->adopt(Private::createDatabase({}, nullptr));
    d->writeMeta();
}

// Defaulted here, where Private is a complete type, so the unique_ptr can delete it.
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
    // The new database is built before d is touched, so a failure leaves the definitions and rows
    // as they were.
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
    // The column is added to the existing connection, so rows are kept; defs is committed only
    // after this succeeds.
    if (!d->addColumn(def.type, &message)) {
        if (error)
            *error = tr("Die Spalte \"%1\" kann nicht angelegt werden: %2").arg(def.name, message);
        return false;
    }
    d->defs = std::move(defs);
    // The same connection is taken out of d->db and adopted again, so the extended definitions go
    // through the same setup as a new database.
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
    // Unlike setFieldDefs, this does not require a closed table, and it marks the table open
    // itself.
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
    // Duplicates are skipped by comparing names in order, ignoring case: {"A","b"} matches
    // {"a","B"} but not {"b","a"}.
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
    // There is no break, so every entry with this name is replaced.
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
    // Only a change to the index in use affects the view; declaring any other index needs no
    // reset.
    if (!d->order.name.isEmpty() && d->order.name.compare(index.name, Qt::CaseInsensitive) == 0) {
        d->reresolve();
        d->rowsChanged();
        d->flush();
    }
}

bool Table::setCurrentIndex(const QString &name, QString *error)
{
    if (name.isEmpty()) {
        // Clearing an order that is already empty changes nothing and resets no view.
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
    // Fails when any field named by the index is not a column of the table.
    const std::optional<std::vector<int>> columns = d->resolve(index->fields);
    if (!columns) {
        if (error)
            *error = tr("Der Index \"%1\" nennt Spalten, die es in der Tabelle nicht gibt: %2")
                         .arg(index->name, index->fields.join(QLatin1Char(';')));
        return false;
    }
    // Choosing the same index again with the same columns and direction is a no-op, so views are
    // not reset needlessly.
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

// --- open, close --------------------------------------------------------------

void Table::open()
{
    if (d->isOpen)
        return;
    // isOpen is set first so that rowsChanged and goFirst work on an open table.
    d->isOpen = true;
    d->rowsChanged();
    d->goFirst();
    d->flush();
}

void Table::close()
{
    if (!d->isOpen)
        return;
    // A pending edit or insert is cancelled, not posted, before the current row is cleared.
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
    // Without a current row, next does not start again from the first row.
    if (!d->currentId)
        return false;
    std::vector<QVariant> values;
    // The next row is found from the current row's values and id, since ties in the order go by
    // insertion order; an id of 0 means the end, and the current row is then cleared.
    const qint64 id = d->neighbour(d->currentValues, d->currentId, true, values);
    d->setCurrent(id, std::move(values));
    d->flush();
    return id != 0;
}

bool Table::eof() const
{
    // A row being inserted counts as current even though it has no id yet.
    return d->state != Private::State::Insert && d->currentId == 0;
}

bool Table::isEmpty() const
{
    if (!d->isOpen)
        return true;
    // A current row or a pending insert proves the table is not empty without a query.
    if (d->state == Private::State::Insert || d->currentId)
        return false;
    // A negative count means it is not known; otherwise the cached count answers, else an EXISTS
    // query with the filter bound.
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
        // The count is computed on first need and kept in d->count; a failed step stores 0.
        d->count = query.step() ? int(query.int64(0)) : 0;
    }
    return d->count;
}

// --- the current row --------------------------------------------------------------

QVariant Table::value(const QString &field) const
{
    const int i = d->fieldIndex(field);
    const std::vector<QVariant> &values = d->rowValues();
    // This covers an unknown field (-1) and no current row (no values).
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
    // i is a valid index here, because a valid value means fieldIndex found the column.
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
    // Doubles are truncated toward zero, and values outside 32 bits read as 0: 3.9 gives 3, -3.9
    // gives -3, 3e9 gives 0.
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
    // Values go into the edit buffer only; the database changes on post.
    if (d->state == Private::State::Browse || i < 0)
        return false;
    const std::optional<QVariant> stored = FieldValues::toStored(d->defs[size_t(i)], value);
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
    // A pending edit is settled before the buffer is replaced by an empty row.
    d->checkBrowse();
    d->state = Private::State::Insert;
    d->buffer = d->emptyRow();
    // flush runs before the signal, so its handler sees a settled state, and again afterwards
    // because the handler may fill or post the row.
    d->flush();
    emit afterInsert();
    d->flush();
    return true;
}

bool Table::edit()
{
    // While already editing or inserting, edit succeeds without resetting the buffer.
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
    // During an insert nothing is stored yet, so deleting just drops the new row.
    if (d->state == Private::State::Insert) {
        cancel();
        return;
    }
    d->cancel();
    if (!d->currentId)
        return;
    {
        // Scoped so the statement is reset before later steps run their own queries.
        Query query(d->statement("DELETE FROM corvanta_rows WHERE id=?"));
        query.bind(d->currentId);
        query.step();
    }
    // The deleted row's values and id are kept so that settleNear can place the cursor near where
    // the row stood in the order.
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
    // Parsing comes first, so a bad expression leaves the filter and any pending edit untouched.
    std::optional<FilterExpression> parsed = FilterExpression::parse(expression, d->defs, error);
    if (!parsed)
        return false;
    d->checkBrowse();
    d->trimStatements();
    d->filterText = expression;
    // Looking rows up one by one sets expressions that differ only in their
    // values: the same SQL, so the statements built for it stay.
    const bool sameSql = parsed->sql() == d->filterExpression.sql();
    d->filterExpression = std::move(*parsed);
    // The choice of lookup index depends only on the SQL shape, so expressions that differ only in
    // values keep it.
    if (!sameSql)
        d->chooseLookup();
    // With filtering off, the text is stored but the view and current row stay as they are.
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
    // The current row survives switching only if it still passes; otherwise the first visible row
    // becomes current.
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
    // A row that exists but is filtered out cannot be reached.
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
    // Ignores both the filter and whether the table is open.
    Query query(d->statement("SELECT 1 FROM corvanta_rows WHERE id=?"));
    query.bind(bookmark);
    return query.step();
}

// --- rows by bookmark --------------------------------------------------------------------

std::vector<QVariant> Table::valuesOf(Bookmark bookmark) const
{
    std::vector<QVariant> values;
    if (!d->isOpen || !bookmark || !d->fetch(bookmark, values))
        values.clear();
    return values;
}

bool Table::setValueOf(Bookmark bookmark, const QString &field, const QVariant &value, QString *error)
{
    const int column = d->fieldIndex(field);
    std::vector<QVariant> values;
    if (!d->isOpen || column < 0 || !bookmark || !d->fetch(bookmark, values)) {
        if (error)
            *error = tr("Die Zeile gibt es nicht mehr.");
        return false;
    }
    const std::optional<QVariant> stored = FieldValues::toStored(d->defs[size_t(column)], value);
    if (!stored) {
        if (error)
            *error = tr("Der Wert passt nicht in die Spalte \"%1\".").arg(field);
        return false;
    }
    // An unchanged value writes nothing and sends no notification.
    if (FieldValues::sameValue(d->defs[size_t(column)].type, *stored, values[size_t(column)]))
        return true;
    {
        // The column name comes from columnSql, so each column has one SQL text and one cached
        // statement; the value and id are bound.
        Query query(d->statement("UPDATE corvanta_rows SET " +
                                 FilterExpression::columnSql(column).toLatin1() + "=? WHERE id=?"));
        query.bind(*stored);
        query.bind(bookmark);
        query.step();
        if (query.rc() != SQLITE_DONE) {
            if (error)
                *error = tr("Die Zeile kann nicht gespeichert werden: %1").arg(TableSql::errorMessage(d->db));
            return false;
        }
    }
    values[size_t(column)] = *stored;
    // A change to a sort column, or to a column used by the active filter, can move the row, so
    // the whole view is reset; otherwise only this row is marked changed.
    const bool moves =
        std::find(d->order.columns.begin(), d->order.columns.end(), column) != d->order.columns.end() ||
        (d->activeFilter() &&
         std::find(d->filterExpression.columns().begin(), d->filterExpression.columns().end(), column) !=
             d->filterExpression.columns().end());
    if (moves)
        d->rowsChanged();
    else
        d->rowValuesChanged(bookmark);
    // A browsed current row gets the new values; if it no longer passes the filter the cursor
    // moves near it. During an edit, the buffer is left untouched.
    if (bookmark == d->currentId && d->state == Private::State::Browse) {
        d->currentValues = values;
        if (!d->passes(d->currentValues))
            d->settleNear(d->currentValues, d->currentId);
    }
    d->flush();
    return true;
}

bool Table::deleteRow(Bookmark bookmark)
{
    std::vector<QVariant> values;
    if (!d->isOpen || !bookmark || !d->fetch(bookmark, values))
        return false;
    // The current row goes through deleteCurrent so the cursor settles; success is then read back
    // with bookmarkValid.
    if (bookmark == d->currentId) {
        // The current row: as deleting it through the cursor.
        d->cancel();
        deleteCurrent();
        return !bookmarkValid(bookmark);
    }
    {
        Query query(d->statement("DELETE FROM corvanta_rows WHERE id=?"));
        query.bind(bookmark);
        query.step();
        if (query.rc() != SQLITE_DONE)
            return false;
    }
    d->rowsChanged();
    d->flush();
    return true;
}

bool Table::appendRows(const std::vector<std::vector<QVariant>> &rows, QString *error)
{
    if (!d->isOpen) {
        if (error)
            *error = tr("Die Tabelle ist nicht geöffnet.");
        return false;
    }
    if (rows.empty())
        return true;
    d->checkBrowse();
    // The column list is selectList without its first three characters, with one placeholder per
    // column: for 3 columns "?" plus ",?,?" gives (?,?,?).
    QByteArray text = "INSERT INTO corvanta_rows(" + d->selectList.mid(3) + ") VALUES(?";
    text += QByteArray(",?").repeated(int(d->defs.size()) - 1) + ')';
    // All rows go into one transaction, so any failure rolls back every row added so far.
    if (!TableSql::exec(d->db, "BEGIN")) {
        if (error)
            *error = tr("Die Zeilen können nicht gespeichert werden: %1").arg(TableSql::errorMessage(d->db));
        return false;
    }
    bool ok = true;
    std::vector<QVariant> row;
    for (const std::vector<QVariant> &given : rows) {
        // Each row starts from the empty values, so missing or invalid entries keep them; entries
        // beyond the column count are ignored.
        row = d->emptyRow();
        for (size_t i = 0; i < row.size() && i < given.size(); ++i) {
            if (!given[i].isValid())
                continue;
            const std::optional<QVariant> stored = FieldValues::toStored(d->defs[i], given[i]);
            if (!stored) {
                ok = false;
                break;
            }
            row[i] = *stored;
        }
        if (!ok)
            break;
        // A fresh Query for each row resets the statement and clears its bindings; the cached
        // statement is reused.
        Query query(d->statement(text));
        query.bindAll(row);
        query.step();
        if (query.rc() != SQLITE_DONE) {
            ok = false;
            break;
        }
    }
    if (!ok && error)
        *error = tr("Die Zeilen können nicht gespeichert werden: %1").arg(TableSql::errorMessage(d->db));
    // A failing COMMIT or ROLLBACK also makes the call fail.
    if (!TableSql::exec(d->db, ok ? "COMMIT" : "ROLLBACK"))
        ok = false;
    // The view is reset even after a rollback.
    d->rowsChanged();
    if (!d->currentId)
        d->goFirst();
    d->flush();
    return ok;
}

void Table::forEachRow(const std::function<void(Bookmark, const std::vector<QVariant> &)> &visit) const
{
    if (!d->isOpen)
        return;
    // No filter is bound here, so every stored row is visited.
    Query query(d->statement("SELECT " + d->selectList + " FROM corvanta_rows" + d->orderBy(false)));
    while (query.step()) {
        const std::vector<QVariant> values = d->readValues(query);
        visit(query.int64(0), values);
    }
}

qint32 Table::Cells::integer(int i) const
{
    // Result column 0 is the id, so cell i is result column i + 1.
    return sqlite3_column_int(static_cast<sqlite3_stmt *>(m_statement), i + 1);
}

QString Table::Cells::text(int i) const
{
    auto *statement = static_cast<sqlite3_stmt *>(m_statement);
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement, i + 1));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(statement, i + 1));
}

void Table::forEachRow(const QStringList &fields,
                       const std::function<void(Bookmark, const Cells &)> &visit) const
{
    if (!d->isOpen)
        return;
    QByteArray select = "SELECT id";
    for (const QString &field : fields) {
        const int column = fieldIndex(field);
        // An unknown field selects NULL, so cell positions still match `fields`; such a cell reads
        // as 0 or empty text.
        select += column >= 0 ? ',' + FilterExpression::columnSql(column).toLatin1() : QByteArray(",NULL");
    }
    Query query(d->statement(select + " FROM corvanta_rows" + d->orderBy(false)));
    // Cells reads whatever row the last step produced, so it is meaningful only inside visit.
    const Cells cells(query.get());
    while (query.step())
        visit(query.int64(0), cells);
}

quint64 Table::changeCount() const
{
    // The same generation also keys the row cache used by valueAt.
    return d->cacheGeneration;
}

// --- view updates ---------------------------------------------------------------------------

void Table::disableControls()
{
    ++d->disableDepth;
}

void Table::enableControls()
{
    // Unmatched calls are ignored; only the outermost enable flushes.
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
    // The cache is direct-mapped: positions p and p + RowCacheSize share one slot and evict each
    // other, and a slot is reused only when both its generation and position match.
    Private::CachedRow &slot = d->rowCache[size_t(position) % Private::RowCacheSize];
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
    // The bookmark-to-position map is rebuilt from viewIds in one pass when invalid; after that
    // each call is a hash lookup.
    if (!d->positionsValid) {
        d->positions.clear();
        d->positions.reserve(qsizetype(d->viewIds.size()));
        for (size_t i = 0; i < d->viewIds.size(); ++i)
            d->positions.insert(d->viewIds[i], int(i));
        d->positionsValid = true;
    }
    return d->positions.value(bookmark, -1);
}
