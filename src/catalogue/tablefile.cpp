/*
 * Keeps a table as an SQLite database held in memory and moves it to and from files.
 * createDatabase lays out bookkeeping tables for meta values, fields and indexes, plus a row table
 * with one column per field; writeMeta writes that layout and readLayout checks it. loadFromFile
 * checks the file header, the format marker and the version, copies the file page by page into a
 * fresh in-memory database, checks it, and only then hands the connection to the table. Saving
 * goes through storeDatabase, which backs up into a temporary file that then replaces the target;
 * snapshots are in-memory copies saved the same way. Owner texts sit in the meta table under a key
 * prefix and can also be read or written on files that are not loaded.
 */
#include "platform.h"
#include "table.h"
#include "tableprivate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <limits>
#include <sqlite3.h>

namespace {

// The marker that makes an SQLite file one of our table files, and the
// layout version this code writes and reads.
const char *const FormatMarker = "corvanta-table";
// loadFromFile refuses files with a higher version as too new, and files whose version is below 1
// as damaged.
constexpr int FormatVersion = 1;

// Only the bookkeeping tables; the row table is created in createDatabase, since its columns
// depend on the fields. The meta key is the primary key, so INSERT OR REPLACE overwrites a text
// instead of adding a second row.
const char *const Schema = "CREATE TABLE corvanta_meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                           "CREATE TABLE corvanta_fields(position INTEGER PRIMARY KEY, name TEXT NOT NULL,"
                           " type TEXT NOT NULL, size INTEGER NOT NULL);"
                           "CREATE TABLE corvanta_indexes(position INTEGER PRIMARY KEY, name TEXT NOT NULL,"
                           " kind TEXT NOT NULL, descending INTEGER NOT NULL);"
                           "CREATE TABLE corvanta_index_fields(index_position INTEGER NOT NULL,"
                           " seq INTEGER NOT NULL, field TEXT NOT NULL, PRIMARY KEY(index_position, seq));";

// The names stored in the type column of the field table; typeFromName maps them back. A value
// outside the three enumerators gives an empty name.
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

// Case-sensitive search over the three types; an unknown name gives nullopt, which readLayout
// treats as a damaged layout.
std::optional<FieldType> typeFromName(const QString &name)
{
    for (FieldType t : {FieldType::Integer, FieldType::DateTime, FieldType::Text}) {
        if (name == QLatin1String(typeName(t)))
            return t;
    }
    return std::nullopt;
}

// The array is indexed by int(type), so its order must follow the numeric values of FieldType;
// date-times are stored as REAL. NOT NULL with a default means ALTER TABLE ADD COLUMN gives
// existing rows a value.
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

// For messages only: the absolute path with the platform's separators.
QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Shared body of the SQL year and month functions. A NULL argument gives NULL, and so does a value
// for which FilterExpression finds no year or month; the argument is read as a double, matching
// the REAL columns of date-time fields.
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

// Registered with exactly one argument in openMemory, so the argument count is not checked.
void sqlYear(sqlite3_context *context, int, sqlite3_value **argv)
{
    calendarFunction(context, argv, true);
}

void sqlMonth(sqlite3_context *context, int, sqlite3_value **argv)
{
    calendarFunction(context, argv, false);
}

} // namespace

// --- the stored layout ------------------------------------------------------

sqlite3 *Table::Private::openMemory(QString *error)
{
    // Every table connection comes from here, so each one has the year and month functions that
    // filter SQL may call.
    sqlite3 *memory = nullptr;
    // One thread uses a table, so its connection needs no locks of its own.
    const int openFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // sqlite3_open_v2 can hand back a connection even when it fails; its message is read first and
    // it is closed afterwards.
    if (sqlite3_open_v2(":memory:", &memory, openFlags, nullptr) != SQLITE_OK) {
        if (error)
            *error =
                Table::tr("Die Tabelle kann nicht angelegt werden: %1").arg(TableSql::errorMessage(memory));
        sqlite3_close(memory);
        return nullptr;
    }
    // Defensive mode keeps SQL statements from using features that can corrupt the database file.
    sqlite3_db_config(memory, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // DETERMINISTIC lets SQLite treat calls with the same argument as equal; INNOCUOUS lets the
    // functions run where untrusted schema is restricted.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(memory, FilterExpression::YearFunctionName, 1, flags, nullptr, &sqlYear,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(memory, FilterExpression::MonthFunctionName, 1, flags, nullptr, &sqlMonth,
                               nullptr, nullptr, nullptr);
    return memory;
}

// The whole script runs in one exec. Field i becomes the column named columnSql(i), so in the
// select list field i is result column i+1. AUTOINCREMENT ids start at 1 and are never reused,
// which lets the rest of the code use 0 for no row.
sqlite3 *Table::Private::createDatabase(const std::vector<FieldDef> &fields, QString *error)
{
    sqlite3 *memory = openMemory(error);
    if (!memory)
        return nullptr;
    QByteArray sql = Schema;
    // The marker and version are constants of this code, so they are written as literals rather
    // than bound.
    sql += "INSERT INTO corvanta_meta(key, value) VALUES('format', '" + QByteArray(FormatMarker) +
           "'), ('version', '" + QByteArray::number(FormatVersion) + "');";
    sql += "CREATE TABLE corvanta_rows(id INTEGER PRIMARY KEY AUTOINCREMENT";
    for (size_t i = 0; i < fields.size(); ++i)
        sql += ", " + columnDecl(int(i), fields[i].type);
    sql += ");";
    QString message;
    if (!TableSql::exec(memory, sql, &message)) {
        if (error)
            *error = Table::tr("Die Tabelle kann nicht angelegt werden: %1").arg(message);
        // On failure the half-built connection is closed and the caller gets null.
        sqlite3_close(memory);
        return nullptr;
    }
    return memory;
}

// The new column takes the number defs.size(), so this must run before the new FieldDef is
// appended to defs; readLayout expects column numbers in field order.
bool Table::Private::addColumn(FieldType type, QString *message)
{
    return TableSql::exec(db, "ALTER TABLE corvanta_rows ADD COLUMN " + columnDecl(int(defs.size()), type),
                          message);
}

// Rewrites the whole field and index description inside one transaction, so a failure leaves the
// old description in place.
bool Table::Private::writeMeta()
{
    QByteArray sql = "BEGIN;DELETE FROM corvanta_fields;DELETE FROM corvanta_indexes;"
                     "DELETE FROM corvanta_index_fields;";
    if (!TableSql::exec(db, sql))
        return false;
    bool ok = true;
    // Errors pile up in ok; once it is false it stays false, the remaining inserts still run, and
    // the end rolls back instead of committing.
    const auto insert = [&](const char *text, const std::vector<QVariant> &values) {
        sqlite3_stmt *prepared = nullptr;
        if (sqlite3_prepare_v2(db, text, -1, &prepared, nullptr) != SQLITE_OK) {
            ok = false;
            return;
        }
        for (size_t i = 0; i < values.size(); ++i)
            TableSql::bindValue(prepared, int(i) + 1, values[i]);
        ok = sqlite3_step(prepared) == SQLITE_DONE && ok;
        sqlite3_finalize(prepared);
    };
    for (size_t i = 0; i < defs.size(); ++i) {
        insert("INSERT INTO corvanta_fields(position, name, type, size) VALUES(?, ?, ?, ?)",
               {qint64(i), defs[i].name, QString::fromLatin1(typeName(defs[i].type)), qint64(defs[i].size)});
    }
    // One counter for both kinds: sort indexes take positions 0 to n-1 and lookups follow. For
    // example, two sort indexes and one lookup on a and b give positions 0, 1 and 2, with field
    // rows (2, 0, a) and (2, 1, b). Lookups are stored without a name or direction.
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
    // True only when every insert worked and the commit succeeded.
    return TableSql::exec(db, ok ? "COMMIT" : "ROLLBACK") && ok;
}

// Fills out from the database and checks it against the rules the rest of the code relies on. Each
// step runs only while ok still holds, and any mismatch gives false, which loadFromFile reports as
// a damaged file.
bool Table::Private::readLayout(sqlite3 *database, Loaded &out)
{
    const auto prepare = [&](const char *text) {
        sqlite3_stmt *prepared = nullptr;
        if (sqlite3_prepare_v2(database, text, -1, &prepared, nullptr) != SQLITE_OK) {
            sqlite3_finalize(prepared);
            return static_cast<sqlite3_stmt *>(nullptr);
        }
        return prepared;
    };
    // Uses the byte count, so text is taken at its stored length.
    const auto text = [](sqlite3_stmt *s, int column) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, column)),
                                 sqlite3_column_bytes(s, column));
    };
    // No triggers or views: nothing may run behind the table's back.
    sqlite3_stmt *s = prepare("SELECT count(*) FROM sqlite_schema WHERE type IN ('trigger', 'view')");
    // Also fails when the count cannot be prepared or read.
    bool ok = s && sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int64(s, 0) == 0;
    sqlite3_finalize(s);

    // Positions must run 0, 1, 2 without gaps, since each is compared with the number of fields
    // read so far: positions 0, 1, 3 fail at the third row, because 3 is not 2. Sizes must lie in
    // 0 to INT_MAX so that the cast to int keeps the value.
    s = ok ? prepare("SELECT position, name, type, size FROM corvanta_fields ORDER BY position") : nullptr;
    ok = ok && s;
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        const std::optional<FieldType> type = typeFromName(text(s, 2));
        ok = sqlite3_column_int64(s, 0) == qint64(out.defs.size()) && type &&
             sqlite3_column_int64(s, 3) >= 0 && sqlite3_column_int64(s, 3) <= std::numeric_limits<int>::max();
        if (ok)
            out.defs.push_back({text(s, 1), *type, int(sqlite3_column_int64(s, 3))});
    }
    // rc must be SQLITE_DONE, so a read error counts as failure too. validateDefs also rejects
    // blank names, negative sizes and duplicate names.
    ok = ok && rc == SQLITE_DONE && validateDefs(out.defs, nullptr);
    sqlite3_finalize(s);

    // The stored rows must have exactly the defined columns.
    s = ok ? prepare("SELECT name, type, \"notnull\", pk FROM pragma_table_info('corvanta_rows') ORDER "
                     "BY cid")
           : nullptr;
    ok = ok && s;
    // Column 0 must be the id primary key, and column k must carry the name, declared type and NOT
    // NULL of field k-1. The check column <= size comes before defs[column - 1], so a surplus
    // column fails instead of reading past the end. The final count rules out missing columns: two
    // fields need exactly three columns.
    size_t column = 0;
    while (ok && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (column == 0) {
            ok = text(s, 0) == QLatin1String("id") && sqlite3_column_int(s, 3) == 1;
        } else {
            ok = column <= out.defs.size() && text(s, 0) == FilterExpression::columnSql(int(column - 1)) &&
                 text(s, 1) == sqlDeclaredType(out.defs[column - 1].type) && sqlite3_column_int(s, 2) == 1;
        }
        ++column;
    }
    ok = ok && rc == SQLITE_DONE && column == out.defs.size() + 1;
    sqlite3_finalize(s);

    // The join drops an index entry that has no field rows, so such an entry is not loaded.
    s = ok ? prepare("SELECT i.position, i.name, i.kind, i.descending, f.field FROM corvanta_indexes i "
                     "JOIN corvanta_index_fields f ON f.index_position = i.position ORDER BY i.position, "
                     "f.seq")
           : nullptr;
    ok = ok && s;
    qint64 lastPosition = -1;
    bool lastIsLookup = false;
    while (ok && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        const qint64 position = sqlite3_column_int64(s, 0);
        // A new position starts a new index, and its kind must be lookup or sort.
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
        // When the first group has an unknown kind, nothing was added; the ok test then keeps
        // back() away from an empty vector.
        if (lastIsLookup)
            out.lookups.back().append(text(s, 4));
        else if (ok)
            out.indexes.back().fields.append(text(s, 4));
    }
    ok = ok && rc == SQLITE_DONE;
    sqlite3_finalize(s);
    return ok;
}

