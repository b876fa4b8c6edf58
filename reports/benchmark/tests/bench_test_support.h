// Shared pieces of the benchmark tests: a ranking database (hand-written
// farm-years or the sample generator's) opened with its run-time criteria
// lists, the current options set for one benchmark, measures added to the
// options' measure list, a calculation run into a benchmark output module,
// and the figures of bench_figures.py over the same database.
#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <stdexcept>

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/tests/run_time_test_environment.h"
#include "reporting/matrix/thermo_grid_data.h"
#include "reports/benchmark/dm_vm_bench_rep_output.h"
#include "reports/benchmark/vm_bench_rep_calculations.h"

inline constexpr int kBenchYear = 2022;

struct MeasureSpec
{
    const char* table;
    const char* column;
    int code;
    int type;
    bool ascending;
    const char* title;
    int section = 1;
};

class BenchTestBase : public RunTimeDatasetsTestBase
{
protected:
    // The generator's farms (at least farmYears farm-years up to kBenchYear).
    // Writing them takes seconds, so the cases of a suite that ask for the
    // same farms into the same database get a copy of what the first one
    // wrote.
    void writeGeneratedFarms(int farmYears, quint64 seed = 4711)
    {
        fixture.close();
        QFile before(fixture.path());
        if (!before.open(QIODevice::ReadOnly))
            throw std::runtime_error("the fixture database cannot be read");
        static QTemporaryDir generated;
        const QString written =
            generated.filePath(QStringLiteral("%1-%2-%3.MDB")
                                   .arg(farmYears)
                                   .arg(seed)
                                   .arg(QString::fromLatin1(
                                       QCryptographicHash::hash(before.readAll(), QCryptographicHash::Sha1).toHex())));
        before.close();
        if (QFileInfo::exists(written)) {
            if (!QFile::remove(fixture.path()) || !QFile::copy(written, fixture.path()))
                throw std::runtime_error("the generated farms cannot be copied");
            return;
        }
        WriteGeneratedRankingFarms(fixture.path(), farmYears, seed, kBenchYear, QStringLiteral(VM_PROGRAM_DIR));
        QFile::copy(fixture.path(), written);
    }

    static QString newKey() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

    // Opens the database for a benchmark of that type and year, the year
    // ticked, the report control options loaded.
    TdmVelmorDbClient& openBench(int reportType, int year = kBenchYear)
    {
        client = &open();
        database->SetCurrentRepType(reportType);
        database->SetCurrentRepName(QStringLiteral("Farm Benchmarks"));
        client->SavedOptions().LoadRepControlOpts();
        // The stored default shows medians; the tests ask for them where they want them.
        setControl("ShowMedianNotAverage", false);
        client->RunTimeOptions().CurrRankRepOptions().iYear = year;
        client->RunTimeOptions().CurrRankRepOptions().CreateThermoVarList();
        TClientDataSet* years = client->RunTimeOptions().RTcdsRepOptYears();
        years->First();
        years->Edit();
        years->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
        years->Post();
        if (years->Locate(QStringLiteral("Year"), year)) {
            years->Edit();
            years->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
            years->Post();
        }
        return *client;
    }

    void setControl(const char* field, bool value)
    {
        TClientDataSet* row = client->SavedOptions().cdsRepControlOpts();
        ASSERT_TRUE(row->Active() && !row->IsEmpty());
        row->First();
        row->Edit();
        row->FieldByName(QLatin1String(field))->SetAsBoolean(value);
        row->Post();
    }

    void addMeasure(const MeasureSpec& measure)
    {
        auto m = std::make_unique<TThermoVarRec>();
        m->sTableName = QLatin1String(measure.table);
        m->sVariableName = QLatin1String(measure.column);
        m->sTableAndVariable = m->sTableName + QLatin1Char('.') + m->sVariableName;
        m->iHistoricCode = measure.code;
        m->iVariableType = measure.type;
        m->bSortAscending = measure.ascending;
        m->sVariableDesc = QLatin1String(measure.title);
        m->iSectionNumber = measure.section;
        m->iDecimalPoints = 0;
        client->RunTimeOptions().CurrRankRepOptions().tlThermoVarList->push_back(std::move(m));
    }

