/*
 * Tests the report project engine from opening a project file to executing a report. Each test
 * writes a JSON project into a temporary directory and points a Project at it. It then opens the
 * project, selects a report, sets parameters and executes into a Document or a stream, and checks
 * what comes out. init runs before every test function and rewrites the good project, so each test
 * starts with a new Project that has no report selected and no parameters. Errors come back
 * through a QString out-parameter and are matched by substring, often together with the project
 * file's native path.
 */
#include "testfiles.h"
#include "reportconnection.h"
#include "reportdocument.h"
#include "reportproject.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ReportEngine;

namespace {

// Wraps a comma-separated list of report objects in a complete project document. extra is spliced
// in raw just before "reports", so it must end in a comma, as the styles and connections arguments
// here do. An empty reports argument gives a project with an empty report list.
QByteArray projectJson(const QByteArray &reports, const QByteArray &extra = QByteArray())
{
    return "{\"format\": \"corvanta-report\", \"version\": 1, " + extra + " \"reports\": [" + reports + "]}";
}

// Two reports; the second page of "ReportOK" draws the shared header of "Common".
const QByteArray goodProject =
    projectJson(R"(
    {"name": "Common", "pages": [{"name": "Header", "components": [
        {"type": "text", "name": "title", "rect": [0, 0, 100, 8], "text": "Kopf"}]}]},
    {"name": "ReportOK", "pages": [{"name": "Page1", "include": ["Common.Header"], "components": [
        {"type": "dataText", "name": "lblZyklus", "rect": [0, 20, 80, 6], "param": "zyklusnr"},
        {"type": "dataText", "name": "dtTrocknung", "rect": [0, 30, 80, 6], "param": "trocknung"},
        {"type": "dataText", "name": "lblVersion", "rect": [0, 40, 80, 6], "param": "version", "style": "big"},
        {"type": "line", "name": "rule", "line": [0, 50, 180, 50]}]}]},
    {"name": "ReportOK_abV222", "pages": [{"name": "Page1", "components": [
        {"type": "dataText", "name": "dtTrocknung", "rect": [0, 30, 80, 6], "param": "trocknung"}]}]}
)",
                R"("styles": {"big": {"font": {"size": 14, "bold": true}, "color": "#204080"}},)");

// The text item that prints `text`, or none.
const DocumentItem *itemWithText(const Document &document, const QString &text)
{
    // Looks only at page 0 and returns the first item that has a line equal to text. The pointer
    // points into document, so it is valid only while that Document lives and is not assigned
    // again.
    for (const DocumentItem &item : document.page(0).items) {
        for (const DocumentLine &line : item.lines) {
            if (line.text == text)
                return &item;
        }
    }
    return nullptr;
}

} // namespace

// Test functions share one temporary directory and one project file path. Qt calls init before
// each of them, which gives every test a new Project bound to a freshly written good project.
class TestReportProject : public QObject
{
    Q_OBJECT

private:
    // Created once for the test object, so files written by one test stay there for later tests
    // until init overwrites the project file.
    QTemporaryDir m_dir;
    QString m_path;
    // Replaced in init before every test function, so parameters, selection and component changes
    // never carry over between tests.
    std::unique_ptr<Project> m_project;

    // Runs the currently selected report into a Document. A failed run only logs a warning and
    // returns an empty document, so the calling test fails at its content checks rather than here.
    Document executed()
    {
        Document document;
        QString error;
        if (!m_project->execute(&document, &error))
            qWarning("execute failed: %s", qPrintable(error));
        return document;
    }

private slots:
    void init();
    void openLoadsOnce();
    void missingFile_data();
    void missingFile();
    void malformedProject_data();
    void malformedProject();
    void selection_data();
    void selection();
    void paramsClearedBetweenExecutions();
    void findByDottedPath_data();
    void findByDottedPath();
    void findOnPage_data();
    void findOnPage();
    void fontColourReachesOutput();
    void styleAndInclude();
    void executeErrors_data();
    void executeErrors();
    void streamStartsAtBeginningOnEveryRun();
};

