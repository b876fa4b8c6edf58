// The option sets of the grid reports and the rules of their option
// screens, without a display: the kinds the "Group Listing" section lists,
// whether a database can run a kind, the defaults of a kind opened for the
// first time, loading and saving its one "LAST - " option set, and how the
// "Display Details" and "Data Elements" pages turn the user's choices into
// the rank options.
//
//     for (const GridKind& kind : ListedGridKinds(thisIsVelmor)) list << kind.caption;
//     if (const QString refusal = GridOpenRefusal(type, client); !refusal.isEmpty()) refuse(refusal);
//     LoadGridReportOptions(database, type);     // the controller's LoadData
//     ...
//     SaveGridReportOptions(database, type);     // the controller's InternalSaveData
#pragma once

#include <QList>
#include <QString>
#include <vector>

class TdmVelmorDbClient;
class TRankRepOpts;
class TVmLocalDatabaseFile;
struct TFarmToLightRec;
struct TReportVarRec;

struct GridKind
{
    QString caption;
    QString uniqueId; // the option set's description
    int reportType = 0;
    QString listText;
    QString criteriaPage; // the class of the kind's criteria page
};

// The seven kinds the section lists, in order; the lender's edition lists
// only the first.
QList<GridKind> ListedGridKinds(bool ThisIsVelmor);
// The report type of an option-set description (the three unlisted sets
// included); 0 for any other.
int GridReportTypeOfUniqueId(const QString& UniqueId);
QString GridOptionSetDescription(int ReportType);
// Why the database cannot run the kind; empty when it can.
QString GridOpenRefusal(int ReportType, const TdmVelmorDbClient& Client);

// The defaults of a kind without a stored option set.
void ResetGridReportOptions(TVmLocalDatabaseFile& Database, int ReportType);
// Names and loads the kind's option set (or resets it), loads the kind's
// measures and builds the grid list; the stored measures no longer offered
// are dropped, a new set takes the default measures.
void LoadGridReportOptions(TVmLocalDatabaseFile& Database, int ReportType);
// Takes the run-time choices back, maps the crop practice and organic
// transition rows into the rank options and stores both option records.
void SaveGridReportOptions(TVmLocalDatabaseFile& Database, int ReportType);

// ---- the display page
enum class GridSortChoice { AllColumns, OneColumn, Unsorted };
struct GridDisplayChoice
{
    GridSortChoice sort = GridSortChoice::AllColumns;
    const TReportVarRec* sortMeasure = nullptr; // with OneColumn
    bool highlightOne = false;
    const TFarmToLightRec* farm = nullptr; // with highlightOne
    bool showPercent = false;
    int percent = 10;
    bool dropZeroColumns = true;
};
// What the page shows for the stored options (a stored highlight code 1 is
// shown, and saved, as no highlight).
GridDisplayChoice GridDisplayChoiceOf(const TRankRepOpts& Rank);
void StoreGridDisplayChoice(const GridDisplayChoice& Choice, TRankRepOpts& Rank);
// The highest percentage the top-and-bottom split accepts.
inline constexpr int kMaxGridSplitPercent = 49;
