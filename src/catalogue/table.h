#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

// An in-memory table of typed columns with a current row, a filter
// expression, named sort orders and bookmarks, stored as a single database
// file. It knows columns and rows, nothing of what they mean.
//
// Rows live in an in-memory SQLite database. Navigation, the row count and
// the view see only the rows that pass the filter while filtering is on, in
// the order of the current index. Columns are never null: a column that was
// not set holds the empty value of its type (empty text, 0).

enum class FieldType
{
    Integer,  // 32-bit signed
    DateTime, // days since 30 December 1899, fraction = time of day
    Text,     // at most `size` characters (0: no limit); longer texts are cut when stored
};

struct FieldDef
{
    QString name; // not empty, unique ignoring case
    FieldType type = FieldType::Integer;
    int size = 0; // characters, for text columns

    bool operator==(const FieldDef &o) const { return name == o.name && type == o.type && size == o.size; }
};

struct IndexDef
{
    QString name;
    QStringList fields; // sorted in this order; ties go by insertion order in the same direction
    bool descending = true;
};

// Identifies a row for as long as the row exists, whatever is inserted,
// deleted, filtered or sorted meanwhile; never reused for another row of the
// same data set. A new data set (createDataSet, load) starts new bookmarks.
using Bookmark = qint64;
constexpr Bookmark NoBookmark = 0;

class TableSnapshot;
struct sqlite3;

class Table final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Table)

