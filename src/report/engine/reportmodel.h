#pragma once

// The engine's view of a parsed project: what each component draws and
// where. Internal to the engine.

#include "reportcomponent.h"
#include "reportdocument.h"

#include <QLineF>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace ReportEngine {

enum class VAlign : quint8
{
    Top,
    Middle,
    Bottom,
};

struct ComponentLayout
{
    // Geometry in mm, relative to the top left corner of the page's content area.
    QRectF rect;
    QLineF line;

    // Text and data text.
    DocumentFont font; // family already resolved to an installed one
    QColor color = Qt::black;
    DocumentItem::Align align = DocumentItem::Align::Left;
    VAlign valign = VAlign::Top;
    bool wrap = true;
    bool grow = false;
    double maxHeight = 0; // 0: grows without limit
    QString text;         // static text
    QString param;        // parameter shown
    QString connection;   // connection and column shown (data text, graphic)
    QString column;

    // Lines and boxes: `color` is the line colour.
    double lineWidth = 0.2;
    QColor fill;

    // Image.
    DocumentPicture picture;
    QSizeF pictureSize;

    // Page.
    QSizeF pageSize;
    QMarginsF margins;
    std::vector<Component *> includes; // pages drawn underneath this one, in order
};

} // namespace ReportEngine
