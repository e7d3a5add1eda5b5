// Switching the program's language at run time and at start, with the
// translations the build ships.
#include "catalogue.h"
#include "cataloguemodel.h"
#include "dialogs.h"
#include "inifile.h"
#include "languagemanager.h"
#include "logfile.h"
#include "loggen.h"
#include "processchart.h"
#include "refresh.h"
#include "reportpreview.h"
#include "textcache.h"
#include "thaupt.h"
#include "tinfo.h"
#include "tsettings.h"
#include "windowparts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace LogGen;

// The program's compiled translations, built beside the program.
static const QString ShippedLanguages = QStringLiteral(CORVANTA_LANG_DIR);

// Starts full main windows against one shared work directory. It checks which language a window
// picks at start, what a switch through the language menu retranslates, what is stored in the INI,
// and how a missing or damaged translation is handled.
class TestLanguage : public QObject
{
    Q_OBJECT

private:
    // Holds every program folder, the shared work directory and the event logs of the screenshot
    // test.
    QTemporaryDir m_dir;
    // Work directory that initTestCase fills once with three process logs and a saved catalogue;
    // every INI points at it.
    QString m_work;

    // A program folder with the report project and, when asked, the shipped
    // translations in its "lang" folder; the INI names the shared working
    // directory and holds `lang` as its LANG section.
    StartupEnvironment environment(const QString &name, bool translations, const QByteArray &lang = {})
    {
        const QString program = m_dir.filePath(name);
        // The lang folder exists even when no translations are copied into it.
        QDir().mkpath(program + QStringLiteral("/lang"));
        // Copies the report project and the logo from beside the test program into the new folder.
        for (const QString &file : {QStringLiteral("Protokoll.rav"), QStringLiteral("logo.svg")})
            QFile::copy(QCoreApplication::applicationDirPath() + QLatin1Char('/') + file,
                        program + QLatin1Char('/') + file);
        if (translations) {
            for (const QString &qm : QDir(ShippedLanguages).entryList({QStringLiteral("*.qm")}, QDir::Files))
                QFile::copy(ShippedLanguages + QLatin1Char('/') + qm,
                            program + QStringLiteral("/lang/") + qm);
        }
        StartupEnvironment e;
        e.programFilePath = program + QStringLiteral("/corvanta-printer");
        e.currentDir = m_dir.path();
        e.iniPath = program + QStringLiteral("/corvanta-printer.ini");
        e.volumes = [] { return QList<Platform::Volume>(); };
        QFile ini(e.iniPath);
        // An existing INI is left as it is, so a stored language is never overwritten here. lang
        // is appended unchanged after the PATH section.
        if (!ini.exists() && ini.open(QIODevice::WriteOnly))
            ini.write("[PATH]\nWORK=" + m_work.toUtf8() + "\n" + lang);
        return e;
    }

    // A failed initialise only warns, so the test still gets a window whose state it can check.
    // closeWithoutSave keeps the window from writing its settings when it goes, unless a test sets
    // it back to false before close.
    static std::unique_ptr<THaupt> start(const StartupEnvironment &e)
    {
        auto window = std::make_unique<THaupt>(e);
        QString error;
        if (!window->initialise(&error))
            qWarning("%s", qPrintable(error));
        window->closeWithoutSave = true;
        window->resize(1180, 760);
        window->show();
        return window;
    }

    static QMenu *languageMenuOf(const THaupt &w) { return WindowParts::child<QMenu>(w, "mnuSprache"); }

    // A toolbar button's caption or hint, as the user sees it.
    static QString buttonText(const THaupt &w, const char *name)
    {
        return WindowParts::button(w, name)->text();
    }
    static QString buttonHint(const THaupt &w, const char *name)
    {
        return WindowParts::button(w, name)->toolTip();
    }

    // Finds the language menu item whose data holds localeId. Returns null when the menu does not
    // offer that language.
    static QAction *languageItem(THaupt &w, int localeId)
    {
        for (QAction *item : languageMenuOf(w)->actions()) {
            if (item->data().toInt() == localeId)
                return item;
        }
        return nullptr;
    }

