/*
 * Holds one report project. setProjectFile names the file, open parses it once into owned report
 * components, selectReport points at one of them, and setParam and setConnection gather what a run
 * needs. execute then lays out the selected report with those parameters and connections into a
 * Document carrying the project's metadata. Naming another file drops the reports and the
 * selection, so open and selectReport must run again before execute.
 */
#include "reportproject.h"

#include "reportconnection.h"
#include "reportdocument.h"
#include "reportlayout.h"
#include "reportmodel.h"
#include "reportparser.h"
#include "reporttr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ReportEngine {

Project::Project() = default;
Project::~Project() = default;

// The same path is a no-op and keeps the loaded reports and the selection.
void Project::setProjectFile(const QString &path)
{
    if (path == m_file)
        return;
    // Another file: the reports of the old one are gone; the next open reads the new one.
    m_file = path;
    m_open = false;
    m_selected = nullptr;
    m_reports.clear();
}

bool Project::open(QString *error)
{
    if (m_open)
        return true;
    auto failed = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (m_file.isEmpty())
        return failed(Tr::tr("Es ist keine Berichtsprojektdatei angegeben."));
    const QString shown = QDir::toNativeSeparators(m_file);
    if (!QFileInfo::exists(m_file))
        return failed(Tr::tr("Die Berichtsprojektdatei \"%1\" existiert nicht.").arg(shown));
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly))
        return failed(Tr::tr("Die Berichtsprojektdatei \"%1\" kann nicht gelesen werden: %2")
                          .arg(shown, file.errorString()));
    ProjectModel model;
    if (!parseProject(file.readAll(), m_file, &model, error))
        return false;
    // The project takes ownership of the parsed reports; the selection is reset because it could
    // only point into the reports just replaced.
    m_reports = std::move(model.reports);
    m_declaredConnections = model.connections;
    m_selected = nullptr;
    m_open = true;
    return true;
}

QStringList Project::reportNames() const
{
    QStringList names;
    for (const auto &report : m_reports)
        names << report->name();
    return names;
}

bool Project::selectReport(const QString &fullName)
{
    // Cleared first so an unknown name leaves nothing selected; the loop does not stop, so with
    // duplicate names the last one in file order is selected.
    m_selected = nullptr;
    for (const auto &report : m_reports) {
        if (report->name() == fullName)
            m_selected = report.get();
    }
    return m_selected != nullptr;
}

QString Project::selectedReport() const
{
    return m_selected ? m_selected->name() : QString();
}

void Project::setDocumentMetadata(const DocumentMetadata &metadata)
{
    m_metadata = metadata;
}

void Project::clearParams()
{
    m_params.clear();
}

void Project::setParam(const QString &name, const QString &text)
{
    m_params.insert(name, text);
}

Component *Project::findComponent(const QString &dottedPath) const
{
    // Example: "Report.Page.Box" gives three parts: the report named "Report", its child "Page",
    // then that child's "Box". More than three parts find nothing.
    const QStringList parts = dottedPath.split(QLatin1Char('.'));
    if (parts.size() > 3)
        return nullptr;
    Component *current = nullptr;
    for (const auto &report : m_reports) {
        if (report->name() == parts.at(0))
            current = report.get();
    }
    // A missing child makes `current` null, which ends the walk and returns null.
    for (int i = 1; current && i < parts.size(); ++i)
        current = current->child(parts.at(i));
    return current;
}

Component *Project::findComponent(const QString &name, Component *page) const
{
    // Only a page is searched: its own children first, then each included page in order, depth
    // first, so an own component hides one of the same name on an included page.
    if (!page || page->type() != Component::Type::Page)
        return nullptr;
    if (Component *own = page->child(name))
        return own;
    for (Component *included : page->setup().includes) {
        if (Component *found = findComponent(name, included))
            return found;
    }
    return nullptr;
}

void Project::setConnection(const QString &name, CustomConnection *connection)
{
    // Only the pointer is stored; null removes the name so later runs see no connection for it.
    if (connection)
        m_connections.insert(name, connection);
    else
        m_connections.remove(name);
}

bool Project::execute(Document *document, QString *error)
{
    auto failed = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!m_open)
        return failed(Tr::tr("Es ist kein Berichtsprojekt geöffnet."));
    if (!m_selected)
        return failed(Tr::tr("Im Berichtsprojekt \"%1\" ist kein Bericht ausgewählt.")
                          .arg(QDir::toNativeSeparators(m_file)));
    // Laid out into a local document, so `*document` is assigned only on success and keeps its
    // contents on failure.
    Document result;
    if (!layoutReport(*m_selected, m_params, m_connections, m_file, &result, error))
        return false;
    result.setMetadata(m_metadata);
    *document = result;
    return true;
}

bool Project::execute(QIODevice *stream, QString *error)
{
    if (!stream) {
        if (error)
            *error = Tr::tr("Das Berichtsdokument kann nicht geschrieben werden: kein Datenstrom.");
        return false;
    }
    Document document;
    // The document is written only when the run succeeded; a failed run leaves the stream
    // untouched.
    return execute(&document, error) && document.write(stream, error);
}

} // namespace ReportEngine