public:
    explicit Table(QObject *parent = nullptr);
    ~Table() override;

    // --- column definitions -------------------------------------------
    const std::vector<FieldDef> &fieldDefs() const;
    // Replaces the definitions and drops all rows; only while the table is closed.
    bool setFieldDefs(const std::vector<FieldDef> &defs, QString *error = nullptr);
    // Appends a column; existing rows hold its empty value. Closed table only.
    bool addFieldDef(const FieldDef &def, QString *error = nullptr);
    int fieldIndex(const QString &name) const; // -1 when absent (names compare case-insensitively)
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    // An empty table of the current definitions (indexes stay declared); opens it.
    bool createDataSet(QString *error = nullptr);

    // Lookup indexes that make filters on these columns fast: a filter whose
    // top-level "and" terms compare every one of them with "=" is answered
    // from the index. They do not change the order.
    void addLookupIndex(const QStringList &fields);
    // Named sort orders; a name declared again replaces the earlier one.
    void addIndex(const IndexDef &index);
    bool setCurrentIndex(const QString &name, QString *error = nullptr); // empty name: insertion order
    QString currentIndex() const;

    // --- files ----------------------------------------------------------
    // Replaces definitions, declared indexes and rows with those of the file;
    // fails, naming the file, when it is missing, unreadable, damaged or not a
    // table file of ours, and then leaves the table as it was. The table is
    // open afterwards, on its first row.
    bool loadFromFile(const QString &path, QString *error = nullptr);
    // Writes definitions, declared indexes and all posted rows (whatever the
    // filter) atomically: a temporary file beside `path`, flushed to disk,
    // renamed over it. On failure the old file stays as it was.
    bool saveToFile(const QString &path, QString *error = nullptr) const;
    // A copy of the whole table (layout, indexes, rows) as it is now, to be
    // stored later and on any thread; taking it costs a copy in memory.
    std::unique_ptr<TableSnapshot> snapshot(QString *error = nullptr) const;

    // --- named texts stored with the table -------------------------------
    // A few texts the owner keeps with the rows (kept by save and load, by
    // snapshots too); keys are free text. An unknown key reads as empty.
    QString metaText(const QString &key) const;
    bool setMetaText(const QString &key, const QString &value, QString *error = nullptr);
    // The same texts read from or written into a table file in place, without
    // loading its rows: cheap, and atomic for the file (one transaction).
    static bool readMetaTexts(const QString &path, const QStringList &keys, QStringList *values,
                              QString *error = nullptr);
    static bool writeMetaTexts(const QString &path, const QStringList &keys, const QStringList &values,
                               QString *error = nullptr);

    // --- open, close --------------------------------------------------
    // Closing keeps the rows; a row being edited or inserted is cancelled.
    void open();
    void close();
    bool isOpen() const;

    // --- navigation (sees only filtered rows while filtering is on) -----
    // Moving away from a row being edited or inserted posts it first.
    bool first();     // false when there is no row
    bool next();      // false at the end; then there is no current row
    bool eof() const; // no current row
    bool isEmpty() const;
    int recordCount() const;

    // --- the current row -----------------------------------------------
    // Integer columns read as int, date-time as double, text as QString; an
    // invalid QVariant for an unknown column or when there is no current row.
    QVariant value(const QString &field) const;
    QString asString(const QString &field) const;  // date-time 0 reads as empty
    qint32 asInteger(const QString &field) const;  // no row: 0
    double asDateTime(const QString &field) const; // no row: 0
    // Sets a column of the row being edited or inserted; false for an unknown
    // column, outside editing, or a value that does not fit the column type
    // (texts are cut to the column size instead).
    bool setValue(const QString &field, const QVariant &value);

    // --- editing --------------------------------------------------------
    // Starts a new row, makes it current and emits afterInsert(); the
    // handler may fill it and post(). False when the table is closed.
    bool insert();
    bool edit(); // false when there is no current row
    // Stores the new or edited row. A posted row that no longer passes the
    // filter gives way to the next row (else the previous).
    bool post(QString *error = nullptr);
    void cancel();
    bool isEditing() const; // inserting or editing
    // Deletes the current row; the next row (or else the previous) becomes
    // current. While inserting it cancels the new row instead.
    void deleteCurrent();

    // --- filter -------------------------------------------------------
    // Parses the expression (see filterexpression.h); a text outside the
    // language fails with a clear message and leaves the filter as it was.
    // Setting a new expression while filtering is on makes the first matching
    // row current. Switching filtering on or off keeps the current row when it
    // stays visible, else makes the first row current.
    bool setFilter(const QString &expression, QString *error = nullptr);
    QString filter() const;
    void setFiltered(bool on);
    bool isFiltered() const;

    // --- bookmarks ------------------------------------------------------
    Bookmark bookmark() const;                   // NoBookmark when there is no current row or while inserting
    bool gotoBookmark(Bookmark bookmark);        // false when the row no longer exists (or is filtered out)
    bool bookmarkValid(Bookmark bookmark) const; // the row exists, filtered out or not

    // --- rows by bookmark ------------------------------------------------
    // Work on one row by its bookmark, whatever the filter and without moving
    // the current row (unless that row is deleted).
    // Sets one column of a stored row; false with a reason for an unknown
    // row or column or a value that does not fit.
    bool setValueOf(Bookmark bookmark, const QString &field, const QVariant &value, QString *error = nullptr);
    // The stored values of a row, in column order; empty when it does not exist.
    std::vector<QVariant> valuesOf(Bookmark bookmark) const;
    // Deletes a row; false when it does not exist.
    bool deleteRow(Bookmark bookmark);
    // Stores many new rows in one transaction (values in column order; a
    // missing value is the column's empty value); one view reset afterwards.
    // All or nothing: on failure no row is added.
    bool appendRows(const std::vector<std::vector<QVariant>> &rows, QString *error = nullptr);
    // Every stored row, whatever the filter, in the order of the current index.
    void forEachRow(const std::function<void(Bookmark, const std::vector<QVariant> &)> &visit) const;
    // The same for a few columns, read straight from the store: cells by
    // their position in `fields`, without a QVariant each (long tables).
    class Cells
    {
    public:
        qint32 integer(int i) const;
        QString text(int i) const;

    private:
        friend class Table;
        explicit Cells(void *statement) : m_statement(statement) {}
        void *m_statement;
    };
    void forEachRow(const QStringList &fields,
                    const std::function<void(Bookmark, const Cells &)> &visit) const;
    // Grows with every change of rows, values, order or filter, so that what
    // was read from the table can be known still to hold.
    quint64 changeCount() const;

    // --- view updates ---------------------------------------------------
    // While disabled, the positional access below keeps serving the rows in
    // view when it was disabled (rows deleted meanwhile read as invalid
    // values), and no view signal is emitted.
    void disableControls(); // nests
    void enableControls();
    bool controlsDisabled() const;

    // Rows in view order for a model: count and field access by position.
    // Positions are valid until the next viewReset().
    int viewCount() const;
    QVariant valueAt(int position, int column) const;
    Bookmark bookmarkAt(int position) const;
    int positionOf(Bookmark bookmark) const; // -1 when not in view

signals:
    void afterInsert();
    // The set or order of rows in view changed (insert, delete, filter,
    // index, load, open, close). Not emitted while controls are disabled;
    // enableControls() emits it once when anything changed meanwhile.
    void viewReset();
    // One row's values changed without moving it (post of an edit).
    void rowChanged(Bookmark bookmark);
    void currentChanged();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// A table as it was when the snapshot was taken. Belongs to one thread at a
// time; saving it is what saving the table then would have written.
class TableSnapshot final
{
    Q_DISABLE_COPY_MOVE(TableSnapshot)

public:
    ~TableSnapshot();
    bool saveToFile(const QString &path, QString *error = nullptr) const;

private:
    friend class Table;
    explicit TableSnapshot(sqlite3 *db) : m_db(db) {}
    sqlite3 *m_db;
};
