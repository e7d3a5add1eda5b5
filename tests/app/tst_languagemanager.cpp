/*
 * Checks LanguageManager against the program's real compiled translations, copied under chosen
 * names into subfolders of one temporary directory. The tests cover the mapping between locales
 * and numeric ids, which files of a folder count as languages, the module folder setting, and
 * switching languages. Each test builds its folder with folder(), creates a manager with the
 * program prefix and German (Germany) as the native locale, calls initialise() on the folder, and
 * then calls switchTo(). Translated text is read back through tx(), so the tests see what the
 * installed translators really deliver. Qt's own texts are checked only where Qt's translation
 * folder holds the files.
 */
#include "languagemanager.h"
#include "texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The program's compiled translations, built beside the program.
static const QString ShippedLanguages = QStringLiteral(CORVANTA_LANG_DIR);

class TestLanguageManager : public QObject
{
    Q_OBJECT

private:
    // One temporary directory for the whole test object. Each test picks its own subfolder name,
    // so the folders stay until the object is destroyed and the directory is removed.
    QTemporaryDir m_dir;

    // A language folder with the shipped translations under the given names.
    QString folder(const QString &name, const QList<std::pair<QString, QString>> &copies)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(path);
        // Each pair copies a shipped file (first) under a new name (second), so one real
        // translation can pose as another language or as another program's file. The target is
        // removed first because QFile::copy does not overwrite an existing file.
        for (const auto &[from, to] : copies) {
            QFile::remove(path + QLatin1Char('/') + to);
            // A failed copy only warns. The missing file then shows up in the test's own
            // comparisons.
            if (!QFile::copy(ShippedLanguages + QLatin1Char('/') + from, path + QLatin1Char('/') + to))
                qWarning("cannot copy %s", qPrintable(from));
        }
        return path;
    }
    // Creates or overwrites a file with the given bytes, used to plant damaged or empty
    // translation files.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void localeIds_data();
    void localeIds();
    void listsTheLanguagesOfTheFolder();
    void folderWithoutTranslations();
    void moduleFolder();
    void switching();
    void refusedSwitchesChangeNothing();
    void qtTranslations();
};

// Each row pairs a locale name with the id that localeId() must give. Language-only names and
// territory variants get distinct ids, for example de 1031 against de_AT 3079.
void TestLanguageManager::localeIds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");
    QTest::newRow("German") << QStringLiteral("de") << 1031;
    QTest::newRow("German (Austria)") << QStringLiteral("de_AT") << 3079;
    QTest::newRow("English") << QStringLiteral("en") << 1033;
    QTest::newRow("English (United Kingdom)") << QStringLiteral("en_GB") << 2057;
    QTest::newRow("French") << QStringLiteral("fr") << 1036;
    QTest::newRow("French (Switzerland)") << QStringLiteral("fr_CH") << 4108;
    QTest::newRow("Italian") << QStringLiteral("it") << 1040;
    QTest::newRow("Spanish") << QStringLiteral("es") << 3082;
    QTest::newRow("Chinese (Taiwan)") << QStringLiteral("zh_TW") << 1028;
    // A territory the table does not know takes the language's main one.
    QTest::newRow("French (Senegal)") << QStringLiteral("fr_SN") << 1036;
    QTest::newRow("C") << QStringLiteral("C") << 0;
}

void TestLanguageManager::localeIds()
{
    QFETCH(QString, name);
    QFETCH(int, id);
    QCOMPARE(LanguageManager::localeId(QLocale(name)), id);
    // The reverse mapping is checked only where it is one-to-one. fr_SN falls back to French's
    // 1036, so locale(1036) gives plain French rather than Senegal. Id 0 is handled separately
    // below.
    if (id != 0 && !name.endsWith(QStringLiteral("SN")))
        QCOMPARE(LanguageManager::locale(id), QLocale(name));
    // An id the table does not hold, here 12345, maps back to the C locale, which is the same
    // locale the C row maps to 0.
    if (id == 0)
        QCOMPARE(LanguageManager::locale(12345), QLocale::c());
}