void TestReportProject::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("Protokoll.rav"));
    // Every test function starts from the three-report project, even after a test overwrote the
    // file with broken or different content.
    QVERIFY(writeFile(m_path, goodProject));
    m_project = std::make_unique<Project>();
    m_project->setProjectFile(m_path);
}

void TestReportProject::openLoadsOnce()
{
    QString error;
    // The first open reads the file and lists the reports in the order they appear in it.
    QVERIFY2(m_project->open(&error), qPrintable(error));
    QVERIFY(m_project->isOpen());
    QCOMPARE(m_project->reportNames(), QStringList({str("Common"), str("ReportOK"), str("ReportOK_abV222")}));

    // A changed file is read again only by a new project object.
    QVERIFY(writeFile(m_path, "broken"));
    // Once open, open returns true without reading the file again, so the broken content is not
    // noticed and all three reports remain.
    QVERIFY(m_project->open(&error));
    QCOMPARE(m_project->reportNames().size(), 3);

    Project fresh;
    fresh.setProjectFile(m_path);
    // A new Project does read the broken file, and the failed open leaves it closed.
    QVERIFY(!fresh.open(&error));
    QVERIFY(!fresh.isOpen());
    // A failed open is retried on the next call.
    QVERIFY(writeFile(m_path, goodProject));
    QVERIFY2(fresh.open(&error), qPrintable(error));

    // Naming another file drops the reports read from the old one; naming
    // the same file again keeps them.
    fresh.setProjectFile(m_path);
    // Naming the file it already uses keeps the project open.
    QVERIFY(fresh.isOpen());
    fresh.setProjectFile(m_path + str(".missing"));
    QVERIFY(!fresh.isOpen());
    QVERIFY(fresh.reportNames().isEmpty());
    // After the path changes, open reads the new path and reports that it does not exist.
    QVERIFY(!fresh.open(&error));
    QVERIFY(error.contains(str("existiert nicht")));
}

void TestReportProject::missingFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected");
    // Two cases: a file name whose file was never written, and no file name at all.
    QTest::newRow("missing file") << str("Fehlt.rav") << str("existiert nicht");
    QTest::newRow("no file given") << QString() << str("keine Berichtsprojektdatei");
}

void TestReportProject::missingFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    Project project;
    // An empty file name maps to an empty path, not to the directory's path, so the second row
    // really passes no file.
    const QString path = fileName.isEmpty() ? QString() : m_dir.filePath(fileName);
    project.setProjectFile(path);
    QString error;
    QVERIFY(!project.open(&error));
    QVERIFY2(error.contains(expected), qPrintable(error));
    // The message must name the path; with the empty path this check is always met.
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY(!project.isOpen());
    // An unopened project refuses both selection and lookup, even for names that exist in the file
    // on disk.
    QVERIFY(!project.selectReport(str("ReportOK")));
    QCOMPARE(project.findComponent(str("ReportOK.Page1")), nullptr);
}

