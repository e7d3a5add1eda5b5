#include "regler.h"

#include "text1252.h"

#include <array>
#include <optional>

namespace {

bool isWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The working copy of one reply. Every position it hands out lies inside
// the string being read; a step that would leave it yields nothing.
class ReplyBuffer
{
public:
    explicit ReplyBuffer(const QByteArray &datagram) : m_size(datagram.size())
    {
        std::copy(datagram.cbegin(), datagram.cend(), m_bytes.begin());
    }

    char at(qsizetype i) const { return i >= 0 && i < m_size ? m_bytes[size_t(i)] : '\0'; }
    void cut(qsizetype i) { m_bytes[size_t(i)] = '\0'; }

    // The NUL that ends the string beginning at `from`.
    std::optional<qsizetype> stringEnd(qsizetype from) const
    {
        for (qsizetype i = from; i < m_size; ++i)
            if (m_bytes[size_t(i)] == '\0')
                return i;
        return std::nullopt;
    }

    // The next blank at or after `from`, before `end`.
    std::optional<qsizetype> blank(qsizetype from, qsizetype end) const
    {
        for (qsizetype i = from; i < end; ++i)
            if (m_bytes[size_t(i)] == ' ')
                return i;
        return std::nullopt;
    }

    qsizetype skipWhite(qsizetype from, qsizetype end) const
    {
        while (from < end && isWhite(m_bytes[size_t(from)]))
            ++from;
        return from;
    }

    // From `from`, the next blank, then the first character after it that is
    // not white space: the start of the next field.
    std::optional<qsizetype> nextToken(qsizetype from, qsizetype end) const
    {
        const auto b = blank(from, end);
        if (!b)
            return std::nullopt;
        return skipWhite(*b + 1, end);
    }

    QByteArray text(qsizetype from, qsizetype to) const
    {
        return QByteArray(m_bytes.data() + from, to - from);
    }

    QByteArray field(qsizetype from, qsizetype end) const
    {
        qsizetype to = from;
        while (to < end && m_bytes[size_t(to)] != ' ' && m_bytes[size_t(to)] != '\0')
            ++to;
        return text(from, to);
    }

private:
    std::array<char, ReglerReplyBufferSize> m_bytes{};
    qsizetype m_size;
};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// At most two hexadecimal digits from `pos`; the value read before the
// first other character, 0 when there is none.
int hexByte(const QByteArray &text, qsizetype pos)
{
    int value = 0;
    for (qsizetype i = pos; i < pos + 2 && i < text.size(); ++i) {
        const int digit = hexDigit(text.at(i));
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

QString ReglerVersion(const QByteArray &field)
{
    if (field.size() >= 2 && field.at(0) == '0' && field.at(1) == ' ')
        return QStringLiteral("n.A.");
    if (field.startsWith('-'))
        return QStringLiteral("--.--.--");
    const int number = hexByte(field, 4) + 256 * hexByte(field, 6);
    const int build = hexByte(field, 8);
    return QString::number(number / 100) + QLatin1Char('.') + QString::number(number % 100) +
           QLatin1Char('.') + QString::number(build);
}

bool ParseReglerReply(const QByteArray &datagram, const QString &sender, sctRegler &regler)
{
    if (datagram.size() > ReglerReplyBufferSize)
        return false;
    ReplyBuffer buf(datagram);

    // String 1: five fields, then the device name (blanks included).
    const auto end1 = buf.stringEnd(0);
    if (!end1)
        return false;
    const auto first = buf.blank(0, *end1);
    if (!first)
        return false;
    auto p = buf.nextToken(*first + 1, *end1);
    if (p)
        p = buf.nextToken(*p, *end1);
    if (!p)
        return false;
    const auto cut3 = buf.blank(*p, *end1);
    if (!cut3)
        return false;
    buf.cut(*cut3);
    const qsizetype q = buf.skipWhite(*cut3 + 1, *end1);
    const auto cut4 = buf.blank(q, *end1);
    if (!cut4)
        return false;
    buf.cut(*cut4);
    const qsizetype r = buf.skipWhite(*cut4 + 1, *end1);
    const QByteArray deviceName = buf.text(r, *end1);

    // String 2: the version in field 2, the MAC in field 6.
    const qsizetype start2 = *end1 + 1;
    const auto end2 = buf.stringEnd(start2);
    if (!end2)
        return false;
    const auto v = buf.nextToken(start2, *end2);
    if (!v)
        return false;
    const auto w = buf.nextToken(*v, *end2);
    if (!w || *w >= *end2)
        return false;
    // The version field is read as the controller's dump: a short one may
    // run into the blanks after it, never past the reply.
    QByteArray versionField = buf.text(*v, *end2);
    versionField.truncate(*w - *v);
    buf.cut(*w);
    const auto x = buf.nextToken(*w + 1, *end2);
    if (!x)
        return false;
    const auto y = buf.nextToken(*x, *end2);
    if (!y || *y >= *end2)
        return false;
    buf.cut(*y);
    const auto z = buf.nextToken(*y + 1, *end2);
    if (!z)
        return false;
    const QByteArray mac = buf.field(*z, *end2);

    regler.IP = sender;
    regler.DeviceName = Text1252::decode(deviceName);
    regler.Version = ReglerVersion(versionField);
    regler.MAC = Text1252::decode(mac);
    return true;
}
