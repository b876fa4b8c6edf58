// Grid reports over a ranking database of the rows a test writes: the grid
// module on the opened database, the rank options' measures chosen by code,
// and an independent computation of a grid (grid_expected.py, Python's
// sqlite3 over the same file) to compare the matrix with.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUuid>
#include <memory>

#include "core/vm_decl.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/tests/qt_test_printers.h"
#include "rankingdb/tests/run_time_test_environment.h"
#include "reporting/matrix/vm_custom_data.h"
#include "reports/grid/dm_vm_grid_rep_output.h"
#include "reports/grid/grid_report_items.h"
#include "reports/grid/vm_grid_rep_calculations.h"
#include "reports/grid/vm_grid_rep_module.h"

class GridReportTest : public RunTimeDatasetsTestBase
{
protected:
    void TearDown() override { module.reset(); }

    QString guid() const { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

    // Opens the database (once) and makes a grid module of that type with
    // its measure list loaded.
    TVmGridRepModule& openModule(int type)
    {
        if (!database)
            open();
        database->SetCurrentRepType(type);
        rank().iReportType = type;
        module = TVmCustomModule::New<TVmGridRepModule>(database.get(), QStringLiteral("LAST - TEST"), nullptr);
        module->PrinterOrientation = [] { return poLandscape; };
        loadMeasures(type);
        return *module;
    }

    void loadMeasures(int type)
    {
        switch (type) {
        case ReportTypeCode::GridFarm:
            database->LoadFarmRankReportItems(rank());
            break;
        case ReportTypeCode::GridCrop:
            database->LoadCropRankReportItems(rank());
            break;
        case ReportTypeCode::GridLivestock:
            database->LoadLvstRankReportItems(rank());
            break;
        case ReportTypeCode::GridValueAdded:
            database->LoadVaddRankReportItems(rank());
            break;
        case ReportTypeCode::GridMarketChannel:
            database->LoadMktChRankReportItems(rank());
            break;
        case ReportTypeCode::GridCropPrices:
            database->LoadCpPriceRankReportItems(rank());
            break;
        case ReportTypeCode::GridFeedFed:
            database->LoadFdPriceRankReportItems(rank());
            break;
        default:
            break;
        }
    }

    // The first catalogue measure of that code (and data type, when given).
    const TReportVarRec* measure(int code, int dataType = -1, bool organic = false)
    {
        for (int i = 0; i < rank().slVariableList->Count(); ++i) {
            const TReportVarRec* var = rank().slVariableList->Objects(i);
            if (var->HistoricCode == code && (dataType < 0 || var->DataType == dataType) && var->IsOrganic == organic)
                return var;
        }
        ADD_FAILURE() << "no measure " << code;
        return nullptr;
    }

    // Chooses the measures as the data page stores them.
    void choose(const QList<const TReportVarRec*>& measures)
    {
        rank().sReportItems = EncodeGridReportItems(measures, database->CurrentRepType(), true);
    }

    TdmVelmorDbClient& client() { return *database->VelmorFileTables(); }
    TRankRepOpts& rank() { return client().RunTimeOptions().CurrRankRepOptions(); }
    TVM_CustomData& matrix() { return module->GridOutput()->Matrix(); }

    // The values of a matrix column from top to bottom ("-" for no value).
    QStringList columnValues(int column)
    {
        QStringList values;
        for (int r = 1; r <= matrix().iNumRows(); ++r) {
            const TCustDataRec* cell = matrix().GetCellPtr(r, column);
            values << (cell->bItemHasNoValue ? QStringLiteral("-") : QString::number(cell->rItemValue, 'f', 2));
        }
        return values;
    }
    QStringList columnFarms(int column)
    {
        QStringList ids;
        for (int r = 1; r <= matrix().iNumRows(); ++r)
            ids << matrix().GetCellPtr(r, column)->pFarmInfo->sFbmFarmID;
        return ids;
    }

    // Runs the independent computation over the fixture's file.
    QJsonObject expected(const QJsonObject& request)
    {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(VM_SOURCE_DIR "/reports/grid/tests/grid_expected.py"), fixture.path(),
                      QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact))});
        EXPECT_TRUE(python.waitForFinished(30000));
        const QByteArray out = python.readAllStandardOutput();
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(out).object();
    }

    std::unique_ptr<TVmGridRepModule> module;
};