void TestLanguageManager::listsTheLanguagesOfTheFolder()
{
    // The French file appears twice, once as fr_CH, so a territory-specific file is listed as a
    // language of its own.
    const QString lang = folder(QStringLiteral("many"),
                                {{QStringLiteral("corvanta_fr.qm"), QStringLiteral("corvanta_fr.qm")},
                                 {QStringLiteral("corvanta_en.qm"), QStringLiteral("corvanta_en.qm")},
                                 {QStringLiteral("corvanta_fr.qm"), QStringLiteral("corvanta_fr_CH.qm")},
                                 // The native language is there already.
                                 {QStringLiteral("corvanta_en.qm"), QStringLiteral("corvanta_de.qm")},
                                 // Another program's file.
                                 {QStringLiteral("corvanta_en.qm"), QStringLiteral("other_it.qm")}});
    // Not a translation at all.
    write(lang + QStringLiteral("/corvanta_es.qm"), "not a translation");
    // An empty file under the program's prefix, which is left out like the garbage Spanish file
    // and the other program's file.
    write(lang + QStringLiteral("/corvanta_zz.qm"), QByteArray());

    // German is the native language. It is listed once and first even though a corvanta_de.qm file
    // was also placed in the folder.
    LanguageManager manager(QStringLiteral("corvanta"), QLocale(QLocale::German, QLocale::Germany));
    manager.initialise(lang);
    QStringList names;
    QList<int> ids;
    for (const LanguageManager::Language &l : manager.languages()) {
        names << l.englishName;
        ids << l.localeId;
    }
    // Only the four real program translations survive: es (garbage), zz (empty) and other_it
    // (wrong prefix) are dropped. The ids line up one to one with the names.
    QCOMPARE(names, (QStringList{QStringLiteral("German"), QStringLiteral("English"),
                                 QStringLiteral("French"), QStringLiteral("French (Switzerland)")}));
    QCOMPARE(ids, (QList<int>{1031, 1033, 1036, 4108}));
    // The native entry has no file, because its texts are the source texts themselves.
    QVERIFY(manager.languages().first().filePath.isEmpty());
    QCOMPARE(manager.currentLocaleId(), 1031);
    QCOMPARE(manager.nativeLocaleId(), 1031);
    QCOMPARE(manager.currentLocale().language(), QLocale::German);
}

void TestLanguageManager::folderWithoutTranslations()
{
    // An empty folder and a folder that does not exist both leave just the native language, and
    // the manager still starts in it.
    for (const QString &lang :
         {folder(QStringLiteral("empty"), {}), m_dir.filePath(QStringLiteral("not-there"))}) {
        LanguageManager manager(QStringLiteral("corvanta"), QLocale(QLocale::German, QLocale::Germany));
        manager.initialise(lang);
        QCOMPARE(manager.languages().size(), 1);
        QCOMPARE(manager.languages().first().englishName, QStringLiteral("German"));
        QCOMPARE(manager.currentLocaleId(), 1031);
    }
}

void TestLanguageManager::moduleFolder()
{
    LanguageManager manager(QStringLiteral("corvanta"), QLocale(QLocale::German, QLocale::Germany));
    QString error;
    const QString missing = m_dir.filePath(QStringLiteral("no/such/work"));
    // A missing folder is refused with an error that names the path in native separators, and the
    // stored folder stays empty. An empty path is refused as well.
    QVERIFY(!manager.setModuleFolder(missing, &error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(missing)), qPrintable(error));
    QVERIFY(manager.moduleFolder().isEmpty());
    QVERIFY(!manager.setModuleFolder(QString(), &error));
    QVERIFY(manager.setModuleFolder(m_dir.path(), &error));
    QCOMPARE(manager.moduleFolder(), m_dir.path());
}

void TestLanguageManager::switching()
{
    const QString lang = folder(QStringLiteral("switch"),
                                {{QStringLiteral("corvanta_en.qm"), QStringLiteral("corvanta_en.qm")},
                                 {QStringLiteral("corvanta_fr.qm"), QStringLiteral("corvanta_fr.qm")}});
    LanguageManager manager(QStringLiteral("corvanta"), QLocale(QLocale::German, QLocale::Germany));
    QStringList calls;
    // The handlers record the text visible at the moment they run, showing which language each
    // side of a switch sees.
    manager.setBeforeSwitch([&] { calls << QStringLiteral("before:") + tx(TextId::SProtokoll); });
    manager.setAfterSwitch([&] { calls << QStringLiteral("after:") + tx(TextId::SProtokoll); });
    QSignalSpy changed(&manager, &LanguageManager::languageChanged);
    manager.initialise(lang);
    // Initialising is no switch.
    QVERIFY(calls.isEmpty());
    // No switch has happened yet, so the German source text comes through.
    QCOMPARE(tx(TextId::SProtokoll), QStringLiteral("Chargenprotokoll"));

    QVERIFY(manager.switchTo(1033));
    QCOMPARE(manager.currentLocaleId(), 1033);
    QCOMPARE(manager.currentLocale().language(), QLocale::English);
    // The handler after the switch sees the new language.
    QCOMPARE(calls,
             (QStringList{QStringLiteral("before:Chargenprotokoll"), QStringLiteral("after:Batch record")}));
    // One signal per successful switch, carrying the new id as its first argument.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toInt(), 1033);

    calls.clear();
    QVERIFY(manager.switchTo(1036));
    QCOMPARE(calls, (QStringList{QStringLiteral("before:Batch record"),
                                 QStringLiteral("after:Procès-verbal de lot")}));
    QCOMPARE(tx(TextId::SGertenummer), QStringLiteral("N° d'appareil"));

    // Back to the native language: the source texts again.
    QVERIFY(manager.switchTo(1031));
    QCOMPARE(tx(TextId::SProtokoll), QStringLiteral("Chargenprotokoll"));
    QCOMPARE(manager.currentLocaleId(), 1031);
    // Three switches so far (English, French, German), so three signals: a switch back to the
    // native language counts too.
    QCOMPARE(changed.size(), 3);

    // Another manager's end leaves this one's language alone.
    QVERIFY(manager.switchTo(1033));
    {
        LanguageManager other(QStringLiteral("corvanta"), QLocale(QLocale::German, QLocale::Germany));
    }
    QCOMPARE(tx(TextId::SProtokoll), QStringLiteral("Batch record"));
}

