/*
 * Checks that ModelName and ModelCode turn a machine type number into its name and short code, and
 * that names taken from the text table follow the installed translator while fixed names and codes
 * do not. The text cache is filled once before the tests run. The language test then installs a
 * marking translator, refills the cache, compares, removes the translator and refills again, so
 * each comparison reads the cache as filled under the current translator.
 */
#include "machinetype.h"
#include "textcache.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

namespace {

// Stands for a loaded translation: every text of the text table comes back marked.
class MarkingTranslator : public QTranslator
{
public:
    // Marks only texts asked for under Texts::Context; any other context gets an empty string,
    // which Qt takes as no translation, so those texts keep their source wording.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, Texts::Context) != 0)
            return QString();
        return QStringLiteral("EN ") + QString::fromUtf8(sourceText);
    }
    bool isEmpty() const override { return false; }
};

} // namespace

class TestMachineType : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TextCache::instance().fill(); }
    void codes_data();
    void codes();
    void namesFollowTheLanguage();
};

void TestMachineType::codes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    // Types 0 and 1 have a name but no code; 2 to 4 have both.
    QTest::newRow("0") << 0 << QStringLiteral("KT390") << QString();
    QTest::newRow("1") << 1 << QStringLiteral("KT390 Injection") << QString();
    QTest::newRow("2") << 2 << QStringLiteral("RXL8") << QStringLiteral("R8");
    QTest::newRow("3") << 3 << QStringLiteral("RXL6") << QStringLiteral("R6");
    QTest::newRow("4") << 4 << QStringLiteral("RXL4") << QStringLiteral("R4");
    // Types past the known ones, up to the largest byte, give an empty name and an empty code.
    QTest::newRow("5") << 5 << QString() << QString();
    QTest::newRow("255") << 255 << QString() << QString();
}

void TestMachineType::codes()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, code);
    // The int column is narrowed to the byte the functions take; every row value fits, so 255
    // stays 255.
    QCOMPARE(ModelName(std::uint8_t(type)), name);
    QCOMPARE(ModelCode(std::uint8_t(type)), code);
}

void TestMachineType::namesFollowTheLanguage()
{
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    TextCache::instance().fill();
    // Only type 1's name comes from the text table, so only it gains the "EN " mark.
    QCOMPARE(ModelName(1), QStringLiteral("EN KT390 Injection"));
    QCOMPARE(ModelName(3), QStringLiteral("RXL6")); // fixed names stay
    QCOMPARE(ModelCode(2), QStringLiteral("R8"));
    QCoreApplication::removeTranslator(&translator);
    // Removing the translator and refilling brings back the untranslated name, so nothing of the
    // marked text stays cached.
    TextCache::instance().fill();
    QCOMPARE(ModelName(1), QStringLiteral("KT390 Injection"));
}

QTEST_GUILESS_MAIN(TestMachineType)
#include "tst_machinetype.moc"
