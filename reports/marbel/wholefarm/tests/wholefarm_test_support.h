// Shared pieces of the whole-farm page tests: the shipped reference files,
// a ranking database of the farm-years a test writes, opened with its
// run-time criteria lists, and a Marbel reporter over an engine writing to
// an HTML line list.
#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUuid>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_central_opts_client.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/server_module_registry.h"
#include "core/vm_decl.h"
#include "core/vm_vars.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/database_provider.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_dataset_builder.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/report_environment.h"
#include "reporting/vm_custom_report_engine.h"
#include "reports/marbel/vm_marbel_reporter.h"
#include "reports/marbel/wholefarm/tests/recording_page_sink.h"
#include "testing/ranking_fixture.h"
#include "testing/recording_message_sink.h"
#include "testing/reference_fixture.h"
#include "testing/temporary_home.h"

struct WholeFarmReferences
{
    WholeFarmReferences() : vars(sink, {}, files.programFolder())
    {
        if (!vars.Initialize(false, false))
            ADD_FAILURE() << sink.texts().join(QLatin1Char('\n')).toStdString();
    }
    ReferenceFixture files;
    TemporaryHome home;
    RecordingMessageSink sink;
    TVM_Vars vars;
};

class WholeFarmTestBase : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterRankingDbServerModules(ServerModuleRegistry::Global());
        references = new WholeFarmReferences;
    }
    static void TearDownTestSuite()
    {
        delete references;
        references = nullptr;
    }

    // Opens the fixture's database with its criteria lists (only the "All"
    // rows checked), an engine on the HTML line list and a reporter.
    TdmVelmorDbClient& open()
    {
        fixture.close();
        database = std::make_unique<TVmLocalDatabaseFile>(state, &references->vars.MasterListsDB(),
                                                          &references->vars.MasterSetupDB(),
                                                          &references->vars.VmCentralOptsDB(), true);
        EXPECT_TRUE(database->OpenLocalFile(fixture.path(), JetOleDbProvider, true))
            << database->LastOpenError().toStdString();
        database->SetRunTimeDatasetBuilder(std::make_unique<ReportOptionDatasetBuilder>());
        database->ScanDatabaseForStuff();
        database->SetCurrentRepType(2);
        engine = std::make_unique<TVmCustomReportEngine>(env, QString());
        engine->ReportDest = rdHtmlList;
        engine->OpenOutput(poPortrait);
        reporter = std::make_unique<TVmMarbelReporter>(database.get(), nullptr, engine.get());
        controls.iMinimumFarms = 1;
        controls.showaveragecol = true;
        controls.reportcolcode = 1;
        controls.iProfitValMethod = 3;
        controls.iSolvencyValMethod = 3;
        return *database->VelmorFileTables();
    }
    TdmVelmorDbClient& client() { return *database->VelmorFileTables(); }

    // A new engine writing every page to one file of the destination, and
    // a reporter over it.
    void openFileOutput(TReportDest dest, const QString& path)
    {
        engine = std::make_unique<TVmCustomReportEngine>(env, QString());
        engine->ReportDest = dest;
        engine->FileName = path;
        engine->SaveAsOneFile = true;
        engine->OpenOutput(poPortrait);
        reporter = std::make_unique<TVmMarbelReporter>(database.get(), nullptr, engine.get());
    }
    // The text of a PDF file as pdftotext lays it out; empty on failure.
    static QString PdfText(const QString& path)
    {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput());
    }
    static QString FileText(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromUtf8(file.readAll());
    }

    // A page of the run, with the test's control data.
    template <class Page>
    std::unique_ptr<Page> makePage(int valueMethod = 1)
    {
        auto page = std::make_unique<Page>(reporter.get());
        page->VmMb_ReportControls = controls;
        page->VmMb_ValueMethod = valueMethod;
        page->FHelpContext = 0;
        return page;
    }
    // Calculates and prints a page into a recording sink.
    template <class Page>
    std::unique_ptr<Page> run(RecordingPageSink& sink, int valueMethod = 1)
    {
        auto page = makePage<Page>(valueMethod);
        page->DoInternalCalculations();
        page->PrintTo(sink);
        return page;
    }

    // Inserts a row into table for the farm-year, with the given columns.
    void addRow(const QString& table, const QString& farmYear, const QList<QPair<QString, QVariant>>& values)
    {
        QString columns = table + QStringLiteral("_Guid, HdbMainDataId");
        QString marks = QStringLiteral("?, ?");
        QVariantList args{newKey(), farmYear};
        for (const auto& [name, value] : values) {
            columns += QStringLiteral(", ") + name;
            marks += QStringLiteral(", ?");
            args << value;
        }
        fixture.exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns, marks), args);
    }
    static QString newKey() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

    // Fills the fixture with generated farms (call before open()).
    void generateFarms(int minFarmYears, quint64 seed)
    {
        fixture.close();
        WriteGeneratedRankingFarms(fixture.path(), minFarmYears, seed, 2022, references->files.programFolder());
    }

    // The page's figures by wholefarm_figures.py over the fixture's database.
    QJsonObject independentFigures(const QString& page, const QJsonObject& options)
    {
        fixture.close();
        QProcess process;
        process.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(VM_SOURCE_DIR "/reports/marbel/wholefarm/tests/wholefarm_figures.py"),
                       fixture.path(), page, QString::fromUtf8(QJsonDocument(options).toJson())});
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            ADD_FAILURE() << process.readAllStandardError().toStdString();
            return {};
        }
        return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    }

    // The column key of a cell with years as columns: the year, "all" for 26.
    QString yearKey(int cell)
    {
        if (cell == 26)
            return QStringLiteral("all");
        TClientDataSet rows;
        rows.CloneCursor(client().RunTimeOptions().RTcdsRepOptYears(), true);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (rows.FieldByName(QStringLiteral("SubCategoryID"))->AsInteger() == cell &&
                rows.FieldByName(QStringLiteral("Description"))->AsString() != QStringLiteral("All"))
                return QString::number(rows.FieldByName(QStringLiteral("LeftValue"))->AsInteger());
        }
        return QString();
    }

    // Every value row of the page, in order, against the independent
    // figures: label, printed cells and the farm count of every column.
    void expectPageEquals(const RecordingPageSink& sink, const i_reportarray& numfarms, const QJsonObject& expected)
    {
        const QJsonObject farms = expected.value(QStringLiteral("farms")).toObject();
        for (int cell = 1; cell <= 26; ++cell) {
            if (numfarms[size_t(cell - 1)] > 0) {
                EXPECT_EQ(numfarms[size_t(cell - 1)], farms.value(yearKey(cell)).toInt()) << "cell " << cell;
            }
        }
        EXPECT_EQ(numfarms[25], farms.value(QStringLiteral("all")).toInt());
        const QJsonArray rows = expected.value(QStringLiteral("rows")).toArray();
        EXPECT_GT(farms.value(QStringLiteral("all")).toInt(), 5) << "too few generated farms on the page";
        ASSERT_GT(rows.size(), 0);
        std::vector<const TMbPageRow*> items;
        for (const TMbPageRow& row : sink.rows) {
            if (row.kind == TMbPageRow::Item)
                items.push_back(&row);
        }
        ASSERT_EQ(items.size(), size_t(rows.size()));
        for (size_t i = 0; i < items.size(); ++i) {
            const QJsonObject want = rows[int(i)].toObject();
            const QString label = items[i]->label.trimmed();
            SCOPED_TRACE(label.toStdString());
            EXPECT_EQ(label, want.value(QStringLiteral("label")).toString());
            const QJsonObject cells = want.value(QStringLiteral("cells")).toObject();
            const std::vector<TMbPrintedCell> printed = MbPrintedCells(*items[i], sink.minimumFarms, sink.showAverage);
            EXPECT_EQ(printed.size(), size_t(cells.size()));
            for (const TMbPrintedCell& c : printed) {
                const QString key = yearKey(c.cell);
                ASSERT_TRUE(cells.contains(key)) << key.toStdString();
                const double v = cells.value(key).toDouble();
                EXPECT_NEAR(c.value, v, 1e-6 * std::max(1.0, std::abs(v))) << key.toStdString();
            }
        }
    }

    RankingFixture fixture;
    RecordingMessageSink messages;
    FixedRankingDbProgramState state{messages};
    std::unique_ptr<TVmLocalDatabaseFile> database;
    TReportEnvironment env;
    std::unique_ptr<TVmCustomReportEngine> engine;
    std::unique_ptr<TVmMarbelReporter> reporter;
    TReportControlData controls;

    static inline WholeFarmReferences* references = nullptr;
};
