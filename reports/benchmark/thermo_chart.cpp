/*
 * Draws benchmark lines as a chart of ten decile boxes per row on landscape letter pages, either
 * as a PDF into a stream or on a printer. ExecuteThermoChart chooses the device, sets its page up
 * before painting begins and passes it to ThermoChartRun::draw. That method draws header and
 * footer on each chart page, then the rows, breaking pages as they fill. Positions are in
 * millimetres relative to the printable area, and ThermoPainter turns them into device dots. The
 * layout belonging to the requested form decides the style of header and footer and whether the
 * options go to a closing page.
 */
#include "reports/benchmark/thermo_chart.h"

#include <QFileInfo>
#include <algorithm>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>

#include "core/general_utilities.h"
#include "reporting/matrix/thermo_grid_data.h"
#include "reporting/matrix/vm_custom_data.h"
#include "reporting/report_fonts.h"
#include "reporting/report_types.h"
#include "reports/benchmark/bench_texts.h"

namespace {

// Drawing resolution of the PDF pages.
constexpr int kPdfDpi = 300;
// Starting size of the row text; only the measure's name may shrink from it.
constexpr double kDetailFontPt = 8.0;
// A measure name too long for its column is drawn smaller, down to this
// size, rather than cut off: the row has room for one line only.
constexpr double kSmallestLabelFontPt = 5.0;
// Distance from the top of one row to the top of the next. The box height is layout.rowHeight, a
// separate value.
constexpr double kRowPitchMm = 4.0;
// Fills the decile box in which the highlighted farm falls.
const QColor kSilver(0xC0, 0xC0, 0xC0);

// Draws in millimetres on a paged device whose origin is the printable
// area's top-left corner.
class ThermoPainter
{
public:
    // An inch has 25.4 mm, so 300 dpi gives about 11.8 dots per millimetre. The painter is held by
    // reference and must outlive this object.
    ThermoPainter(QPainter& painter, double dpi) : p(painter), m_scale(dpi / 25.4) { }

    double mm(double v) const { return v * m_scale; }
    QRectF rect(double x, double y, double w, double h) const { return QRectF(mm(x), mm(y), mm(w), mm(h)); }

    // Sizes are in points, which Qt scales to the device itself, so they do not pass through mm().
    // Hinting is off so that glyph widths are not fitted to the device's pixels.
    void font(double points, bool bold, bool italic = false)
    {
        QFont f(InstalledFontFamily(QStringLiteral("Arial")));
        f.setPointSizeF(points);
        f.setBold(bold);
        f.setItalic(italic);
        f.setHintingPreference(QFont::PreferNoHinting);
        p.setFont(f);
    }
    // The text's width in mm in the current font.
    double width(const QString& text) const
    {
        // Measured for the painter's device. Metrics made without it would use the screen's
        // resolution, and dividing by m_scale would give wrong millimetres.
        return QFontMetricsF(p.font(), p.device()).horizontalAdvance(text) / m_scale;
    }
    double height() const { return QFontMetricsF(p.font(), p.device()).height() / m_scale; }