    // Each caption gets " *" when its item is checked, so one list compares both the offered
    // languages and the current one.
    static QStringList menuCaptions(THaupt &w)
    {
        QStringList captions;
        for (QAction *item : languageMenuOf(w)->actions())
            captions << item->text() + (item->isChecked() ? QStringLiteral(" *") : QString());
        return captions;
    }

    // Returns the temperature, conductivity and time axis titles of the report builder's chart, in
    // that order.
    static QStringList axisTitles(THaupt &w)
    {
        ProcessChart &chart = w.reportBuilder().chart();
        return {chart.temperatureTitle(), chart.conductivityTitle(), chart.timeTitle()};
    }

    // Builds the report of the catalogue entry in `row` as a click would.
    static QMap<QString, QString> reportOf(THaupt &w, int row)
    {
        WindowParts::grid(w)->setCurrentIndex(w.catalogueModel().index(row, 0));
        // Calls the timer's slot directly, so the report is built before params() is read instead
        // of whenever the timer fires.
        w.tmrCreateReportTimer();
        return w.reportBuilder().params();
    }

    // The grid row of the entry whose run reported a door opening.
    static int failedRow(THaupt &w)
    {
        // Compares with tx(TextId::SFEHLER2) in the language in use, so it also finds the row
        // after a switch. Returns -1 when no row shows that text.
        for (int row = 0; row < w.catalogueModel().rowCount(); ++row) {
            if (w.catalogueModel().index(row, CatalogueModel::ResultColumn).data().toString() ==
                tx(TextId::SFEHLER2))
                return row;
        }
        return -1;
    }

    static QString headerText(THaupt &w, int column)
    {
        return w.catalogueModel().headerData(column, Qt::Horizontal).toString();
    }

private slots:
    void initTestCase();
    // A window that goes takes its language with it, but not the copies in
    // the text cache: the next test starts from German.
    void cleanup() { TextCache::instance().fill(); }
    void startsInGermanWithoutStoredLanguage();
    void switchRetranslates_data();
    void switchRetranslates();
    void languageIsKeptForTheNextStart();
    void folderWithoutTranslationsOffersGerman();
    void uninstalledStoredLanguageStartsInGerman();
    void damagedLanguageFileKeepsTheLanguage();
    void dialogsFollowTheLanguage();
    void screenshots();
};

void TestLanguage::initTestCase()
{
    TextCache::instance().fill();
    m_work = m_dir.filePath(QStringLiteral("work"));
    QVERIFY(Catalogue::initialiseWorkDir(m_work));
    // Three runs with cycles 200, 201 and 202 on successive days. Only the second sets an error
    // flag, so it is the run failedRow looks for.
    for (int i = 0; i < 3; ++i) {
        ProcessPlan p;
        p.cycleNumber = std::uint32_t(200 + i);
        p.start = p.start.addDays(i);
        p.errorFlags = i == 1 ? 4u : 0u; // bit 2: the door was opened
        const LogFile file = makeLogFile(i, makeProcessLog(p));
        QVERIFY(writeLog(m_work + QStringLiteral("/Logs"), file.name, file.bytes));
    }
    Catalogue c;
    c.setWorkDir(m_work);
    QVERIFY(c.OpenCatalogue());
    // The catalogue is built and saved once here, and each window then opens it from m_work.
    QVERIFY(CatalogueRefresh(c).RefreshCatalogue());
    QVERIFY(c.SaveCatalogue());
}

void TestLanguage::startsInGermanWithoutStoredLanguage()
{
    // Runs once with no LANG section and once with ID=0; both must start in German.
    for (const QByteArray &lang : {QByteArray(), QByteArray("[LANG]\nID=0\n")}) {
        // The folder name ends in the length of the INI fragment, giving german0 and german12, so
        // the two starts never share a folder or an INI.
        const auto w =
            start(environment(QStringLiteral("german") + QString::number(lang.size()), true, lang));
        QCOMPARE(menuCaptions(*w), (QStringList{QStringLiteral("German *"), QStringLiteral("English"),
                                                QStringLiteral("French")}));
        QCOMPARE(w->currentLocaleId(), 1031);
        QCOMPARE(buttonText(*w, "tbExit"), QStringLiteral("Beenden"));
        QCOMPARE(languageMenuOf(*w)->title(), QStringLiteral("Sprache"));
        QCOMPARE(headerText(*w, CatalogueModel::DeviceColumn), QStringLiteral("Gerätenummer"));
        // No switch: the axes keep the titles of the form.
        QCOMPARE(axisTitles(*w),
                 (QStringList{QStringLiteral("Temperatur [°C]"), QStringLiteral("Leitwert [µS/cm]"),
                              QStringLiteral("Zeit [Min.]")}));
        QCOMPARE(w->windowTitle(), QStringLiteral("Corvanta Printer"));
    }
}

