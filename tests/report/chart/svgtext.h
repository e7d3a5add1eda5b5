#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamReader>

// The texts of an SVG picture as a reader sees them: what each text element
// says, its font family and whether it can be seen.
struct SvgText
{
    QString text;
    QString family;
    bool visible = true;
};

struct SvgDocument
{
    bool wellFormed = false;
    QString width;
    QString height;
    QList<SvgText> texts;

    // The visible texts, with non-breaking blanks read as blanks.
    QStringList visibleTexts() const
    {
        QStringList result;
        for (const SvgText &t : texts) {
            if (t.visible)
                result.append(QString(t.text).replace(QChar(0x00A0), u' '));
        }
        return result;
    }
};

inline SvgDocument readSvg(const QByteArray &svg)
{
    SvgDocument doc;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("svg")) {
            doc.width = xml.attributes().value(QLatin1String("width")).toString();
            doc.height = xml.attributes().value(QLatin1String("height")).toString();
        } else if (xml.name() == QLatin1String("text")) {
            SvgText t;
            t.family = xml.attributes().value(QLatin1String("font-family")).toString();
            const auto opacity = xml.attributes().value(QLatin1String("fill-opacity"));
            t.visible = opacity.isEmpty() || opacity.toDouble() > 0;
            t.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            doc.texts.append(t);
        }
    }
    doc.wellFormed = !xml.hasError();
    return doc;
}
