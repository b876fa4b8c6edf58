// Crop enterprise rows for the crop page tests: one CP_GENIN row of a
// farm-year with per-acre figures that add up (net = gross - direct -
// overhead), its expense rows, and a page run into a recording sink.
#pragma once

#include <cmath>

#include "reports/marbel/wholefarm/tests/wholefarm_test_support.h"

constexpr int kCrop = 125;

struct CropFigures
{
    double acres = 100;
    double yield = 50;    // per acre
    double share = 100;   // operator's share, percent
    double price = 4;     // value per unit
    double gross = 250;   // per acre
    double direct = 100;  // per acre
    double overhead = 50; // per acre
    double govt = 10;     // per acre
    double labor = 20;    // charge per acre
    int unit = 0;         // 0: the crop's own unit
    int previousCrop = 0;
    int code = kCrop;
    // Cover-crop marks and the combined group the row belongs to.
    int coverCrop = 0;
    int grownAfter = 0;
    int combined = 0;
    QString group = QString();
};

class CropPageTestBase : public WholeFarmTestBase
{
protected:
    QString addCropRow(const QString& farmYear, const CropFigures& f)
    {
        const QString crop = fixture.addCrop(farmYear, {.code = f.code, .previousCrop = f.previousCrop});
        const int unit = f.unit ? f.unit : references->vars.MasterSetupDB().GetCropEntUnitCode(f.code);
        const double net = f.gross - f.direct - f.overhead;
        fixture.exec(
            QStringLiteral("update CP_GENIN set NormalAcres = ?, Yield = ?, ShareOfProduction = ?, ValuePerUnit = ?, "
                           "MainProductValue = ?, GrossReturn = ?, TotalDirectExpenses = ?, ReturnOverDirectExp = ?, "
                           "TotalOverheadExpenses = ?, TotalExpenses = ?, NetReturn = ?, GovtSupportPerAcre = ?, "
                           "NetReturnWithGovt = ?, LbrMgtChargePerAcre = ?, NetRetWithGovtLessLbrMgt = ?, "
                           "CropUnitCode = ?, CropTenureCode = 1, CropType = 8, SetAsideAcres = 0, CoverCrop = ?, "
                           "GrownAfterCoverCrop = ?, CombinedWithCoverCrop = ?, CombinedGroupGuid = ? "
                           "where CP_GENIN_Guid = ?"),
            {f.acres,
             f.yield,
             f.share,
             f.price,
             f.yield * f.price,
             f.gross,
             f.direct,
             f.gross - f.direct,
             f.overhead,
             f.direct + f.overhead,
             net,
             f.govt,
             net + f.govt,
             f.labor,
             net + f.govt - f.labor,
             unit,
             f.coverCrop,
             f.grownAfter,
             f.combined,
             f.group.isEmpty() ? QVariant() : QVariant(f.group),
             crop});
        return crop;
    }
    void addExpense(const QString& crop, int code, bool overhead, double amount)
    {
        fixture.addCropExpense(crop, code, overhead);
        fixture.exec(
            QStringLiteral("update %1 set ExpenseValue = ? where CP_GENIN_Guid = ? and ExpenseHistoricCode = ?")
                .arg(overhead ? QStringLiteral("CP_OVHEX") : QStringLiteral("CP_DIREX")),
            {amount, crop, code});
    }
    template <class Page>
    std::unique_ptr<Page> runPage(RecordingPageSink& sink)
    {
        auto page = makePage<Page>();
        page->VmMb_ReportControls.reporthistcode = kCrop;
        page->MyCropReportInfo = &pick;
        page->DoInternalCalculations();
        page->PrintTo(sink);
        return page;
    }
    // Cell 26 of a value row.
    double all(const RecordingPageSink& sink, const QString& label)
    {
        const TMbPageRow* row = sink.item(label);
        return row ? sink.printed(*row, 26) : std::nan("");
    }
    TEnterprisePickObj pick;
};
