/*
 * Writes a report Document to a binary QDataStream and reads it back with checks. The layout is:
 * magic, version, title, the picture table, the pages with their items and text lines, the
 * metadata subject and keywords, and an end mark. Picture items refer to the table by index, and
 * addPicture keeps the table free of repeated entries. read fills a local Document and copies it
 * to the caller only after the end mark checks out, so a failed read leaves the target unchanged.
 */
#include "reportdocument.h"

#include "reporttr.h"

#include <QBuffer>
#include <QDataStream>
#include <QFileDevice>
#include <QHash>
#include <cmath>

namespace ReportEngine {

namespace {

// "CVRD": the stream holds a report document; the version changes with the layout below.
const quint32 documentMagic = 0x43565244;
const quint32 endMagic = 0x454E4421; // "END!"
const quint16 documentVersion = 2;   // 2: the metadata before the end mark
// Bounds for counts read from a stream, so that damaged data cannot ask
// for absurd amounts of memory.
const quint32 maxPages = 10000;
const quint32 maxItems = 100000;
const quint32 maxLines = 100000;
const quint32 maxKeywords = 10000;
const double maxPointSize = 1000;

// Colours keep their validity: an item without fill has an invalid one.
void writeColor(QDataStream &out, const QColor &color)
{
    // An invalid colour still writes its rgba word, so every colour takes the same number of bytes
    // in the stream.
    out << color.isValid() << quint32(color.rgba());
}

QColor readColor(QDataStream &in)
{
    bool valid = false;
    quint32 rgba = 0;
    in >> valid >> rgba;
    // With the flag false the stored rgba is discarded and an invalid QColor is returned.
    return valid ? QColor::fromRgba(rgba) : QColor();
}

bool isFinite(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width()) &&
           std::isfinite(rect.height());
}

void writeItem(QDataStream &out, const DocumentItem &item)
{
    // The field order here must match readItem exactly; the picture index is signed 32-bit so that
    // -1, meaning no picture, survives.
    out << quint8(item.kind) << item.rect;
    writeColor(out, item.color);
    writeColor(out, item.fill);
    out << item.penWidth << item.font.family << item.font.pointSize << item.font.bold << item.font.italic
        << quint8(item.align) << item.clip << qint32(item.picture) << quint32(item.lines.size());
    for (const DocumentLine &line : item.lines)
        out << line.baseline << line.text;
}

bool readItem(QDataStream &in, DocumentItem *item, int pictureCount)
{
    quint8 kind = 0;
    quint8 align = 0;
    qint32 picture = -1;
    quint32 lineCount = 0;
    in >> kind >> item->rect;
    item->color = readColor(in);
    item->fill = readColor(in);
    in >> item->penWidth >> item->font.family >> item->font.pointSize >> item->font.bold >>
        item->font.italic >> align >> item->clip >> picture >> lineCount;
    // Kind and alignment are checked against their last enumerators, so an enumerator added after
    // Picture or Right must also move these bounds.
    if (in.status() != QDataStream::Ok || kind > quint8(DocumentItem::Kind::Picture) ||
        align > quint8(DocumentItem::Align::Right) || lineCount > maxLines)
        return false;
    // The picture table is read before any page, so a picture item's index can be checked against
    // the full table; other kinds keep their stored index unchecked.
    if (DocumentItem::Kind(kind) == DocumentItem::Kind::Picture && (picture < 0 || picture >= pictureCount))
        return false;
    // The negated range test also rejects NaN, because any comparison with NaN is false; a point
    // size of 0 or 1001 fails as well.
    if (!isFinite(item->rect) || !std::isfinite(item->penWidth) || item->penWidth < 0 ||
        !(item->font.pointSize > 0 && item->font.pointSize <= maxPointSize))
        return false;
    item->kind = DocumentItem::Kind(kind);
    item->align = DocumentItem::Align(align);
    item->picture = picture;
    // This is safe to resize only because lineCount was bounded above; a text cut off mid-line
    // shows as a non-Ok status at the final check.
    item->lines.resize(int(lineCount));
    for (DocumentLine &line : item->lines) {
        in >> line.baseline >> line.text;
        if (!std::isfinite(line.baseline))
            return false;
    }
    return in.status() == QDataStream::Ok;
}

} // namespace

Document::Document() = default;
Document::~Document() = default;

Document::Document(const Document &other) = default;
Document &Document::operator=(const Document &other) = default;

QSizeF Document::pageSizeMm(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index).sizeMm : QSizeF();
}

QStringList Document::pageTexts(int index) const
{
    QStringList texts;
    if (index < 0 || index >= m_pages.size())
        return texts;
    for (const DocumentItem &item : m_pages.at(index).items) {
        for (const DocumentLine &line : item.lines)
            texts << line.text;
    }
    return texts;
}

void Document::addPage(const DocumentPage &page)
{
    m_pages.append(page);
}

// Linear search: adding the same format and bytes twice returns the first index and leaves the
// table and the cache as they were.
int Document::addPicture(DocumentPicture::Format format, const QByteArray &data)
{
    for (int i = 0; i < m_pictures.size(); ++i) {
        if (m_pictures.at(i).format == format && m_pictures.at(i).data == data)
            return i;
    }
    m_pictures.append(DocumentPicture{format, data});
    // The cache is reset only when the table actually grows.
    m_cache.reset();
    return int(m_pictures.size()) - 1;
}

