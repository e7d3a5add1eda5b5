#pragma once

// The log file checksum worked out here in the tests, independently of the
// generator's and the reader's code, to check both against.
#include <QByteArray>
#include <QString>

namespace ChecksumOracle {

inline quint32 le32(const QByteArray &data, qsizetype at)
{
    return quint32(quint8(data[at])) | quint32(quint8(data[at + 1])) << 8 |
           quint32(quint8(data[at + 2])) << 16 | quint32(quint8(data[at + 3])) << 24;
}

// The sum a file needs: the name in whole groups of four bytes, then both
// halves of every complete record except the checksum records.
inline quint32 expectedSum(const QByteArray &file, const QString &name)
{
    const QByteArray n = name.toLatin1();
    quint32 sum = 0;
    for (qsizetype i = 0; i + 4 <= n.size(); i += 4)
        sum += le32(n, i);
    for (qsizetype i = 0; i + 8 <= file.size(); i += 8) {
        if (quint8(file[i]) != 254)
            sum += le32(file, i) + le32(file, i + 4);
    }
    return sum;
}

// What the program's reader decides: the last checksum record holds the sum.
inline bool intact(const QByteArray &file, const QString &name)
{
    bool stored = false;
    quint32 storedSum = 0;
    for (qsizetype i = 0; i + 8 <= file.size(); i += 8) {
        if (quint8(file[i]) == 254) {
            stored = true;
            storedSum = le32(file, i + 1);
        }
    }
    return stored && storedSum == expectedSum(file, name);
}

} // namespace ChecksumOracle