void TestReportProject::malformedProject_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    // One report "R" with one page "P"; %1 marks where withComponent puts the component objects.
    const QByteArray page = R"({"name": "R", "pages": [{"name": "P", "components": [%1]}]})";
    auto withComponent = [&page](const QByteArray &component, const QByteArray &extra = QByteArray()) {
        // replace changes the array it is called on, so it works on a copy of the const template.
        QByteArray report = page;
        return projectJson(report.replace("%1", component), extra);
    };

    QTest::newRow("cut off") << QByteArray(R"({"format": "corvanta-report", "version": 1,)")
                             << str("Syntaxfehler in Zeile 1");
    QTest::newRow("syntax error in line 3")
        << QByteArray("{\n\"format\": \"corvanta-report\",\n\"version\" 1}")
        << str("Syntaxfehler in Zeile 3, Spalte");
    // An empty file is reported as a syntax error, not as a missing project.
    QTest::newRow("empty file") << QByteArray() << str("Syntaxfehler");
    QTest::newRow("not an object") << QByteArray("[1, 2]") << str("kein Berichtsprojekt");
    QTest::newRow("foreign format") << QByteArray(R"({"format": "other", "version": 1})")
                                    << str("kein Berichtsprojekt");
    QTest::newRow("newer version") << QByteArray(R"({"format": "corvanta-report", "version": 2})")
                                   << str("Formatversion 2");
    // Parses as a valid project but lists no report.
    QTest::newRow("no reports") << projectJson("") << str("keinen Bericht");
    // A report without a name is identified by its position, counted from 1.
    QTest::newRow("report without name")
        << projectJson(R"({"pages": []})") << str("Bericht 1: die Eigenschaft \"name\" fehlt");
    QTest::newRow("report without pages")
        << projectJson(R"({"name": "R"})") << str("Bericht \"R\": der Bericht hat keine Seite");
    QTest::newRow("report twice") << projectJson(R"({"name": "R", "pages": [{"name": "P"}]},
                                                     {"name": "R", "pages": [{"name": "P"}]})")
                                  << str("der Name \"R\" ist doppelt vergeben");
    QTest::newRow("page twice") << projectJson(R"({"name": "R", "pages": [{"name": "P"}, {"name": "P"}]})")
                                << str("Seite \"P\": der Name \"P\" ist doppelt vergeben");
    // A dot in a report name is rejected; dotted strings are the lookup paths that findComponent
    // takes.
    QTest::newRow("dot in a name") << projectJson(R"({"name": "R.1", "pages": [{"name": "P"}]})")
                                   << str("ohne Punkt");
    QTest::newRow("margins leave no room")
        << projectJson(R"({"name": "R", "pages": [{"name": "P", "margins": 120}]})") << str("\"margins\"");
    QTest::newRow("unknown page size")
        << projectJson(R"({"name": "R", "pages": [{"name": "P", "size": "B7"}]})") << str("\"size\"");
    // Included pages are named as report.page; both a missing page and a missing report are caught
    // when the project is opened.
    QTest::newRow("included page missing")
        << projectJson(R"({"name": "R", "pages": [{"name": "P", "include": ["R.Nope"]}]})")
        << str("Seite \"P\": die eingebundene Seite \"R.Nope\" gibt es nicht");
    QTest::newRow("included report missing")
        << projectJson(R"({"name": "R", "pages": [{"name": "P", "include": ["Other.P"]}]})")
        << str("die eingebundene Seite \"Other.P\" gibt es nicht");
    // Two pages that include each other are rejected when the project is opened.
    QTest::newRow("include cycle")
        << projectJson(
               R"({"name": "R", "pages": [{"name": "A", "include": ["R.B"]}, {"name": "B", "include": ["R.A"]}]})")
        << str("selbst ein");
    // Components without a name are identified by their position, counted from 1, after the report
    // and page names.
    QTest::newRow("unknown component type")
        << withComponent(R"({"type": "chart", "rect": [0, 0, 10, 10]})")
        << str("Bericht \"R\", Seite \"P\", Komponente 1: unbekannter Komponententyp \"chart\"");
    QTest::newRow("component without type") << withComponent(R"({"name": "x", "rect": [0, 0, 10, 10]})")
                                            << str("Komponente \"x\": die Eigenschaft \"type\" fehlt");
    QTest::newRow("component name twice")
        << withComponent(R"({"type": "text", "name": "a", "rect": [0, 0, 10, 5]},
                            {"type": "text", "name": "a", "rect": [0, 9, 10, 5]})")
        << str("Komponente \"a\": der Name \"a\" ist doppelt vergeben");
    // Unknown property keys are errors, so a misspelt key is caught instead of being ignored.
    QTest::newRow("misspelt property")
        << withComponent(R"({"type": "text", "rect": [0, 0, 10, 5], "colour": "#000000"})")
        << str("unbekannte Eigenschaft \"colour\"");
    // A colour given by name is rejected; the valid colours in this file are all hex strings.
    QTest::newRow("colour by name") << withComponent(
                                           R"({"type": "text", "rect": [0, 0, 10, 5], "color": "red"})")
                                    << str("ungültiger Wert für \"color\"");
    // rect must hold four numbers; a huge width and a zero width for text are rejected as well.
    QTest::newRow("rect of three numbers")
        << withComponent(R"({"type": "text", "rect": [0, 0, 10]})") << str("ungültiger Wert für \"rect\"");
    QTest::newRow("absurd width") << withComponent(R"({"type": "text", "rect": [0, 0, 1e12, 5]})")
                                  << str("ungültiger Wert für \"rect\"");
    QTest::newRow("text without width")
        << withComponent(R"({"type": "text", "rect": [0, 0, 0, 5]})") << str("\"rect\"");
    QTest::newRow("unknown alignment")
        << withComponent(R"({"type": "text", "rect": [0, 0, 10, 5], "align": "justify"})")
        << str("\"align\"");
    QTest::newRow("font size zero") << withComponent(
                                           R"({"type": "text", "rect": [0, 0, 10, 5], "font": {"size": 0}})")
                                    << str("Schrift: ungültiger Wert für \"size\"");
    // A growing data text whose maxHeight (3) is below its rect height (5) is rejected.
    QTest::newRow("limit below height")
        << withComponent(
               R"({"type": "dataText", "rect": [0, 0, 10, 5], "param": "p", "grow": true, "maxHeight": 3})")
        << str("\"maxHeight\"");
    QTest::newRow("style missing") << withComponent(
                                          R"({"type": "text", "rect": [0, 0, 10, 5], "style": "big"})")
                                   << str("den Stil \"big\" gibt es nicht");
    // A style is checked on its own, so "#12" is reported under the style's name even though no
    // component uses the style.
    QTest::newRow("bad style") << withComponent(R"({"type": "text", "rect": [0, 0, 10, 5]})",
                                                R"("styles": {"big": {"fill": "#12"}},)")
                               << str("Stil \"big\": ungültiger Wert für \"fill\"");
    // A data text needs exactly one source: a parameter or a connection field, never both or
    // neither.
    QTest::newRow("data text with param and field")
        << withComponent(R"({"type": "dataText", "rect": [0, 0, 10, 5], "param": "a", "field": "C.x"})",
                         R"("connections": ["C"],)")
        << str("genau eine");
    QTest::newRow("data text without source")
        << withComponent(R"({"type": "dataText", "rect": [0, 0, 10, 5]})") << str("genau eine");
    // The part of field before the dot names a connection, which must also be listed under
    // "connections".
    QTest::newRow("undeclared connection")
        << withComponent(R"({"type": "graphic", "rect": [0, 0, 10, 5], "field": "RvCustomConnection1.Temp"})")
        << str("die Datenverbindung \"RvCustomConnection1\" ist unter \"connections\" nicht angegeben");
    QTest::newRow("field without column")
        << withComponent(R"({"type": "graphic", "rect": [0, 0, 10, 5], "field": "C"})",
                         R"("connections": ["C"],)")
        << str("\"field\"");
    QTest::newRow("line of zero width")
        << withComponent(R"({"type": "line", "line": [0, 0, 10, 0], "lineWidth": 0})")
        << str("\"lineWidth\"");
    // malformedProject writes notes.txt beside the project file, so the second image row gets past
    // the missing-file check and fails on the content check.
    QTest::newRow("image file missing")
        << withComponent(R"({"type": "image", "rect": [0, 0, 10, 5], "file": "logo.svg"})")
        << str("logo.svg");
    QTest::newRow("image not a picture")
        << withComponent(R"({"type": "image", "rect": [0, 0, 10, 5], "file": "notes.txt"})")
        << str("weder ein SVG- noch ein PNG-Bild");
}

void TestReportProject::malformedProject()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    // Written for every row so that the image row always finds a file that is not a picture.
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("notes.txt")), "just words"));
    QVERIFY(writeFile(m_path, content));
    QString error;
    // The Project from init has not been opened yet, so this open reads the malformed content.
    QVERIFY(!m_project->open(&error));
    QVERIFY(!m_project->isOpen());
    QVERIFY2(error.contains(expected), qPrintable(error));
    // The path must appear in double quotes, in native form.
    QVERIFY2(error.contains(QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(m_path))),
             qPrintable(error));
}

