// The multiple-benchmark batch without a display: one PDF file per chosen
// farm of one report year, "MBR_" + farm number + ".PDF" in the chosen
// folder, holding a cover page, the checked whole-farm benchmarks and one
// crop benchmark per crop enterprise and one livestock benchmark per
// livestock enterprise and reporting unit, each highlighting the farm.  In
// the web edition the files are also packed into "MBR_Results.zip".
//
//     MultiBenchBatch batch(database, resultsWindow, programDir);
//     MultiBenchChoices choices;  choices.pageAnalysts = ...;
//     const MultiBenchOutcome done = batch.Run(checkedFarms, year, folder, choices);
//     messages.information(done.closingMessage);
//
// Progress and every problem go to the results sink, whose False answer
// (its Cancel) stops the run after the current step.  The shared current
// options of the ranking client are put back as they were when the run
// ends, however it ends.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/vm_decl.h"

class MergeResultsSink;
class PdfAssembler;
class TClientDataSet;
class TVmCustomReportEngine;
class TVmLocalDatabaseFile;

namespace MultiBench {
inline const QString kStandardsDefinition = QStringLiteral("{A650DB83-0C8A-4A6F-B9E3-F642581B9F8B}");
inline const QString kSummaryDefinition = QStringLiteral("{E3E9C8E3-E49B-4717-A54C-393F36926608}");
inline const QString kDetailDefinition = QStringLiteral("{79D867B6-A9BF-4B61-97AC-2EFF26064B69}");
inline const QString kCropDefinition = QStringLiteral("{1FAC573E-9356-427B-A7DF-672B1B2184BA}");
inline const QString kLivestockDefinition = QStringLiteral("{457D418E-2BA0-45C5-967A-530A1184F7E2}");
inline const QString kFilePrefix = QStringLiteral("MBR_");
inline const QString kArchiveName = QStringLiteral("MBR_Results.zip");
} // namespace MultiBench

// The calendar's report year: last year until the end of June.
int DefaultBatchYear(const QDate& Today);
// The years of the database's farm-years that the batch can report (not
// deleted; in the web edition those of the user's tenant and organization).
// The page proposes the calendar's year when they hold it, else the latest
// of them (ProposedAnalysisYear), so that it opens on farms to choose.
QList<int> BatchYears(TVmLocalDatabaseFile& Database);
// A typed folder without surrounding double quotes, ending in a separator.
QString CleanBatchFolder(const QString& Typed);
// The report year typed on the page; 0 when it is no year.
int BatchYearOf(const QString& Typed);
// The farm-years of the year that pass the analyst condition of the
// run-time analyst list (and, in the web edition, the tenant condition), by
// farm number.  Names and places are left out unless ShowNames.  False with
// the reason when the list cannot be read.
bool LoadBatchFarms(TVmLocalDatabaseFile& Database, int Year, bool ShowNames, std::vector<TFarmToLightRec>& Farms,
                    QString* Error = nullptr);
// The file name of each farm, in order: "MBR_<farm>.PDF", and for a farm
// number met again "MBR_<farm>_2.PDF", "_3", ... so no file overwrites
// another of the same run.
QStringList BatchFileNames(const std::vector<TFarmToLightRec>& Farms);

struct MultiBenchChoices
{
    bool standards = true;
    bool summary = true;
    bool detail = true;
    bool crops = true;
    bool livestock = true;
    bool useAllCrops = false;
    bool useAllLivestock = true;
    // The analysts checked on the page (an analyst list text).
    QString pageAnalysts;
};

struct MultiBenchOutcome
{
    QStringList files;   // written, full paths
    QStringList skipped; // farms without a single page
    int errors = 0;
    bool cancelled = false;
    QString archive; // web edition: the archive written
    QString closingMessage;
};

class MultiBenchBatch
{
public:
    MultiBenchBatch(TVmLocalDatabaseFile& Database, MergeResultsSink& Results, const QString& ProgramDir);

    // The web edition packs the files; hosted in a browser the closing
    // message points to the downloads folder.
    bool webEdition = false;
    bool browserHosted = false;
    QDate today = QDate::currentDate();

    MultiBenchOutcome Run(const std::vector<TFarmToLightRec>& CheckedFarms, int Year, const QString& Folder,
                          const MultiBenchChoices& Choices);

private:
    struct FarmRun;
    struct EnterpriseRow
    {
        QString key; // the enterprise id
        int code = 0;
        bool organic = false;
        int tenure = 0;
        int contract = -1;
        QString description;
    };
    void makeFarmFile(FarmRun& run);
    void makeWholeFarmReports(FarmRun& run);
    void makeCropReports(FarmRun& run);
    void makeLivestockReports(FarmRun& run);
    bool readEnterprises(const QString& sql, std::vector<EnterpriseRow>& rows);
    // Runs one definition against the farm's engine and appends its pages.
    bool runDefinition(FarmRun& run, const QString& definition);
    void loadLastOptions(int reportType);
    void applyAnalysts(bool all);
    bool say(const QString& line);

    TVmLocalDatabaseFile& m_database;
    MergeResultsSink& m_results;
    QString m_programDir;
    MultiBenchChoices m_choices;
    int m_year = 0;
    bool m_continue = true;
    MultiBenchOutcome m_outcome;
};
