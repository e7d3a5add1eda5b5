#include "adminkey.h"

#include <QDir>
#include <QFile>

#include <cstring>

namespace AdminKey {
namespace {

constexpr qsizetype CodeLength = sizeof(Code) - 1;

// Opens the file; -1 when it cannot be opened, else 1 or 0 by its first line.
int checkFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Only the first 32 characters of the first line count; the rest of the line is ignored.
    const QByteArray head = file.read(CodeLength);
    qsizetype lineEnd = head.size();
    for (qsizetype i = 0; i < head.size(); ++i) {
        if (head[i] == '\n' || head[i] == '\r') {
            lineEnd = i;
            break;
        }
    }
    return lineEnd == CodeLength && std::memcmp(head.constData(), Code, size_t(CodeLength)) == 0 ? 1 : 0;
}

} // namespace

int check(const QString &currentDir, const QString &programDir)
{
    const int inCurrent = checkFile(QDir(currentDir).filePath(QLatin1String(FileName)));
    if (inCurrent >= 0)
        return inCurrent; // a KEY file here decides, even with a wrong code
    const int inProgram = checkFile(QDir(programDir).filePath(QLatin1String(FileName)));
    return inProgram > 0 ? 1 : 0;
}

} // namespace AdminKey