    void highlight(const QString& farmYear)
    {
        client->RunTimeOptions().CurrRankRepOptions().iHLightCode = 2;
        client->RunTimeOptions().CurrRankRepOptions().sHLightMarbelID = farmYear;
        client->RunTimeOptions().CurrRankRepOptions().sHLightFarmID = QStringLiteral("1234");
    }

    // Ticks the one group after "All"; LeftValue and RightValue as given.
    static QJsonArray tickGroup(TClientDataSet* groups, int left, int right)
    {
        groups->First();
        groups->Edit();
        groups->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
        groups->Post();
        groups->Next();
        groups->Edit();
        groups->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
        groups->FieldByName(QStringLiteral("UseLeft"))->SetAsBoolean(true);
        groups->FieldByName(QStringLiteral("LeftValue"))->SetAsInteger(left);
        groups->FieldByName(QStringLiteral("UseRight"))->SetAsBoolean(true);
        groups->FieldByName(QStringLiteral("RightValue"))->SetAsInteger(right);
        groups->Post();
        groups->First();
        return QJsonArray{QJsonArray{true, left, true, right}};
    }

    // A calculation run as the module makes it.
    bool calculate()
    {
        output = TdmVmCustomOutputClient::New<TdmVmBenchRepOutput>(database.get());
        output->DefineGridResultsDataSet();
        calculations = std::make_unique<TVmBenchRepCalculations>(database.get(), output.get());
        return calculations->DoCalculations();
    }

    TDataForThermoGrid& lines() { return *output->ThermoReportData(); }
    // The line of that code; fails the test when there is none.
    const TOneThermoLine* line(int code)
    {
        for (int n = 1; n <= lines().iTotalLines(); ++n)
            if (lines().Line(n)->iLineCode == code)
                return lines().Line(n);
        ADD_FAILURE() << "no line " << code;
        return nullptr;
    }

    // bench_figures.py over the database for these measures.
    QJsonArray independentFigures(const std::vector<MeasureSpec>& measures, const QString& highlighted)
    {
        QJsonArray list;
        for (const MeasureSpec& m : measures)
            list.append(
                QJsonObject{{"table", m.table}, {"column", m.column}, {"type", m.type}, {"ascending", m.ascending}});
        return figuresOf(QJsonObject{{"highlight", highlighted}, {"measures", list}});
    }

    // bench_figures.py over the database for a request of its own (the
    // database and year added).
    QJsonArray figuresOf(QJsonObject request)
    {
        request.insert(QStringLiteral("db"), fixture.path());
        request.insert(QStringLiteral("year"), kBenchYear);
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(VM_SOURCE_DIR "/reports/benchmark/tests/bench_figures.py")});
        python.write(QJsonDocument(request).toJson());
        python.closeWriteChannel();
        EXPECT_TRUE(python.waitForFinished(60000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    }

    // A thermometer line against bench_figures.py's figures of its measure.
    static void expectFigures(const TOneThermoLine& l, const QJsonObject& e, bool median)
    {
        EXPECT_EQ(l.iGroupCount, e["count"].toInt());
        ASSERT_GT(l.iGroupCount, 9);
        EXPECT_NEAR(l.dGroupValue, e[median ? "median" : "average"].toDouble(), 1e-6);
        const QJsonArray deciles = e[median ? "decileMedians" : "deciles"].toArray();
        ASSERT_EQ(deciles.size(), 10);
        for (int d = 1; d <= 10; ++d)
            EXPECT_NEAR(l.aDecileLine[size_t(d)], deciles[d - 1].toDouble(), 1e-6) << "decile " << d;
        EXPECT_NEAR(l.dFarmValue, e["farmValue"].toDouble(), 1e-6);
        const QJsonArray farmDeciles = e["farmDeciles"].toArray();
        if (farmDeciles.isEmpty())
            EXPECT_EQ(l.iFarmDecile, 0);
        else
            EXPECT_TRUE(farmDeciles.contains(l.iFarmDecile)) << "decile " << l.iFarmDecile;
    }

    TdmVelmorDbClient* client = nullptr;
    std::unique_ptr<TdmVmBenchRepOutput> output;
    std::unique_ptr<TVmBenchRepCalculations> calculations;
};