void TestReportProject::selection_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::newRow("first batch report") << str("ReportOK") << true;
    QTest::newRow("later firmware") << str("ReportOK_abV222") << true;
    QTest::newRow("missing") << str("ReportFilterwechsel") << false;
    // Report names match exactly, with case, and a dotted page path is not taken as a report name.
    QTest::newRow("case differs") << str("reportok") << false;
    QTest::newRow("page path is no report") << str("ReportOK.Page1") << false;
}

void TestReportProject::selection()
{
    QFETCH(QString, name);
    QFETCH(bool, found);
    QVERIFY(m_project->open());
    // Selecting Common first lets a failing selection show that the earlier choice is dropped, not
    // kept.
    QVERIFY(m_project->selectReport(str("Common")));
    QCOMPARE(m_project->selectReport(name), found);
    // A failed selection leaves no report active, so nothing stale is run.
    QCOMPARE(m_project->selectedReport(), found ? name : QString());
    Document document;
    QString error;
    // A successful run titles the document with the selected report's name.
    QCOMPARE(m_project->execute(&document, &error), found);
    if (found)
        QCOMPARE(document.title(), name);
    else
        QVERIFY2(error.contains(str("kein Bericht ausgewählt")), qPrintable(error));
}

void TestReportProject::paramsClearedBetweenExecutions()
{
    QVERIFY(m_project->open());
    QVERIFY(m_project->selectReport(str("ReportOK")));
    m_project->setParam(str("zyklusnr"), str("4711"));
    m_project->setParam(str("trocknung"), str("Optimal"));
    // A parameter that no component reads is accepted and does not show up in the output.
    m_project->setParam(str("nirgends"), str("harmless"));
    // Setting a name again replaces its value.
    m_project->setParam(str("zyklusnr"), str("4712"));
    QCOMPARE(m_project->params().value(str("zyklusnr")), str("4712"));
    Document first = executed();
    QVERIFY(first.pageTexts(0).contains(str("4712")));
    QVERIFY(first.pageTexts(0).contains(str("Optimal")));
    QVERIFY(!first.pageTexts(0).contains(str("4711")));
    QVERIFY(!first.pageTexts(0).contains(str("harmless")));

    m_project->clearParams();
    QVERIFY(m_project->params().isEmpty());
    m_project->setParam(str("zyklusnr"), str("9"));
    const Document second = executed();
    // Only zyklusnr is set now. The included header text comes first, and the data texts left
    // without a value add no text, so the page holds exactly these two strings.
    QCOMPARE(second.pageTexts(0), QStringList({str("Kopf"), str("9")}));
}

