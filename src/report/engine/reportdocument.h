#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QIODevice;
class QPainter;

namespace ReportEngine {

// The intermediate document: the pages of one executed report as vector
// drawing items in millimetres, so that the preview, the printer and PDF show
// the same pages at any resolution. Text is kept as laid-out lines, not as
// glyph outlines, so that it stays searchable and selectable in a PDF.

struct DocumentFont
{
    QString family; // a family that exists on this machine
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
};

struct DocumentLine
{
    double baseline = 0; // mm from the top of the page
    QString text;
};

struct DocumentItem
{
    enum class Kind : quint8
    {
        Text,
        Line,
        Box,
        Picture,
    };
    enum class Align : quint8
    {
        Left,
        Center,
        Right,
    };

    Kind kind = Kind::Text;
    // Text: the component's box (lines are aligned in it); Box and Picture:
    // the rectangle drawn; Line: from topLeft to bottomRight.
    QRectF rect;
    QColor color;        // text colour, line colour, box border colour
    QColor fill;         // box fill; invalid for none
    double penWidth = 0; // mm; 0 draws no box border
    DocumentFont font;
    Align align = Align::Left;
    bool clip = false; // text wider or taller than its box is cut at the box
    QVector<DocumentLine> lines;
    int picture = -1; // index into Document::pictures()
};

struct DocumentPicture
{
    enum class Format : quint8
    {
        Svg,
        Png,
    };
    Format format = Format::Png;
    QByteArray data;
};

struct DocumentPage
{
    QSizeF sizeMm;
    QRectF contentMm; // inside the margins; nothing is drawn outside it
    QVector<DocumentItem> items;
};

// What a document says about itself beyond its title, for the files it is
// written to (PDF keeps it in its XMP metadata); the pages do not show it.
struct DocumentMetadata
{
    QString subject;
    QStringList keywords;

    bool isEmpty() const { return subject.isEmpty() && keywords.isEmpty(); }
    friend bool operator==(const DocumentMetadata &a, const DocumentMetadata &b)
    {
        return a.subject == b.subject && a.keywords == b.keywords;
    }
    friend bool operator!=(const DocumentMetadata &a, const DocumentMetadata &b) { return !(a == b); }
};

struct PictureCache;

class Document
{
public:
    Document();
    ~Document();
    Document(const Document &other);
    Document &operator=(const Document &other);

    // Reads a document written by Project::execute or write(), from the start
    // of a random-access device. On failure `document` is left unchanged.
    static bool read(QIODevice *stream, Document *document, QString *error = nullptr);
    // Writes the document into the device from its start; an open buffer or
    // file is cut after the document, so a shorter document leaves no rest of
    // a longer one behind.
    bool write(QIODevice *stream, QString *error = nullptr) const;

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    const DocumentMetadata &metadata() const { return m_metadata; }
    void setMetadata(const DocumentMetadata &metadata) { m_metadata = metadata; }

    int pageCount() const { return int(m_pages.size()); }
    QSizeF pageSizeMm(int index = 0) const;
    const DocumentPage &page(int index) const { return m_pages.at(index); }
    const QVector<DocumentPage> &pages() const { return m_pages; }
    const QVector<DocumentPicture> &pictures() const { return m_pictures; }
    // The text lines of a page in drawing order, for checks and searches.
    QStringList pageTexts(int index) const;

    void addPage(const DocumentPage &page);
    // Stores picture data once per document and gives its index.
    int addPicture(DocumentPicture::Format format, const QByteArray &data);

    // Draws page `index` into `target` (painter coordinates), scaled to fit
    // with its aspect ratio kept and centred. The paper is not filled.
    void renderPage(int index, QPainter *painter, const QRectF &target) const;

private:
    QString m_title;
    DocumentMetadata m_metadata;
    QVector<DocumentPage> m_pages;
    QVector<DocumentPicture> m_pictures;
    // Decoded pictures, made on first use, because a preview repaints often.
    mutable std::shared_ptr<PictureCache> m_cache;
};

} // namespace ReportEngine
