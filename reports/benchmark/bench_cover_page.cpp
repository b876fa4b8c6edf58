/*
 * Fills a rich-text template with a farm's values and prints it to a PDF in memory. Execute reads
 * the template, takes the title and data source from the database's control-options row, merges
 * them, renders the result and hands the PDF over through the caller's buffer. The merge works on
 * the raw RTF bytes, before the text is parsed into a document.
 */
#include "reports/benchmark/bench_cover_page.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/pdf/pdf_assembler.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/rtf_reader.h"

namespace {

constexpr double kMarginMm = 25.4;
// Letter width less both margins: 215.9 - 2 * 25.4 = 165.1 mm, which is 624 pixels at 96 per inch.
constexpr double kTextWidthMm = 165.1;
constexpr int kCoverResolution = 96;

// Answers an empty string when the database, row or field is missing, so the merge field then
// vanishes from the page.
QString controlText(TVmLocalDatabaseFile* database, const char* name)
{
    TdmVelmorDbClient* client = database ? database->VelmorFileTables() : nullptr;
    TClientDataSet* row = client ? client->SavedOptions().cdsRepControlOpts() : nullptr;
    if (!row || !row->Active() || row->IsEmpty())
        return QString();
    TField* field = row->FindField(QLatin1String(name));
    return field ? field->AsString() : QString();
}

} // namespace

QByteArray MergeCoverTemplate(QByteArray rtf, const BenchCoverValues& Values)
{
    const std::pair<const char*, const QString*> fields[] = {{"<Year>", &Values.Year},
                                                             {"<FarmName>", &Values.FarmName},
                                                             {"<FarmID>", &Values.FarmID},
                                                             {"<CustomReportTitle>", &Values.CustomReportTitle},
                                                             {"<DataSourceStatement>", &Values.DataSourceStatement}};
    // A tag is found only where its bytes stand together in the RTF; one split by a formatting
    // code stays as it is.
    for (const auto& [tag, value] : fields)
        rtf.replace(tag, RtfEscaped(*value));
    return rtf;
}

int RenderCoverPage(const QByteArray& MergedRtf, QByteArray& Pdf)
{
    std::unique_ptr<QTextDocument> document = ReadRtfDocument(MergedRtf);
    QFont font = document->defaultFont();
    // Applies to text that sets no size of its own.
    font.setPointSizeF(8);
    document->setDefaultFont(font);
    QBuffer out(&Pdf);
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&out);
        writer.setResolution(kCoverResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        const QRect page = writer.pageLayout().paintRectPixels(kCoverResolution);
        const double textWidth = kTextWidthMm / 25.4 * kCoverResolution;
        // With a page height set, print keeps this layout instead of making its own with default
        // margins.
        document->setPageSize(QSizeF(textWidth, page.height()));
        // The band stretches with its text; what does not fit is carried
        // onto further pages, which the caller counts.
        document->print(&writer);
    }
    out.close();
    return std::max(0, pdfPageCount(Pdf));
}

TfrmDovrinCoverPg::TfrmDovrinCoverPg(const QString& ProgramDir) : m_programDir(ProgramDir)
{ }

bool TfrmDovrinCoverPg::Execute(TVmLocalDatabaseFile* Database, const TFarmToLightRec& Farm, bool, bool, int Year,
                                QBuffer& Stream)
{
    QFile file(QDir(m_programDir).filePath(kCoverPageTemplate));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    BenchCoverValues values;
    values.Year = QString::number(Year);
    values.FarmName = Farm.sFarmName;
    values.FarmID = Farm.sFbmFarmID;
    values.CustomReportTitle = controlText(Database, "RankReportTitle");
    values.DataSourceStatement = controlText(Database, "RankReportDataSource");
    QByteArray pdf;
    const int pages = RenderCoverPage(MergeCoverTemplate(file.readAll(), values), pdf);
    if (pages <= 0)
        return false;
    // QBuffer ignores setData while open, so it is closed first, and the caller gets it back
    // closed.
    Stream.close();
    Stream.setData(pdf);
    // A cover of two or more pages answers false although its PDF is already in Stream; the
    // earlier false returns leave Stream untouched.
    return pages == 1;
}