// --- loading and saving -----------------------------------------------------

bool Table::loadFromFile(const QString &path, QString *error)
{
    const QString shown = shownPath(path);
    // Four outcomes of failure, each setting the message and returning false: the file does not
    // exist, it is not a catalogue file, it is damaged, or it cannot be read, with the reason
    // added.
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
    // A folder or any other non-regular file counts as not a catalogue file.
    if (!info.isFile())
        return notOurs();
    {
        // The QFile lives in this block, so it is closed before SQLite opens the file.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return unreadable(file.errorString());
        // Checked here, since SQLite reports a foreign file only at its first read.
        if (file.read(16) != QByteArray("SQLite format 3", 16))
            return notOurs();
    }

    sqlite3 *source = nullptr;
    // Closes the source on every return; when the open failed this closes whatever handle
    // sqlite3_open_v2 left.
    const auto closeSource = qScopeGuard([&] { sqlite3_close(source); });
    if (sqlite3_open_v2(path.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return unreadable(TableSql::errorMessage(source));
    // Defensive mode and an untrusted schema keep SQL functions that are not marked innocuous from
    // running out of views, triggers or indexes in the file.
    sqlite3_db_config(source, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(source, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

    QString marker;
    int version = 0;
    {
        sqlite3_stmt *s = nullptr;
        // When prepare fails, the loop does not run and its rc goes straight to the classification
        // below.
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
        // Masking with 0xff turns an extended result code into its primary code.
        const int primary = rc & 0xff;
        if (primary == SQLITE_NOTADB)
            return notOurs();
        if (primary == SQLITE_CORRUPT)
            return damaged();
        // A missing meta table comes back from prepare as SQLITE_ERROR, which means an SQLite file
        // that is not one of ours. Once a marker was read, a later error is reported as unreadable
        // instead.
        if (primary == SQLITE_ERROR && marker.isEmpty())
            return notOurs(); // an SQLite database without our tables
        if (primary != SQLITE_DONE)
            return unreadable(TableSql::errorMessage(source));
    }
    if (marker != QLatin1String(FormatMarker))
        return notOurs();
    if (version > FormatVersion) {
        return fail(
            tr("Die Katalogdatei \"%1\" stammt von einer neueren Programmversion und kann nicht gelesen "
               "werden.")
                .arg(shown));
    }
    // Also covers a missing version row and a non-numeric value, since toInt gives 0 for both.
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
    // The copy goes through openMemory, so it has the year and month functions and defensive mode
    // like any other table connection.
    sqlite3 *memory = Private::openMemory(error);
    if (!memory)
        return false;
    auto closeMemory = qScopeGuard([&] { sqlite3_close(memory); });
    // Set while the new database is still empty, since only then does the page size take effect.
    TableSql::exec(memory, "PRAGMA page_size=" + QByteArray::number(pageSize));
    sqlite3_backup *backup = sqlite3_backup_init(memory, "main", source, "main");
    if (!backup)
        return unreadable(TableSql::errorMessage(memory));
    // -1 copies every page in one step; the backup is finished before the result is judged.
    const int stepRc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepRc != SQLITE_DONE) {
        const int primary = stepRc & 0xff;
        if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
            return damaged();
        return unreadable(TableSql::errorMessage(source));
    }
    {
        sqlite3_stmt *s = nullptr;
        // quick_check(1) returns at most one row, and that row reads "ok" only when no problem was
        // found.
        bool sound = sqlite3_prepare_v2(memory, "PRAGMA quick_check(1)", -1, &s, nullptr) == SQLITE_OK &&
                     sqlite3_step(s) == SQLITE_ROW &&
                     qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)), "ok") == 0;
        sqlite3_finalize(s);
        if (!sound)
            return damaged();
    }
    // The layout is checked on the copy, so a failure leaves the table as it was.
    Private::Loaded loaded;
    if (!Private::readLayout(memory, loaded))
        return damaged();

    // From here on the connection belongs to the table, so the guard must not close it.
    closeMemory.dismiss();
    // Order matters: defs come first because adopt builds the select list from them. syncIndexes
    // needs the new connection. isOpen must be set before goFirst, which finds no row on a closed
    // table. reresolve fits order and filter to the new fields before any query runs.
    // dataSetReplaced clears the current row, and pendingCurrent forces currentChanged even when
    // the id happens to stay the same, for example 0 before and after. flush then sends the
    // notifications.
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

namespace {

// Writes a whole database atomically: a temporary file beside `path`,
// flushed to disk, renamed over it. On failure the old file stays as it was.
bool storeDatabase(sqlite3 *source, const QString &path, QString *error)
{
    // Used by Table::saveToFile and TableSnapshot::saveToFile, both from an in-memory connection.
    const QString shown = shownPath(path);
    // A name of this save's own: two programs saving the same catalogue at
    // once must not write into, remove or rename each other's file.
    const QString temp = path + QStringLiteral(".tmp-%1-%2")
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    // Removes the temporary file on every failure, including those reported before it was created.
    const auto fail = [&](const QString &reason) {
        QFile::remove(temp);
        if (error)
            *error =
                Table::tr("Die Katalogdatei \"%1\" kann nicht gespeichert werden: %2").arg(shown, reason);
        return false;
    };
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        return fail(
            Table::tr("Den Ordner \"%1\" gibt es nicht.").arg(QDir::toNativeSeparators(folder.filePath())));
    // A folder standing at the target path is refused before any temporary file is written.
    if (QFileInfo(path).isDir())
        return fail(Table::tr("An ihrer Stelle steht ein Ordner."));
    sqlite3 *target = nullptr;
    // The temporary file is created here; the target itself is touched only by the final
    // replacement.
    if (sqlite3_open_v2(temp.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const QString reason = TableSql::errorMessage(target);
        sqlite3_close(target);
        return fail(reason);
    }
    // The temporary file is flushed as a whole below and renamed only when
    // complete, so it needs no journal of its own.
    TableSql::exec(target, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
    // If backup_init failed, the target's error code stands in as the result.
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(target);
    if (backup)
        sqlite3_backup_finish(backup);
    // The message is read before the close, since the handle is gone afterwards.
    const QString reason = TableSql::errorMessage(target);
    // A failed close counts as a failure even after a complete backup, since the file may not be
    // fully written.
    if (sqlite3_close(target) != SQLITE_OK && rc == SQLITE_DONE)
        rc = SQLITE_ERROR;
    if (rc != SQLITE_DONE)
        return fail(reason);
    QString platformError;
    // The replacement runs only after the flush succeeded; platformError holds the reason from
    // whichever step failed.
    if (!Platform::flushFileToDisk(temp, &platformError) ||
        !Platform::replaceFile(temp, path, &platformError))
        return fail(platformError);
    return true;
}

} // namespace

namespace {

// Owner's texts live beside the format marker, under a prefix of their own.
QByteArray metaKey(const QString &key)
{
    // The prefix keeps owner keys apart from the format and version entries: key "title" is stored
    // as "text:title".
    return "text:" + key.toUtf8();
}

} // namespace

// A missing key, or a statement that cannot be prepared, gives a null QString; no error is
// reported. d->db must be open.
QString Table::metaText(const QString &key) const
{
    sqlite3_stmt *s = nullptr;
    QString value;
    if (sqlite3_prepare_v2(d->db, "SELECT value FROM corvanta_meta WHERE key = ?", -1, &s, nullptr) ==
        SQLITE_OK) {
        const QByteArray k = metaKey(key);
        sqlite3_bind_text(s, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)),
                                      sqlite3_column_bytes(s, 0));
    }
    sqlite3_finalize(s);
    return value;
}

// BEGIN IMMEDIATE takes the write lock at once, so a concurrent writer is met at the start and not
// halfway through. The loop stops at the first failing key. values.value(i) gives an empty string
// where values is shorter than keys. On a rollback the earlier message is kept, because the
// rollback gets no message to overwrite.
static bool writeMeta(sqlite3 *db, const QStringList &keys, const QStringList &values, QString *message)
{
    if (!TableSql::exec(db, "BEGIN IMMEDIATE", message))
        return false;
    bool ok = true;
    for (int i = 0; ok && i < keys.size(); ++i) {
        sqlite3_stmt *s = nullptr;
        ok = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO corvanta_meta(key, value) VALUES(?, ?)", -1, &s,
                                nullptr) == SQLITE_OK;
        if (ok) {
            const QByteArray k = metaKey(keys[i]);
            const QByteArray v = values.value(i).toUtf8();
            sqlite3_bind_text(s, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(s) == SQLITE_DONE;
        }
        if (!ok && message)
            *message = TableSql::errorMessage(db);
        sqlite3_finalize(s);
    }
    return TableSql::exec(db, ok ? "COMMIT" : "ROLLBACK", ok ? message : nullptr) && ok;
}

// One key on the loaded table's own connection; the message from writeMeta gets a prefix.
bool Table::setMetaText(const QString &key, const QString &value, QString *error)
{
    QString message;
    if (writeMeta(d->db, {key}, {value}, &message))
        return true;
    if (error)
        *error = tr("Die Tabelle kann nicht geändert werden: %1").arg(message);
    return false;
}

// values is cleared first and then gets one entry per key, in order, empty when a key is missing.
// After a failure it holds only the keys read so far. isFile is checked first, so a missing path
// never reaches SQLite; with no handle, the reason says the file does not exist.
bool Table::readMetaTexts(const QString &path, const QStringList &keys, QStringList *values, QString *error)
{
    values->clear();
    sqlite3 *db = nullptr;
    const auto close = qScopeGuard([&] { sqlite3_close(db); });
    bool ok = QFileInfo(path).isFile() &&
              sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    for (int i = 0; ok && i < keys.size(); ++i) {
        sqlite3_stmt *s = nullptr;
        ok = sqlite3_prepare_v2(db, "SELECT value FROM corvanta_meta WHERE key = ?", -1, &s, nullptr) ==
             SQLITE_OK;
        if (ok) {
            const QByteArray k = metaKey(keys[i]);
            sqlite3_bind_text(s, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
            const int rc = sqlite3_step(s);
            ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
            values->append(rc == SQLITE_ROW
                               ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)),
                                                   sqlite3_column_bytes(s, 0))
                               : QString());
        }
        sqlite3_finalize(s);
    }
    if (!ok && error)
        *error = tr("Die Katalogdatei \"%1\" kann nicht gelesen werden: %2")
                     .arg(shownPath(path), db ? TableSql::errorMessage(db) : tr("Es gibt sie nicht."));
    return ok;
}

