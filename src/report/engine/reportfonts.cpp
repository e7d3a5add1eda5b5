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
    // No ligatures: an archived record must be found by searching its text,
    // and "ff" set as one glyph reads back as U+FB00. Text shaping leaves
    // optional ligatures out as soon as a letter spacing is set (the
    // smallest step it knows is 1/64 pixel).
    result.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
    return result;
}

} // namespace ReportEngine
