#pragma once

#include "reportcomponent.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace ReportEngine {

struct ProjectModel
{
    std::vector<std::unique_ptr<Component>> reports;
    QStringList connections;
};

// Reads a project file's content into reports, pages and components.
// `filePath` names the file in errors and is the base of relative picture
// paths. On failure `error` says in German what is wrong and where.
bool parseProject(const QByteArray &content, const QString &filePath, ProjectModel *model, QString *error);

} // namespace ReportEngine
