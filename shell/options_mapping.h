// How the report control pages of the options dialog show and store the
// report control options row of the open database (ReportControlOptions):
// the values of the pages' controls read from the row, written back into
// it, and the pages' defaults by edition.  The row belongs to the ranking
// database's client (cdsRepControlOpts); the pages post into it and save it
// with SaveRepControlOpts.
//
//     RankControlValues values = ReadRankControls(*row, thisIsVelmor);
//     ... the user edits ...
//     WriteRankControls(values, *row);      // edits and posts the row
//
// A snapshot of a page's fields puts the row back as the page found it when
// the user cancels.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class TDataSet;

struct RankControlValues
{
    bool ShowFarmId = false;
    bool ShowFarmName = false;
    // "Show farm name and address in farm information popup boxes ..."
    bool ShowNameInPopup = false;
    // 0 compare the weighted average of the enterprise, 1 its instances.
    int BenchmarkItem = 0;
    // 0 highlight all enterprises of the farm, 1 only the selected one.
    int HighlightItem = 0;
    // 0 median values, 1 average values.
    int ValueItem = 0;
    QString Title;
    QString DataSource;

    bool operator==(const RankControlValues&) const = default;
};

struct SummControlValues
{
    int FarmNetItem = 0;  // 0-6 of kFarmNetVariableItems
    int EntNetItem = 0;   // 0-5 of kEntNetVariableItems
    int Columns = 5;      // 2-10
    int MinimumFarms = 5; // 1-50
    int ProfitItem = 0;   // 0 Market, 1 Cost, 2 Both
    int SolvencyItem = 0; // as ProfitItem
    int IncludeCorpItem = 0;
    int GroupRepairsItem = 0; // 0 No, 1 Yes
    QString Title1;
    QString Title2;
    QString Footer;
    QString Copyright;
    // The copyright footer may be edited (the user agreed to the credit).
    bool CopyrightEditable = false;

    bool operator==(const SummControlValues&) const = default;
};

// The longest texts the pages take.
constexpr int kMaxReportTitleLength = 80;
constexpr int kMaxFooterLength = 50;

// The status-bar code of the two boxes: 0 neither, 1 ID, 2 name, 3 both.
int StatusBarContentCode(bool ShowFarmId, bool ShowFarmName);

// The portfolio edition has no benchmark settings of its own: its popup
// box always shows names and addresses, its status bar never the ID, and
// the benchmark choices are the second items.
RankControlValues ReadRankControls(const TDataSet& Row, bool ThisIsVelmor);
void WriteRankControls(const RankControlValues& Values, TDataSet& Row);
RankControlValues DefaultRankControls(bool ThisIsVelmor);

// Codes out of the lists' range read as the nearest item.
SummControlValues ReadSummControls(const TDataSet& Row);
// BsCccTreatmentCode is always written as 1.
void WriteSummControls(const SummControlValues& Values, TDataSet& Row);
SummControlValues DefaultSummControls(const QString& DefaultCopyright);

// The row's columns each page edits.
const QStringList& RankControlFields();
const QStringList& SummControlFields();

class ControlRowSnapshot
{
public:
    // Remembers the fields' values of the row's current record.
    void Take(const TDataSet& Row, const QStringList& Fields);
    // Writes them back (edits and posts the row); nothing before Take.
    void Restore(TDataSet& Row) const;
    bool Taken() const { return !m_fields.isEmpty(); }

private:
    QStringList m_fields;
    QVariantList m_values;
};
