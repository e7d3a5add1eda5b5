/*
 * Recognises PNG and SVG picture data by content, reads a picture's own size and centres that size
 * in a layout box. intrinsicPictureSize reads any format other than SVG as PNG, so the format it
 * gets should come from detectPictureFormat.
 */
#include "reportpicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QSvgRenderer>

namespace ReportEngine {

namespace {

bool looksLikeSvg(const QByteArray &data)
{
    int start = 0;
    if (data.startsWith("\xEF\xBB\xBF"))
        start = 3;
    while (start < data.size() && QChar::isSpace(uchar(data.at(start))))
        ++start;
    // Only the first byte after the three-byte prefix and any whitespace must be '<'; the search
    // for "<svg" then covers just the first 4096 bytes.
    if (start >= data.size() || data.at(start) != '<')
        return false;
    // The root element follows the XML declaration, comments and a doctype.
    return data.left(4096).contains("<svg");
}

} // namespace

bool detectPictureFormat(const QByteArray &data, DocumentPicture::Format *format)
{
    // `format` is written only when true is returned; on false it keeps its earlier value.
    if (data.startsWith("\x89PNG\r\n\x1A\n")) {
        *format = DocumentPicture::Format::Png;
        return true;
    }
    if (looksLikeSvg(data)) {
        *format = DocumentPicture::Format::Svg;
        return true;
    }
    return false;
}

QSizeF intrinsicPictureSize(DocumentPicture::Format format, const QByteArray &data)
{
    if (format == DocumentPicture::Format::Svg) {
        QSvgRenderer renderer(data);
        if (!renderer.isValid())
            return QSizeF();
        const QRectF viewBox = renderer.viewBoxF();
        if (!viewBox.isEmpty())
            return viewBox.size();
        return renderer.defaultSize().isEmpty() ? QSizeF() : QSizeF(renderer.defaultSize());
    }
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    return size.isEmpty() ? QSizeF() : QSizeF(size);
}

QRectF fitPicture(const QSizeF &pictureSize, const QRectF &box)
{
    // An empty size or box returns the box unchanged, so a picture of unknown size fills its whole
    // box.
    if (pictureSize.isEmpty() || box.isEmpty())
        return box;
    // Example: a 200×100 picture in a 50×50 box at (0,0) scales to 50×25 and, centred on (25,25),
    // becomes (0, 12.5, 50, 25).
    const QSizeF fitted = pictureSize.scaled(box.size(), Qt::KeepAspectRatio);
    QRectF result(QPointF(), fitted);
    result.moveCenter(box.center());
    return result;
}

} // namespace ReportEngine
