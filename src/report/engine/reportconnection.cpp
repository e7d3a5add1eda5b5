/*
 * Collects a column list and one row through the program's callbacks. Positions line up: the n-th
 * value written in onGetRow belongs to the n-th field declared in onGetCols. Column lookup is by
 * exact name, and a missing name or index reads as an empty value.
 */
#include "reportconnection.h"

namespace ReportEngine {

void CustomConnection::writeField(const QString &name, FieldType type, int width, const QString &fullName,
                                  const QString &description)
{
    m_fields.append(Field{name, type, width, fullName, description});
}

void CustomConnection::writeBlobData(const QByteArray &bytes)
{
    m_row.append(bytes);
}

void CustomConnection::writeStrData(const QString &text)
{
    m_row.append(text.toUtf8());
}

void CustomConnection::writeNullData()
{
    // An empty array is also what value returns past the end of the row, so a null column and a
    // missing one read the same.
    m_row.append(QByteArray());
}

int CustomConnection::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).name == name)
            return i;
    }
    return -1;
}

QByteArray CustomConnection::value(int fieldIndex) const
{
    return fieldIndex >= 0 && fieldIndex < m_row.size() ? m_row.at(fieldIndex) : QByteArray();
}

void CustomConnection::fetch()
{
    // Both lists are emptied first so each fetch starts a fresh column list and row; columns are
    // asked for before the row so indices match.
    m_fields.clear();
    m_row.clear();
    if (onGetCols)
        onGetCols(*this);
    if (onGetRow)
        onGetRow(*this);
}

} // namespace ReportEngine
