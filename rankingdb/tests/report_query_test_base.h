// Shared pieces of the report query builder's tests: a ranking database of
// a few farm-years whose every property is known (years, kinds of analysis,
// states and counties, groups of two tenants, analysts with an apostrophe
// and a comma, farm sizes and types, special sorts, a deleted farm-year,
// commercial borrowers, crops and livestock), opened with its run-time
// criteria lists; ticking rows of those lists; and running a statement to
// the set of farm-years (or enterprises) it selects.
#pragma once

#include <QMap>
#include <QUuid>
#include <algorithm>

#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/queries/report_query_builder.h"
#include "rankingdb/tests/qt_test_printers.h"
#include "rankingdb/tests/run_time_test_environment.h"

inline const QString kTenant1 = QStringLiteral("{5B0D6E2A-41C7-4A9E-9F3B-2C8E71D04A11}");
inline const QString kTenant2 = QStringLiteral("{8E27C5B1-96D4-4F03-A7C2-5D1E03B98F21}");
inline const QString kOrgA = QStringLiteral("{C3A4F1E0-7B25-4D6A-8E91-0F2B6D7C3A11}");
inline const QString kOrgB = QStringLiteral("{C3A4F1E0-7B25-4D6A-8E91-0F2B6D7C3A12}");
inline const QString kOrgC = QStringLiteral("{1F6B9A3C-D842-4E17-B5A0-9C3E2F81D621}");

// Ticks the rows whose field has one of the values and unticks the
// "All" row.
inline void tick(TDataSet* list, const char* field, const QVariantList& values)
{
    list->First();
    list->Edit();
    list->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(false);
    list->Post();
    for (const QVariant& value : values) {
        ASSERT_TRUE(list->Locate(QLatin1String(field), value)) << field << " " << value.toString().toStdString();
        list->Edit();
        list->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
        list->Post();
    }
    list->First();
}

class ReportQueryTest : public RunTimeDatasetsTestBase
{
protected:
    struct Farm
    {
        const char* name;
        int year;
        int analysisType;
        int state;
        int county;
        QString organization;
        const char* analyst;
        bool deleted;
        int farmNumber;
        double acres;
        int farmType;
        const char* sorts;
    };

    // The farm-years by name: A19, B19, C20 (a type 1 analysis), D20 (the
    // other tenant), E20 (deleted), F21 and G21 (commercial, market and cost
    // valued), H21 (balance sheet only).  Tenant 1 holds groups A and B,
    // tenant 2 group C.
    void SetUp() override
    {
        const Farm farms[] = {
            {"A19", 2019, 0, 27, 53, kOrgA, "O'Brien", false, 100, 300, 1, "101;"},
            {"B19", 2019, 0, 27, 5, kOrgB, "Smith, John", false, 200, 80, 2, ";"},
            {"C20", 2020, 1, 19, 7, kOrgA, "O'Brien", false, 300, 1200, 1, "103;"},
            {"D20", 2020, 0, 27, 53, kOrgC, "Lee", false, 400, 600, 2, "101;103;"},
            {"E20", 2020, 0, 27, 53, kOrgA, "Lee", true, 500, 400, 1, ";"},
            {"F21", 2021, 8, 19, 7, kOrgB, "Smith, John", false, 600, 0, 0, ";"},
            {"G21", 2021, 8, 27, 53, kOrgA, "Lee", false, 700, 0, 0, ";"},
            {"H21", 2021, 7, 27, 5, kOrgA, "", false, 800, 50, 6, ";"},
        };
        for (const Farm& farm : farms)
            addFarm(farm);
        fixture.addCommercial(key("F21"), 1);
        fixture.addCommercial(key("G21"), 2);
    }

    void addFarm(const Farm& farm)
    {
        const QString id = fixture.addFarmYear({.year = farm.year,
                                                .analysisType = farm.analysisType,
                                                .state = farm.state,
                                                .county = farm.county,
                                                .organizationId = farm.organization,
                                                .analystName = QLatin1String(farm.analyst),
                                                .deleteData = farm.deleted});
        keys[QLatin1String(farm.name)] = id;
        fixture.exec(QStringLiteral("update HdbMainData set TenantId = ?, PrimaryBankerName = AnalystName, "
                                    "FbmFarmId = ?, ClientFirstLastName = ? where HdbMainDataId = ?"),
                     {farm.organization == kOrgC ? kTenant2 : kTenant1, farm.farmNumber, QLatin1String(farm.name), id});
        fixture.exec(QStringLiteral("insert into FM_GENIN (FM_GENIN_Guid, HdbMainDataId, TotalCropAcres, "
                                    "SpecialSortList, SorvikBsValuationMethod) values (?, ?, ?, ?, 1)"),
                     {newKey(), id, farm.acres, QLatin1String(farm.sorts)});
        fixture.exec(QStringLiteral("insert into FM_PRFLQ (FM_PRFLQ_Guid, HdbMainDataId, TypeOfFarmByIncome, "
                                    "GrossFarmIncomeAccr) values (?, ?, ?, ?)"),
                     {newKey(), id, farm.farmType, farm.acres * 300});
        fixture.exec(QStringLiteral("insert into FM_BEGBS (FM_BEGBS_Guid, HdbMainDataId) values (?, ?)"),
                     {newKey(), id});
    }

    static QString newKey() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

    QString key(const char* name) const { return keys.value(QLatin1String(name)); }
    QStringList keysOf(std::initializer_list<const char*> names) const
    {
        QStringList list;
        for (const char* name : names)
            list << key(name);
        std::sort(list.begin(), list.end());
        return list;
    }
    // The farm-years among `names` that belong to group A (tenant 1).
    QStringList groupAKeysOf(std::initializer_list<const char*> names) const
    {
        QStringList list;
        for (const char* name : names) {
            if (QByteArray("A19 C20 E20 G21 H21").contains(name))
                list << key(name);
        }
        std::sort(list.begin(), list.end());
        return list;
    }

    // Opens the database and keeps the client; the criteria lists then
    // hold their rows with only the "All" rows ticked.
    TdmVelmorDbClient& openDatabase()
    {
        client = &open();
        return *client;
    }

    ReportQuerySource source() const { return ReportQuerySource::Of(*database); }

    // A view for the test run; failing to make it fails the test.
    void makeView(const char* name, const QString& sql) const
    {
        QString error;
        EXPECT_TRUE(client->Views().CreateView(QLatin1String(name), sql, &error)) << error.toStdString();
    }

    static SqlDialect groupADialect() { return SqlDialect::Server(kTenant1, kOrgA); }

    // The distinct values of a column over the statement's rows, sorted;
    // a statement the database refuses fails the test.
    QStringList run(const QString& sql, const char* column = "HdbMainDataId") const
    {
        QString error;
        TClientDataSet* rows = client->cdsGeneric2;
        EXPECT_TRUE(OpenGenericCdsLocal(rows, sql, &error)) << error.toStdString() << "\n" << sql.toStdString();
        QStringList values;
        if (!rows->Active())
            return values;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString value = rows->FieldByName(QLatin1String(column))->AsString();
            if (!values.contains(value))
                values << value;
        }
        std::sort(values.begin(), values.end());
        return values;
    }

    QMap<QString, QString> keys;
    TdmVelmorDbClient* client = nullptr;
    TReportControlData control;
};
