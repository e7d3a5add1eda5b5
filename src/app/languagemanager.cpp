/*
 * Finds the program's translation files in a language folder, lists them after the native
 * language, and swaps the installed translators when a language is chosen. Languages are keyed by
 * Windows locale ids from a fixed table, and localeId and locale map between those ids and
 * QLocale. initialise resets to the native language and scans the folder; switchTo loads the new
 * file, runs the before hook, replaces the translators, delivers pending LanguageChange events,
 * runs the after hook and emits languageChanged. The manager owns the translators it installs and
 * removes them on every initialise, switch and on destruction.
 */
#include "languagemanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <algorithm>

namespace {

struct LocaleIdEntry
{
    QLocale::Language language;
    QLocale::Territory territory;
    int id;
};

// Windows locale ids. The first entry of a language is its main territory,
// the one a translation without a territory ("corvanta_fr.qm") stands for.
// clang-format off
const LocaleIdEntry kLocaleIds[] = {
    {QLocale::German, QLocale::Germany, 1031},
    {QLocale::German, QLocale::Switzerland, 2055},
    {QLocale::German, QLocale::Austria, 3079},
    {QLocale::German, QLocale::Luxembourg, 4103},
    {QLocale::German, QLocale::Liechtenstein, 5127},
    {QLocale::English, QLocale::UnitedStates, 1033},
    {QLocale::English, QLocale::UnitedKingdom, 2057},
    {QLocale::English, QLocale::Australia, 3081},
    {QLocale::English, QLocale::Canada, 4105},
    {QLocale::English, QLocale::NewZealand, 5129},
    {QLocale::English, QLocale::Ireland, 6153},
    {QLocale::French, QLocale::France, 1036},
    {QLocale::French, QLocale::Belgium, 2060},
    {QLocale::French, QLocale::Canada, 3084},
    {QLocale::French, QLocale::Switzerland, 4108},
    {QLocale::French, QLocale::Luxembourg, 5132},
    {QLocale::Italian, QLocale::Italy, 1040},
    {QLocale::Italian, QLocale::Switzerland, 2064},
    {QLocale::Spanish, QLocale::Spain, 3082},
    {QLocale::Spanish, QLocale::Mexico, 2058},
    {QLocale::Dutch, QLocale::Netherlands, 1043},
    {QLocale::Dutch, QLocale::Belgium, 2067},
    {QLocale::Portuguese, QLocale::Portugal, 2070},
    {QLocale::Portuguese, QLocale::Brazil, 1046},
    {QLocale::Danish, QLocale::Denmark, 1030},
    {QLocale::Swedish, QLocale::Sweden, 1053},
    {QLocale::NorwegianBokmal, QLocale::Norway, 1044},
    {QLocale::Finnish, QLocale::Finland, 1035},
    {QLocale::Icelandic, QLocale::Iceland, 1039},
    {QLocale::Polish, QLocale::Poland, 1045},
    {QLocale::Czech, QLocale::CzechRepublic, 1029},
    {QLocale::Slovak, QLocale::Slovakia, 1051},
    {QLocale::Slovenian, QLocale::Slovenia, 1060},
    {QLocale::Croatian, QLocale::Croatia, 1050},
    {QLocale::Serbian, QLocale::Serbia, 9242},
    {QLocale::Hungarian, QLocale::Hungary, 1038},
    {QLocale::Romanian, QLocale::Romania, 1048},
    {QLocale::Bulgarian, QLocale::Bulgaria, 1026},
    {QLocale::Greek, QLocale::Greece, 1032},
    {QLocale::Turkish, QLocale::Turkey, 1055},
    {QLocale::Russian, QLocale::Russia, 1049},
    {QLocale::Ukrainian, QLocale::Ukraine, 1058},
    {QLocale::Lithuanian, QLocale::Lithuania, 1063},
    {QLocale::Latvian, QLocale::Latvia, 1062},
    {QLocale::Estonian, QLocale::Estonia, 1061},
    {QLocale::Arabic, QLocale::SaudiArabia, 1025},
    {QLocale::Hebrew, QLocale::Israel, 1037},
    {QLocale::Japanese, QLocale::Japan, 1041},
    {QLocale::Korean, QLocale::SouthKorea, 1042},
    {QLocale::Chinese, QLocale::China, 2052},
    {QLocale::Chinese, QLocale::Taiwan, 1028},
};
// clang-format on

QString englishNameOf(const QLocale &locale, bool withTerritory)
{
    // A language Qt cannot name, or the C locale, falls back to the locale's code name.
    QString name = QLocale::languageToString(locale.language());
    if (locale.language() == QLocale::AnyLanguage || locale.language() == QLocale::C || name.isEmpty())
        return locale.name();
    if (withTerritory && locale.territory() != QLocale::AnyTerritory)
        name += QStringLiteral(" (") + QLocale::territoryToString(locale.territory()) + QLatin1Char(')');
    return name;
}

} // namespace

LanguageManager::LanguageManager(QString filePrefix, const QLocale &native, QObject *parent)
    : QObject(parent), m_prefix(std::move(filePrefix))
{
    // The native entry has no filePath: choosing it installs only Qt's translation, and the
    // program's built-in texts stay.
    m_native.localeId = localeId(native);
    m_native.locale = native;
    m_native.englishName = englishNameOf(native, false);
    m_languages = {m_native};
    m_current = m_native.localeId;
}

LanguageManager::~LanguageManager()
{
    removeTranslators();
}

