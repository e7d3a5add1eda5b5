/*
 * Checks the program's text table and its report and error cache against fixed German texts and
 * against a translator installed at run time. The table test walks every id in order, the
 * data-driven test pins single texts, and the cache tests fill a TextCache and read report texts
 * by id and error texts by position. The last test shows that table lookups follow an installed
 * translator at once, while the cache changes only after another fill.
 */
#include "textcache.h"
#include "texts.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include <set>

namespace {

// Answers every lookup in the texts' context with its disambiguation, a colon and the source text,
// so a test sees both the identifier and the German text that were asked for; any other context
// gets an empty string, which Qt treats as no translation.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int) const override
    {
        if (qstrcmp(context, Texts::Context) != 0)
            return QString();
        return QString::fromLatin1(disambiguation) + QLatin1Char(':') + QString::fromUtf8(sourceText);
    }
    // Nothing is loaded into this translator, so isEmpty is overridden to report that it has
    // content; every answer comes from translate.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestTexts : public QObject
{
    Q_OBJECT

private slots:
    void table();
    void germanTexts_data();
    void germanTexts();
    void cache();
    void cacheFollowsTheLanguage();
};

void TestTexts::table()
{
    // Resource ids ascend in table order and every identifier is one entry of its own.
    const auto &all = Texts::all();
    QCOMPARE(int(all.front()), 65408);
    QCOMPARE(int(all.back()), 65535);
    std::set<QByteArray> identifiers;
    // Each step checks that the id rises strictly above the one before, that the identifier is new
    // to the set (insert's second is false on a repeat), and that, with no translator installed,
    // the text is the non-empty source text.
    for (size_t i = 0; i < all.size(); ++i) {
        if (i > 0)
            QVERIFY(int(all[i - 1]) < int(all[i]));
        QVERIFY(identifiers.insert(Texts::identifier(all[i])).second);
        QCOMPARE(tx(all[i]), Texts::sourceText(all[i]));
        QVERIFY(!tx(all[i]).isEmpty());
    }
    // An identifier is the enum name with a leading underscore, the same string the marking
    // translator later receives as disambiguation.
    QCOMPARE(QByteArray(Texts::identifier(TextId::SDieLogdateiIstFehlerhaft)),
             QByteArrayLiteral("_SDieLogdateiIstFehlerhaft"));
}

void TestTexts::germanTexts_data()
{
    QTest::addColumn<TextId>("id");
    QTest::addColumn<QString>("text");
    // The rows cover forms a stored text can take: non-ASCII letters, embedded line feeds, blanks
    // at either end that must survive, a report placeholder, an identifier whose name does not
    // match its text, and the table's last entry.
    QTest::newRow("umlaut") << TextId::SLschen << QStringLiteral("Löschen");
    QTest::newRow("line feeds") << TextId::SDieDatenbankWirdKomplettber
                                << QStringLiteral("Die Datenbank wird komplett überschrieben!\nBitte erstellen Sie "
                                                  "gegebenenfalls zuerst ein Backup.\nWollen Sie fortfahren?");
    QTest::newRow("blanks around") << TextId::SVon << QStringLiteral(" von ");
    QTest::newRow("trailing blank") << TextId::SLadeBlock << QStringLiteral("Lade Block ");
    QTest::newRow("leading blank") << TextId::SGerteGefunden << QStringLiteral(" Geräte gefunden");
    QTest::newRow("micro sign") << TextId::SVELeitwert << QStringLiteral("Leitwert [µS/cm]");
    QTest::newRow("placeholder") << TextId::SUmdrehungenSprharmSollUp
                                 << QStringLiteral("Umdrehungen Sprüharm (Soll > %upm%) [1/min]");
    QTest::newRow("identifier differs from text") << TextId::SFilterwechsel << QStringLiteral("Filterreinigung");
    QTest::newRow("last") << TextId::SSchlecht << QStringLiteral("Schlecht");
}

void TestTexts::germanTexts()
{
    QFETCH(TextId, id);
    QFETCH(QString, text);
    QCOMPARE(tx(id), text);
}

void TestTexts::cache()
{
    TextCache cache;
    cache.fill();
    QCOMPARE(int(TextCache::reportTextIds().size()), 38);
    QCOMPARE(TextCache::reportTextIds().front(), TextId::SProtokoll);
    QCOMPARE(TextCache::reportTextIds().back(), TextId::SUmdrehungenSprharm1Min_abV222);
    QCOMPARE(cache.reportText(TextId::SProtokoll), QStringLiteral("Chargenprotokoll"));
    QCOMPARE(cache.errorText(0), QStringLiteral("Überflutungsschalter aktiv"));
    QCOMPARE(cache.errorText(12), QStringLiteral("Interner Fehler"));
    QCOMPARE(cache.errorText(17), QStringLiteral("Türverriegelung defekt"));
    // Error texts are read by position: 0, 12 and 17 hold texts, while 18 to 27 and -1 give an
    // empty string rather than an error.
    for (int position = 18; position <= 26; ++position)
        QVERIFY(cache.errorText(position).isEmpty());
    QVERIFY(cache.errorText(27).isEmpty());
    QVERIFY(cache.errorText(-1).isEmpty());
}

void TestTexts::cacheFollowsTheLanguage()
{
    TextCache cache;
    cache.fill();
    MarkingTranslator translator;
    // Installed after the first fill, so the cache still holds German texts.
    QCoreApplication::installTranslator(&translator);
    // The table reads the current language at once; the cache only when refilled.
    QCOMPARE(tx(TextId::SInformation1), QStringLiteral("_SInformation1:Information"));
    QCOMPARE(tx(TextId::SInformation2), QStringLiteral("_SInformation2:Information"));
    // Still German, because the cache keeps what it read before the translator was installed.
    QCOMPARE(cache.reportText(TextId::SDatum), QStringLiteral("Datum"));
    cache.fill();
    QCOMPARE(cache.reportText(TextId::SDatum), QStringLiteral("_SDatum:Datum"));
    // The refill translates error texts as well, and an empty position stays empty.
    QCOMPARE(cache.errorText(1), QStringLiteral("_SStromausfall:Stromausfall"));
    QVERIFY(cache.errorText(20).isEmpty());
    // The translator lives on the stack, so it must be removed before the function returns; later
    // tests then see German again.
    QCoreApplication::removeTranslator(&translator);
}

QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
