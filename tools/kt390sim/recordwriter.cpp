/*
 * Packs typed 8-byte records into one growing byte buffer, with every multi-byte number stored
 * little-endian. value, pair, valueAndTail16 and name all end in raw or value, so each of those
 * calls adds whole records, while bytes adds data of any length. checksum adds up the file name
 * and the buffered records in 32-bit words, so appendChecksum has to come after the records it is
 * meant to cover.
 */
#include "recordwriter.h"

namespace LogGen {
namespace {

// Low byte first: 0x12345678 is stored as 78 56 34 12.
void put32(char *p, std::uint32_t v)
{
    p[0] = char(v & 0xff);
    p[1] = char((v >> 8) & 0xff);
    p[2] = char((v >> 16) & 0xff);
    p[3] = char((v >> 24) & 0xff);
}

std::uint32_t get32(const char *p)
{
    // Reading through unsigned char keeps bytes above 127 from sign-extending into the upper bits
    // of the sum.
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return std::uint32_t(u[0]) | std::uint32_t(u[1]) << 8 | std::uint32_t(u[2]) << 16 |
           std::uint32_t(u[3]) << 24;
}

} // namespace

void RecordWriter::raw(std::uint8_t type, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
                       std::uint8_t b5, std::uint8_t b6, std::uint8_t b7)
{
    const char rec[8] = {char(type), char(b1), char(b2), char(b3), char(b4), char(b5), char(b6), char(b7)};
    m_data.append(rec, 8);
}

void RecordWriter::value(std::uint8_t type, std::uint32_t value, std::uint8_t b5, std::uint8_t b6,
                         std::uint8_t b7)
{
    char rec[8] = {char(type), 0, 0, 0, 0, char(b5), char(b6), char(b7)};
    put32(rec + 1, value);
    m_data.append(rec, 8);
}

void RecordWriter::pair(std::uint8_t type, std::uint16_t first, std::uint16_t second, std::uint8_t b5,
                        std::uint8_t b6, std::uint8_t b7)
{
    // First 0x0102 and second 0x0304 give the value 0x03040102, stored as 02 01 04 03 in bytes 1
    // to 4.
    value(type, std::uint32_t(first) | std::uint32_t(second) << 16, b5, b6, b7);
}

void RecordWriter::valueAndTail16(std::uint8_t type, std::uint32_t value, std::uint8_t b5, std::uint16_t tail)
{
    this->value(type, value, b5, std::uint8_t(tail & 0xff), std::uint8_t(tail >> 8));
}

void RecordWriter::name(std::uint8_t firstType, const QByteArray &name)
{
    // Cutting to 21 and padding with zeros to exactly 21 bytes keeps the three 7-byte slices below
    // in range; a 5-character name leaves the second and third records all zero.
    const QByteArray padded = name.left(21).leftJustified(21, '\0');
    for (int piece = 0; piece < 3; ++piece) {
        const char *p = padded.constData() + piece * 7;
        raw(std::uint8_t(firstType + piece), std::uint8_t(p[0]), std::uint8_t(p[1]), std::uint8_t(p[2]),
            std::uint8_t(p[3]), std::uint8_t(p[4]), std::uint8_t(p[5]), std::uint8_t(p[6]));
    }
}

void RecordWriter::bytes(const QByteArray &data)
{
    m_data.append(data);
}

std::uint32_t RecordWriter::checksum(const QByteArray &fileName) const
{
    std::uint32_t sum = 0;
    // Only whole 4-byte words of the name count: a 10-byte name adds the words at 0 and 4, and its
    // last 2 bytes are ignored.
    for (qsizetype i = 0; i + 4 <= fileName.size(); i += 4)
        sum += get32(fileName.constData() + i);
    // A trailing partial record left by bytes() is skipped, and so is every record of type 254, so
    // a checksum record already in the buffer never counts towards a new one.
    for (qsizetype i = 0; i + 8 <= m_data.size(); i += 8) {
        if (std::uint8_t(m_data[i]) == 254)
            continue;
        sum += get32(m_data.constData() + i) + get32(m_data.constData() + i + 4);
    }
    return sum;
}

void RecordWriter::appendChecksum(const QByteArray &fileName)
{
    value(254, checksum(fileName));
}

std::uint32_t encodeLogTime(const QDateTime &localTime)
{
    const QDateTime epoch(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    // The controller's clock has no time zone: take the wall-clock fields as they are.
    const QDateTime wall(localTime.date(), localTime.time(), Qt::UTC);
    const qint64 seconds = epoch.secsTo(wall);
    // Times before the epoch give 0, and the mask keeps bit 31 clear.
    return seconds < 0 ? 0u : std::uint32_t(seconds) & 0x7fffffffu;
}

} // namespace LogGen
