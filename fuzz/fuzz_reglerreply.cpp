// The search-reply parse of the connection dialog on arbitrary bytes.
#include "regler.h"

#include <QRegularExpression>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray reply(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString sender = QStringLiteral("127.0.0.2");
    const sctRegler untouched{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                              QStringLiteral("d")};
    sctRegler regler = untouched;
    const bool ok = ParseReglerReply(reply, sender, regler);
    if (!ok) {
        // A refused reply leaves the record as it was.
        if (regler.IP != untouched.IP || regler.MAC != untouched.MAC ||
            regler.DeviceName != untouched.DeviceName || regler.Version != untouched.Version)
            std::abort();
        return 0;
    }
    if (reply.size() > ReglerReplyBufferSize || regler.IP != sender)
        std::abort();
    // A MAC is one field; names and MACs never hold the NUL that ended them.
    if (regler.MAC.contains(QLatin1Char(' ')) || regler.MAC.contains(QChar(0)) ||
        regler.DeviceName.contains(QChar(0)))
        std::abort();
    static const QRegularExpression version(
        QStringLiteral("^(n\\.A\\.|--\\.--\\.--|\\d{1,3}\\.\\d{1,2}\\.\\d{1,3})$"));
    if (!version.match(regler.Version).hasMatch())
        std::abort();
    // Bytes after the second string do not matter.
    const qsizetype end1 = reply.indexOf('\0');
    const qsizetype end2 = reply.indexOf('\0', end1 + 1);
    sctRegler again;
    if (!ParseReglerReply(reply.left(end2 + 1), sender, again) || again.MAC != regler.MAC ||
        again.DeviceName != regler.DeviceName || again.Version != regler.Version)
        std::abort();
    return 0;
}
