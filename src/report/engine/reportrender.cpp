/*
 * Draws one page of a Document with a QPainter, scaling the page's millimetre coordinates into a
 * target rectangle while keeping the page's aspect ratio. Text, line, box and picture items are
 * drawn in page order, so later items paint over earlier ones. Pictures are decoded on first use
 * into a PictureCache held by the document and reused by later calls. The painter's state is saved
 * on entry and restored before returning.
 */
#include "reportdocument.h"
#include "reportfonts.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>
#include <vector>

namespace ReportEngine {

// One slot per document picture, index-aligned with the document's picture list; an SVG fills
// `svgs`, a PNG fills `images`, and `decoded` marks a slot as tried.
struct PictureCache
{
    std::vector<std::unique_ptr<QSvgRenderer>> svgs;
    std::vector<QImage> images;
    std::vector<bool> decoded;
};

namespace {

// Pictures are drawn on white paper; flattening their transparency here
// keeps PDF/A output (which allows none) looking like the preview.
QImage decodePng(const QByteArray &data)
{
    // Copied because QBuffer wraps a non-const byte array.
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    QImage image = reader.read();
    // A null image is returned as is and later draws nothing; an opaque image needs no flattening.
    if (image.isNull() || !image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

} // namespace

void Document::renderPage(int index, QPainter *painter, const QRectF &target) const
{
    if (!painter || !painter->isActive() || index < 0 || index >= m_pages.size() || target.isEmpty())
        return;
    const DocumentPage &page = m_pages.at(index);
    if (page.sizeMm.isEmpty())
        return;
    // Example: an A4 page of 210×297 mm into a 420×600 target gives scale min(2, 2.02) = 2, a
    // 420×594 page and, centred, origin y = 300 − 297 = 3, so 3 px margins above and below.
    const double scale = qMin(target.width() / page.sizeMm.width(), target.height() / page.sizeMm.height());
    const QPointF origin = target.center() - QPointF(page.sizeMm.width(), page.sizeMm.height()) * (scale / 2);
    auto map = [&](const QPointF &point) { return origin + point * scale; };
    auto mapRect = [&](const QRectF &rect) { return QRectF(map(rect.topLeft()), rect.size() * scale); };

    // The cache is sized to the number of pictures the document has when it first renders.
    if (!m_cache) {
        m_cache = std::make_shared<PictureCache>();
        m_cache->svgs.resize(m_pictures.size());
        m_cache->images.resize(m_pictures.size());
        m_cache->decoded.resize(m_pictures.size(), false);
    }

    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                            QPainter::SmoothPixmapTransform);
    // Limits drawing to the page's content area, intersected with any clip the caller has already
    // set.
    painter->setClipRect(mapRect(page.contentMm),
                         painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // Font sizes are given in points of the painter's device; this factor
    // turns the document's points into points at the drawing scale.
    const double dpi = painter->device() ? painter->device()->logicalDpiY() : 96;
    // Example: at 2 px/mm on a 96 dpi device the factor is 2·25.4/96 ≈ 0.529, so 10 pt becomes
    // 5.29 pt, which is about 7.06 px, the same as 10 pt (3.53 mm) at 2 px/mm.
    const double fontFactor = scale * 25.4 / dpi;

    for (const DocumentItem &item : page.items) {
        switch (item.kind) {
        case DocumentItem::Kind::Text: {
            QFont font = makeFont(item.font);
            const double pointSize = item.font.pointSize * fontFactor;
            // Sizes that shrink to almost nothing at small scales are skipped.
            if (item.lines.isEmpty() || pointSize <= 0.01)
                break;
            font.setPointSizeF(pointSize);
            painter->setFont(font);
            painter->setPen(item.color);
            const QFontMetricsF metrics(font, painter->device());
            const QRectF box = mapRect(item.rect);
            if (item.clip) {
                painter->save();
                // The clip reaches at least the last line's baseline plus descent, so that line's
                // descenders survive even when the box ends higher; left and right stay at the box
                // edges.
                const double bottom =
                    qMax(box.bottom(), map(QPointF(0, item.lines.last().baseline)).y() + metrics.descent());
                painter->setClipRect(QRectF(box.left(), box.top(), box.width(), bottom - box.top()),
                                     Qt::IntersectClip);
            }
            for (const DocumentLine &line : item.lines) {
                double x = box.left();
                if (item.align != DocumentItem::Align::Left) {
                    // Right and centred lines are measured one by one with metrics of the scaled
                    // font, so alignment holds at every drawing scale.
                    const double width = metrics.horizontalAdvance(line.text);
                    x = item.align == DocumentItem::Align::Right ? box.right() - width
                                                                 : box.center().x() - width / 2;
                }
                painter->drawText(QPointF(x, map(QPointF(0, line.baseline)).y()), line.text);
            }
            if (item.clip)
                painter->restore();
            break;
        }
        case DocumentItem::Kind::Line: {
            // The width in millimetres is scaled like the coordinates; a flat cap ends the line
            // exactly at its end points.
            QPen pen(item.color, item.penWidth * scale);
            pen.setCapStyle(Qt::FlatCap);
            painter->setPen(pen);
            // A line item runs from its rectangle's top-left to its bottom-right corner, so a
            // horizontal line has a rectangle of height zero.
            painter->drawLine(map(item.rect.topLeft()), map(item.rect.bottomRight()));
            break;
        }
        case DocumentItem::Kind::Box: {
            const QRectF box = mapRect(item.rect);
            if (item.fill.isValid())
                painter->fillRect(box, item.fill);
            // The fill is painted first so the outline lies over it; NoBrush keeps drawRect from
            // filling again and miter joins give square corners.
            if (item.penWidth > 0) {
                QPen pen(item.color, item.penWidth * scale);
                pen.setJoinStyle(Qt::MiterJoin);
                painter->setPen(pen);
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(box);
            }
            break;
        }
        case DocumentItem::Kind::Picture: {
            const auto picture = std::size_t(item.picture);
            // A negative index, or one beyond the pictures counted when the cache was made, draws
            // nothing.
            if (item.picture < 0 || picture >= m_cache->decoded.size())
                break;
            const DocumentPicture &source = m_pictures.at(item.picture);
            if (!m_cache->decoded[picture]) {
                // Marked before decoding so data that fails to decode is not tried again on later
                // pages or calls.
                m_cache->decoded[picture] = true;
                if (source.format == DocumentPicture::Format::Svg) {
                    m_cache->svgs[picture] = std::make_unique<QSvgRenderer>(source.data);
                    m_cache->svgs[picture]->setAspectRatioMode(Qt::KeepAspectRatio);
                } else {
                    m_cache->images[picture] = decodePng(source.data);
                }
            }
            // The SVG renderer keeps the picture's aspect ratio inside the rectangle, while
            // drawImage stretches a PNG to fill it.
            if (const auto &svg = m_cache->svgs[picture]; svg && svg->isValid())
                svg->render(painter, mapRect(item.rect));
            else if (!m_cache->images[picture].isNull())
                painter->drawImage(mapRect(item.rect), m_cache->images[picture]);
            break;
        }
        }
    }
    painter->restore();
}

} // namespace ReportEngine