    // The text is cut at the rectangle.  QPainter cuts a text drawn into a
    // rectangle itself when the text's advance reaches out of it, which
    // leaves the page's content small; italic letters lean out of their
    // advance at the ends of a text, so italic text is cut here.
    void text(double x, double y, double w, double h, Qt::Alignment align, const QString& s)
    {
        const QRectF r = rect(x, y, w, h);
        // TextSingleLine treats a line break inside the text as a blank, so the text stays on one
        // row.
        const int flags = int(align | Qt::TextSingleLine);
        if (!p.font().italic()) {
            p.drawText(r, flags, s);
            return;
        }
        // The clip must not outlast this text, or later drawing would be cut to the same
        // rectangle.
        p.save();
        p.setClipRect(r);
        p.drawText(r, flags, s);
        p.restore();
    }
    // The text broken into lines no wider than w mm in the current font, at
    // blanks where it can (a word longer than the line is broken inside).
    QStringList wrapped(double w, const QString& s) const
    {
        // An empty option still takes up one blank line.
        if (s.isEmpty())
            return {QString()};
        // Laid out for the device, so that breaks fall where the drawn text needs them.
        QTextLayout layout(s, p.font(), p.device());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        // createLine answers an invalid line once the text is used up, which ends the loop.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Setting the width decides how much text the line takes, so start and length can be
            // read only afterwards.
            line.setLineWidth(mm(w));
            lines << s.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        return lines;
    }
    // One line of text in the largest size from points down to smallest
    // (in quarter points) at which it fits the width; the font is left at
    // points.
    void fittedText(double x, double y, double w, double h, Qt::Alignment align, const QString& s, double points,
                    double smallest)
    {
        // With 8 down to 5 points the sizes tried are 8, 7.75, 7.5 and so on. A text still too
        // wide at 5 is drawn at 5 and cut at the rectangle.
        double size = points;
        font(size, false);
        while (size > smallest && width(s) > w) {
            // The maximum keeps the last step from going below smallest when the range is not a
            // multiple of 0.25.
            size = std::max(smallest, size - 0.25);
            font(size, false);
        }
        text(x, y, w, h, align, s);
        font(points, false);
    }
    void rule(double x1, double x2, double y, double points)
    {
        p.save();
        // A point is 1/72 inch, so a rule of 1.25 points is about 0.44 mm thick before scaling to
        // dots.
        p.setPen(QPen(Qt::black, points / 72.0 * 25.4 * m_scale));
        p.drawLine(QPointF(mm(x1), mm(y)), QPointF(mm(x2), mm(y)));
        p.restore();
    }
    void shape(double x, double y, double w, double h, const QColor& fill)
    {
        // Text is drawn with the painter's pen, so without the restore the figures after a box
        // would come out grey.
        p.save();
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), mm(0.15)));
        p.setBrush(fill);
        p.drawRect(rect(x, y, w, h));
        p.restore();
    }
    // The image is stretched to the rectangle, whatever its own proportions.
    void image(const QImage& img, double x, double y, double w, double h) { p.drawImage(rect(x, y, w, h), img); }

    QPainter& p;

private:
    double m_scale;
};

// One chart run: the request, its layout and the pages drawn so far.
class ThermoChartRun
{
public:
    // The width and height kept are those of the printable area, the page less a margin on both
    // sides. The request is held by reference and must outlive the run.
    ThermoChartRun(const ThermoChartRequest& request)
        : r(request),
          layout(ThermoLayoutOf(request.Form)),
          width(kThermoPageWidthMm - 2 * kThermoMarginMm),
          height(kThermoPageHeightMm - 2 * kThermoMarginMm)
    {
        // Two cases never show a logo: the velmor layouts, and the compare layouts in the web
        // edition.
        if (!layout.velmor && !(layout.compare && r.WebEdition) && !r.UserLogoFile.isEmpty() &&
            QFileInfo::exists(r.UserLogoFile)) {
            // A logo that cannot be read is left out rather than ending the report.
            logo.load(r.UserLogoFile);
        }
    }

    // Answers the number of pages drawn, or 0 if painting on the device could not begin.
    int draw(QPagedPaintDevice& device, double dpi);

private:
    void pageHeader(ThermoPainter& t);
    void velmorHeader(ThermoPainter& t);
    void quorvaneHeader(ThermoPainter& t);
    void headings(ThermoPainter& t, double top, double percentTop);
    void pageFooter(ThermoPainter& t);
    void detail(ThermoPainter& t, const TOneThermoLine& line, double top);
    int summaryPage(ThermoPainter& t, QPagedPaintDevice& device);
    QString ownershipNotice(bool full) const;
    double detailTop() const;

    const ThermoChartRequest& r;
    const ThermoLayout& layout;
    const double width;
    const double height;
    // Stays null if no logo applies or loading fails; the header then shows the application title
    // instead.
    QImage logo;
};

QString ThermoChartRun::ownershipNotice(bool full) const
{
    return r.ApplicationTitle + QStringLiteral(" \u00A9 ") + (full ? kThermoRightsHolderFull : kThermoRightsHolder);
}

// Top of the first row, the same on each chart page, just below header and headings.
double ThermoChartRun::detailTop() const
{
    return layout.pageHeaderHeight + layout.headingsHeight;
}

