// The crop and livestock benchmarks with the net-return groups, the size
// groups or both on: on generated farms, every line's group, deciles and the
// highlighted farm-year against bench_figures.py over the same database.
#include <gtest/gtest.h>

#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/tests/bench_test_support.h"

namespace {

// Serves both sides of the comparison: openKind selects the enterprises with this code and request
// sends the same code to the script, so the two cannot drift apart.
constexpr int kCrop = 125;
constexpr int kLivestock = 2420;
// The enterprise net variable of the crop's cost of production.
constexpr int kCostOfProduction = 3;

// A measure of the calculation and the same measure as bench_figures.py
// reads it.
struct GroupMeasure
{
    MeasureSpec measure;
    const char* phase;
    // The expense columns the script sums, which can differ from the measure's own code: Seed is
    // measure 5211 but reads 5210, and Repairs adds five columns. Empty for measures read from a
    // named column.
    QJsonArray codes;
    // Reaches the script only; the calculation applies its own zero rule to 41080, leaving a net
    // return of 0 out of the count and average.
    bool nonZero = false;
};

struct GroupCase
{
    const char* name;
    int kind;
    bool net;
    bool size;
    // The crop's groups by cost of production (ranked the other way round).
    bool cost = false;
};

class EnterpriseGroups : public BenchTestBase
{
protected:
    // Has to run before a case ticks groups or sets the highlight, because openBench supplies the
    // client and options those steps edit. It also replaces the measures, which both the
    // calculation and request read.
    void openKind(int kind)
    {
        openBench(kind);
        state.repControlData.iMinimumFarms = 0;
        // With this off, the highlighted crop enterprise's value is weighted by acres, as the crop
        // calculation test does.
        setControl("UseCropAveForThermo", true);
        if (kind == BenchCode::Crop) {
            client->RunTimeOptions().CurrRankRepOptions().iEntHistCode = kCrop;
            measures = {
                {{"CP_GENIN", "NetReturn", 41080, 0, false, "Net return"}, "enterprise", {}, true},
                {{"CP_GENIN", "Yield", 41030, 0, false, "Yield"}, "enterprise", {}},
                {{"CP_DIREX", "", 5211, 1, true, "Seed", 2}, "expense", {5210}},
                {{"CP_DIREX", "", BenchCode::RepairsDirect, 1, true, "Repairs", 2},
                 "expense",
                 {5780, 5790, 5800, 5820, 5830}},
            };
        } else {
            // The livestock choice is held in three places: the database's report code, the
            // current options and the report control data. Code, divisor 2 and contract -1 must
            // agree in them and in request.
            database->SetCurrentRepCode(kLivestock);
            TRankRepOpts& o = client->RunTimeOptions().CurrRankRepOptions();
            o.iEntHistCode = kLivestock;
            o.iLvstContractCode = -1;
            o.iLvstDivCode = 2;
            o.iLvstShareCode = -1;
            state.repControlData.userlvsthistcode = kLivestock;
            state.repControlData.userlvstdivisor = 2;
            state.repControlData.userlvstContractCode = -1;
            measures = {
                {{"LV_GENIN", "NetReturnForEnterprise", 51010, 0, false, "Net return"}, "enterprise", {}},
                {{"LV_FDEXP", "", 450, 1, true, "Feed value", 4}, "feed", {450}},
                {{"LV_FDEXP", "", 200, 0, true, "Feed quantity", 4}, "feed", {200}},
                {{"LV_DIREX", "", 5280, 1, true, "Vet", 2}, "expense", {5280}},
                {{"LV_DIREX", "", BenchCode::RepairsDirect, 1, true, "Repairs", 2},
                 "expense",
                 {5780, 5790, 5800, 5820, 5830}},
                {{"LV_Oth_O", "", BenchCode::OtherOutputCodeBase + 10, 0, false, "Other output", 7}, "other", {10}},
            };
        }
        // addMeasure only appends, so line order follows this vector; the test later pairs lines
        // and figures by position.
        for (const GroupMeasure& m : measures)
            addMeasure(m.measure);
    }

