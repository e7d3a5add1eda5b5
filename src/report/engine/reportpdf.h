#pragma once

#include <QString>

namespace ReportEngine {

class Document;

// Writes the document as a PDF/A-1b file (fonts embedded), one PDF page per
// document page in the document's paper size. The title and the document's
// metadata (subject, keywords) go into the file's XMP metadata. The file is replaced
// atomically: on failure an existing file keeps its old content and `error`
// says why, naming the file.
bool writePdf(const Document &document, const QString &path, QString *error = nullptr);

} // namespace ReportEngine
