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
#pragma once

#include <QString>
#include <QStringList>

#include "core/vm_decl.h"

class TClientDataSet;
class TdmVelmorDbClient;
class TVmCustomReporter;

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

    // The report control options the segment prints with (filled by the
    // report kind before printing).
    TReportControlData VmMb_ReportControls;
    // Asset valuation: 1 cost, 2 market value.
    int VmMb_ValueMethod = 2;
    bool VmMb_DoingBatchReps = false;
    QString VmMb_QueryDesc;
    bool VmMb_bLastPage = false;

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
    TVmCustomReporter* FReporter;
    QStringList FRunViews;
};

// The suffix of a report run's temporary view names: the web edition's
// ticket suffix, else the report-option record number.  Raises Exception
// when it is not 1 to 40 letters, digits and underscores.
QString ReportViewSuffix(const TReportControlData& ReportControls);