// Writes straight into the file on disk, not into a loaded table. READWRITE without CREATE leaves
// a missing file uncreated. The busy timeout lets writeMeta wait up to 5000 ms for a lock held by
// another connection.
bool Table::writeMetaTexts(const QString &path, const QStringList &keys, const QStringList &values,
                           QString *error)
{
    sqlite3 *db = nullptr;
    const auto close = qScopeGuard([&] { sqlite3_close(db); });
    QString message;
    bool ok = QFileInfo(path).isFile() &&
              sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(db, 5000);
        ok = writeMeta(db, keys, values, &message);
    } else {
        message = db ? TableSql::errorMessage(db) : tr("Es gibt sie nicht.");
    }
    if (!ok && error)
        *error =
            tr("Die Katalogdatei \"%1\" kann nicht gespeichert werden: %2").arg(shownPath(path), message);
    return ok;
}

bool Table::saveToFile(const QString &path, QString *error) const
{
    return storeDatabase(d->db, path, error);
}

// An in-memory copy of the current rows and layout that can be saved later while the table goes on
// changing; the TableSnapshot owns the copy and closes it when destroyed.
std::unique_ptr<TableSnapshot> Table::snapshot(QString *error) const
{
    sqlite3 *copy = Private::openMemory(error);
    if (!copy)
        return nullptr;
    sqlite3_backup *backup = sqlite3_backup_init(copy, "main", d->db, "main");
    // If backup_init failed, the copy's error code serves as the result, and the copy is closed
    // below.
    const int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
    if (backup)
        sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        if (error)
            *error = tr("Die Tabelle kann nicht kopiert werden: %1").arg(TableSql::errorMessage(copy));
        sqlite3_close(copy);
        return nullptr;
    }
    return std::unique_ptr<TableSnapshot>(new TableSnapshot(copy));
}

TableSnapshot::~TableSnapshot()
{
    sqlite3_close(m_db);
}

bool TableSnapshot::saveToFile(const QString &path, QString *error) const
{
    return storeDatabase(m_db, path, error);
}
