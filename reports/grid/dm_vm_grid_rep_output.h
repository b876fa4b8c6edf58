// TdmVmGridRepOutput, the output data module of the grid reports (rank
// matrices).  It owns the grid's data matrix GridReportData, which the
// calculations fill, the preview edits and the rank matrix prints.  Before
// every calculation run the grid module calls DefineGridResultsDataSet,
// which turns the current rank options into the ordered measure list, the
// main selection with its filter parts and the display settings of the
// emptied matrix:
//
//     output.DefineGridResultsDataSet();
//     OpenGenericCds(state, client.cdsGeneric, output.sMainSelect);
//     // fixed columns, then iCriteriaAddOns criteria columns, then the
//     // main measures in list order
//
// The five selection parts are working fields: the calculations rebuild
// them for each side query, so afterwards only sMainSelect still holds the
// main selection.
#pragma once

#include <QString>
#include <memory>

#include "reporting/framework/dm_vm_custom_output_client.h"
#include "reporting/matrix/vm_custom_data.h"
#include "reporting/sql/grid_select_sql.h"

class SqlDialect;
class TdmVelmorDbClient;

class TdmVmGridRepOutput : public TdmVmCustomOutputClient
{
public:
    explicit TdmVmGridRepOutput(TVmLocalDatabaseFile* myVmDbConn);
    ~TdmVmGridRepOutput() override;

    // The measure list, the filters, the main selection of the current
    // report type and the matrix settings.  An empty measure list leaves
    // the selection and the matrix as they were.
    void DefineGridResultsDataSet();
    // Append the crop or livestock criteria (and their special sorts) to
    // Parts.sSelectCondition.
    void AddCropCriteriaToSelectCondition(GridSelectParts& Parts);
    void AddLvstCriteriaToSelectCondition(GridSelectParts& Parts);

    TVM_CustomData& Matrix() { return *GridReportData; }
    // The ranking client; raises Exception when the database has none.
    TdmVelmorDbClient& Client() const;
    SqlDialect Dialect() const;

    GridSelectParts Parts;
    QString sMainSelect;
    int iCriteriaAddOns = 0;
    QString sAnalystSet;
    QString sOrganizationSet;
    QString sBranchSet;
    std::unique_ptr<TVM_CustomData> GridReportData;

private:
    void BuildMeasureList();
    void BuildFilters();
    void AddCommonFilters();
    void AddSpecialSorts(const QString& Table, TDataSet* SpecialSorts, bool JoinFarmTable);
    void BuildFarmSelect();
    void BuildCropSelect();
    void BuildLvstSelect();
    void BuildEnterpriseSelect(int ReportType);
    void AddMainMeasureColumns(int ReportType);
    void SetMatrix(int ReportType);
};
