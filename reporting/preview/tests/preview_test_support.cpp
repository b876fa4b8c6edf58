/*
 * Records window messages in place of handling them, and builds PDFs and section lists whose
 * numbers agree, so that section n points at page n.
 */
#include "reporting/preview/tests/preview_test_support.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/ui/window_messages.h"

bool RecordingMainWindow::event(QEvent* event)
{
    if (WindowMessageEvent* message = AsWindowMessage(event)) {
        received.append({message->Message(), message->WParam()});
        // Counts as handled, so the message goes no further.
        return true;
    }
    return QWidget::event(event);
}

QByteArray NumberedPdf(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    // At 72 dots per inch one painter unit is one point.
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
    for (int page = 1; page <= pages; ++page) {
        // The writer starts on its first page; a break before it would leave a blank one.
        if (page > 1)
            writer.newPage();
        painter.drawText(QRect(0, 100, 500, 100), Qt::AlignCenter, QStringLiteral("Page %1").arg(page));
    }
    // Completes the PDF; bytes returned earlier would be cut short.
    painter.end();
    return bytes;
}

std::unique_ptr<TLdPreviewList> NumberedSections(int count)
{
    auto list = std::make_unique<TLdPreviewList>();
    for (int i = 1; i <= count; ++i)
        list->AddToList(QStringLiteral("Section %1").arg(i), 0, 100 + i, i, 0);
    return list;
}
