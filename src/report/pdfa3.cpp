/*
 * Turns a PDF/A-1b file held in memory into a PDF/A-3 file carrying associated files, using qpdf.
 * The information dictionary gets a fresh creation and modification date, and a new XMP packet
 * declaring part 3 repeats those dates and the title, creator and producer found there. Each
 * associated file is embedded and its file specification is listed both in the embedded-files name
 * tree and in the catalogue's /AF array. qpdf's exceptions become the error text.
 */
#include "pdfa3.h"

#include "reportpdf.h"

#include <QCoreApplication>
#include <exception>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <string>

namespace {

std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // Built with an explicit length, so every byte of the UTF-8 text is kept.
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QString infoText(QPDFObjectHandle info, const char *key)
{
    // A missing or non-string entry gives an empty text, and the packet's field stays empty.
    QPDFObjectHandle value = info.getKey(key);
    return value.isString() ? QString::fromStdString(value.getUTF8Value()) : QString();
}

} // namespace

bool makePdfA3(const QByteArray &pdfA1, const std::vector<AssociatedFile> &files,
               const PdfA3Metadata &metadata, QByteArray *pdfA3, QString *error)
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // The name only labels the input in qpdf's messages; the bytes come from memory.
        pdf.processMemoryFile("record.pdf", pdfA1.constData(), size_t(pdfA1.size()));
        QPDFObjectHandle root = pdf.getRoot();
        QPDFObjectHandle trailer = pdf.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        // A file without an information dictionary gets a new one, so the dates can be written.
        if (!info.isDictionary()) {
            info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }

        // The information dictionary and the packet carry the same dates,
        // as PDF/A wants, so both are set here from one clock reading.
        const QDateTime created =
            metadata.created.isValid() ? metadata.created : QDateTime::currentDateTime();
        const std::string date = ReportEngine::pdfDate(created).toStdString();
        // Both dates are the same reading; `modified` of the packet stays invalid, which XmpFields
        // turns into the creation date, so dictionary and packet agree.
        info.replaceKey("/CreationDate", QPDFObjectHandle::newString(date));
        info.replaceKey("/ModDate", QPDFObjectHandle::newString(date));
        ReportEngine::XmpFields xmp;
        // Read back from the dictionary so the packet repeats exactly what the dictionary says.
        xmp.title = infoText(info, "/Title");
        xmp.creator = infoText(info, "/Creator");
        xmp.producer = infoText(info, "/Producer");
        xmp.created = created;
        xmp.subject = metadata.subject;
        xmp.keywords = metadata.keywords;
        xmp.pdfaPart = 3;
        QPDFObjectHandle packet =
            QPDFObjectHandle::newStream(&pdf, ReportEngine::xmpPacket(xmp).toStdString());
        packet.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
        packet.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
        // Replaces the catalogue's earlier metadata stream, the one declaring part 1.
        root.replaceKey("/Metadata", packet);

        QPDFEmbeddedFileDocumentHelper embedded(pdf);
        QPDFObjectHandle associated = QPDFObjectHandle::newArray();
        for (const AssociatedFile &file : files) {
            QPDFEFStreamObjectHelper stream = QPDFEFStreamObjectHelper::createEFStream(
                pdf, std::string(file.bytes.constData(), size_t(file.bytes.size())));
            stream.setSubtype(utf8(file.mimeType));
            if (file.modified.isValid())
                stream.setModDate(ReportEngine::pdfDate(file.modified).toStdString());
            QPDFFileSpecObjectHelper attachment =
                QPDFFileSpecObjectHelper::createFileSpec(pdf, utf8(file.fileName), stream);
            if (!file.description.isEmpty())
                attachment.setDescription(utf8(file.description));
            QPDFObjectHandle attachmentObject = attachment.getObjectHandle();
            // Made indirect so the same object can be referenced from both the name tree and /AF.
            if (!attachmentObject.isIndirect())
                attachmentObject = pdf.makeIndirectObject(attachmentObject);
            attachmentObject.replaceKey("/AFRelationship",
                                        QPDFObjectHandle::newName("/" + utf8(file.relationship)));
            // Registered under its file name; a later file of the same name replaces the earlier
            // one in the name tree, though both stay in /AF.
            embedded.replaceEmbeddedFile(utf8(file.fileName), QPDFFileSpecObjectHelper(attachmentObject));
            associated.appendItem(attachmentObject);
        }
        // Set even when no files are given, which leaves an empty /AF array.
        root.replaceKey("/AF", associated);

        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        // Associated files came with PDF 1.7 (ISO 32000-1), on which PDF/A-3 rests.
        writer.setMinimumPDFVersion("1.7");
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        *pdfA3 = QByteArray(reinterpret_cast<const char *>(out->getBuffer()), qsizetype(out->getSize()));
        return true;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return false;
    }
}
