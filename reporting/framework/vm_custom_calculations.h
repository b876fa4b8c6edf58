// TVmCustomCalculations, the object that computes a report's figures from
// the ranking database into the report's output data module.  A report
// kind derives its own and computes in DoCalculations after calling the
// base, which empties the output module:
//
//     bool TBenchCalculations::DoCalculations()
//     {
//         TVmCustomCalculations::DoCalculations();
//         ... fill Output() ...
//         return enoughData;      // False: the report cannot be produced
//     }
#pragma once

#include <QString>
#include <functional>
#include <memory>

class TClientDataSet;
class TDataSet;
class TdmVmCustomOutputClient;
class TVmLocalDatabaseFile;

class TVmCustomCalculations
{
public:
    // Neither is owned.
    TVmCustomCalculations(TVmLocalDatabaseFile* VmDbConn, TdmVmCustomOutputClient* dmOutput);
    virtual ~TVmCustomCalculations();
    TVmCustomCalculations(const TVmCustomCalculations&) = delete;
    TVmCustomCalculations& operator=(const TVmCustomCalculations&) = delete;

    // Empties the output module and answers True.
    virtual bool DoCalculations();
    // Where the benchmark calculations read the comparison farm.
    virtual void GetMarbelCompareFarmData() { }
    virtual TdmVmCustomOutputClient* Output() const { return FdmOutput; }
    TVmLocalDatabaseFile* VmDbConn() const { return FVmDbConn; }

    // The sum of a floating-point field over every record; the cursor goes
    // back to the record it was on (found again by its first field's value),
    // also when the summing fails.
    static double TotalField(TClientDataSet* ADataSet, const QString& fieldname);
    // The first field's value of the current record, as text (empty when
    // there is no record); the dataset's controls are disabled until
    // ReturnToOriginalDataSetPosition.
    static QString HoldOriginalDataSetPosition(TDataSet* ADataSet);
    static void ReturnToOriginalDataSetPosition(TDataSet* ADataSet, const QString& sOrigID);

private:
    TVmLocalDatabaseFile* FVmDbConn;
    TdmVmCustomOutputClient* FdmOutput;
};

// A class reference of a calculations object.
using TVmCustomCalculationsClass = std::function<std::unique_ptr<TVmCustomCalculations>(
    TVmLocalDatabaseFile* VmDbConn, TdmVmCustomOutputClient* dmOutput)>;
template <class T>
TVmCustomCalculationsClass CalculationsClassOf()
{
    return [](TVmLocalDatabaseFile* db, TdmVmCustomOutputClient* output) -> std::unique_ptr<TVmCustomCalculations> {
        return std::make_unique<T>(db, output);
    };
}