    QJsonObject request(const GroupCase& c, const QString& highlighted, const QJsonArray& net,
                        const QJsonArray& size) const
    {
        QJsonArray list;
        for (const GroupMeasure& m : measures)
            list.append(QJsonObject{{"table", m.measure.table},
                                    {"column", m.measure.column},
                                    {"type", m.measure.type},
                                    {"ascending", m.measure.ascending},
                                    {"phase", m.phase},
                                    {"code", m.codes.isEmpty() ? 0 : m.codes.first().toInt()},
                                    {"codes", m.codes},
                                    {"nonZero", m.nonZero}});
        // Contract and divisor go along for crops too; only kind and code change between the two
        // enterprises.
        QJsonObject body{{"kind", c.kind == BenchCode::Crop ? "crop" : "livestock"},
                         {"code", c.kind == BenchCode::Crop ? kCrop : kLivestock},
                         {"contract", -1},
                         {"divisor", 2},
                         {"highlight", highlighted},
                         {"measures", list}};
        // A group key is sent only when its case uses it, so an unused group is absent rather than
        // an empty list.
        if (c.net)
            body.insert(QStringLiteral("netGroups"), net);
        if (c.size)
            body.insert(QStringLiteral("sizeGroups"), size);
        // Changes only the column the net groups rank by; the cost case also has net set, so its
        // 25 to 75 range is still sent.
        if (c.cost)
            body.insert(QStringLiteral("netColumn"), QStringLiteral("cost"));
        return body;
    }

    std::vector<GroupMeasure> measures;
};

TEST_F(EnterpriseGroups, FilteredGroupsMatchAnIndependentComputation)
{
    // Done once, ahead of the loop, because writing closes the fixture and openKind opens it again
    // for each case.
    writeGeneratedFarms(1200, 4713);
    const GroupCase cases[] = {
        {"crop, net-return group", BenchCode::Crop, true, false},
        {"crop, size group", BenchCode::Crop, false, true},
        {"crop, both", BenchCode::Crop, true, true},
        {"crop, cost-of-production group", BenchCode::Crop, true, false, true},
        {"livestock, net-return group", BenchCode::Livestock, true, false},
        {"livestock, size group", BenchCode::Livestock, false, true},
        {"livestock, both", BenchCode::Livestock, true, true},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        openKind(c.kind);
        const bool crop = c.kind == BenchCode::Crop;
        // The middle half of the farm-years by their net; 100-400 acres or
        // 100-1000 head.
        QJsonArray net;
        QJsonArray size;
        // Comes before tickGroup, which then ticks a row in the groups ranked by cost.
        if (c.cost)
            client->RunTimeOptions().CreateRTcdsRepOptCpNetRetGrps(&central(), kCostOfProduction);
        if (c.net)
            net = tickGroup(crop ? client->RunTimeOptions().RTcdsRepOptCpNetRet()
                                 : client->RunTimeOptions().RTcdsRepOptLvNetRet(),
                            25, 75);
        if (c.size)
            size = crop ? tickGroup(client->RunTimeOptions().RTcdsRepOptCpEntSize(), 100, 400)
                        : tickGroup(client->RunTimeOptions().RTcdsRepOptLvEntSize(), 100, 1000);
        // A farm-year of the group in the middle, highlighted.
        const QJsonArray members = figuresOf(request(c, QString(), net, size))[0].toObject()["farmYears"].toArray();
        // Ten is the least that expectFigures accepts, and nine enterprises already make the
        // calculation report too little data. It also keeps the index below within the list.
        ASSERT_GT(members.size(), 9);
        const QString farm = members[members.size() / 2].toString();
        client->RunTimeOptions().CurrRankRepOptions().iHLightCode = 2;
        client->RunTimeOptions().CurrRankRepOptions().sHLightMarbelID = farm;

        ASSERT_TRUE(calculate()) << messages.texts().join('\n').toStdString();
        // Asked a second time because the highlighted farm-year was unknown in the first request;
        // only now do the figures include its value and deciles.
        const QJsonArray expected = figuresOf(request(c, farm, net, size));
        ASSERT_EQ(lines().iTotalLines(), int(measures.size()));
        for (int k = 0; k < int(measures.size()); ++k) {
            SCOPED_TRACE(measures[size_t(k)].measure.title);
            // Lines count from 1 and the script's figures from 0, so k = 0 pairs Line(1) with
            // expected[0]. Averages are compared because openBench turns medians off.
            expectFigures(*lines().Line(k + 1), expected[k].toObject(), false);
        }
        // The total includes enterprises with a zero net return while the first crop measure's
        // count omits them, so the crop cases rely on groups without such zeros.
        EXPECT_EQ(lines().iTotalEnterprises, expected[0].toObject()["count"].toInt());
        EXPECT_EQ(calculations->SkippedRows(), 0);
        // The calculations hold a pointer to the output, so they go first, and both go before the
        // next case reopens the database.
        calculations.reset();
        output.reset();
    }
}

} // namespace