void TestLanguage::switchRetranslates_data()
{
    // One row per target language, each holding the texts expected after switching to it from
    // German.
    QTest::addColumn<int>("localeId");
    QTest::addColumn<QString>("exit");
    QTest::addColumn<QString>("languageMenu");
    QTest::addColumn<QString>("deviceColumn");
    QTest::addColumn<QString>("failedResult");
    QTest::addColumn<QString>("reportTitle");
    QTest::addColumn<QString>("doorOpened");
    QTest::addColumn<QStringList>("axes");
    QTest::addColumn<QString>("status");

    QTest::newRow("English") << 1033 << QStringLiteral("Exit") << QStringLiteral("Language")
                             << QStringLiteral("Device number") << QStringLiteral("ERROR")
                             << QStringLiteral("Batch record") << QStringLiteral("Error202: Door was opened")
                             << QStringList{QStringLiteral("Temperature [°C]"),
                                            QStringLiteral("Conductivity [µS/cm]"),
                                            QStringLiteral("Time [min]")}
                             << QStringLiteral("Number of log entries: 3");
    QTest::newRow("French") << 1036 << QStringLiteral("Quitter") << QStringLiteral("Langue")
                            << QStringLiteral("N° d'appareil") << QStringLiteral("ERREUR")
                            << QStringLiteral("Procès-verbal de lot")
                            << QStringLiteral("Erreur202: La porte a été ouverte")
                            << QStringList{QStringLiteral("Température [°C]"),
                                           QStringLiteral("Conductivité [µS/cm]"),
                                           QStringLiteral("Temps [min]")}
                            << QStringLiteral("Nombre d'entrées du journal\u00a0: 3");
}

