#pragma once

#include "reportcomponent.h"
#include "reportdocument.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QIODevice;

namespace ReportEngine {

class CustomConnection;

// A report project: the reports of one project file, the text parameters the
// program sets, and the program's data connections. The program selects a
// report, fills parameters and runs the report into a document stream.
// Needs a QGuiApplication (fonts).
class Project
{
public:
    Project();
    ~Project();
    Q_DISABLE_COPY_MOVE(Project)

    void setProjectFile(const QString &path);
    QString projectFile() const { return m_file; }

    // Loads the project file. Once loaded, later calls do nothing and return
    // true. A missing file or a malformed project returns false with a
    // German error that names the file and what is wrong.
    bool open(QString *error = nullptr);
    bool isOpen() const { return m_open; }
    // The names of the reports, in the order of the file.
    QStringList reportNames() const;

    // Makes the report of this exact name the active one; false (and no
    // report active) when the project has none of that name.
    bool selectReport(const QString &fullName);
    QString selectedReport() const;

    // Given to every document the project runs from now on (see DocumentMetadata).
    void setDocumentMetadata(const DocumentMetadata &metadata);
    const DocumentMetadata &documentMetadata() const { return m_metadata; }

    void clearParams();
    // A parameter that no component shows is kept and harmless.
    void setParam(const QString &name, const QString &text);
    QMap<QString, QString> params() const { return m_params; }

    // "Report", "Report.Page" or "Report.Page.Component"; none when not open
    // or not found.
    Component *findComponent(const QString &dottedPath) const;
    // A component of that name on `page`, or on a page it includes.
    Component *findComponent(const QString &name, Component *page) const;

    // The program's connection for the project's connection name; the
    // connection stays owned by the caller and must outlive its use.
    void setConnection(const QString &name, CustomConnection *connection);

    // Runs the selected report and writes the document into `stream` from
    // its start (the device is opened for writing when it is closed).
    bool execute(QIODevice *stream, QString *error = nullptr);
    // The same into a document, without a stream.
    bool execute(Document *document, QString *error = nullptr);

private:
    QString m_file;
    bool m_open = false;
    std::vector<std::unique_ptr<Component>> m_reports;
    QStringList m_declaredConnections;
    Component *m_selected = nullptr;
    QMap<QString, QString> m_params;
    DocumentMetadata m_metadata;
    QHash<QString, CustomConnection *> m_connections;
};

} // namespace ReportEngine
