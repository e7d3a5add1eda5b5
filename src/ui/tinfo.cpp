/*
 * Builds the about dialog: a logo drawn from an SVG resource, a bold name label, a version label
 * and a clickable support address, stacked in a fixed-size layout. The constructor sets the
 * translatable texts through retranslateUi, which changeEvent repeats on a language change.
 * showEvent refreshes the version text and the link on every showing.
 */
#include "tinfo.h"

#include "version.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>
#include <QVBoxLayout>

TInfo::TInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TInfo"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    imgInfo = new QLabel(this);
    imgInfo->setObjectName(QStringLiteral("imgInfo"));
    QSvgRenderer logo(QStringLiteral(":/icons/logo.svg"));
    // The logo is drawn at twice its default size and the pixmap is given ratio 2, so it keeps its
    // default logical size but stays sharp on high-density screens; a 64 by 64 default becomes 128
    // by 128 pixels shown as 64 by 64.
    QPixmap picture(logo.defaultSize() * 2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    logo.render(&painter);
    painter.end();
    picture.setDevicePixelRatio(2);
    imgInfo->setPixmap(picture);
    imgInfo->setAlignment(Qt::AlignCenter);

    lblName = new QLabel(QStringLiteral("Corvanta Printer"), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    QFont big = lblName->font();
    big.setPixelSize(16);
    big.setBold(true);
    lblName->setFont(big);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    Link = new QLabel(this);
    Link->setObjectName(QStringLiteral("Link"));
    Link->setTextFormat(Qt::RichText);
    Link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The default web browser opens the page.
    connect(Link, &QLabel::linkActivated, this, [](const QString &url) { QDesktopServices::openUrl(QUrl(url)); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(imgInfo);
    layout->addSpacing(8);
    layout->addWidget(lblName);
    layout->addWidget(lblVersion);
    layout->addWidget(Link);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    retranslateUi();
}

void TInfo::retranslateUi()
{
    setWindowTitle(tr("Info"));
    Link->setToolTip(tr("Die Support-Seite im Browser öffnen"));
}

void TInfo::changeEvent(QEvent *event)
{
    // retranslateUi uses Link, so it runs only once that label exists.
    if (event->type() == QEvent::LanguageChange && Link)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TInfo::showEvent(QShowEvent *event)
{
    lblVersion->setText(VersionText());
    const QString address = QLatin1String(SupportAddress);
    // The address fills both %1 places, so the visible text and the link target are the same
    // string.
    Link->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(address));
    QDialog::showEvent(event);
}