void TestLanguage::switchRetranslates()
{
    QFETCH(int, localeId);
    QFETCH(QString, exit);
    QFETCH(QString, languageMenu);
    QFETCH(QString, deviceColumn);
    QFETCH(QString, failedResult);
    QFETCH(QString, reportTitle);
    QFETCH(QString, doorOpened);
    QFETCH(QStringList, axes);
    QFETCH(QString, status);

    // Each locale gets a new program folder with all shipped translations, so the switch starts
    // from German.
    const auto w = start(environment(QStringLiteral("switch%1").arg(localeId), true));
    const int row = failedRow(*w);
    QVERIFY(row >= 0);
    QCOMPARE(reportOf(*w, row).value(QStringLiteral("txtProtokoll")), QStringLiteral("Chargenprotokoll"));
    // The German hint of the import button, compared after switching away and after switching
    // back.
    const QString germanHint = buttonHint(*w, "tbnImport");
    // Widths the user gave the columns survive the switch.
    QTableView *grid = WindowParts::grid(*w);
    // A width set by hand on the device column, so a switch that reset the header would show in
    // columnWidths.
    grid->horizontalHeader()->resizeSection(CatalogueModel::DeviceColumn, 77);
    const auto columnWidths = [grid] {
        QList<int> widths;
        // Compares columns 0 up to, but not including, ResultColumn.
        for (int column = 0; column < CatalogueModel::ResultColumn; ++column)
            widths << grid->columnWidth(column);
        return widths;
    };
    const QList<int> userWidths = columnWidths();

    // The windows have their new captions by the time the switch returns.
    QString exitDuringSwitch;
    // Reads the exit caption from inside the languageChanged signal. The window is the context
    // object, so the connection ends with it.
    connect(&w->languages(), &LanguageManager::languageChanged, w.get(),
            [&] { exitDuringSwitch = buttonText(*w, "tbExit"); });
    QAction *item = languageItem(*w, localeId);
    QVERIFY(item);
    item->trigger();
    // The caption already equals the new one, so the toolbar was retranslated before
    // languageChanged was emitted.
    QCOMPARE(exitDuringSwitch, exit);

    QCOMPARE(w->currentLocaleId(), localeId);
    QVERIFY(item->isChecked());
    // The German item must lose its check mark, so that only one language is checked.
    QVERIFY(!languageItem(*w, 1031)->isChecked());
    // Toolbar, menus, hints.
    QCOMPARE(buttonText(*w, "tbExit"), exit);
    QCOMPARE(WindowParts::action(*w, "mnuExit")->text(), exit);
    QCOMPARE(languageMenuOf(*w)->title(), languageMenu);
    QVERIFY(buttonHint(*w, "tbnImport") != germanHint);
    QVERIFY(!buttonHint(*w, "tbnImport").isEmpty());
    // The language names stay English whatever the language.
    QCOMPARE(languageItem(*w, 1036)->text(), QStringLiteral("French"));
    // The grid: column titles and result texts.
    QCOMPARE(headerText(*w, CatalogueModel::DeviceColumn), deviceColumn);
    // Checks the same title through the model the grid actually shows, not only through
    // catalogueModel().
    QCOMPARE(
        WindowParts::grid(*w)->model()->headerData(CatalogueModel::DeviceColumn, Qt::Horizontal).toString(),
        deviceColumn);
    QCOMPARE(w->catalogueModel().index(row, CatalogueModel::ResultColumn).data().toString(), failedResult);
    // Unchanged by the switch, including the 77 set above.
    QCOMPARE(columnWidths(), userWidths);
    // The after-switch handler: caption, chart, text cache, status text.
    QCOMPARE(w->windowTitle(), QStringLiteral("Corvanta Printer"));
    QCOMPARE(axisTitles(*w), axes);
    // The report title is read from the text cache, which the switch must have refilled.
    QCOMPARE(TextCache::instance().reportText(TextId::SProtokoll), reportTitle);
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("statusPanel"))->text(), status);

    // The next report speaks the new language, and its error list still
    // names the error of the bit that was set.
    const QMap<QString, QString> report = reportOf(*w, row);
    QCOMPARE(report.value(QStringLiteral("txtProtokoll")), reportTitle);
    QVERIFY2(report.value(QStringLiteral("Fehler")).contains(doorOpened),
             qPrintable(report.value(QStringLiteral("Fehler"))));

    // Back to German: the text-table texts, with the units of a switch.
    languageItem(*w, 1031)->trigger();
    QCOMPARE(w->currentLocaleId(), 1031);
    QCOMPARE(buttonText(*w, "tbExit"), QStringLiteral("Beenden"));
    QCOMPARE(buttonHint(*w, "tbnImport"), germanHint);
    QCOMPARE(headerText(*w, CatalogueModel::DeviceColumn), QStringLiteral("Gerätenummer"));
    // After switching back, the time title reads Zeit [min], unlike the form's Zeit [Min.] seen at
    // start.
    QCOMPARE(axisTitles(*w), (QStringList{QStringLiteral("Temperatur [°C]"),
                                          QStringLiteral("Leitwert [µS/cm]"), QStringLiteral("Zeit [min]")}));
    QCOMPARE(reportOf(*w, row).value(QStringLiteral("txtProtokoll")), QStringLiteral("Chargenprotokoll"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Corvanta Printer"));
    QCOMPARE(columnWidths(), userWidths);
}

void TestLanguage::languageIsKeptForTheNextStart()
{
    // ID=0 is stored, yet the run switches to French, and closing with saving on must store the
    // language in use.
    const StartupEnvironment e = environment(QStringLiteral("kept"), true, "[LANG]\nID=0\n");
    {
        const auto w = start(e);
        languageItem(*w, 1036)->trigger();
        // The member holds what the run started with; the file gets the language in use.
        QCOMPARE(w->settings.languageId, 0);
        // Turns saving on, so close writes the INI.
        w->closeWithoutSave = false;
        QVERIFY(w->close());
    }
    IniFile ini(e.iniPath);
    QVERIFY(ini.load());
    // The stored value is 1036 as text, the id of the French item triggered above.
    QCOMPARE(ini.readString(QStringLiteral("LANG"), QStringLiteral("ID")), QStringLiteral("1036"));

    // The next start switches to it before the window shows.
    const auto w = start(e);
    // The member now holds the stored id this run started with.
    QCOMPARE(w->settings.languageId, 1036);
    QCOMPARE(w->currentLocaleId(), 1036);
    QVERIFY(languageItem(*w, 1036)->isChecked());
    QCOMPARE(buttonText(*w, "tbExit"), QStringLiteral("Quitter"));
    QCOMPARE(headerText(*w, CatalogueModel::StartColumn), QStringLiteral("Début"));
    QCOMPARE(axisTitles(*w),
             (QStringList{QStringLiteral("Température [°C]"), QStringLiteral("Conductivité [µS/cm]"),
                          QStringLiteral("Temps [min]")}));
    QCOMPARE(w->windowTitle(), QStringLiteral("Corvanta Printer"));
}

void TestLanguage::folderWithoutTranslationsOffersGerman()
{
    // A stored 1033 with no .qm files in the program folder: only German is offered and the stored
    // id is ignored.
    const auto w = start(environment(QStringLiteral("bare"), false, "[LANG]\nID=1033\n"));
    QCOMPARE(menuCaptions(*w), QStringList{QStringLiteral("German *")});
    QCOMPARE(w->currentLocaleId(), 1031);
    QCOMPARE(buttonText(*w, "tbExit"), QStringLiteral("Beenden"));
}

void TestLanguage::uninstalledStoredLanguageStartsInGerman()
{
    // A language stored by an installation that had it: the program starts
    // in German, and the next save stores German.
    const StartupEnvironment e = environment(QStringLiteral("russian"), true, "[LANG]\nID=1049\n");
    {
        const auto w = start(e);
        // 1049 is not among the three offered languages, so the window stays in German.
        QCOMPARE(w->currentLocaleId(), 1031);
        QCOMPARE(buttonText(*w, "tbExit"), QStringLiteral("Beenden"));
        // Zeit [Min.], the form's title, shows that no switch took place at start.
        QCOMPARE(axisTitles(*w).last(), QStringLiteral("Zeit [Min.]"));
        w->closeWithoutSave = false;
        QVERIFY(w->close());
    }
    IniFile ini(e.iniPath);
    QVERIFY(ini.load());
    // Saving writes German's id in place of the uninstalled one.
    QCOMPARE(ini.readString(QStringLiteral("LANG"), QStringLiteral("ID")), QStringLiteral("1031"));
}

void TestLanguage::damagedLanguageFileKeepsTheLanguage()
{
    const StartupEnvironment e = environment(QStringLiteral("damaged"), true);
    const auto w = start(e);
    // The English file is overwritten only after the start, when the menu already offers English.
    QFile file(QFileInfo(e.programFilePath).dir().filePath(QStringLiteral("lang/corvanta_en.qm")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("damaged after the start");
    file.close();
    // clearShownTexts empties the record that shownTexts reads below. answerNext is given
    // QMessageBox::Ok for the message that follows.
    Dialogs::clearShownTexts();
    Dialogs::answerNext({QMessageBox::Ok});
    QAction *english = languageItem(*w, 1033);
    // Triggering English makes the window try to load the damaged file.
    english->trigger();
    // The user is told, and the menu still shows the language in use.
    QCOMPARE(Dialogs::shownTexts().size(), 1);
    // The message must name the damaged file.
    QVERIFY2(Dialogs::shownTexts().first().contains(QStringLiteral("corvanta_en.qm")),
             qPrintable(Dialogs::shownTexts().first()));
    QVERIFY(!english->isChecked());
    QVERIFY(languageItem(*w, 1031)->isChecked());
    QCOMPARE(w->currentLocaleId(), 1031);
    QCOMPARE(buttonText(*w, "tbExit"), QStringLiteral("Beenden"));
}

void TestLanguage::dialogsFollowTheLanguage()
{
    const auto w = start(environment(QStringLiteral("dialogs"), true));
    AppSettings settings;
    // Both dialogs are parented to the window and are open before the switch. The settings
    // callbacks stay empty because nothing here is clicked.
    TSettings open(settings, {}, w.get());
    TInfo about(w.get());
    QCOMPARE(open.windowTitle(), QStringLiteral("Einstellungen"));
    QCOMPARE(open.btnCancel->text(), QStringLiteral("Abbruch"));

    languageItem(*w, 1033)->trigger();
    // Dialogs that are open retranslate with the main window ...
    QCOMPARE(open.windowTitle(), QStringLiteral("Settings"));
    QCOMPARE(open.btnCancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(open.lblPrinter->text(), QStringLiteral("Current printer:"));
    // The about dialog follows the switch as well, though only its title is checked.
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    // ... and new ones start in the language in use.
    TSettings later(settings, {}, w.get());
    QCOMPARE(later.windowTitle(), QStringLiteral("Settings"));
    QCOMPARE(later.btnOK->text(), QStringLiteral("OK"));
}

void TestLanguage::screenshots()
{
    // CORVANTA_SCREENSHOT_DIR=folder keeps a picture of the main window in
    // every language, with a report in the preview.
    const QString folder = qEnvironmentVariable("CORVANTA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("CORVANTA_SCREENSHOT_DIR is not set");
    const auto w = start(environment(QStringLiteral("pictures"), true));
    w->resize(1700, 1150);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // German, English and French, each with the short name used in that language's file names.
    for (const auto &[id, name] : {std::pair{1031, "de"}, {1033, "en"}, {1036, "fr"}}) {
        // Switches only when needed. The window starts in German, so the first pass triggers
        // nothing.
        if (id != w->currentLocaleId())
            languageItem(*w, id)->trigger();
        reportOf(*w, failedRow(*w));
        // Handles pending events so the preview and the window are painted before they are
        // grabbed.
        QCoreApplication::processEvents();
        QVERIFY(w->grab().save(folder + QStringLiteral("/thaupt_%1.png").arg(QLatin1String(name))));
        QVERIFY(WindowParts::child<ReportPreview>(*w, "sbBericht")
                    ->grab()
                    .save(folder + QStringLiteral("/batch_%1.png").arg(QLatin1String(name))));
        auto *file = w->findChild<QMenu *>(QStringLiteral("mnuDatei"));
        file->adjustSize();
        QVERIFY(file->grab().save(folder + QStringLiteral("/menu_%1.png").arg(QLatin1String(name))));
        // Built on the window's own settings, fitted to its contents and grabbed without being
        // shown.
        TSettings dialog(w->settings, {}, w.get());
        dialog.adjustSize();
        QVERIFY(dialog.grab().save(folder + QStringLiteral("/tsettings_%1.png").arg(QLatin1String(name))));
        // The three event records, one picture each.
        for (int kind = 1; kind <= 3; ++kind) {
            EventPlan plan;
            // kind 1 to 3 gives EventKind 0 to 2, and the same kind is passed to BuildReport
            // below.
            plan.kind = EventKind(kind - 1);
            // Uses file numbers 11 to 13, apart from the 0 to 2 of the process logs.
            const LogFile log = makeLogFile(10 + kind, makeEventLog(plan));
            const QString events = m_dir.filePath(QStringLiteral("events"));
            QVERIFY(writeLog(events, log.name, log.bytes));
            // The builder reads these three reports from the events folder.
            w->reportBuilder().setLogFolder(events);
            QCOMPARE(w->reportBuilder().BuildReport(log.name, kind), ReportBuilder::Outcome::Shown);
            QVERIFY(WindowParts::child<ReportPreview>(*w, "sbBericht")
                        ->grab()
                        .save(folder + QStringLiteral("/event%1_%2.png").arg(kind).arg(QLatin1String(name))));
        }
        // Points the builder back at the catalogue's log folder, so reportOf for the next language
        // reads the process logs again.
        w->reportBuilder().setLogFolder(w->catalogue().logFolder());
    }
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