void ThermoChartRun::velmorHeader(ThermoPainter& t)
{
    t.font(12, true, true);
    const double titleHeight = t.height();
    // Title and application name are measured while the 12 point font is set. The add-on below
    // changes the font, and its room depends on both widths.
    const double titleWidth = t.width(r.sReportTitle);
    t.text(0, 0, width, titleHeight, Qt::AlignLeft | Qt::AlignTop, r.sReportTitle);
    const double appWidth = t.width(kThermoVelmor);
    t.text(0, 0, width, titleHeight, Qt::AlignRight | Qt::AlignTop, kThermoVelmor);
    if (!r.sReportTitleAddOn.isEmpty()) {
        // The add-on follows the title on its line, bottoms aligned, in a
        // size that lets long option texts fit.
        t.font(ThermoAddOnFontSize(int(r.sReportTitleAddOn.size())), true, true);
        const double addOnHeight = t.height();
        const double left = titleWidth + 2.54;
        // The add-on gets what is left between title and application name, less 2 mm. With a very
        // long title that would be negative, so it stops at 0.
        t.text(left, titleHeight - addOnHeight, std::max(0.0, width - left - appWidth - 2.0), addOnHeight,
               Qt::AlignLeft | Qt::AlignTop, r.sReportTitleAddOn);
    }
    t.font(10, false);
    const double lineHeight = t.height();
    t.text(0, titleHeight + 0.5, width / 2, lineHeight, Qt::AlignLeft | Qt::AlignTop, r.sFarmCountCaption);
    // Only compare layouts have a farm to name. It shares the line with the farm count, each
    // taking half the width.
    if (layout.compare && !r.sFarmTitle.isEmpty())
        t.text(width / 2, titleHeight + 0.5, width / 2, lineHeight, Qt::AlignRight | Qt::AlignTop,
               kThermoFarmId + r.sFarmTitle);
}

void ThermoChartRun::quorvaneHeader(ThermoPainter& t)
{
    if (!logo.isNull())
        t.image(logo, 0, 0, 76.2, 25.4);
    t.font(12, true, true);
    const double h = t.height();
    // Without a logo the application title stands in for it at the left.
    if (logo.isNull())
        t.text(0, 14.8, width / 2, h, Qt::AlignLeft | Qt::AlignTop, r.ApplicationTitle);
    QString title = r.sReportTitle;
    if (layout.compare)
        title += (r.WebEdition ? kThermoWebClient : kThermoDeskFarm) + r.sFarmTitle;
    t.text(width / 3, 14.8, width * 2 / 3, h, Qt::AlignRight | Qt::AlignTop, title);
    t.rule(0, width, layout.headerRuleTop, 1.25);
}

void ThermoChartRun::pageHeader(ThermoPainter& t)
{
    if (layout.velmor) {
        velmorHeader(t);
        // The headings start directly under the header with the percentages 4 mm lower. The other
        // layouts bring their own positions for both.
        headings(t, layout.pageHeaderHeight, layout.pageHeaderHeight + 4.0);
    } else {
        quorvaneHeader(t);
        headings(t, layout.headingsTop, layout.percentLabelsTop);
    }
}

void ThermoChartRun::headings(ThermoPainter& t, double top, double percentTop)
{
    t.font(9, true);
    const double h = t.height();
    // Writes a two-line column heading, centred over its column.
    const auto memo = [&](const ThermoColumn& c, const QString& first, const QString& second) {
        t.text(c.left, top, c.width, h, Qt::AlignHCenter | Qt::AlignTop, first);
        t.text(c.left, top + h, c.width, h, Qt::AlignHCenter | Qt::AlignTop, second);
    };
    memo(layout.group, kThermoGroup, r.bUsingAverages ? kThermoAverage : kThermoMedian);
    // The empty first line keeps this heading level with the second line of its neighbours.
    memo(layout.count, QString(), kThermoCount);
    if (layout.compare) {
        if (layout.velmor)
            memo(layout.farm, kThermoMy, kThermoFarm);
        else
            memo(layout.farm, r.WebEdition ? QStringLiteral(" ") : QString(),
                 r.WebEdition ? kThermoClient : kThermoFarm);
    }
    // Column k is headed 10 x k percent, from 10% to 100%. The labels use the same left edge and
    // width as the boxes in detail(), so they end at the box's right edge.
    for (int k = 1; k <= 10; ++k)
        t.text(layout.firstDecileLeft + (k - 1) * layout.decileStep, percentTop, layout.decileStep - 0.5, h,
               Qt::AlignRight | Qt::AlignTop, QString::number(10 * k) + QLatin1Char('%'));
}