void TestLanguageManager::refusedSwitchesChangeNothing()
{
    const QString lang = folder(QStringLiteral("refused"),
                                {{QStringLiteral("corvanta_en.qm"), QStringLiteral("corvanta_en.qm")},
                                 {QStringLiteral("corvanta_fr.qm"), QStringLiteral("corvanta_fr.qm")}});
    // The manager of the test before has gone, and its language with it.
    QCOMPARE(tx(TextId::SProtokoll), QStringLiteral("Chargenprotokoll"));
    LanguageManager manager(QStringLiteral("corvanta"), QLocale(QLocale::German, QLocale::Germany));
    int handlerCalls = 0;
    manager.setBeforeSwitch([&] { ++handlerCalls; });
    manager.setAfterSwitch([&] { ++handlerCalls; });
    manager.initialise(lang);
    QVERIFY(manager.switchTo(1033));
    // Reset after the one accepted switch, so the count below covers only the refused ones.
    handlerCalls = 0;

    QString error;
    // Not installed.
    QVERIFY(!manager.switchTo(1049, &error));
    // The error names the requested id.
    QVERIFY(error.contains(QStringLiteral("1049")));
    // Damaged since the start.
    write(lang + QStringLiteral("/corvanta_fr.qm"), "damaged");
    error.clear();
    // The file was valid at initialise(), yet the switch still fails. The file is therefore loaded
    // at switch time, and the error names it.
    QVERIFY(!manager.switchTo(1036, &error));
    QVERIFY2(error.contains(QStringLiteral("corvanta_fr.qm")), qPrintable(error));

    // Neither refusal ran a handler, and the English from the switch before them stays in force.
    QCOMPARE(handlerCalls, 0);
    QCOMPARE(manager.currentLocaleId(), 1033);
    QCOMPARE(tx(TextId::SProtokoll), QStringLiteral("Batch record"));
}

void TestLanguageManager::qtTranslations()
{
    // Qt's own texts (the standard buttons) follow the language where Qt's
    // translations are installed; without them the switch works all the same.
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString lang =
        folder(QStringLiteral("qt"), {{QStringLiteral("corvanta_fr.qm"), QStringLiteral("corvanta_fr.qm")}});
    LanguageManager manager(QStringLiteral("corvanta"), QLocale(QLocale::German, QLocale::Germany));
    manager.initialise(lang);
    // A standard button text from Qt's QPlatformTheme context, translated only when Qt's own
    // translation for the language is loaded.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    if (QFile::exists(qtFolder + QStringLiteral("/qtbase_de.qm")))
        QCOMPARE(cancel(), QStringLiteral("Abbrechen"));
    QVERIFY(manager.switchTo(1036));
    if (QFile::exists(qtFolder + QStringLiteral("/qtbase_fr.qm")))
        QCOMPARE(cancel(), QStringLiteral("Annuler"));

    // Beside the program's own files, Qt's translation of that folder wins.
    QVERIFY(QFile::copy(ShippedLanguages + QStringLiteral("/corvanta_en.qm"),
                        lang + QStringLiteral("/qtbase_fr.qm")));
    // Switching to German and back makes the manager look up the French files again, now that the
    // planted file exists.
    QVERIFY(manager.switchTo(1031));
    QVERIFY(manager.switchTo(1036));
    // The planted file holds only program texts, so Cancel stays in its source form. This shows it
    // replaced Qt's French file, while the program's own French still applies.
    QCOMPARE(cancel(), QStringLiteral("Cancel"));
    QCOMPARE(tx(TextId::SProtokoll), QStringLiteral("Procès-verbal de lot"));
}

// Runs the tests under a QCoreApplication, so translators install without any GUI.
QTEST_GUILESS_MAIN(TestLanguageManager)
#include "tst_languagemanager.moc"
