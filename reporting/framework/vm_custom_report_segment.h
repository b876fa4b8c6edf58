// TVmCustomReportSegment, one part of a printed report: it computes its
// figures (DoInternalCalculations) just before it prints them (Print).  A
// report kind's master makes its segments for the current options and adds
// them to its list in print order; each segment reaches the engine, the
// database and the output data module through its reporter.
//
//     class TBenchSegment : public TVmCustomReportSegment
//     {
//     public:
//         using TVmCustomReportSegment::TVmCustomReportSegment;
//         void Print() override { Reporter()->Engine().WriteOutput(...); }
//     };
//
// A view made through CreateRunView is dropped when the segment is freed,
// so a run that ends by an error leaves none behind.
//
// Panel-data reports cover the farms present in every selected year: the
// CreatePanelData...View builders make the views those reports read, under
// names the caller chooses (and drops after the report):
//
//     PanelDataViewFlags flags;       // bStillOK True on entry
//     CreatePanelDataCropIdView(u"PdUnique"_s + suffix, u"PdCount"_s + suffix, u"PdFarms"_s + suffix,
//                               basicWhere, flags);
//     if (!flags.bStillOK) ... flags.bNoDataExists: a net-return range found no farms ...
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/vm_decl.h"

class TClientDataSet;
class TdmVelmorDbClient;
class TVmCustomReporter;

// What the panel-data view builders report.  bStillOK must be True on
// entry; any failure clears it (Error then says why, unless a net-return
// range simply found no farm) and no further view is made.  When a
// net-return range was asked for but its ranking found no rows, the other
// three become True together (the report has finished with no data);
// otherwise they are left as they were.
struct PanelDataViewFlags
{
    bool bStillOK = true;
    bool bMarbelHasData = false;
    bool bNoDataExists = false;
    bool bRepFinishedOk = false;
    QString Error;
};

class TVmCustomReportSegment
{
public:
    explicit TVmCustomReportSegment(TVmCustomReporter* ReportParent);
    // Drops the views this segment made that are still there.
    virtual ~TVmCustomReportSegment();
    TVmCustomReportSegment(const TVmCustomReportSegment&) = delete;
    TVmCustomReportSegment& operator=(const TVmCustomReportSegment&) = delete;

    virtual TVmCustomReporter* Reporter() const { return FReporter; }
    // Computes the segment's figures; nothing in the base.
    virtual void DoInternalCalculations() { }
    // Writes the segment's pages; nothing in the base.
    virtual void Print() { }
    // The tables and views whose results the segment's calculation and
    // print may read again from a run's kept results, when it can tell
    // (nullopt: any).  A run keeps a result only while a segment still to
    // come may ask for it.
    virtual std::optional<QStringList> TablesRead() const { return std::nullopt; }

    // The report control options the segment prints with (filled by the
    // report kind before printing).
    TReportControlData VmMb_ReportControls;
    // Asset valuation: 1 cost, 2 market value.
    int VmMb_ValueMethod = 2;
    bool VmMb_DoingBatchReps = false;
    QString VmMb_QueryDesc;
    bool VmMb_bLastPage = false;

    // The whole-farm panel: the farms of PanelDataFarmYr that meet the farm
    // criteria (and, with bCrossTheStreams, have the livestock enterprise
    // userlvsthistcode), counted over the selected years in FmCountView;
    // TheFarmsView keeps those present in exactly PanelDataNumYrs of them.
    // The livestock and farm views are made only with bCrossTheStreams.
    void CreatePanelDataFarmIdView(const QString& LvstInfoViewName, const QString& FmGeninViewName,
                                   const QString& FmCountViewName, const QString& TheFarmsViewName,
                                   PanelDataViewFlags& Flags);
    // The crop (livestock) enterprise panel for reporthistcode, ranked by the
    // net figure iEntNetVariable chooses.  BasicWhere gets the WHERE text of
    // the enterprise selection, for the caller's data query.  The
    // unique-farm view is attempted even after a failure.
    void CreatePanelDataCropIdView(const QString& UniqueFmViewName, const QString& FmCountViewName,
                                   const QString& TheFarmsViewName, QString& BasicWhere, PanelDataViewFlags& Flags);
    void CreatePanelDataLvstIdView(const QString& UniqueFmViewName, const QString& FmCountViewName,
                                   const QString& TheFarmsViewName, QString& BasicWhere, PanelDataViewFlags& Flags);

protected:
    // Makes a view of the report run (a temporary view of the open file, or
    // one of the web edition's database) and remembers it for dropping.
    // False with the reason in *errorMessage when the name is not a plain
    // name or the database refuses the query.
    bool CreateRunView(const QString& ViewName, const QString& Sql, QString* errorMessage = nullptr);
    // Drops the views made so far (a view already gone is no error).
    void DropRunViews();
    const QStringList& RunViews() const { return FRunViews; }
    // The ranking database's client; raises Exception when there is none.
    TdmVelmorDbClient& VelmorClient() const;

private:
    // Makes one panel view; a failure clears Flags.bStillOK.
    void MakePanelView(const QString& ViewName, const QString& Sql, PanelDataViewFlags& Flags);
    void CreatePanelDataEnterpriseView(bool Livestock, const QString& UniqueFmViewName, const QString& FmCountViewName,
                                       const QString& TheFarmsViewName, QString& BasicWhere, PanelDataViewFlags& Flags);

    TVmCustomReporter* FReporter;
    QStringList FRunViews;
};

// The suffix of a report run's temporary view names: the web edition's
// ticket suffix, else the report-option record number.  Raises Exception
// when it is not 1 to 40 letters, digits and underscores.
QString ReportViewSuffix(const TReportControlData& ReportControls);
