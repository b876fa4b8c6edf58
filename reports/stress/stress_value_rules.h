// How a code of a stress working record gets its value.  A working record
// (a farm-year, a borrower-year or their average) holds one field per
// historic code, named by the code in decimal ("29010", "9101702").  Base
// codes are copied from the ranking database's report datasets; derived
// codes are computed from other codes of the same record.  Shocks never
// change a stored field: they act when a code is read (GetStressValue), so
// they show in the derived codes computed from shocked readings.
//
//     TStressFactors factors;                     // neutral
//     ApplyShockFactor(factors, kShockInterestRates, 2);
//     StressRecord record(cdsFarmerData);
//     double interest = GetStressValue(29070, record, factors);
//     std::optional<double> nfi = DerivedStressValue(9000016, record, factors, false, 1);
#pragma once

#include <QHash>
#include <optional>
#include <vector>

class TDataSet;
class TField;

// The working factors of one report column: the multipliers of the shocked
// figures and the interest rate added to the debt.
struct TStressFactors
{
    double GrossInc = 1.0;
    double OperExp = 1.0;
    double IntRate = 0.0;
    double CurrAsset = 1.0;
    double NoncAsset = 1.0;
    double NetSales = 1.0;
    double Cogs = 1.0;

    bool operator==(const TStressFactors&) const = default;
};

// Sets the factor of a shock column type from its percent change (interest:
// p / 100, the others 1 + p / 100).  False, and nothing set, for a type
// that names no factor.
bool ApplyShockFactor(TStressFactors& Factors, int ColumnTypeCode, int PercentChange);

// The fields of one working record by code, looked up once.  The record is
// the dataset's current record; the dataset's structure must not change
// while the object is in use.
class StressRecord
{
public:
    explicit StressRecord(TDataSet* DataSet) : m_dataSet(DataSet) { }
    TDataSet* DataSet() const { return m_dataSet; }
    // nullptr when the record has no field of that code.
    TField* Field(int Code) const;
    // The field as a number; 0 without such a field.
    double F(int Code) const;

private:
    TDataSet* m_dataSet;
    mutable QHash<int, TField*> m_fields;
};

// Where a base code is read: the report dataset (by dataset code) and its column.
struct StressBaseSource
{
    int Code;
    int DatasetCode;
    const char* Column;
};
// nullptr for a code that is not a base code.  Codes 1 to 3 are texts.
const StressBaseSource* FindStressBaseSource(int Code);
const std::vector<StressBaseSource>& StressBaseSources();

bool IsDerivedStressCode(int Code);
// Base, derived and recomputed codes: those GetStressValue reads.
bool IsKnownStressCode(int Code);

// The code read with the factors applied; 0 for a code the rules do not know.
double GetStressValue(int Code, const StressRecord& Record, const TStressFactors& Factors);

// The value of a derived or recomputed code from the record's other codes.
// Nothing for a code that is neither, and for the farm production expense
// (9000015) without the production-expense flag, which keeps its value.
// CnIMarketOrCost 1 builds the borrower's total assets from market values.
std::optional<double> DerivedStressValue(int Code, const StressRecord& Record, const TStressFactors& Factors,
                                         bool ProductionExpense, int CnIMarketOrCost);