bool LanguageManager::setModuleFolder(const QString &folder, QString *error)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        if (error)
            *error = tr("Der Ordner \"%1\" existiert nicht.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    m_moduleFolder = folder;
    return true;
}

void LanguageManager::initialise(const QString &languageFolder)
{
    removeTranslators();
    m_languageFolder = languageFolder;
    // The native language is always the first entry, and the current one after every initialise.
    m_languages = {m_native};
    m_current = m_native.localeId;

    QList<Language> found;
    const QString pattern = m_prefix + QStringLiteral("_*.qm");
    const QFileInfoList files =
        QDir(languageFolder).entryInfoList({pattern}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &file : files) {
        // "corvanta_fr.qm" -> "fr", "corvanta_de_AT.qm" -> "de_AT".
        const QString name = file.completeBaseName().mid(m_prefix.size() + 1);
        const QLocale locale(name);
        const int id = localeId(locale);
        // Language C means the name was not understood; id 0 means the language is not in the
        // table. A territory missing from the table still passes, under its language's main id.
        if (locale.language() == QLocale::C || id == 0)
            continue;
        // A file for the native language is skipped, since the native texts are built in.
        if (id == m_native.localeId ||
            std::any_of(found.cbegin(), found.cend(), [id](const Language &l) { return l.localeId == id; }))
            continue;
        // A file that does not load as a translation is dropped now, not at switch time; the probe
        // itself is discarded.
        QTranslator probe;
        if (!probe.load(file.absoluteFilePath()))
            continue;
        Language language;
        language.localeId = id;
        language.locale = locale;
        // The territory appears in the name only when the file name gives one.
        language.englishName = englishNameOf(locale, name.contains(QLatin1Char('_')));
        language.filePath = file.absoluteFilePath();
        found << language;
    }
    // The found languages follow the native one, sorted by English name.
    std::sort(found.begin(), found.end(),
              [](const Language &a, const Language &b) { return a.englishName < b.englishName; });
    m_languages << found;
    // Qt's own texts in the native language are installed right away.
    installQtTranslation(m_native.locale);
}

// The pointer points into m_languages and is valid only until the list is rebuilt by initialise.
const LanguageManager::Language *LanguageManager::language(int id) const
{
    for (const Language &l : m_languages) {
        if (l.localeId == id)
            return &l;
    }
    return nullptr;
}

bool LanguageManager::switchTo(int id, QString *error)
{
    const Language *listed = language(id);
    if (!listed) {
        if (error)
            *error = tr("Die Sprache %1 ist nicht installiert.").arg(id);
        return false;
    }
    // A copy: the handlers may initialise the manager again.
    const Language target = *listed;
    // Loaded before anything is removed: a file that has gone bad since the
    // start leaves the program in the language it was in.
    auto program = std::make_unique<QTranslator>();
    // An empty filePath, the native entry, needs no program file.
    if (!target.filePath.isEmpty() && !program->load(target.filePath)) {
        if (error)
            *error = tr("Die Sprachdatei \"%1\" kann nicht geladen werden.")
                         .arg(QDir::toNativeSeparators(target.filePath));
        return false;
    }

    // The before hook runs only once the new file has loaded, so a failed switch calls neither
    // hook.
    if (m_before)
        m_before();
    removeTranslators();
    // The translator installed last is asked first: the program's own texts
    // win over Qt's.
    installQtTranslation(target.locale);
    if (!target.filePath.isEmpty()) {
        m_program = std::move(program);
        QCoreApplication::installTranslator(m_program.get());
    }
    m_current = id;
    // Every window retranslates itself now, not at some later turn of the
    // event loop: the handler below may rely on the new captions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    if (m_after)
        m_after();
    emit languageChanged(id);
    return true;
}

QLocale LanguageManager::currentLocale() const
{
    const Language *current = language(m_current);
    return current ? current->locale : m_native.locale;
}

void LanguageManager::removeTranslators()
{
    // Each translator is removed from the application before it is destroyed, so the application
    // never keeps a pointer to a deleted object.
    if (m_program) {
        QCoreApplication::removeTranslator(m_program.get());
        m_program.reset();
    }
    if (m_qt) {
        QCoreApplication::removeTranslator(m_qt.get());
        m_qt.reset();
    }
}

void LanguageManager::installQtTranslation(const QLocale &locale)
{
    auto qt = std::make_unique<QTranslator>();
    const QString name = QStringLiteral("qtbase");
    const QString separator = QStringLiteral("_");
    // The language folder is tried before Qt's installed translations; when neither loads, no Qt
    // translator is installed and Qt's untranslated texts show.
    if ((!m_languageFolder.isEmpty() && qt->load(locale, name, separator, m_languageFolder)) ||
        qt->load(locale, name, separator, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        m_qt = std::move(qt);
        QCoreApplication::installTranslator(m_qt.get());
    }
}

int LanguageManager::localeId(const QLocale &locale)
{
    const LocaleIdEntry *languageMain = nullptr;
    for (const LocaleIdEntry &e : kLocaleIds) {
        // An exact territory match returns at once; otherwise the language's first entry is used.
        // QLocale(German, Belgium) has no entry of its own and maps to the German entry for
        // Germany.
        if (e.language != locale.language())
            continue;
        if (e.territory == locale.territory())
            return e.id;
        if (!languageMain)
            languageMain = &e;
    }
    return languageMain ? languageMain->id : 0;
}

QLocale LanguageManager::locale(int id)
{
    for (const LocaleIdEntry &e : kLocaleIds) {
        if (e.id == id)
            return QLocale(e.language, e.territory);
    }
    // An id not in the table gives the C locale.
    return QLocale::c();
}
