/*
 * Tests Sha256, which hashes through one of two implementations, named Qt and ShaNi, the second
 * needing the processor's SHA extensions. Results are compared with published vectors and with
 * QCryptographicHash as reference. The data-driven tests run each check once per implementation
 * and skip the ShaNi rows where the extensions are absent. Checks cover one-shot hash(), the
 * incremental Hasher with arbitrary piece sizes, result() taken midway, reset(), the hex form, and
 * the process-wide default. Because the CORVANTA_SHA256 environment variable fixes that default
 * once per process, one test reruns this executable as a child with the variable set.
 */
#include "sha256.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

using Sha256::Implementation;

// Lets the enum travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Sha256::Implementation)

namespace {

void skipUnavailable(Implementation impl)
{
    if (!Sha256::isAvailable(impl))
        QSKIP("This processor has no SHA extensions; only the Qt implementation can be checked here.");
}

// Seeded generator, so each run hashes the same bytes and a failing length or offset can be
// reproduced.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray data(size, Qt::Uninitialized);
    for (char &c : data)
        c = char(random.bounded(256));
    return data;
}

QByteArray reference(QByteArrayView data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

// Adds one row per implementation. The caller must have added the impl column first.
void addImplementationRows()
{
    QTest::newRow("qt") << Implementation::Qt;
    QTest::newRow("sha-ni") << Implementation::ShaNi;
}

} // namespace

class TestSha256 : public QObject
{
    Q_OBJECT

private slots:
    void knownVectors_data();
    void knownVectors();
    void matchesQt_data();
    void matchesQt();
    void incrementalEqualsOneShot_data();
    void incrementalEqualsOneShot();
    void hexIsLowercase();
    void implementationFollowsEnvironment();
    void environmentForcesQt();
};

