// The dresser of one check list of a report criteria page: a table view
// with a check column "Include" on Checked (special sorts: "Include" on
// Include_Checked and "Exclude" on Exclude_Checked) and a protected text
// column, whose marks follow the list's rule (criteria_rules.h).
//
//     auto dresser = std::make_unique<TDressCriteria>(page, FarmCriteriaLists()[0], reportType);
//     dresser->InitDresser(gptFixedLeftRowsHeight, gtFixedRecords, false, grid, &source, true);
//     dresser->BuildFields();
//
// The list's spec names the dresser (TDressYears, TDressAnalyst, ...) and,
// with the report type given at creation, its caption and width.
#pragma once

#include "dataentry/quantum_dresser.h"
#include "reporting/criteria/criteria_lists.h"

class TDressCriteria : public TQuantumDresser
{
    Q_OBJECT

public:
    TDressCriteria(QWidget* FormOwner, const CriteriaListSpec& Spec, int ReportType);

    void BuildIndividualFields() override;
    // After a mark changed: the list's rule.
    void CheckedChanged(QObject* Sender);

    const CriteriaListSpec& Spec() const { return m_spec; }
    int iReportType() const { return m_reportType; }
    // The reporting units exclude each other (livestock grid and benchmark).
    bool bGridOrBench() const;

private:
    CriteriaListSpec m_spec;
    int m_reportType = 0;
};