// Velmor pages carry only the ownership line, as their options go to a closing page. The other
// layouts list the options here, above the rule.
void ThermoChartRun::pageFooter(ThermoPainter& t)
{
    const double top = height - layout.pageFooterHeight;
    if (layout.velmor) {
        t.font(10, false);
        t.text(0, height - t.height(), width, t.height(), Qt::AlignRight | Qt::AlignBottom, ownershipNotice(false));
        return;
    }
    t.font(9, false);
    const double lineHeight = t.height();
    // The footer's memo wraps its lines; what does not fit above the rule
    // is left out (the footer does not grow).
    double memoY = top;
    for (const QString& option : r.slAllOptionInfo) {
        for (const QString& line : t.wrapped(width, option)) {
            // The break leaves only the current option. As memoY no longer moves, the first line
            // of each further option fails the same test, so nothing is written past the rule.
            if (memoY + lineHeight > top + layout.footerRuleTop)
                break;
            t.text(0, memoY, width, lineHeight, Qt::AlignLeft | Qt::AlignTop, line);
            memoY += lineHeight;
        }
    }
    t.rule(0, width, top + layout.footerRuleTop, 0.75);
    t.font(7, false);
    const double small = t.height();
    const double y = top + layout.footerRuleTop + 1.0;
    t.text(0, y, width / 2, small, Qt::AlignLeft | Qt::AlignTop, ownershipNotice(true));
    t.text(0, y + small, width / 2, small, Qt::AlignLeft | Qt::AlignTop, kThermoRightsHolderFull);
    // Trimmed so that an empty user name leaves no blank at the end, which would shift the
    // right-aligned text.
    t.text(width / 2, y, width / 2, small, Qt::AlignRight | Qt::AlignTop, (kThermoPreparedBy + r.UserName).trimmed());
    t.text(width / 2, y + small, width / 2, small, Qt::AlignRight | Qt::AlignTop, r.Company.trimmed());
}

void ThermoChartRun::detail(ThermoPainter& t, const TOneThermoLine& line, double top)
{
    // A line without a title works as a spacer: its ten boxes are drawn, but unshaded and without
    // figures.
    const bool empty = line.sLineTitle.isEmpty();
    const auto value = [&](double v) { return empty ? QString() : ThermoValueText(v, line.iDecimalPts); };
    // The boxes come first because their fill would cover text already drawn. A farm decile of 0
    // matches no k, so no box is shaded.
    for (int k = 1; k <= 10; ++k)
        t.shape(layout.firstDecileLeft + (k - 1) * layout.decileStep, top, layout.decileStep - 0.5, layout.rowHeight,
                !empty && k == line.iFarmDecile ? kSilver : Qt::white);
    t.font(kDetailFontPt, false);
    const double h = layout.rowHeight;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    t.fittedText(layout.name.left, top, layout.name.width, h, Qt::AlignLeft | Qt::AlignVCenter, line.sLineTitle,
                 kDetailFontPt, kSmallestLabelFontPt);
    if (layout.compare)
        t.text(layout.farm.left, top, layout.farm.width, h, right, value(line.dFarmValue));
    t.text(layout.group.left, top, layout.group.width, h, right, value(line.dGroupValue));
    t.text(layout.count.left, top, layout.count.width, h, right, empty ? QString() : QString::number(line.iGroupCount));
    // Narrower than the box by 0.8 mm, which keeps the right-aligned figures off its edge. Element
    // 0 of aDecileLine is not shown.
    for (int k = 1; k <= 10; ++k)
        t.text(layout.firstDecileLeft + (k - 1) * layout.decileStep, top, layout.decileStep - 1.3, h, right,
               value(line.aDecileLine[size_t(k)]));
}

// The selections: each option line wrapped to the page's width, going on
// to a further page when the page is full.  Answers the pages it added.
int ThermoChartRun::summaryPage(ThermoPainter& t, QPagedPaintDevice& device)
{
    // Set once for all pages: a new page does not reset the painter's font.
    t.font(10, false);
    const double h = t.height();
    int added = 0;
    double y = 0;
    for (const QString& option : r.slAllOptionInfo) {
        for (const QString& line : t.wrapped(width, option)) {
            // The y > 0 test keeps a line taller than the page from asking for a new page before
            // anything is drawn on the current one.
            if (y > 0 && y + h > height) {
                device.newPage();
                ++added;
                y = 0;
            }
            t.text(0, y, width, h, Qt::AlignLeft | Qt::AlignTop, line);
            y += h;
        }
    }
    // Leaves out the page the selections start on, which draw has opened and counted.
    return added;
}

