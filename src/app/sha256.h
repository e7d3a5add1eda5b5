#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <memory>

class QCryptographicHash;

// SHA-256 for the logs' fingerprints. On x86 processors with the SHA
// extensions the blocks go through those instructions, several times as
// fast as QCryptographicHash and sha256sum; everywhere else, and whenever
// the environment variable CORVANTA_SHA256 is "qt", QCryptographicHash does
// the work. The choice is made once, at the first use.
namespace Sha256 {

enum class Implementation
{
    Qt,
    ShaNi
};

// Whether `impl` can run on this machine (the Qt one always can).
bool isAvailable(Implementation impl);
// "qt" or "sha-ni".
const char *name(Implementation impl);
// The implementation that hash(), hashHex() and a default Hasher use.
Implementation defaultImplementation();
// Its name: "sha-ni" or "qt".
const char *implementation();

// The SHA-256 of the bytes: 32 bytes raw.
QByteArray hash(QByteArrayView data);
// The same through a given implementation; one that is not available here
// falls back to the Qt one.
QByteArray hash(QByteArrayView data, Implementation impl);
// Lowercase hex (64 characters).
QByteArray hashHex(QByteArrayView data);

// Incremental use, for data read in pieces.
class Hasher
{
public:
    Hasher();
    explicit Hasher(Implementation impl);
    ~Hasher();
    Hasher(const Hasher &) = delete;
    Hasher &operator=(const Hasher &) = delete;

    void addData(QByteArrayView data);
    // The SHA-256 of everything added since construction or reset(): 32 bytes
    // raw. Adding more afterwards continues the same message.
    QByteArray result() const;
    void reset();
    Implementation implementation() const { return m_impl; }

private:
    Implementation m_impl;
    std::unique_ptr<QCryptographicHash> m_qt;
    std::uint32_t m_state[8];
    unsigned char m_pending[64];
    int m_pendingSize = 0;
    std::uint64_t m_length = 0;
};

} // namespace Sha256
