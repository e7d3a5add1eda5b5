#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

// A file that a PDF/A-3 document carries inside as an associated file: the
// evidence the document was made from, extractable byte for byte.
struct AssociatedFile
{
    QString fileName;
    QByteArray bytes;
    QString mimeType = QStringLiteral("application/octet-stream");
    QString description;
    QString relationship = QStringLiteral("Source"); // AFRelationship: Source, Data, Alternative, ...
    QDateTime modified;                              // invalid: not given
};

// What the PDF says about itself beyond what the writer put in it.
struct PdfA3Metadata
{
    QString subject;
    QStringList keywords;
    QDateTime created; // invalid: now
};

// Turns a PDF/A-1b of the report engine into PDF/A-3b: the files are
// embedded (EmbeddedFiles name tree) and associated with the document (the
// catalog's /AF), the XMP packet declares part 3 and repeats the
// information dictionary, whose dates it sets to `metadata.created`; the
// output intent, fonts and pages stay as they are. False with a reason when
// the PDF cannot be read or written.
bool makePdfA3(const QByteArray &pdfA1, const std::vector<AssociatedFile> &files,
               const PdfA3Metadata &metadata, QByteArray *pdfA3, QString *error = nullptr);
