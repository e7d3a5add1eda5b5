#pragma once

#include "reportdocument.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>

namespace ReportEngine {

class Component;
class CustomConnection;

// A text broken into lines for a box of a given width.
struct TextBlock
{
    QVector<DocumentLine> lines; // baselines from the top of the first line
    QVector<double> widths;      // natural width of each line, mm
    double lineSpacing = 0;      // mm from baseline to baseline
    double lineHeight = 0;       // mm of one line, ascent plus descent
    double ascent = 0;

    double height() const { return lines.isEmpty() ? 0 : (lines.size() - 1) * lineSpacing + lineHeight; }
};

// Breaks `text` at its line feeds and, with `wrap`, at word boundaries (or
// anywhere in a word wider than the box). Trailing line feeds add no line.
// The measures are taken without hinting, so they hold at every resolution.
TextBlock layoutText(const QString &text, const DocumentFont &font, double widthMm, bool wrap);

// Runs `report` into `document`: asks the connections that its components
// use for their columns and row, fills in the parameters, lets growing texts
// push the components below them down, and adds one document page per page.
bool layoutReport(const Component &report, const QMap<QString, QString> &params,
                  const QHash<QString, CustomConnection *> &connections, const QString &projectFile,
                  Document *document, QString *error);

} // namespace ReportEngine
