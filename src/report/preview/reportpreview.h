#pragma once

#include "reportdocument.h"

#include <QScrollArea>

class QIODevice;

// Shows the pages of a report document one below the other in a scroll
// area. The zoom factor is in percent: at 100 the paper appears in its real
// size on the screen.
class ReportPreview final : public QScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportPreview)

public:
    explicit ReportPreview(QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Reads the document from the stream (from its start) and shows it. On
    // failure the preview keeps what it showed and `error` says why.
    bool render(QIODevice *stream, QString *error = nullptr);
    void setDocument(const ReportEngine::Document &document);
    const ReportEngine::Document &document() const;
    // Shows nothing.
    void clear();
    int pageCount() const;

    double zoomFactor() const;
    void setZoomFactor(double percent);
    // The zoom factor at which one whole page fits into the visible area.
    double zoomPageFactor() const;

    static constexpr double minimumZoom = 5;
    static constexpr double maximumZoom = 800;

private:
    class PageView;
    PageView *m_view;
};
