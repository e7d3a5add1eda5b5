#include "reportpdf.h"

#include "reportdocument.h"
#include "reporttr.h"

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
