#pragma once

#include <cstddef>
#include <cstdint>

// The ".blg" log file format of the washer's controller: a sequence of 8-byte
// records and nothing else. Byte 0 is the record type; bytes 1 to 4 read as an
// unsigned 32-bit little-endian number are the record's value; bytes 5, 6 and
// 7 are single bytes. Some types read pairs of bytes as 16-bit little-endian
// numbers instead. Trailing bytes that do not fill a record are ignored.
namespace LogFormat {

constexpr std::size_t RecordSize = 8;

// Record types.
enum RecordType : std::uint8_t
{
    // Process group: applied only while the reader's reject latch is clear.
    RecStart = 1,          // value: start timestamp; byte 5: header layout (shifted right by one)
    RecCycle = 2,          // value: cycle number; byte 6: sample layout
    RecDevice = 3,         // value: device number; byte 5: machine type; byte 6: program kind
    RecVersion = 4,        // bytes 1-2: firmware version; byte 3: build; byte 7: sampling code
    RecStartAlt = 5,       // value: start timestamp
    RecStartUser1 = 8,     // name pieces 1 to 3 of the start user
    RecStartUser2 = 9,
    RecStartUser3 = 10,
    RecSample = 128,       // byte 1: temperature; bytes 2-3: conductivity; byte 4: phase gate; byte 5
    RecEnd = 160,          // value: end timestamp (firmware below 222); byte 6: end layout
    RecEnd222 = 161,       // value: end timestamp (firmware 222 and later); byte 5: process minutes
    RecAbortUser1 = 168,   // name pieces 1 to 3 of the abort user
    RecAbortUser2 = 169,
    RecAbortUser3 = 170,
    RecResult = 176,       // value: error bit mask; bytes 5-6: A0 value
    RecWater = 177,        // bytes 1-2 water conductivity; 3-4 standing minutes; 5 result bits; 6 rpm; 7 target rpm
    RecPhase = 178,        // bytes 1-2 tab conductivity; 3-4 check conductivity; 5 cleaning min; 6 phase value
    RecRinse = 186,        // bytes 1-2: final rinse conductivity
    RecPhaseAlt = 189,     // as 178
    RecWaterAlt = 190,     // as 177
    RecResultAlt = 191,    // as 176
    RecRelease = 192,      // value: release timestamp
    RecReleaseUser1 = 200, // name pieces 1 to 3 of the release user
    RecReleaseUser2 = 201,
    RecReleaseUser3 = 202,
    RecUnlock = 208,       // value: door unlock timestamp (the first one counts)

    // Filter cleaning event.
    RecFilterTime = 224,    // value: timestamp
    RecFilterCycle = 225,   // value: cycle number
    RecFilterDevice = 226,  // value: device number
    RecFilterVersion = 227, // bytes 1-2: version; byte 3: build; byte 7: machine type
    RecFilterUser1 = 232,
    RecFilterUser2 = 233,
    RecFilterUser3 = 234,

    // Service kit event.
    RecServiceTime = 228,
    RecServiceCycle = 229,
    RecServiceDevice = 230,
    RecServiceVersion = 231,
    RecServiceUser1 = 244,
    RecServiceUser2 = 245,
    RecServiceUser3 = 246,

    // Cartridge (demineralisation) change event.
    RecCartridgeTime = 240, // value: timestamp; bytes 6-7: conductivity
    RecCartridgeCycle = 241,
    RecCartridgeDevice = 242,
    RecCartridgeVersion = 243,
    RecCartridgeUser1 = 248,
    RecCartridgeUser2 = 249,
    RecCartridgeUser3 = 250,

    // The checksum record: value is the expected sum; not counted itself.
    RecChecksum = 254,
};

// Firmware from this version on reports its own phase durations and end record 161.
constexpr std::uint16_t FirmwareWithPhaseRecord = 222;

// Samples per minute by the sampling code of record 4 (byte 7).
constexpr int SamplesPerMinuteFast = 60; // code 0
constexpr int SamplesPerMinuteSlow = 12; // any other code

// A user name is assembled from three 7-character pieces.
constexpr int NamePieceLength = 7;
constexpr int NameLength = 3 * NamePieceLength;

// errorFlags from the opening of a file until a result record is read.
constexpr std::uint32_t ErrorFlagsUntilResult = 4096;

// Program kinds of record 3, byte 6.
constexpr std::uint8_t ProgramKindTest = 2;
constexpr std::uint8_t ProgramKindService = 3;

inline std::uint32_t readU32(const unsigned char *p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

inline std::uint16_t readU16(const unsigned char *p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

// The checksum contribution of a file name given as single-byte characters:
// complete groups of four bytes from its start, each a little-endian number;
// the last one to three characters of a name whose length is not a multiple of
// four do not count.
inline std::uint32_t nameChecksum(const char *name, std::size_t length)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 4 <= length; i += 4)
        sum += readU32(reinterpret_cast<const unsigned char *>(name) + i);
    return sum;
}

// The checksum contribution of one record other than type 254.
inline std::uint32_t recordChecksum(const unsigned char *record)
{
    return readU32(record) + readU32(record + 4);
}

} // namespace LogFormat