bool Document::write(QIODevice *stream, QString *error) const
{
    // The whole document is built in memory before the device is touched, so the device is opened,
    // rewound and truncated only once the bytes are ready.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // read sets the same stream version; changing one without the other would misread
        // floating-point and string fields.
        out.setVersion(QDataStream::Qt_6_0);
        out << documentMagic << documentVersion << m_title << quint32(m_pictures.size());
        for (const DocumentPicture &picture : m_pictures)
            out << quint8(picture.format) << picture.data;
        out << quint32(m_pages.size());
        for (const DocumentPage &page : m_pages) {
            out << page.sizeMm << page.contentMm << quint32(page.items.size());
            for (const DocumentItem &item : page.items)
                writeItem(out, item);
        }
        out << m_metadata.subject << quint32(m_metadata.keywords.size());
        for (const QString &keyword : m_metadata.keywords)
            out << keyword;
        out << endMagic;
    }

    if (!stream->isOpen() && !stream->open(QIODevice::ReadWrite)) {
        if (error)
            *error =
                Tr::tr("Das Berichtsdokument kann nicht geschrieben werden: %1").arg(stream->errorString());
        return false;
    }
    // Random-access devices are rewritten from the start; sequential ones are written at their
    // current position.
    if (!stream->isSequential() && !stream->seek(0)) {
        if (error)
            *error =
                Tr::tr("Das Berichtsdokument kann nicht geschrieben werden: %1").arg(stream->errorString());
        return false;
    }
    // The stream is reused for every run; cut off what a longer earlier
    // document left behind.
    if (auto *buffer = qobject_cast<QBuffer *>(stream))
        buffer->buffer().clear();
    else if (auto *file = qobject_cast<QFileDevice *>(stream))
        file->resize(0);
    // A short write counts as a failure, and the device keeps whatever part was written.
    if (stream->write(bytes) != bytes.size()) {
        if (error)
            *error =
                Tr::tr("Das Berichtsdokument kann nicht geschrieben werden: %1").arg(stream->errorString());
        return false;
    }
    return true;
}

bool Document::read(QIODevice *stream, Document *document, QString *error)
{
    auto failed = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!stream->isOpen() && !stream->open(QIODevice::ReadOnly))
        return failed(
            Tr::tr("Das Berichtsdokument kann nicht gelesen werden: %1").arg(stream->errorString()));
    // Reading also starts at the beginning of a random-access device, matching where write places
    // the document.
    if (!stream->isSequential())
        stream->seek(0);

    QDataStream in(stream);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic;
    // Checking the magic before the version gives a separate message for data that is not a report
    // document at all.
    if (in.status() != QDataStream::Ok || magic != documentMagic)
        return failed(Tr::tr("Der Datenstrom enthält kein Berichtsdokument."));
    in >> version;
    // Only the exact current version is accepted; a stream in any other layout, older or newer, is
    // refused.
    if (in.status() != QDataStream::Ok || version != documentVersion)
        return failed(Tr::tr("Das Berichtsdokument hat die nicht unterstützte Version %1.").arg(version));

    const QString damaged = Tr::tr("Das Berichtsdokument ist unvollständig oder beschädigt.");
    Document result;
    quint32 pictureCount = 0;
    in >> result.m_title >> pictureCount;
    if (in.status() != QDataStream::Ok || pictureCount > maxItems)
        return failed(damaged);
    for (quint32 i = 0; i < pictureCount; ++i) {
        quint8 format = 0;
        QByteArray data;
        in >> format >> data;
        // Picture formats are bounded by Png, the last accepted enumerator.
        if (in.status() != QDataStream::Ok || format > quint8(DocumentPicture::Format::Png))
            return failed(damaged);
        result.m_pictures.append(DocumentPicture{DocumentPicture::Format(format), data});
    }
    quint32 pageCount = 0;
    in >> pageCount;
    if (in.status() != QDataStream::Ok || pageCount > maxPages)
        return failed(damaged);
    for (quint32 p = 0; p < pageCount; ++p) {
        DocumentPage page;
        quint32 itemCount = 0;
        in >> page.sizeMm >> page.contentMm >> itemCount;
        // The page size must be positive and finite; the content rectangle only has to be finite.
        if (in.status() != QDataStream::Ok || itemCount > maxItems || !(page.sizeMm.width() > 0) ||
            !(page.sizeMm.height() > 0) || !std::isfinite(page.sizeMm.width()) ||
            !std::isfinite(page.sizeMm.height()) || !isFinite(page.contentMm))
            return failed(damaged);
        page.items.resize(int(itemCount));
        for (DocumentItem &item : page.items) {
            // Items are checked against the pictures read so far, which is the whole table.
            if (!readItem(in, &item, int(result.m_pictures.size())))
                return failed(damaged);
        }
        result.m_pages.append(page);
    }
    quint32 keywordCount = 0;
    in >> result.m_metadata.subject >> keywordCount;
    if (in.status() != QDataStream::Ok || keywordCount > maxKeywords)
        return failed(damaged);
    for (quint32 k = 0; k < keywordCount; ++k) {
        QString keyword;
        in >> keyword;
        result.m_metadata.keywords.append(keyword);
    }
    quint32 end = 0;
    in >> end;
    // The end mark shows the stream held the full layout that write produces; only after it does
    // the result reach the caller.
    if (in.status() != QDataStream::Ok || end != endMagic)
        return failed(damaged);
    *document = result;
    return true;
}

} // namespace ReportEngine
