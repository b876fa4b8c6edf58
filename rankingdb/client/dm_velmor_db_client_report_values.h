// The current farm-year's report data of the open ranking database: one
// dataset per farm table, each opened on SQL text by the report that reads
// it, and the values the report formulas ask for by historic code.  Part of
// TdmVelmorDbClient, reached through its ReportValues().
//
//     const double roa = client.ReportValues().GetFloatValueByHistCode(30240, 0, QString());
#pragma once

#include <QString>

class TClientDataSet;
class TdmVelmorDbClient;

// The codes by which report formulas and report tables name the report
// datasets (a stress or summary row reads "dataset 11, field X").
namespace ReportDatasetCode {
inline constexpr int FmGenin = 1;
inline constexpr int FmCapAd = 2;
inline constexpr int FmPrfLq = 8;
inline constexpr int FmFmInc = 10;
inline constexpr int FmFmExp = 11;
inline constexpr int FmNfIE = 12;
inline constexpr int FmStmts = 16;
inline constexpr int FmGuide = 17;
inline constexpr int FmHHold = 19;
inline constexpr int FmBegBs = 21;
inline constexpr int FmEndBs = 22;
inline constexpr int CNIInfo = 25;
inline constexpr int HdbMainData = 60;
} // namespace ReportDatasetCode

class VelmorDbReportValues
{
public:
    VelmorDbReportValues() = default;
    VelmorDbReportValues(const VelmorDbReportValues&) = delete;
    VelmorDbReportValues& operator=(const VelmorDbReportValues&) = delete;

    TClientDataSet* RepCdsHdbMainData() const { return m_RepCdsHdbMainData; }
    TClientDataSet* RepCdsFm_Genin() const { return m_RepCdsFm_Genin; }
    TClientDataSet* RepCdsFm_BegBs() const { return m_RepCdsFm_BegBs; }
    TClientDataSet* RepCdsFm_EndBs() const { return m_RepCdsFm_EndBs; }
    TClientDataSet* RepCdsFm_FmInc() const { return m_RepCdsFm_FmInc; }
    TClientDataSet* RepCdsFm_FmExp() const { return m_RepCdsFm_FmExp; }
    TClientDataSet* RepCdsFm_Nf_IE() const { return m_RepCdsFm_Nf_IE; }
    TClientDataSet* RepCdsFm_HHold() const { return m_RepCdsFm_HHold; }
    TClientDataSet* RepCdsFm_PrfLq() const { return m_RepCdsFm_PrfLq; }
    TClientDataSet* RepCdsFm_CapAd() const { return m_RepCdsFm_CapAd; }
    TClientDataSet* RepCdsFm_Stmts() const { return m_RepCdsFm_Stmts; }
    TClientDataSet* RepCdsFm_Guide() const { return m_RepCdsFm_Guide; }
    TClientDataSet* RepCdsC_N_I_Info() const { return m_RepCdsC_N_I_Info; }

    // nullptr for a code without a report dataset.
    TClientDataSet* GetReportDatasetByCode(int DatasetCode) const;
    // With a dataset code, the field of that dataset (0 or empty when there
    // is no such field); without one (0), the farm measure of the historic
    // code, computed from the open report datasets (0 for a code it does
    // not know).
    double GetFloatValueByHistCode(int HistCode, int DatasetCode, const QString& FieldName) const;
    QString GetStringValueByHistCode(int HistCode, int DatasetCode, const QString& FieldName) const;

private:
    friend class TdmVelmorDbClient; // creates the datasets in the module's order

    // The measures summed from several fields or read from the balance
    // sheet of the farm's own valuation method.
    double computedFarmValue(int HistCode) const;

    TClientDataSet* m_RepCdsHdbMainData = nullptr;
    TClientDataSet* m_RepCdsFm_Genin = nullptr;
    TClientDataSet* m_RepCdsFm_BegBs = nullptr;
    TClientDataSet* m_RepCdsFm_EndBs = nullptr;
    TClientDataSet* m_RepCdsFm_FmInc = nullptr;
    TClientDataSet* m_RepCdsFm_FmExp = nullptr;
    TClientDataSet* m_RepCdsFm_Nf_IE = nullptr;
    TClientDataSet* m_RepCdsFm_HHold = nullptr;
    TClientDataSet* m_RepCdsFm_PrfLq = nullptr;
    TClientDataSet* m_RepCdsFm_CapAd = nullptr;
    TClientDataSet* m_RepCdsFm_Stmts = nullptr;
    TClientDataSet* m_RepCdsFm_Guide = nullptr;
    TClientDataSet* m_RepCdsC_N_I_Info = nullptr;
};
