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
    QRect framed(QPoint(), designSize.boundedTo(room).expandedTo(leastSize).grownBy(frame));
    framed.moveCenter(available.center());
    return framed.marginsRemoved(frame);
}

QRect StartPanelGeometry(const QSize& client, const QSize& designSize, int wantedHeight)
{
    const int tallest = std::max(designSize.height(), client.height() - 2 * panelEdge);
    const int height = std::clamp(wantedHeight, designSize.height(), tallest);
    const int top = std::max(panelEdge, (client.height() - height) / 2 - client.height() / 20);
    return {(client.width() - designSize.width()) / 2, top, designSize.width(), height};
}
