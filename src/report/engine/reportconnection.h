#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>

namespace ReportEngine {

// A data connection whose columns and rows the program supplies. When a
// report that uses the connection runs, the engine calls onGetCols, in which
// the program declares the columns with writeField, and then onGetRow, in
// which it writes one value per declared column, in column order, with
// writeBlobData or writeStrData. Both are called on the thread that runs the
// report. The engine reads one row per run.
class CustomConnection
{
public:
    enum class FieldType
    {
        String,
        Integer,
        Boolean,
        Float,
        Currency,
        Date,
        Time,
        DateTime,
        Memo,
        Blob,
        Graphic, // picture data: SVG or PNG, recognised by content
    };

    struct Field
    {
        QString name;
        FieldType type = FieldType::String;
        int width = 0;
        QString fullName;
        QString description;
    };

    std::function<void(CustomConnection &)> onGetCols;
    std::function<void(CustomConnection &)> onGetRow;

    void writeField(const QString &name, FieldType type, int width, const QString &fullName,
                    const QString &description);
    // The value of the next column of the current row, as raw bytes.
    void writeBlobData(const QByteArray &bytes);
    // The value of the next column as text (stored as UTF-8).
    void writeStrData(const QString &text);
    // Leaves the next column of the current row empty.
    void writeNullData();

    const QVector<Field> &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const;
    // The current row's value of a column; empty when the row did not reach it.
    QByteArray value(int fieldIndex) const;

    // Asks the program for the columns and the current row.
    void fetch();

private:
    QVector<Field> m_fields;
    QVector<QByteArray> m_row;
};

} // namespace ReportEngine
