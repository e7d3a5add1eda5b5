#pragma once

#include <QFont>
#include <QString>

namespace ReportEngine {

struct DocumentFont;

// The family used where a project names none. It is installed on our Linux
// machines; elsewhere resolveFontFamily falls back.
QString defaultFontFamily();

// An installed family for `requested`: the family itself when installed,
// otherwise the first installed of a few common sans-serif families, the
// system's general font, or any installed family. Without an installed
// family, offscreen rendering would silently draw empty boxes.
QString resolveFontFamily(const QString &requested);

// The font of a document font, sized in points.
QFont makeFont(const DocumentFont &font);

} // namespace ReportEngine
