#pragma once

#include <QByteArray>
#include <QDateTime>

#include <cstdint>

namespace LogGen {

// Writes the 8-byte records of a ".blg" log. The writer knows the layout of a
// record but nothing of what a record means; the generator and the tests
// decide which records a log holds. It deliberately shares no code with the
// program's reader, so that tests built on it check the reader independently.
class RecordWriter
{
public:
    // Bytes 0 to 7 as given.
    void raw(std::uint8_t type, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
             std::uint8_t b5 = 0, std::uint8_t b6 = 0, std::uint8_t b7 = 0);
    // Type, 32-bit little-endian value in bytes 1 to 4, and bytes 5 to 7.
    void value(std::uint8_t type, std::uint32_t value, std::uint8_t b5 = 0, std::uint8_t b6 = 0,
               std::uint8_t b7 = 0);
    // Type, two 16-bit little-endian numbers in bytes 1-2 and 3-4, and bytes 5 to 7.
    void pair(std::uint8_t type, std::uint16_t first, std::uint16_t second, std::uint8_t b5 = 0,
              std::uint8_t b6 = 0, std::uint8_t b7 = 0);
    // Type and a 16-bit little-endian number in bytes 6-7 after a 32-bit value.
    void valueAndTail16(std::uint8_t type, std::uint32_t value, std::uint8_t b5, std::uint16_t tail);
    // A user name as three records of 7 characters each (types firstType,
    // firstType + 1, firstType + 2); a shorter name is padded with zeros,
    // a longer one is cut to 21 characters.
    void name(std::uint8_t firstType, const QByteArray &name);
    // Arbitrary bytes, for files cut short or otherwise damaged.
    void bytes(const QByteArray &data);

    const QByteArray &data() const { return m_data; }
    void clear() { m_data.clear(); }

    // The checksum that a log of this content needs under `fileName`
    // (single-byte name with extension, no folder).
    std::uint32_t checksum(const QByteArray &fileName) const;
    // Appends the checksum record (254) for `fileName`.
    void appendChecksum(const QByteArray &fileName);

private:
    QByteArray m_data;
};

// The controller's timestamp: seconds since 1 January 2000 00:00, no time zone.
// Bit 31 is never set by the generator (it stands for an extra hour).
std::uint32_t encodeLogTime(const QDateTime &localTime);

} // namespace LogGen
