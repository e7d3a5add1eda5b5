/*
 * Builds the text of a one-line JSON object piece by piece. addKey writes the separator and the
 * quoted key, each add overload then appends its value, and addObject embeds another JsonLine's
 * finished text. quoted escapes strings as JSON requires.
 */
#include "jsonline.h"

QString JsonLine::quoted(const QString &value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

void JsonLine::addKey(const char *key)
{
    // m_body is empty only before the first member, so every later key is preceded by a comma.
    if (!m_body.isEmpty())
        m_body += QLatin1String(", ");
    // Keys are read as Latin-1 and escaped exactly like values.
    m_body += quoted(QString::fromLatin1(key)) + QLatin1String(": ");
}

JsonLine &JsonLine::add(const char *key, const QString &value)
{
    addKey(key);
    m_body += quoted(value);
    return *this;
}

JsonLine &JsonLine::add(const char *key, std::uint64_t value)
{
    addKey(key);
    m_body += QString::number(value);
    return *this;
}

JsonLine &JsonLine::add(const char *key, std::int64_t value)
{
    addKey(key);
    m_body += QString::number(value);
    return *this;
}

JsonLine &JsonLine::add(const char *key, bool value)
{
    addKey(key);
    m_body += value ? QLatin1String("true") : QLatin1String("false");
    return *this;
}

JsonLine &JsonLine::addObject(const char *key, const JsonLine &object)
{
    addKey(key);
    m_body += object.text();
    return *this;
}