int ThermoChartRun::draw(QPagedPaintDevice& device, double dpi)
{
    QPainter painter;
    // Fails if the device cannot be painted on; nothing has been drawn at that point.
    if (!painter.begin(&device))
        return 0;
    ThermoPainter t(painter, dpi);
    const TDataForThermoGrid* data = r.TheThermoGridData;
    // Without grid data the run still produces one page with header and footer but no rows.
    const int lines = data ? data->iTotalLines() : 0;
    const double bottom = height - layout.pageFooterHeight;
    int pages = 1;
    pageHeader(t);
    pageFooter(t);
    double y = detailTop();
    for (int n = 1; n <= lines; ++n) {
        // Tests the height of the box, not the row pitch, so a last row may fill the space right
        // down to the footer.
        if (y + layout.rowHeight > bottom) {
            device.newPage();
            ++pages;
            pageHeader(t);
            pageFooter(t);
            y = detailTop();
        }
        const TOneThermoLine& line = *data->Line(n);
        detail(t, line, y);
        y += kRowPitchMm;
        // A gap after each section.
        if (n < lines && data->Line(n + 1)->iSectionNum != line.iSectionNum)
            y += layout.sectionGap;
    }
    // Counts the page opened here, then adds those summaryPage needed beyond it.
    if (layout.velmor && !r.slAllOptionInfo.isEmpty()) {
        device.newPage();
        ++pages;
        pages += summaryPage(t, device);
    }
    // Finishes the output while the device still exists, which a PDF needs to be complete.
    painter.end();
    return pages;
}

// Must run before the painter begins, so that the first page has this size too. The margins put
// the device's origin at the corner of the printable area, from which ThermoPainter measures.
void setUpPage(QPagedPaintDevice& device)
{
    device.setPageSize(QPageSize(QPageSize::Letter));
    device.setPageOrientation(QPageLayout::Landscape);
    device.setPageMargins(QMarginsF(kThermoMarginMm, kThermoMarginMm, kThermoMarginMm, kThermoMarginMm),
                          QPageLayout::Millimeter);
}

} // namespace

// A missing value becomes the "not available" text instead of a number. Trimming removes any
// padding from the field width of 20, so the caller's alignment decides the position.
QString ThermoValueText(double value, int decimals)
{
    if (TVM_CustomData::IsMissingValue(value))
        return kThermoNotAvailable;
    return FormatFloatField(value, 20, decimals, true, true).trimmed();
}

// The limits are exclusive: 80 characters still get 12 points and 81 get 10, 111 get 8, and 141 or
// more get 6.
int ThermoAddOnFontSize(int length)
{
    if (length > 140)
        return 6;
    if (length > 110)
        return 8;
    if (length > 80)
        return 10;
    return 12;
}

// Answers the page count only for a chart written to a stream. Printing, a declined dialog and a
// request without any target all answer -1.
int ExecuteThermoChart(const ThermoChartRequest& request)
{
    // A printer destination takes precedence, even if the request also has a stream.
    const bool toPrinter = request.OutputDest == rdPrinter || request.OutputDest == rdRBPrinter;
    ThermoChartRun run(request);
    if (request.DestStream && !toPrinter) {
        // A stream the caller has already opened is used as it is. One opened here is left open
        // for the caller.
        if (!request.DestStream->isOpen())
            request.DestStream->open(QIODevice::WriteOnly);
        QPdfWriter writer(request.DestStream);
        // Must equal the dpi passed to draw, or all millimetre positions would be scaled wrongly.
        writer.setResolution(kPdfDpi);
        writer.setTitle(request.sReportTitle);
        writer.setCreator(kThermoRightsHolder);
        setUpPage(writer);
        return run.draw(writer, kPdfDpi);
    }
    if (request.Printer) {
        QPrinter& printer = *request.Printer;
        // Declining the dialog ends the run before anything is painted. Without a dialog callback
        // the chart prints directly.
        if (ThermoLayoutOf(request.Form).showPrintDialog && request.PrintDialog && !request.PrintDialog(printer))
            return -1;
        // Done after the dialog, so letter landscape replaces any paper chosen there.
        setUpPage(printer);
        // The resolution is read only now, so a change made in the dialog is taken into account.
        // The page count is not passed on.
        run.draw(printer, printer.resolution());
    }
    return -1;
}
