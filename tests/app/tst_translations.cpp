// The translations the program ships: every text of the program has a
// finished translation in every language, the text table comes out of the
// compiled files whole, and the translation sources list exactly the texts
// of the code.
#include "texts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

const QString SourceDir = QStringLiteral(CORVANTA_SOURCE_DIR);
const QString CompiledDir = QStringLiteral(CORVANTA_LANG_DIR);

// One message of a .ts file; context is copied from the name of the enclosing context.
struct Message
{
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
};

// Reads a .ts file as a flat stream of start elements: a name element sets the context for the
// messages after it, a message element starts a fresh record, and the translation element appends
// that record. A message without a translation is never appended, and anything that follows the
// translation inside a message is not kept. Open and XML errors are written to error only on
// failure, so callers must pass an empty string and test it afterwards.
QList<Message> readTs(const QString &path, QString *error)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        // In the .ts format only a context has a name child, so this tracks the current context.
        if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            current = Message{context, {}, {}, {}, {}};
        } else if (name == u"source") {
            current.source = xml.readElementText();
        } else if (name == u"comment") {
            current.comment = xml.readElementText();
        } else if (name == u"translation") {
            // The type attribute is read before readElementText, which moves the reader past the
            // end of the element.
            current.type = xml.attributes().value(QStringLiteral("type")).toString();
            current.translation = xml.readElementText();
            messages << current;
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// Returns the run of whitespace at the start, e.g. " von " gives one blank; an all-blank text
// comes back whole.
QString leadingSpace(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.left(i);
}

// The mirror of leadingSpace: "Lade Block " gives one blank, and "Lade Block" gives an empty
// string.
QString trailingSpace(const QString &s)
{
    qsizetype i = s.size();
    while (i > 0 && s.at(i - 1).isSpace())
        --i;
    return s.mid(i);
}

// How a text ends, as far as a translation has to keep it: an ellipsis, a
// full stop, a question or exclamation mark, a colon; else nothing.
QString closingMark(const QString &s)
{
    const QString t = s.trimmed();
    if (t.endsWith(QStringLiteral("...")))
        return QStringLiteral("...");
    // The ellipsis is tested first because "Suche Dateien..." also ends in '.' and would otherwise
    // come out as a full stop.
    for (QChar mark : {u'.', u'?', u'!', u':'}) {
        if (t.endsWith(mark))
            return QString(mark);
    }
    return QString();
}

// Qt's "%1" placeholders and the report's "%name%" placeholders.
QStringList placeholders(const QString &s)
{
    // One pattern for both forms: %1 or %12 by digits, or a name enclosed in percent signs such as
    // %upm%. Sorting makes the comparison ignore order, so a translation may move placeholders,
    // but repeats still count.
    static const QRegularExpression pattern(QStringLiteral("%\\d+|%[A-Za-z0-9]+%"));
    QStringList found;
    for (auto it = pattern.globalMatch(s); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

// What a translation has to keep of its source; empty when it keeps it all.
QStringList formProblems(const QString &source, const QString &translation)
{
    // Each failing rule adds its own message, so one report lists every mismatch. An empty
    // translation is reported as missing, and it also fails every other rule whose source has
    // placeholders, edge blanks, a closing mark or line breaks.
    QStringList problems;
    if (translation.isEmpty())
        problems << QStringLiteral("no translation");
    if (placeholders(source) != placeholders(translation))
        problems << QStringLiteral("placeholders differ");
    // The exact blank runs must match, not only whether blanks are present: " von " against " of"
    // fails on the trailing side.
    if (leadingSpace(source) != leadingSpace(translation) ||
        trailingSpace(source) != trailingSpace(translation))
        problems << QStringLiteral("leading or trailing blanks differ");
    if (closingMark(source) != closingMark(translation))
        problems << QStringLiteral("closing punctuation differs");
    if (source.count(QLatin1Char('\n')) != translation.count(QLatin1Char('\n')))
        problems << QStringLiteral("line breaks differ");
    return problems;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
    void compiledTextTableIsComplete_data();
    void compiledTextTableIsComplete();
    void sourcesListEveryTextOfTheCode();
};

// Each row names a .ts file by the suffix in corvanta_<language>.ts.
void TestTranslations::everyTextIsTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("French") << QStringLiteral("fr");
}

// Reports the type attribute of a message first, so an unfinished or vanished message fails even
// when its text is fine. The form rules follow, and all failures are gathered into one message so
// a single run shows every bad text.
void TestTranslations::everyTextIsTranslated()
{
    QFETCH(QString, language);
    QString error;
    const QList<Message> messages =
        readTs(SourceDir + QStringLiteral("/share/translations/corvanta_%1.ts").arg(language), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // An empty list would pass the loop with nothing checked, so a file that reads as nothing
    // fails here.
    QVERIFY(!messages.isEmpty());
    QStringList failures;
    for (const Message &m : messages) {
        QStringList problems = formProblems(m.source, m.translation);
        if (!m.type.isEmpty())
            problems.prepend(m.type);
        if (!problems.isEmpty())
            failures << m.context + QStringLiteral(" \"") + m.source + QStringLiteral("\": ") +
                            problems.join(QStringLiteral(", "));
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestTranslations::compiledTextTableIsComplete_data()
{
    QTest::addColumn<QString>("language");
    // The entries whose word is the same in German and in that language.
    QTest::addColumn<QList<int>>("sameWord");
    // Ids whose translation must equal the German in both languages; the English row adds two
    // more.
    const QList<int> everywhere = {int(TextId::SOK),
                                   int(TextId::SInformation),
                                   int(TextId::SInformation1),
                                   int(TextId::SInformation2),
                                   int(TextId::SVersion),
                                   int(TextId::SKT390),
                                   int(TextId::SKT390Injection),
                                   int(TextId::SOptimal)};
    QTest::newRow("English") << QStringLiteral("en")
                             << (everywhere + QList<int>{int(TextId::SStart), int(TextId::SServiceOK)});
    QTest::newRow("French") << QStringLiteral("fr") << everywhere;
}

// Loads the compiled .qm and asks it for every table id the way the program does: the texts'
// context, the German source in UTF-8, and the identifier as disambiguation. A result must pass
// the form rules. It must also differ from the German unless its id is in sameWord, and must equal
// the German when it is.
void TestTranslations::compiledTextTableIsComplete()
{
    QFETCH(QString, language);
    QFETCH(QList<int>, sameWord);
    QTranslator translator;
    QVERIFY(translator.load(CompiledDir + QStringLiteral("/corvanta_%1.qm").arg(language)));
    QStringList failures;
    for (TextId id : Texts::all()) {
        const QString german = Texts::sourceText(id);
        const QByteArray source = german.toUtf8();
        const QString translated =
            translator.translate(Texts::Context, source.constData(), Texts::identifier(id));
        QStringList problems = formProblems(german, translated);
        // Empty results are left to formProblems. Otherwise the inequality of the two booleans
        // flags both cases: a listed id that was translated, and an unlisted id that was left in
        // German.
        if (!translated.isEmpty() && (translated == german) != sameWord.contains(int(id)))
            problems << (translated == german ? QStringLiteral("left in German")
                                              : QStringLiteral("expected the German word"));
        if (!problems.isEmpty())
            failures << QString::fromLatin1(Texts::identifier(id)) + QStringLiteral(": ") +
                            problems.join(QStringLiteral(", "));
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestTranslations::sourcesListEveryTextOfTheCode()
{
    // lupdate over the code, into copies of the translation sources: a text
    // that the code has and the sources lack (or the other way round) means
    // that the translations were not brought up to date.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only the copy is changed by lupdate. Owner read-write is set because the copy may keep
    // read-only permissions from the tree.
    for (const QString language : {QStringLiteral("en"), QStringLiteral("fr")}) {
        const QString name = QStringLiteral("corvanta_%1.ts").arg(language);
        const QString committed = SourceDir + QStringLiteral("/share/translations/") + name;
        const QString copy = dir.filePath(name);
        QVERIFY(QFile::copy(committed, copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        // -no-obsolete drops texts the code no longer has, -locations none keeps file positions
        // out of the comparison, and German is given as the source language to match the table.
        lupdate.start(QStringLiteral(CORVANTA_LUPDATE),
                      {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none"),
                       QStringLiteral("-source-language"), QStringLiteral("de"),
                       QStringLiteral("-extensions"), QStringLiteral("cpp,h"),
                       SourceDir + QStringLiteral("/src"), QStringLiteral("-ts"), copy});
        // Two minutes at most; the merged channel puts lupdate's error output into the failure
        // message.
        QVERIFY2(lupdate.waitForFinished(120000), "lupdate did not finish");
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 lupdate.readAll().constData());

        QString error;
        // A message is keyed by context, source and comment, so the same German text with another
        // disambiguation counts as a text of its own. Both reads share error, so a failure in
        // either one shows up in the check after them.
        const auto keys = [&error](const QString &path) {
            QSet<QString> result;
            for (const Message &m : readTs(path, &error))
                result << m.context + QLatin1Char('|') + m.source + QLatin1Char('|') + m.comment;
            return result;
        };
        const QSet<QString> inCode = keys(copy);
        const QSet<QString> inSources = keys(committed);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // New texts are the ones lupdate found in the code that the committed file lacks; gone
        // texts are the ones only the committed file has, which -no-obsolete removed from the
        // copy.
        const QStringList missing = (inCode - inSources).values();
        const QStringList stale = (inSources - inCode).values();
        QVERIFY2(missing.isEmpty() && stale.isEmpty(),
                 qPrintable(name +
                            QStringLiteral(" is out of date; run the build target update_translations and "
                                           "translate the new texts.\nNew: ") +
                            missing.join(QStringLiteral("; ")) + QStringLiteral("\nGone: ") +
                            stale.join(QStringLiteral("; "))));
    }
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