void TestReportProject::findByDottedPath_data()
{
    QTest::addColumn<QString>("path");
    // The type column holds a Component::Type as an int.
    QTest::addColumn<int>("type"); // -1: none
    QTest::newRow("report") << str("ReportOK") << int(Component::Type::Report);
    QTest::newRow("page") << str("ReportOK.Page1") << int(Component::Type::Page);
    QTest::newRow("component") << str("ReportOK.Page1.dtTrocknung") << int(Component::Type::DataText);
    QTest::newRow("line") << str("ReportOK.Page1.rule") << int(Component::Type::Line);
    QTest::newRow("same name in other report")
        << str("ReportOK_abV222.Page1.dtTrocknung") << int(Component::Type::DataText);
    QTest::newRow("missing page") << str("ReportOK.Page2") << -1;
    QTest::newRow("missing component") << str("ReportOK.Page1.nope") << -1;
    // title lives on Common.Header, and including that page does not make title reachable under
    // the including page's path.
    QTest::newRow("included component is not on the path") << str("ReportOK.Page1.title") << -1;
    QTest::newRow("missing report") << str("Nope.Page1") << -1;
    QTest::newRow("too deep") << str("ReportOK.Page1.dtTrocknung.x") << -1;
    QTest::newRow("case differs") << str("ReportOK.page1") << -1;
    // An empty path finds nothing.
    QTest::newRow("empty") << QString() << -1;
}

void TestReportProject::findByDottedPath()
{
    QFETCH(QString, path);
    QFETCH(int, type);
    // Before open, every path gives null, even one that would be found later.
    QCOMPARE(m_project->findComponent(path), nullptr); // not open yet
    QVERIFY(m_project->open());
    Component *component = m_project->findComponent(path);
    if (type < 0) {
        QCOMPARE(component, nullptr);
        return;
    }
    QVERIFY(component);
    QCOMPARE(int(component->type()), type);
    // A found component gives back the very path it was found by.
    QCOMPARE(component->path(), path);
}