void TestSha256::knownVectors_data()
{
    QTest::addColumn<Implementation>("impl");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("digest");

    // The examples published with the standard; the two-block message and the
    // million bytes exercise padding that spills into a block of its own and
    // a length that needs more than 16 bits.
    const struct
    {
        const char *name;
        QByteArray message;
        QByteArray digest;
    } vectors[] = {
        {"empty", QByteArray(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"448 bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"million a", QByteArray(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // Every published vector is run through both implementations, with row names built from
    // Sha256::name().
    for (const Implementation impl : {Implementation::Qt, Implementation::ShaNi}) {
        for (const auto &v : vectors)
            QTest::addRow("%s %s", Sha256::name(impl), v.name) << impl << v.message << v.digest;
    }
}

void TestSha256::knownVectors()
{
    QFETCH(Implementation, impl);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, digest);
    skipUnavailable(impl);

    // The one-shot hash and a Hasher fed the whole message must both give the published digest.
    QCOMPARE(Sha256::hash(message, impl).toHex(), digest);
    Sha256::Hasher hasher(impl);
    QCOMPARE(hasher.implementation(), impl);
    hasher.addData(message);
    QCOMPARE(hasher.result().toHex(), digest);
}

void TestSha256::matchesQt_data()
{
    QTest::addColumn<Implementation>("impl");
    addImplementationRows();
}

void TestSha256::matchesQt()
{
    QFETCH(Implementation, impl);
    skipUnavailable(impl);

    // Every length over the first few blocks, then lengths on either side of
    // larger block multiples, each also from an address off the 16-byte grid.
    QList<qsizetype> lengths;
    // SHA-256 pads in 64-byte blocks. Lengths 0 to 300 hit every remainder across several blocks,
    // and the boundaries add big lengths at the critical points. For example, 512+55 leaves 55
    // bytes, so 1 marker byte and 8 length bytes fill one block exactly, while 512+56 spills into
    // an extra block.
    for (qsizetype n = 0; n <= 300; ++n)
        lengths << n;
    for (const qsizetype boundary : {448, 512, 1024, 4096, 65536})
        lengths << boundary - 9 << boundary - 8 << boundary - 1 << boundary << boundary + 1 << boundary + 55
                << boundary + 56;

    // Large enough for the longest length, 65536+56, read from the largest offset, 7.
    const QByteArray pool = randomBytes(65536 + 56 + 16, 390);
    for (const qsizetype length : lengths) {
        // Offsets 1 and 7 make the input start off the 16-byte grid.
        for (const qsizetype offset : {0, 1, 7}) {
            const QByteArrayView data(pool.constData() + offset, length);
            QVERIFY2(Sha256::hash(data, impl) == reference(data),
                     qPrintable(QStringLiteral("length %1, offset %2").arg(length).arg(offset)));
        }
    }
}

void TestSha256::incrementalEqualsOneShot_data()
{
    QTest::addColumn<Implementation>("impl");
    addImplementationRows();
}

void TestSha256::incrementalEqualsOneShot()
{
    QFETCH(Implementation, impl);
    skipUnavailable(impl);

    const QByteArray data = randomBytes(3000, 8001);
    const QByteArray expected = reference(data);
    QRandomGenerator random(42);
    for (int round = 0; round < 200; ++round) {
        // Pieces from empty to a few blocks long, so that the pending bytes
        // meet every fill level and whole blocks also pass straight through.
        Sha256::Hasher hasher(impl);
        QList<qsizetype> cuts;
        for (qsizetype at = 0; at < data.size();) {
            // bounded() excludes its limit, so pieces run from 0 to 69 or 0 to 199 on alternate
            // rounds. qMin trims the last piece to what is left of the data.
            const qsizetype piece = qMin<qsizetype>(random.bounded(round % 2 ? 200 : 70), data.size() - at);
            hasher.addData(QByteArrayView(data).sliced(at, piece));
            cuts << piece;
            at += piece;
        }
        // On a mismatch, the piece sizes are listed so the failing split can be replayed.
        if (hasher.result() != expected) {
            QString pieces;
            for (const qsizetype c : cuts)
                pieces += QString::number(c) + QLatin1Char(' ');
            QFAIL(qPrintable(QStringLiteral("pieces: ") + pieces));
        }
    }

    // A result taken halfway leaves the message open; reset() starts a new one.
    Sha256::Hasher hasher(impl);
    hasher.addData(QByteArrayView(data).first(100));
    QCOMPARE(hasher.result(), reference(QByteArrayView(data).first(100)));
    hasher.addData(QByteArrayView(data).sliced(100));
    QCOMPARE(hasher.result(), expected);
    // Taking result() twice gives the same digest, so reading the result does not disturb the
    // message.
    QCOMPARE(hasher.result(), expected);
    hasher.reset();
    hasher.addData("abc");
    QCOMPARE(hasher.result(), reference("abc"));
}

void TestSha256::hexIsLowercase()
{
    // The hex digest is lowercase, and hash() without an implementation argument matches the
    // reference.
    QCOMPARE(Sha256::hashHex("abc"),
             QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    QCOMPARE(Sha256::hash("abc"), reference("abc"));
}

void TestSha256::implementationFollowsEnvironment()
{
    // Also run on its own by environmentForcesQt, in a process of its own:
    // the choice is made once per process.
    const char *expected =
        qEnvironmentVariable("CORVANTA_SHA256") == QLatin1String("qt")
            ? "qt"
            : Sha256::name(Sha256::isAvailable(Implementation::ShaNi) ? Implementation::ShaNi
                                                                      : Implementation::Qt);
    QCOMPARE(Sha256::implementation(), expected);
    // A default-constructed Hasher takes the process-wide default.
    QCOMPARE(Sha256::Hasher().implementation(), Sha256::defaultImplementation());
}

void TestSha256::environmentForcesQt()
{
    if (!Sha256::isAvailable(Implementation::ShaNi))
        QSKIP("Without SHA extensions the Qt implementation runs anyway; nothing to force.");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVANTA_SHA256"), QStringLiteral("qt"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The test function's name as argument makes the child run only that test, now under the
    // forced environment.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("implementationFollowsEnvironment")});
    // Allows the child one minute. On failure, its merged output becomes the failure message.
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAll().constData());
}

QTEST_GUILESS_MAIN(TestSha256)
#include "tst_sha256.moc"
