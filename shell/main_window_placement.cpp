/*
 * Works out two rectangles from sizes alone, touching no window: the main window's client geometry
 * and the start panel's place inside it.
 */
#include "shell/main_window_placement.h"

#include <algorithm>

namespace {
// Distance the start panel keeps from the client area's edges.
constexpr int panelEdge = 8;
} // namespace

QRect RestoredWindowGeometry(const QRect& current, const QSize& designSize, const QSize& leastSize,
                             const QRect& available, const QMargins& frame)
{
    if (current.isValid() && available.contains(current.marginsAdded(frame)))
        return current;
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    // The least size is applied last, so it wins over a smaller area. The frame is added before
    // centring and removed after, so the framed window sits in the middle.
    QRect framed(QPoint(), designSize.boundedTo(room).expandedTo(leastSize).grownBy(frame));
    framed.moveCenter(available.center());
    return framed.marginsRemoved(frame);
}

QRect StartPanelGeometry(const QSize& client, const QSize& designSize, const QSize& wanted)
{
    // Kept from falling below the design size, since std::clamp needs a low bound no higher than
    // its high one.
    const int widest = std::max(designSize.width(), client.width() - 2 * panelEdge);
    const int width = std::clamp(wanted.width(), designSize.width(), widest);
    const int tallest = std::max(designSize.height(), client.height() - 2 * panelEdge);
    const int height = std::clamp(wanted.height(), designSize.height(), tallest);
    const int top = std::max(panelEdge, (client.height() - height) / 2 - client.height() / 20);
    return {(client.width() - width) / 2, top, width, height};
}
