/*
 * Turns a laid-out report document into a PDF/A-1b file. The path overload opens a save file and
 * passes it to the device overload. That overload builds an XMP packet from the document's title,
 * subject and keywords, sets each page's layout from its size in millimetres, and paints each page
 * through the document's renderPage. The two date helpers write the same instant in XMP and in PDF
 * date syntax. Every failure comes back as a German message that names the file with native
 * separators.
 */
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
    // A square page counts as portrait. Margins are zero because the document paints the whole
    // sheet.
    const auto orientation =
        sizeMm.width() > sizeMm.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

// Writes the local time followed by its UTC offset, or "Z" when the offset is zero.
QString xmpDate(const QDateTime &time)
{
    const int offset = time.offsetFromUtc();
    QString zone = QStringLiteral("Z");
    if (offset != 0) {
        // offsetFromUtc is in seconds. For example, -5400 gives 90 minutes, so the zone is
        // "-01:30".
        const int minutes = qAbs(offset) / 60;
        zone = QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    }
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + zone;
}

// Same rule in PDF date syntax. An offset of +3600 gives "D:20...+01'00'", with the apostrophes
// around the minutes.
QByteArray pdfDate(const QDateTime &time)
{
    const int offset = time.offsetFromUtc();
    QByteArray zone = "Z";
    if (offset != 0) {
        const int minutes = qAbs(offset) / 60;
        zone = QByteArray(offset < 0 ? "-" : "+") + QByteArray::number(minutes / 60).rightJustified(2, '0') +
               '\'' + QByteArray::number(minutes % 60).rightJustified(2, '0') + '\'';
    }
    return "D:" + time.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + zone;
}

QByteArray xmpPacket(const XmpFields &fields)
{
    const auto xml = [](const QString &text) { return text.toHtmlEscaped(); };
    const QString created = xmpDate(fields.created);
    // An invalid modification time falls back to the creation time. writePdf never sets one, so
    // both dates come out equal.
    const QString modified = xmpDate(fields.modified.isValid() ? fields.modified : fields.created);
    QString x;
    x += QStringLiteral("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n");
    x +=
        QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                       "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n")
            .arg(xml(fields.title));
    // Optional elements are left out when empty, so no empty description or keyword bag appears.
    if (!fields.subject.isEmpty()) {
        x += QStringLiteral("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt>"
                            "</dc:description>\n")
                 .arg(xml(fields.subject));
    }
    if (!fields.keywords.isEmpty()) {
        x += QStringLiteral("<dc:subject><rdf:Bag>");
        for (const QString &keyword : fields.keywords)
            x += QStringLiteral("<rdf:li>%1</rdf:li>").arg(xml(keyword));
        x += QStringLiteral("</rdf:Bag></dc:subject>\n");
    }
    x += QStringLiteral("</rdf:Description>\n");
    x += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
                        "<pdf:Producer>%1</pdf:Producer>\n")
             .arg(xml(fields.producer));
    // The keywords appear twice: as an RDF bag for dc:subject and joined with "; " for
    // pdf:Keywords.
    if (!fields.keywords.isEmpty())
        x += QStringLiteral("<pdf:Keywords>%1</pdf:Keywords>\n")
                 .arg(xml(fields.keywords.join(QStringLiteral("; "))));
    x += QStringLiteral("</rdf:Description>\n");
    x += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
                        "<xmp:CreatorTool>%1</xmp:CreatorTool>\n"
                        "<xmp:CreateDate>%2</xmp:CreateDate>\n"
                        "<xmp:ModifyDate>%3</xmp:ModifyDate>\n"
                        "<xmp:MetadataDate>%3</xmp:MetadataDate>\n"
                        "</rdf:Description>\n")
             .arg(xml(fields.creator), created, modified);
    // The declared conformance level is fixed at B, which matches the A1b version the writer is
    // set to. The part number comes from the caller's fields.
    x += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                        "<pdfaid:part>%1</pdfaid:part>\n"
                        "<pdfaid:conformance>B</pdfaid:conformance>\n"
                        "</rdf:Description>\n"
                        "</rdf:RDF>\n"
                        "</x:xmpmeta>\n"
                        "<?xpacket end='w'?>")
             .arg(fields.pdfaPart);
    return x.toUtf8();
}

// On success the PDF is complete on `device`; `name` is used only in error messages.
bool writePdf(const Document &document, QIODevice *device, const QString &name, QString *error)
{
    const QString shown = QDir::toNativeSeparators(name);
    auto failed = [error, &shown](const QString &reason) {
        if (error)
            *error = Tr::tr("Die PDF-Datei \"%1\" kann nicht geschrieben werden: %2").arg(shown, reason);
        return false;
    };
    // Checked first because the first page's size is needed before painting begins.
    if (document.pageCount() == 0)
        return failed(Tr::tr("das Berichtsdokument hat keine Seiten."));

    QPdfWriter writer(device);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setTitle(document.title());
    // Dated just before the writer dates its information dictionary (when
    // the painter begins), as the packet the writer would make itself.
    XmpFields xmp;
    xmp.title = document.title();
    xmp.creator = writer.creator();
    xmp.producer = QStringLiteral("Qt " QT_VERSION_STR);
    xmp.created = QDateTime::currentDateTime();
    xmp.subject = document.metadata().subject;
    xmp.keywords = document.metadata().keywords;
    writer.setDocumentXmpMetadata(xmpPacket(xmp));
    // At 1200 dpi, fullRectPixels turns a 210 mm width into about 9921 device pixels for
    // renderPage.
    writer.setResolution(1200);
    // Must be set before painter.begin, since the first page takes the layout in force when
    // painting starts.
    writer.setPageLayout(pageLayout(document.pageSizeMm(0)));
    QPainter painter;
    if (!painter.begin(&writer))
        return failed(Tr::tr("die PDF-Ausgabe lässt sich nicht beginnen."));
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0) {
            // The layout is changed before newPage so the new page gets this page's size. The
            // current page keeps its own size.
            writer.setPageLayout(pageLayout(document.pageSizeMm(i)));
            if (!writer.newPage())
                return failed(Tr::tr("die PDF-Ausgabe lässt sich nicht beginnen."));
        }
        const QRectF paper = writer.pageLayout().fullRectPixels(writer.resolution());
        document.renderPage(i, &painter, paper);
    }
    // end() finishes the file on the device, so write errors show up here.
    if (!painter.end())
        return failed(device->errorString());
    return true;
}

bool writePdf(const Document &document, const QString &path, QString *error)
{
    QSaveFile file(path);
    // Without a direct-write fallback, the target is only ever replaced through commit. A failed
    // write therefore leaves any existing file untouched.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = Tr::tr("Die PDF-Datei \"%1\" kann nicht geschrieben werden: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    // The inner call has already filled `error`. Returning without commit discards the temporary
    // file.
    if (!writePdf(document, &file, path, error))
        return false;
    // A write error recorded during painting also blocks the commit, even when end() reported
    // success.
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        if (error)
            *error = Tr::tr("Die PDF-Datei \"%1\" kann nicht geschrieben werden: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

} // namespace ReportEngine
