// Farm-years for the error-check report's tests, written into a ranking
// fixture: sound ones that break no plausibility rule, and ones that each
// break one rule (a farm-level figure, a crop enterprise or a livestock
// enterprise), so that a test can say exactly which farms a check must list.
//
//     RankingFixture fixture;
//     ErrorCheckFarmWriter farms(fixture, 2021);
//     const std::vector<PlantedError> planted = farms.plantEveryCheck();
//     fixture.close();
//     ... run the checks; each check lists exactly the farm IDs planted for
//     ... it (a few plant two rows of one farm).
//
// Columns are given as "TABLE.Column" (FM_GENIN, FM_BEGBS, FM_ENDBS,
// FM_PRFLQ, FM_STMTS for a farm; CP_GENIN, CP_DIREX_Flat, CP_OVHEX_Flat for
// a crop; LV_GENIN for livestock); what is not given keeps its sound value.
#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <vector>

class RankingFixture;

struct PlantedError
{
    // The check: "farm 1" to "farm 15", "insurance", "crop 0" to "crop 14",
    // "overhead 1", "overhead 2", "livestock 1" to "livestock 12".
    QString check;
    int farmId = 0;
};

class ErrorCheckFarmWriter
{
public:
    ErrorCheckFarmWriter(RankingFixture& fixture, int year, int firstFarmId = 90001);

    using Columns = QMap<QString, QVariant>;

    // A farm-year of the year with sound whole-farm rows changed by columns;
    // answers its key.  farmId() is its FbmFarmId.
    QString addFarmYear(const Columns& columns = {}, bool deleted = false);
    int farmId() const { return m_farmId; }
    // A sound crop (code 125, cash rented, normal) with its flat expense rows.
    QString addCrop(const QString& farmYear, const Columns& columns = {});
    // A sound dairy (2420, 200 head) with its hauling and marketing expenses.
    QString addLivestock(const QString& farmYear, const Columns& columns = {}, bool withDairyExpenses = true);
    void addLivestockRow(const char* table, const QString& livestock, int code, double value);
    void addFeed(const QString& livestock, int feedCode, double quantity);

    // One farm-year per rule (farm checks 1-15, property insurance, crop
    // direct checks 0-14 and overhead checks 1-2, livestock checks 1-12),
    // plus near misses that no check may list (a deleted farm-year, a
    // deleted enterprise, special sorts that only end in a code).
    std::vector<PlantedError> plantEveryCheck();

private:
    void insert(const QString& table, const QString& keyColumn, const Columns& values);
    QString key();

    RankingFixture& m_fixture;
    int m_year;
    int m_farmId;
    int m_keyPrefix;
    int m_keys = 0;
};
