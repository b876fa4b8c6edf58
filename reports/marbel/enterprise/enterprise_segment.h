// TVmMbEnterpriseSegment, what the crop and livestock enterprise pages share
// around their own figures: the engine's Marbel flag for the page's life,
// the notes a page leaves in the report contents, the page flags, and the
// end every calculation takes whatever happened in it.
//
//     void TMyPage::DoInternalCalculations()
//     {
//         TVmCustomReportSegment::DoInternalCalculations();
//         RunCalculation(title, QStringLiteral("crop"), [&] { ...; });
//     }
#pragma once

#include <QStringList>
#include <functional>
#include <memory>

#include "reporting/framework/vm_custom_report_segment.h"

class TClientDataSet;

class TVmMbEnterpriseSegment : public TVmCustomReportSegment
{
public:
    explicit TVmMbEnterpriseSegment(TVmCustomReporter* ReportParent);
    ~TVmMbEnterpriseSegment() override;

    // What the page wrote to the report contents (failures, no data, too
    // few farms, rows left out).
    const QStringList& Notes() const { return FNotes; }

    int FHelpContext;
    int FYRS_PER_PAGE = 0;
    double FTitleWidthInch = 0;
    double FColWidthInch = 0;
    bool stillOK = true;
    bool abort = false;
    bool bMarbelHasData = false;
    bool bNoDataExists = false;
    // Rows of the row view that could not be read and were left out.
    int iUnreadRows = 0;
    std::unique_ptr<TClientDataSet> cdsSortByItems;
    std::unique_ptr<TClientDataSet> cdsUsedNetList;

protected:
    void addNote(const QString& note);
    // Runs the calculation after clearing the flags, the counts and the
    // column lists above; an exception out of it is a note naming the
    // page (the page is then not printed: abort), as is a page that failed
    // without finding "no data".  Rows left out are counted in a note
    // (rowKind: "crop", "livestock"), and the run's views are dropped on
    // every path.
    void RunCalculation(const QString& pageTitle, const QString& rowKind, const std::function<void()>& calculate);

private:
    QStringList FNotes;
};