void TestReportProject::findOnPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedPath"); // empty: none
    QTest::newRow("own component") << str("ReportOK.Page1") << str("dtTrocknung")
                                   << str("ReportOK.Page1.dtTrocknung");
    QTest::newRow("other report's page")
        << str("ReportOK_abV222.Page1") << str("dtTrocknung") << str("ReportOK_abV222.Page1.dtTrocknung");
    QTest::newRow("from an included page")
        << str("ReportOK.Page1") << str("title") << str("Common.Header.title");
    QTest::newRow("missing") << str("ReportOK.Page1") << str("nope") << QString();
    QTest::newRow("no page") << QString() << str("dtTrocknung") << QString();
    // Only a page works as the scope: a report or a component as the scope finds nothing, and so
    // does a null scope from a failed page lookup.
    QTest::newRow("report instead of page") << str("ReportOK") << str("Page1") << QString();
    QTest::newRow("component instead of page") << str("ReportOK.Page1.rule") << str("rule") << QString();
}

void TestReportProject::findOnPage()
{
    QFETCH(QString, page);
    QFETCH(QString, name);
    QFETCH(QString, expectedPath);
    QVERIFY(m_project->open());
    // The two-argument form looks up a bare name within the given page and the pages it includes.
    // A component from an included page keeps the path of the page that defines it.
    Component *found = m_project->findComponent(name, m_project->findComponent(page));
    QCOMPARE(found ? found->path() : QString(), expectedPath);
}

void TestReportProject::fontColourReachesOutput()
{
    QVERIFY(m_project->open());
    QVERIFY(m_project->selectReport(str("ReportOK")));
    Component *page = m_project->findComponent(str("ReportOK.Page1"));
    Component *drying = m_project->findComponent(str("dtTrocknung"), page);
    // Data texts carry a font whose colour starts as black when no style sets one.
    QVERIFY(drying && drying->hasFont());
    QCOMPARE(drying->fontColor(), QColor(Qt::black));

    // The change is made on the project's component, so it affects the next run, and only the item
    // that component draws; lblZyklus stays black.
    drying->setFontColor(QColor(255, 0, 0));
    m_project->setParam(str("trocknung"), str("Nicht optimal"));
    m_project->setParam(str("zyklusnr"), str("12"));
    Document document = executed();
    // Checks that the item exists before the next lines dereference it.
    QVERIFY(itemWithText(document, str("Nicht optimal")));
    QCOMPARE(itemWithText(document, str("Nicht optimal"))->color, QColor(255, 0, 0));
    QCOMPARE(itemWithText(document, str("12"))->color, QColor(Qt::black));

    // The colour stays with the project across parameter changes and runs.
    m_project->clearParams();
    m_project->setParam(str("trocknung"), str("Optimal"));
    document = executed();
    QCOMPARE(itemWithText(document, str("Optimal"))->color, QColor(255, 0, 0));
    // Only that report's component changed.
    QCOMPARE(m_project->findComponent(str("ReportOK_abV222.Page1.dtTrocknung"))->fontColor(),
             QColor(Qt::black));

    drying->setFontColor(QColor(0, 0, 0));
    document = executed();
    QCOMPARE(itemWithText(document, str("Optimal"))->color, QColor(0, 0, 0));

    // A line has no font; setting one changes nothing.
    Component *rule = m_project->findComponent(str("rule"), page);
    // A line component has no font; setFontColor is ignored and fontColor stays invalid.
    QVERIFY(rule && !rule->hasFont());
    rule->setFontColor(QColor(255, 0, 0));
    QVERIFY(!rule->fontColor().isValid());
}

