// Ranking databases with farm-years for tests and benchmarks, written with
// plain SQL into a copy of the program folder's ranking template (the farm
// import comes later).
//
// RankingFixture writes exactly the rows a test asks for:
//
//     RankingFixture fixture;
//     const QString fy = fixture.addFarmYear({.year = 2011, .state = 27, .county = 53});
//     const QString crop = fixture.addCrop(fy, {.code = 125, .organic = true});
//     fixture.addCropExpense(crop, 5030, false);
//     fixture.close();                     // before the program opens fixture.path()
//
// WriteGeneratedRankingFarms fills a database with the sample farm
// generator's farms (every table of a farm-year, a realistic spread of
// years, states, groups, crops and livestock), for benchmarks.  Every write
// failure raises.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

#include "platform/sql/sql_connection.h"

struct FixtureFarmYear
{
    int year = 2011;
    int analysisType = 0;
    int state = 27;
    int county = 53;
    QString organizationId = {}; // empty: the all-F GUID (no benchmark group)
    QString analystName = {};
    bool deleteData = false;
};

struct FixtureCrop
{
    int code = 125;
    bool organic = false;
    int previousCrop = -1;
    int deleteEnterprise = 0;
    int enterpriseAnalysis = 1;
};

struct FixtureLivestock
{
    int code = 2420;
    int contractCode = -1;
    int genderType = -1;
    bool shared = false;
    int deleteEnterprise = 0;
    int enterpriseAnalysis = 1;
};

class RankingFixture
{
public:
    // A copy of the template, opened for writing with foreign keys on.
    RankingFixture();
    RankingFixture(const RankingFixture&) = delete;
    RankingFixture& operator=(const RankingFixture&) = delete;

    QString path() const { return m_path; }
    // Opens the connection again after close().
    TSqlConnection& db();
    void close() { m_db.reset(); }
    void exec(const QString& sql, const QVariantList& values = {});

    // Each answers the new row's key.
    QString addFarmYear(const FixtureFarmYear& farmYear);
    void addIncome(const QString& farmYear, int code, int typeOfSale = 6, bool organic = false);
    void addFarmExpense(const QString& farmYear, int code, int typeOfExpense);
    QString addCrop(const QString& farmYear, const FixtureCrop& crop);
    void addCropExpense(const QString& crop, int code, bool overhead);
    QString addLivestock(const QString& farmYear, const FixtureLivestock& livestock);
    void addLivestockExpense(const QString& livestock, int code, bool overhead);
    void addFeed(const QString& livestock, int code, bool organic);
    QString addValueAdded(const QString& farmYear, int code);
    void addValueAddedExpense(const QString& valueAdded, int code, bool overhead);
    QString addMarketChannel(const QString& farmYear, int code);
    void addMarketChannelExpense(const QString& channel, int code, bool overhead);
    // The commercial statement of a farm-year: 1 market-valued, 2 cost-valued ratios.
    void addCommercial(const QString& farmYear, int ratioValuationMethod, int naicsSector = 42);

private:
    QString nextKey();
    QString addEnterprise(const char* table, const char* codeColumn, const QString& farmYear, int code);
    void addEnterpriseExpense(const char* table, const char* parentColumn, const QString& parent, int code);

    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<TSqlConnection> m_db;
    int m_keys = 0;
};

struct GeneratedRankingFarms
{
    int farms = 0;
    int farmYears = 0;
};

// Writes generated farms of three to eight analysed years each (their last
// years spread over the five years up to lastYear; some with a
// balance-sheet-only year or a projection, a few commercial borrowers) into
// the ranking database at path until it holds at least minFarmYears
// farm-years, in one transaction.  programFolder holds the reference files
// the codes come from.
GeneratedRankingFarms WriteGeneratedRankingFarms(const QString& path, int minFarmYears, quint64 seed, int lastYear,
                                                 const QString& programFolder);
