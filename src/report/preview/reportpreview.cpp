/*
 * Shows a report document as pages stacked top to bottom inside a scroll area whose only widget is
 * a PageView holding the document and the zoom. Loading a document, clearing it and changing the
 * zoom all end in relayout, which drops the cached page pixmaps and resizes the view to the widest
 * page plus side gaps by the summed page heights plus gaps. paintEvent walks the same layout on
 * every repaint, centres each page horizontally and renders only pages that touch the repaint
 * rectangle. zoomPageFactor only computes a fitting zoom; the caller passes it to setZoomFactor.
 */
#include "reportpreview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <cmath>

namespace {

// Space around and between the pages, as a share of the page width.
const double gapShare = 0.02;
// Used when the document has no pages, so gap() and the page sizes stay defined for an empty view.
const QSizeF a4Mm(210, 297);

} // namespace

// The pages at the current zoom; each page is drawn into a pixmap once per
// zoom, since scrolling repaints often.
class ReportPreview::PageView final : public QWidget
{
public:
    explicit PageView(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    ReportEngine::Document document;
    // In percent; the 5 to 800 bounds are enforced only by setZoomFactor, not here.
    double zoom = 50;

    // At 100 percent and 96 logical dpi this gives 96 / 25.4 ≈ 3.78 pixels per mm, so an A4 page
    // 210 mm wide is about 794 pixels.
    double pixelsPerMm() const { return zoom / 100.0 * logicalDpiX() / 25.4; }
    // Always taken from the first page: at 100 percent and 96 dpi, 210 × 3.78 × 0.02 ≈ 15.9,
    // rounded to 16 pixels.
    int gap() const { return qRound(pageSizeMm(0).width() * pixelsPerMm() * gapShare); }

    QSizeF pageSizeMm(int index) const
    {
        return document.pageCount() > 0 ? document.pageSizeMm(index) : a4Mm;
    }

    QSize pagePixels(int index) const
    {
        const QSizeF size = pageSizeMm(index) * pixelsPerMm();
        // At least one pixel each way, so a tiny zoom never asks for an empty pixmap.
        return QSize(qMax(1, qRound(size.width())), qMax(1, qRound(size.height())));
    }

    void relayout()
    {
        // Clearing before resizing leaves every slot null, so each page is drawn anew at the new
        // zoom on its next paint.
        m_cache.clear();
        m_cache.resize(document.pageCount());
        int width = 0;
        int height = gap();
        for (int i = 0; i < document.pageCount(); ++i) {
            const QSize page = pagePixels(i);
            width = qMax(width, page.width());
            height += page.height() + gap();
        }
        // One gap above the first page and one after every page; an empty document gets a
        // zero-size view.
        resize(document.pageCount() > 0 ? QSize(width + 2 * gap(), height) : QSize(0, 0));
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().color(QPalette::Dark));
        int top = gap();
        for (int i = 0; i < document.pageCount(); ++i) {
            const QSize size = pagePixels(i);
            // The same sizes and gaps as relayout, so the pages fill exactly the height the view
            // was given.
            const QRect pageRect(QPoint((width() - size.width()) / 2, top), size);
            top += size.height() + gap();
            if (!pageRect.intersects(event->rect()))
                continue;
            const double ratio = devicePixelRatioF();
            QPixmap &cached = m_cache[i];
            // Redrawn when not drawn yet or when the device pixel ratio differs from the one the
            // pixmap was made for.
            if (cached.isNull() || !qFuzzyCompare(cached.devicePixelRatio(), ratio)) {
                // Backing size in device pixels: at ratio 1.5 a 794-pixel-wide page needs 1191
                // pixels.
                cached = QPixmap(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)));
                cached.setDevicePixelRatio(ratio);
                cached.fill(Qt::white);
                QPainter pagePainter(&cached);
                document.renderPage(i, &pagePainter, QRectF(QPointF(), QSizeF(size)));
            }
            painter.drawPixmap(pageRect.topLeft(), cached);
        }
    }

private:
    QVector<QPixmap> m_cache;
};

// The widget is not resizable, so the scroll area keeps the size relayout sets and scrolls over
// it; the first relayout sizes the empty view to zero.
ReportPreview::ReportPreview(QWidget *parent) : QScrollArea(parent), m_view(new PageView(this))
{
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setWidgetResizable(false);
    setWidget(m_view);
    m_view->relayout();
}

ReportPreview::~ReportPreview() = default;

bool ReportPreview::render(QIODevice *stream, QString *error)
{
    ReportEngine::Document document;
    // The document is read into a local first, so a failed read leaves the shown document
    // untouched.
    if (!stream || !ReportEngine::Document::read(stream, &document, error))
        return false;
    setDocument(document);
    return true;
}

void ReportPreview::setDocument(const ReportEngine::Document &document)
{
    m_view->document = document;
    m_view->relayout();
}

const ReportEngine::Document &ReportPreview::document() const
{
    return m_view->document;
}

void ReportPreview::clear()
{
    setDocument(ReportEngine::Document());
}

int ReportPreview::pageCount() const
{
    return m_view->document.pageCount();
}

double ReportPreview::zoomFactor() const
{
    return m_view->zoom;
}

void ReportPreview::setZoomFactor(double percent)
{
    if (!std::isfinite(percent))
        return;
    // Clamped into minimumZoom..maximumZoom; an unchanged zoom returns before relayout, so the
    // cached pixmaps stay.
    const double zoom = qBound(minimumZoom, percent, maximumZoom);
    if (qFuzzyCompare(zoom, m_view->zoom))
        return;
    m_view->zoom = zoom;
    m_view->relayout();
}

double ReportPreview::zoomPageFactor() const
{
    QSize viewport = maximumViewportSize();
    // Further pages need the vertical scroll bar, which takes width.
    if (m_view->document.pageCount() > 1)
        viewport.rwidth() -= verticalScrollBar()->sizeHint().width();
    // The page plus one gap on each side in both directions, that is 1.04 times its size.
    const QSizeF page = m_view->pageSizeMm(0) * (1 + 2 * gapShare);
    const double pixelsPerMmAt100 = m_view->logicalDpiX() / 25.4;
    // Two pixels less leave room for rounding, which would otherwise bring up a scroll bar.
    const double zoom = 100.0 * qMin((viewport.width() - 2) / (page.width() * pixelsPerMmAt100),
                                     (viewport.height() - 2) / (page.height() * pixelsPerMmAt100));
    // At 96 dpi an A4 page needs 218.4 × 3.78 ≈ 825 pixels of width at 100 percent; an
    // 800-pixel-wide viewport gives about 96.7 unless the height is tighter.
    return qBound(minimumZoom, zoom, maximumZoom);
}
