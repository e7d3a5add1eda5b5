#include "reportpdf.h"

#include "reportdocument.h"
#include "reporttr.h"

#include <QDateTime>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace ReportEngine {

namespace {

QPageLayout pageLayout(const QSizeF &sizeMm)
{
    // A size within a millimetre of a standard one becomes that one, so that
    // an A4 document makes an A4 PDF.
    const QPageSize size(sizeMm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    const auto orientation =
        sizeMm.width() > sizeMm.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// "2024-03-14T08:00:00+01:00": the date-time of the local clock with its offset from UTC.
QString xmpDate(const QDateTime &time)
{
    const int offset = time.offsetFromUtc();
    QString zone = QStringLiteral("Z");
    if (offset != 0) {
        const int minutes = qAbs(offset) / 60;
        zone = QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    }
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + zone;
}

QString xml(const QString &text)
{
    return text.toHtmlEscaped();
}

// The XMP packet of the file. PDF/A wants every entry of the document
// information dictionary in it as well, so it repeats what QPdfWriter writes
// there (title, creator, producer, creation date) besides the metadata that
// only the packet holds (subject, keywords).
QByteArray xmpPacket(const QString &title, const QString &creator, const DocumentMetadata &metadata,
                     const QDateTime &created)
{
    const QString date = xmpDate(created);
    QString x;
    x += QStringLiteral("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n");
    x +=
        QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                       "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n")
            .arg(xml(title));
    if (!metadata.subject.isEmpty()) {
        x += QStringLiteral("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt>"
                            "</dc:description>\n")
                 .arg(xml(metadata.subject));
    }
    if (!metadata.keywords.isEmpty()) {
        x += QStringLiteral("<dc:subject><rdf:Bag>");
        for (const QString &keyword : metadata.keywords)
            x += QStringLiteral("<rdf:li>%1</rdf:li>").arg(xml(keyword));
        x += QStringLiteral("</rdf:Bag></dc:subject>\n");
    }
    x += QStringLiteral("</rdf:Description>\n");
    x += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
                        "<pdf:Producer>%1</pdf:Producer>\n")
             .arg(xml(QStringLiteral("Qt " QT_VERSION_STR)));
    if (!metadata.keywords.isEmpty())
        x += QStringLiteral("<pdf:Keywords>%1</pdf:Keywords>\n")
                 .arg(xml(metadata.keywords.join(QStringLiteral("; "))));
    x += QStringLiteral("</rdf:Description>\n");
    x += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
                        "<xmp:CreatorTool>%1</xmp:CreatorTool>\n"
                        "<xmp:CreateDate>%2</xmp:CreateDate>\n"
                        "<xmp:ModifyDate>%2</xmp:ModifyDate>\n"
                        "<xmp:MetadataDate>%2</xmp:MetadataDate>\n"
                        "</rdf:Description>\n")
             .arg(xml(creator), date);
    x += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                        "<pdfaid:part>1</pdfaid:part>\n"
                        "<pdfaid:conformance>B</pdfaid:conformance>\n"
                        "</rdf:Description>\n"
                        "</rdf:RDF>\n"
                        "</x:xmpmeta>\n"
                        "<?xpacket end='w'?>");
    return x.toUtf8();
}

} // namespace

bool writePdf(const Document &document, const QString &path, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto failed = [error, &shown](const QString &reason) {
        if (error)
            *error = Tr::tr("Die PDF-Datei \"%1\" kann nicht geschrieben werden: %2").arg(shown, reason);
        return false;
    };
    if (document.pageCount() == 0)
        return failed(Tr::tr("das Berichtsdokument hat keine Seiten."));

    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setTitle(document.title());
        // Dated just before the writer dates its information dictionary (when
        // the painter begins), as the packet the writer would make itself.
        writer.setDocumentXmpMetadata(
            xmpPacket(document.title(), writer.creator(), document.metadata(), QDateTime::currentDateTime()));
        writer.setResolution(1200);
        writer.setPageLayout(pageLayout(document.pageSizeMm(0)));
        QPainter painter;
        if (!painter.begin(&writer))
            return failed(Tr::tr("die PDF-Ausgabe lässt sich nicht beginnen."));
        for (int i = 0; i < document.pageCount(); ++i) {
            if (i > 0) {
                writer.setPageLayout(pageLayout(document.pageSizeMm(i)));
                if (!writer.newPage())
                    return failed(Tr::tr("die PDF-Ausgabe lässt sich nicht beginnen."));
            }
            const QRectF paper = writer.pageLayout().fullRectPixels(writer.resolution());
            document.renderPage(i, &painter, paper);
        }
        if (!painter.end())
            return failed(file.errorString());
    }
    if (file.error() != QFileDevice::NoError || !file.commit())
        return failed(file.errorString());
    return true;
}

} // namespace ReportEngine