void TestReportProject::styleAndInclude()
{
    QVERIFY(m_project->open());
    QVERIFY(m_project->selectReport(str("ReportOK")));
    m_project->setParam(str("version"), str("2.22"));
    const Document document = executed();
    // The included header comes first, then the page's own components.
    QCOMPARE(document.pageTexts(0).first(), str("Kopf"));
    const DocumentItem *version = itemWithText(document, str("2.22"));
    QVERIFY(version);
    // The "big" style sets 14 pt bold and #204080, which is compared here as the RGB triple 0x20,
    // 0x40, 0x80.
    QCOMPARE(version->font.pointSize, 14.0);
    QVERIFY(version->font.bold);
    QCOMPARE(version->color, QColor(0x20, 0x40, 0x80));
    // Unstyled text keeps the project's defaults.
    const DocumentItem *header = itemWithText(document, str("Kopf"));
    // Text without a style falls back to 10 pt, not bold.
    QCOMPARE(header->font.pointSize, 10.0);
    QVERIFY(!header->font.bold);
}

void TestReportProject::executeErrors_data()
{
    // Each row says whether to open the project, which report to select (none if empty) and
    // whether to supply the connection object.
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("connection");
    QTest::addColumn<QString>("expected");
    // Not opened, so nothing is selected either; the not-open message is expected, not the
    // nothing-selected one.
    QTest::newRow("not open") << false << QString() << false << str("kein Berichtsprojekt geöffnet");
    QTest::newRow("no report selected") << true << QString() << false << str("kein Bericht ausgewählt");
    QTest::newRow("connection not provided")
        << true << str("Chart") << false
        << str("stellt die Datenverbindung \"RvCustomConnection1\" nicht bereit");
    // The connection is supplied, but its columns list only "Kurve", so the field's "Temp" column
    // cannot be found.
    QTest::newRow("column not declared")
        << true << str("Chart") << true
        << str("die Datenverbindung \"RvCustomConnection1\" hat keine Spalte \"Temp\"");
}

void TestReportProject::executeErrors()
{
    QFETCH(bool, open);
    QFETCH(QString, report);
    QFETCH(bool, connection);
    QFETCH(QString, expected);
    // Overwrites the project that init wrote before it is opened, so open reads this one-report
    // project with a declared connection.
    QVERIFY(writeFile(m_path, projectJson(R"({"name": "Chart", "pages": [{"name": "Page1", "components": [
        {"type": "graphic", "rect": [0, 0, 100, 50], "field": "RvCustomConnection1.Temp"}]}]})",
                                          R"("connections": ["RvCustomConnection1"],)")));
    CustomConnection other;
    // The column callback declares just one graphic column, "Kurve".
    other.onGetCols = [](CustomConnection &c) {
        c.writeField(str("Kurve"), CustomConnection::FieldType::Graphic, 30, QString(), QString());
    };
    // In the not-open row the project stays closed and execute must still fail with a message.
    if (open)
        QVERIFY(m_project->open());
    if (!report.isEmpty())
        QVERIFY(m_project->selectReport(report));
    if (connection)
        m_project->setConnection(str("RvCustomConnection1"), &other);
    QBuffer stream;
    QString error;
    // Executing into a stream reports errors the same way as executing into a Document.
    QVERIFY(!m_project->execute(&stream, &error));
    QVERIFY2(error.contains(expected), qPrintable(error));
}

void TestReportProject::streamStartsAtBeginningOnEveryRun()
{
    QVERIFY(m_project->open());
    QVERIFY(m_project->selectReport(str("ReportOK")));
    QBuffer stream;
    QVERIFY(stream.open(QIODevice::ReadWrite));
    // A 2000-character value makes the first run's output clearly longer than the second.
    m_project->setParam(str("trocknung"), QString(2000, QLatin1Char('x')));
    QVERIFY(m_project->execute(&stream));
    const qint64 longSize = stream.size();
    m_project->clearParams();
    m_project->setParam(str("zyklusnr"), str("7"));
    QVERIFY(m_project->execute(&stream));
    // The second run writes to the same open buffer; a smaller size shows that it replaced the
    // first output instead of appending to it or writing over only its start.
    QVERIFY(stream.size() < longSize);
    Document document;
    QString error;
    // The buffer reads back as the second run alone: the header and the single parameter value.
    QVERIFY2(Document::read(&stream, &document, &error), qPrintable(error));
    QCOMPARE(document.pageTexts(0), QStringList({str("Kopf"), str("7")}));
}

QTEST_MAIN(TestReportProject)
#include "tst_reportproject.moc"
