#pragma once

#include "reportdocument.h"

#include <QByteArray>
#include <QRectF>
#include <QSizeF>

namespace ReportEngine {

// Recognises picture data by its content: PNG by its signature, SVG by its
// markup. False for anything else.
bool detectPictureFormat(const QByteArray &data, DocumentPicture::Format *format);

// The picture's own size (SVG: its view box, PNG: pixels); invalid when the
// data cannot be read.
QSizeF intrinsicPictureSize(DocumentPicture::Format format, const QByteArray &data);

// The largest rectangle of the picture's aspect ratio inside `box`, centred.
QRectF fitPicture(const QSizeF &pictureSize, const QRectF &box);

} // namespace ReportEngine
