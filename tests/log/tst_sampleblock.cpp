/*
 * Checks SampleBlock::copy and SampleBlock::copyPortable against a reference that reads a block
 * one byte at a time. Each record yields one CurveSample, and the Summary holds a sum of two
 * 32-bit words per record, the lowest and highest type and temperature bytes and the lowest phase
 * gate byte. Both copy functions run on every block and must match the reference and each other.
 * The blocks cover records that are all samples, samples of all-zero and all-0xff bytes, one other
 * type at chosen records, and wholly random bytes.
 */
#include "logformat.h"
#include "sampleblock.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <array>

using namespace LogFormat;

namespace {

using Block = std::array<unsigned char, SampleBlock::Records * RecordSize>;

// What a block holds, worked out one byte at a time.
struct Expected
{
    SampleBlock::Summary summary;
    std::array<CurveSample, SampleBlock::Records> samples;
};

// Byte layout read here: 0 type, 1 temperature, 2 and 3 conductivity low byte first, 4 phase gate,
// 5 extra value; the sum also takes the first two 32-bit words of each record.
Expected expectedFor(const Block &block)
{
    Expected e;
    // Minimums start at the largest byte so the first record always sets them.
    e.summary.minType = e.summary.minTemperature = e.summary.minPhaseGate = 255;
    for (size_t k = 0; k < SampleBlock::Records; ++k) {
        const unsigned char *r = block.data() + k * RecordSize;
        e.summary.sum += readU32(r) + readU32(r + 4);
        e.summary.minType = std::min(e.summary.minType, r[0]);
        e.summary.maxType = std::max(e.summary.maxType, r[0]);
        e.summary.minTemperature = std::min(e.summary.minTemperature, r[1]);
        e.summary.maxTemperature = std::max(e.summary.maxTemperature, r[1]);
        e.summary.minPhaseGate = std::min(e.summary.minPhaseGate, r[4]);
        e.samples[k].temperature = r[1];
        // Low byte first: r[2] = 0x34 and r[3] = 0x12 give 0x1234.
        e.samples[k].conductivity = std::uint16_t(r[2] | r[3] << 8);
        e.samples[k].phaseGate = r[4];
        e.samples[k].extraValue = r[5];
    }
    return e;
}

} // namespace

Q_DECLARE_METATYPE(Block)

class TestSampleBlock : public QObject
{
    Q_OBJECT

private slots:
    void copy_data();
    void copy();
};

void TestSampleBlock::copy_data()
{
    QTest::addColumn<Block>("block");
    QTest::addColumn<bool>("allSamples");

    // A fixed seed keeps the random rows the same on every run.
    QRandomGenerator random(815);
    const auto samples = [&random] {
        Block b;
        for (unsigned char &byte : b)
            byte = std::uint8_t(random.bounded(256));
        // Every record's first byte is set to RecSample, so these blocks are all samples whatever
        // the random bytes.
        for (size_t k = 0; k < SampleBlock::Records; ++k)
            b[k * RecordSize] = RecSample;
        return b;
    };
    QTest::newRow("samples") << samples() << true;
    Block zeros = samples();
    Block ones = samples();
    for (size_t i = 0; i < zeros.size(); ++i) {
        // The type byte of each record is kept, so the block stays all samples while every other
        // byte takes an extreme value.
        if (i % RecordSize != 0) {
            zeros[i] = 0;
            ones[i] = 0xff;
        }
    }
    QTest::newRow("samples of zero bytes") << zeros << true;
    QTest::newRow("samples of 0xff bytes") << ones << true;
    // Another type anywhere in the block, just below and above a sample's.
    for (size_t k : {size_t(0), size_t(1), size_t(15), size_t(16), SampleBlock::Records - 1}) {
        for (std::uint8_t type :
             {std::uint8_t(RecSample - 1), std::uint8_t(RecSample + 1), std::uint8_t(0)}) {
            Block b = samples();
            b[k * RecordSize] = type;
            QTest::addRow("type %d at record %d", int(type), int(k)) << b << false;
        }
    }
    // Wholly random bytes, type bytes included; these rows expect allSamples to be false.
    for (int i = 0; i < 20; ++i) {
        Block b;
        for (unsigned char &byte : b)
            byte = std::uint8_t(random.bounded(256));
        QTest::addRow("random bytes %d", i) << b << false;
    }
}

void TestSampleBlock::copy()
{
    QFETCH(Block, block);
    QFETCH(bool, allSamples);
    const Expected expected = expectedFor(block);
    using CopyFunction = SampleBlock::Summary (*)(const unsigned char *, CurveSample *);
    // Both functions get the same input and are held to the same reference, so they must agree
    // with each other as well.
    for (CopyFunction copyBlock : {&SampleBlock::copy, &SampleBlock::copyPortable}) {
        std::array<CurveSample, SampleBlock::Records> out;
        const SampleBlock::Summary s = copyBlock(block.data(), out.data());
        QCOMPARE(s.sum, expected.summary.sum);
        QCOMPARE(s.minType, expected.summary.minType);
        QCOMPARE(s.maxType, expected.summary.maxType);
        QCOMPARE(s.minTemperature, expected.summary.minTemperature);
        QCOMPARE(s.maxTemperature, expected.summary.maxTemperature);
        QCOMPARE(s.minPhaseGate, expected.summary.minPhaseGate);
        QCOMPARE(s.allSamples(), allSamples);
        QVERIFY(out == expected.samples);
    }
}

QTEST_GUILESS_MAIN(TestSampleBlock)
#include "tst_sampleblock.moc"
