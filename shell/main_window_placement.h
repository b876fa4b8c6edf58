// Where the main window and its start panel go.  The window opens
// maximised the first time and later as the user left it; the place it
// takes when not maximised must lie on the screen with
// its frame, or the user cannot reach its title bar or lower edge.  The
// start panel sits centred a little above the middle and grows with its
// list of recent databases until it meets the window's edges.
//
//     setGeometry(RestoredWindowGeometry(geometry(), designSize, minimumSize(), available, frameMargins()));
//     panel->setGeometry(StartPanelGeometry(viewport->size(), panelSize, wantedSize));
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// The window's client geometry when restored: current when it lies wholly,
// frame included, on the available area; otherwise the design size (made
// smaller where the area is smaller, but not below the least size) centred
// on that area.
QRect RestoredWindowGeometry(const QRect& current, const QSize& designSize, const QSize& leastSize,
                             const QRect& available, const QMargins& frame);

// The start panel in a client area of that size: at least its design size,
// wider and taller as its contents want, up to a few pixels from the
// client's edges; centred across, and vertically half the free height less
// a twentieth of the client's height from the top, never above the edge.
QRect StartPanelGeometry(const QSize& client, const QSize& designSize, const QSize& wanted);
