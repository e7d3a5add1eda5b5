#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QIODevice;

namespace ReportEngine {

class Document;
struct DocumentMetadata;

// Writes the document as a PDF/A-1b file (fonts embedded), one PDF page per
// document page in the document's paper size. The title and the document's
// metadata (subject, keywords) go into the file's XMP metadata. The file is replaced
// atomically: on failure an existing file keeps its old content and `error`
// says why, naming the file.
bool writePdf(const Document &document, const QString &path, QString *error = nullptr);
// The same into an open device (for example a buffer that a later step
// turns into another PDF/A part); `name` is the file named in the error.
bool writePdf(const Document &document, QIODevice *device, const QString &name, QString *error = nullptr);

// What an XMP packet of a PDF/A file declares. PDF/A wants the document
// information entries (title, creator, producer, dates) repeated in it.
struct XmpFields
{
    QString title;
    QString creator;
    QString producer;
    QDateTime created;
    QDateTime modified; // invalid: the creation date
    QString subject;
    QStringList keywords;
    int pdfaPart = 1; // 1, 2 or 3, conformance B
};
QByteArray xmpPacket(const XmpFields &fields);
// "2024-03-14T08:00:00+01:00" and "D:20240314080000+01'00'": the date-time
// of the local clock with its offset from UTC, as XMP and PDF write it.
QString xmpDate(const QDateTime &time);
QByteArray pdfDate(const QDateTime &time);

} // namespace ReportEngine
