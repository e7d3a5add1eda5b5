#include "reportfonts.h"

#include "reportdocument.h"

#include <QFontDatabase>
#include <QStringList>

namespace ReportEngine {

QString defaultFontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

QString resolveFontFamily(const QString &requested)
{
    if (!requested.isEmpty() && QFontDatabase::hasFamily(requested))
        return requested;
    const QStringList fallbacks{defaultFontFamily(), QStringLiteral("Arial"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans"),
                                QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()};
    for (const QString &family : fallbacks) {
        if (!family.isEmpty() && QFontDatabase::hasFamily(family))
            return family;
    }
    const QStringList installed = QFontDatabase::families();
    return installed.isEmpty() ? requested : installed.first();
}

QFont makeFont(const DocumentFont &font)
{
    QFont result(font.family);
    result.setPointSizeF(font.pointSize);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    return result;
}

} // namespace ReportEngine
