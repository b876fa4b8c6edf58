/*
 * Turns an image index into an icon. Known indexes map to standard icons of the application's
 * current style, except the locked image, which is painted by hand. Nothing is cached: each call
 * asks the style or paints again, and a QApplication must exist by then.
 */
#include "shell/main_tabs_images.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "shell/main_tabs_codes.h"

namespace {

QIcon standard(QStyle::StandardPixmap pixmap)
{
    return QApplication::style()->standardIcon(pixmap);
}

// A small padlock: the style has no picture for a locked item.
QIcon padlock()
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined content, so it is cleared before painting; otherwise stray
    // pixels could show around the lock.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1.6));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, so 180 * 16 draws the upper half of the ellipse. Its
    // ends lie at y = 1.5 + 8 / 2 = 5.5, where the two side lines begin.
    p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
    p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
    p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
    p.setPen(QPen(QColor(120, 90, 20), 1));
    p.setBrush(QColor(230, 180, 60));
    // The body's top edge is at 7.5, where the side lines end, so the parts join.
    p.drawRoundedRect(QRectF(2.5, 7.5, 11, 7.5), 1.5, 1.5);
    return QIcon(pixmap);
}

} // namespace

QIcon MainTabsModuleImage(int ImageIndex)
{
    switch (ImageIndex) {
    case MainTabsImage::Report:
        return standard(QStyle::SP_FileDialogContentsView);
    case MainTabsImage::StressReports:
        return standard(QStyle::SP_MessageBoxWarning);
    case MainTabsImage::FarmFileStatus:
        return standard(QStyle::SP_DirOpenIcon);
    case MainTabsImage::GroupListing:
        return standard(QStyle::SP_FileDialogListView);
    case MainTabsImage::ClientInformation:
        return standard(QStyle::SP_FileDialogInfoView);
    case MainTabsImage::Open:
        return standard(QStyle::SP_DialogOpenButton);
    case MainTabsImage::Delete:
        return standard(QStyle::SP_TrashIcon);
    case MainTabsImage::Import:
        return standard(QStyle::SP_ArrowDown);
    case MainTabsImage::Export:
        return standard(QStyle::SP_ArrowUp);
    case MainTabsImage::Locked:
        return padlock();
    default:
        return {};
    }
}
