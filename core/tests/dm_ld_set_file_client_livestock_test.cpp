// Livestock lookups of the setup client: enterprises and products with the
// fallbacks for user-added and missing codes, the first product of a kind,
// unit names, the captions of the output divisors and the expansion of
// output-description templates.
#include <gtest/gtest.h>

#include "core/dm_ld_set_file_client.h"
#include "core/dm_ld_set_file_server.h"
#include "core/tests/reference_pair.h"
#include "platform/dataset/client_data_set.h"
#include "testing/reference_fixture.h"

namespace {

using SetupPair = ReferencePair<TdmLdSetFileServer, TdmLdSetFileClient>;
const QString noGuid = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

// An enterprise whose first product in display order lies at + 6 (never a
// product of its own kind), with a product sold in its own unit, and a
// contractee category without captions.
const ReferenceFileChange testEnterprise{
    ReferenceFile::Setup,
    QStringLiteral(
        "INSERT INTO LvstEnterprise (LvstEnterprise_Guid, HistoricCode, Description, ShortDesc, EntCategory, "
        "EntCategoryContractee, BudgetUnitDesc, PrimaryProductCode, Active) VALUES "
        "('{00000000-0000-4000-8000-000000003490}', 3490, 'Test Livestock', 'Test', 10, 70, 'Pen', 3493, 1);"
        "INSERT INTO LvstProducts (LvstProducts_Guid, LvstEnterprise_Guid, DisplayOrder, HistoricCode, ProductName, "
        "ProductType, SaleUnit, SalePriceUnit, PurchasePriceUnit, OtherUnitDesc) VALUES "
        "('{00000000-0000-4000-8000-000000003496}', '{00000000-0000-4000-8000-000000003490}', 0, 3496, 'Late', 2, "
        "1, 1, 1, NULL),"
        "('{00000000-0000-4000-8000-000000003491}', '{00000000-0000-4000-8000-000000003490}', 1, 3491, 'Young', 1, 1, "
        "1, 1, NULL),"
        "('{00000000-0000-4000-8000-000000003492}', '{00000000-0000-4000-8000-000000003490}', 3, 3492, 'Grown', 2, 1, "
        "3, 1, NULL),"
        "('{00000000-0000-4000-8000-000000003493}', '{00000000-0000-4000-8000-000000003490}', 5, 3493, 'honey', 3, 0, "
        "4, 0, 'tub');")};

// Each test gets its own reference database with the extra enterprise added, and a setup client
// that has already loaded it.
class SetupLivestockTest : public ::testing::Test
{
protected:
    // LoadData accepts just the version it is asked for. A fatal failure in SetUp keeps the test
    // body from running on datasets that were not opened.
    void SetUp() override { ASSERT_TRUE(setup.client->LoadData(QString(), 162)); }

    // Members are built in the order they are declared. The database must exist before the pair
    // takes its path, and the pair before the reference to its client, so these three lines may
    // not change places.
    ReferenceFixture fixture{{testEnterprise}};
    SetupPair setup{fixture.path(ReferenceFile::Setup)};
    TdmLdSetFileClient& c = *setup.client;
};

} // namespace

TEST_F(SetupLivestockTest, EnterpriseAndProductLookups)
{
    // The results are strings, so one table can hold lookups of texts and of numbers.
    struct Case
    {
        const char* lookup;
        QString result;
        QString expected;
    };
    const auto n = [](int value) { return QString::number(value); };
    // All lookups run while this list is built, before the first comparison. Product 3493 shows
    // how units are named: its price unit 4 means its own unit and gives tub, its purchase price
    // unit 0 gives an empty name, but its sale unit 0 gives the text 0. For an enterprise that is
    // not listed, the primary product is its code plus one, 2110 to 2111.
    const QList<Case> cases = {
        {"enterprise", c.GetLvstEntDesc(2100), "Hogs, Farrow to Finish"},
        {"enterprise, user added", c.GetLvstEntDesc(3600), "User Added Livestock"},
        {"enterprise, not listed", c.GetLvstEntDesc(2110), "2110"},
        {"enterprise 0", c.GetLvstEntDesc(0), "0"},
        {"short name, user added", c.GetLvstEntShortDesc(3600), "User Added"},
        {"budget unit, user added", c.GetLvstEntBudgetUnitDesc(3600), "Totals Only"},
        {"budget unit, not listed", c.GetLvstEntBudgetUnitDesc(2110), "2110"},
        {"prime product unit, user added", c.GetLvstEntPrimeProdDesc(3600), "Head"},
        {"female unit, user added", c.GetLvstEntFemaleUnitDesc(3600), ""},
        {"breed or finish, not listed", n(c.GetLvstBreedFinish(2110)), "1"},
        {"category", n(c.GetLvstEntCategory(2140, false)), "40"},
        {"contractee category", n(c.GetLvstEntCategory(2140, true)), "60"},
        {"category, user added", n(c.GetLvstEntCategory(3600, true)), "50"},
        {"other information", c.GetLvstEntOthInfoGuid(2140), "{6F0A1B2C-3D4E-4F50-8A61-B7C8D9E0F102}"},
        {"other information, user added", c.GetLvstEntOthInfoGuid(3600), noGuid},
        {"contractee information, not listed", c.GetLvstEntContracteeGuid(2110), noGuid},
        {"primary product", n(c.GetLvstEntPrimaryProductCode(2420)), "2421"},
        {"primary product, user added", n(c.GetLvstEntPrimaryProductCode(3600)), "3501"},
        {"primary product, not listed", n(c.GetLvstEntPrimaryProductCode(2110)), "2111"},
        {"product", c.GetLvstProdProductName(2423), "Hfr Calves"},
        {"product of a missing enterprise", c.GetLvstProdProductName(2112), "2112"},
        {"product of a user-added enterprise", c.GetLvstProdProductName(3512), "User Added"},
        {"product not listed", c.GetLvstProdProductName(2109), "2109"},
        {"product type, not listed", n(c.GetLvstProdProductType(2109)), "0"},
        {"sale unit", n(c.GetLvstProdSaleUnit(2421)), "3"},
        {"own unit", c.GetLvstProdOtherUnitDesc(3493), "tub"},
        {"own unit, not listed", c.GetLvstProdOtherUnitDesc(2109), ""},
        {"sale price unit name", c.GetLvstProdSalePriceUnitName(2421), "cwt"},
        {"sale price unit name, own unit", c.GetLvstProdSalePriceUnitName(3493), "tub"},
        {"purchase price unit name, no unit", c.GetLvstProdPurchasePriceUnitName(3493), ""},
        {"sale unit name, no unit", c.GetLvstProdSaleUnitName(3493), "0"},
        {"sale unit name, own unit", c.GetLvstProdSaleUnitName(3002), "cake"},
        {"sale unit name, missing product", c.GetLvstProdSaleUnitName(2109), ""},
    };
    for (const Case& lookup : cases) {
        SCOPED_TRACE(lookup.lookup);
        EXPECT_EQ(lookup.result, lookup.expected);
    }

    // A product lookup leaves its enterprise and product current.
    c.GetLvstProdProductType(2422);
    // Callers can read further fields of both rows after a lookup. It also means that each lookup
    // moves cursors that other code may be relying on.
    EXPECT_EQ(c.cdsLvstEnt->FieldByName("HistoricCode")->AsInteger(), 2420);
    EXPECT_EQ(c.cdsLvstProd->FieldByName("HistoricCode")->AsInteger(), 2422);
}

// The search covers the codes from enterprise + 1 to + 5 and tells the kinds apart by product
// type. When a listed enterprise has no product of the kind, the answer is 0.
TEST_F(SetupLivestockTest, FirstProductOfAKindLooksAtTheFiveProductCodesOnly)
{
    struct Case
    {
        int enterprise;
        int nonOffspring;
        int offspring;
    };
    // Enterprise 3490 has type 1 at 3491 and type 2 at 3492 and 3496. The last comes first in
    // display order but lies at + 6, so 3492 is the answer. The user-added enterprise gives its
    // code plus one for both kinds, and one that is not listed gives 0.
    for (const Case& k : {Case{3490, 3492, 3491}, Case{2420, 2421, 2422}, Case{2300, 2301, 0}, Case{3600, 3601, 3601},
                          Case{2110, 0, 0}}) {
        SCOPED_TRACE(k.enterprise);
        EXPECT_EQ(c.GetLvstEntFirstNonOffspringProdCode(k.enterprise), k.nonOffspring);
        EXPECT_EQ(c.GetLvstEntFirstOffspringProdCode(k.enterprise), k.offspring);
        // The product dataset is shared by the other lookups, and a filter left on would hide rows
        // from them.
        EXPECT_FALSE(c.cdsLvstProd->Filtered());
    }
}

TEST_F(SetupLivestockTest, OutputDivisorCaptionsByCategory)
{
    struct Case
    {
        int enterprise;
        int contract;
        bool carcass;
        QStringList captions;
    };
    // The category picks the pattern, and for a contract it is the contractee category. Enterprise
    // 3490 has category 10, so its first non-offspring product, Grown, gives the second caption
    // and its budget unit, Pen, the last. As a contract it has category 70, which has no captions.
    // The carcass flag changes Produced to Carcass Sold for 2100 and 2220 but makes no difference
    // for 2420 and 2140.
    const QList<Case> cases = {
        {2420, 0, false, {"Per Cwt", "Of Milk", "Per", "Cow"}}, // 10: first non-offspring product
        {2420, 0, true, {"Per Cwt", "Of Milk", "Per", "Cow"}},
        {3490, 0, false, {"Per Cwt", "Of Grown", "Per", "Pen"}},
        {2100, 0, false, {"Per Cwt", "Produced", "Per", "Litter"}}, // 21: first offspring product, unit 3
        {2100, 0, true, {"Per Cwt", "Carcass Sold", "Per", "Litter"}},
        {2180, 0, false, {"Per Cwt", "Produced", "Per", "Cow"}},   // 22
        {2220, 0, false, {"Per Cwt", "Produced", "Per ", "Head"}}, // 40
        {2220, 0, true, {"Per Cwt", "Carcass Sold", "Per ", "Head"}},
        {2140, 1, false, {"Per", "Pig", "Per", "Pig Space"}}, // contractee 60
        {2140, 1, true, {"Per", "Pig", "Per", "Pig Space"}},
        {3490, 1, false, {"", "", "", ""}},                                  // contractee 70
        {2200, 0, false, {"Per Cwt", "Produced", "Per", "Head"}},            // 50, unit 3
        {2600, 0, true, {"Per Head", "Per Day", "Per", "Head"}},             // 50, unit 1
        {2300, 0, false, {"Per Lb", "Produced", "Per Head", "Sold/Trans"}},  // 51, unit 2
        {2400, 0, false, {"Per Head", "Per Day", "Per Head", "Sold/Trans"}}, // 52, unit 1
        {2110, 0, false, {"", "", "", ""}},                                  // not listed
        {3600, 0, false, {"", "", "", ""}},                                  // user added
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 contract %2 carcass %3").arg(k.enterprise).arg(k.contract).arg(k.carcass).toStdString());
        // The captions start as x, so a case that expects empty texts fails if the call leaves its
        // arguments alone.
        QString a1 = "x", b1 = "x", a2 = "x", b2 = "x";
        c.GetOutputDivisorLabels(k.enterprise, k.contract, k.carcass, a1, b1, a2, b2);
        EXPECT_EQ(QStringList({a1, b1, a2, b2}), k.captions);
    }
}

// A leading exclamation mark makes a text a template; without it the text comes back as it is.
// Placeholders between asterisks are replaced whatever their case, and the first letter of the
// result is raised.
TEST_F(SetupLivestockTest, OutputDescriptionTemplates)
{
    struct Case
    {
        const char* base;
        int productNumber;
        QString expected;
    };
    // The number picks one of the three product codes passed below: 1 is 2421 (Milk), 2 is 2301
    // and 3 is 2422 (Bull Calves). Number 4 picks none, so *pn* becomes empty and "!*pn*s per
    // *lb*" turns into "s per lb" and then "S per lb". Words that are no placeholder, such as
    // *lb*, just lose their asterisks.
    for (const Case& k :
         {Case{"Milk per cow", 1, "Milk per cow"}, Case{"", 1, ""},
          Case{"!*PN* sold per head", 1, "Milk sold per head"}, Case{"!price per *Sp*", 2, "Price per lb"},
          Case{"!*pn* in *su*, bought by *pp*", 3, "Bull Calves in head, bought by head"},
          Case{"!weight in *lb* and *cwt*", 1, "Weight in lb and cwt"}, Case{"!*pn*s per *lb*", 4, "S per lb"},
          Case{"!*pn* made", 1, "Milk made"}}) {
        SCOPED_TRACE(k.base);
        const QString result = c.MakeAnOutDesc(k.base, k.productNumber, 2421, 2301, 2422);
        EXPECT_EQ(result, k.expected) << result.toStdString();
    }
}

TEST_F(SetupLivestockTest, OtherInputsAndOutputsOfAnEnterprise)
{
    // This key ties an enterprise to its other inputs and outputs; the calls below take it and not
    // the enterprise code.
    const QString guid = c.GetLvstEntOthInfoGuid(2420);
    TClientDataSet* outputs = c.GetLvstAnOtherOutput(guid);
    ASSERT_TRUE(outputs->Active());
    // Both sides are raised to upper case because the same GUID may be written in either. The loop
    // checks that no foreign row is in the set and would also pass on an empty one.
    for (outputs->First(); !outputs->Eof(); outputs->Next())
        EXPECT_EQ(outputs->FieldByName("LvstAnOtherInfo_Guid")->AsString().toUpper(), guid.toUpper());

    TClientDataSet* inputs = c.GetLvstAnOtherInput(guid);
    ASSERT_FALSE(inputs->IsEmpty());
    // Code and description are copied out before the lookups, which may move the cursor of this
    // dataset.
    const int code = inputs->FieldByName("HistoricCode")->AsInteger();
    const QString description = inputs->FieldByName("Description")->AsString();
    EXPECT_EQ(c.GetLvstAnOtherInputDesc(guid, code), description);
    // A code that is not listed gives an empty text, and so does a valid code under another key:
    // both have to match.
    EXPECT_EQ(c.GetLvstAnOtherInputDesc(guid, -5), "");
    EXPECT_EQ(c.GetLvstAnOtherInputDesc(noGuid, code), "");
}

TEST_F(SetupLivestockTest, GridOtherOutputsReplaceTheTrailingOnes)
{
    TRankRepOpts options(QStringLiteral("LAST - Grid"));
    options.CreateVariableList();
    // Adds a record under its code. The list takes over the record, and the pointer that comes
    // back does not own it.
    auto add = [&](int code) {
        auto rec = std::make_unique<TReportVarRec>();
        rec->HistoricCode = code;
        return options.slVariableList->AddObject(QString::number(code), std::move(rec));
    };
    add(100);
    add(62000);
    add(55030);
    TReportVarRec* trailing = add(55050);
    // The grid list points to a record that the variable list owns. When that record is stripped
    // it has to leave the grid list too, or a dangling pointer would stay behind.
    options.tlGridVarList->append(trailing);

    // Code 0 only strips the trailing other outputs, up to the 62000 entry.
    c.ReplaceLvstGridOtherItems(0, QString(), options);
    // From the end, 55050 and 55030 go and the stripping stops at 62000, which leaves 100 and
    // 62000.
    ASSERT_EQ(options.slVariableList->Count(), 2);
    EXPECT_EQ(options.slVariableList->Objects(1)->HistoricCode, 62000);
    EXPECT_TRUE(options.tlGridVarList->isEmpty());

    // A list ending with 62000 keeps everything; then the enterprise's grid
    // outputs are appended (the one not offered in the grid is left out).
    const int dairy = 2420;
    c.ReplaceLvstGridOtherItems(dairy, c.GetLvstEntOthInfoGuid(dairy), options);
    // Two entries were kept and three appended, so the first new one is at index 2.
    ASSERT_EQ(options.slVariableList->Count(), 5);
    const TReportVarRec* first = options.slVariableList->Objects(2);
    // The code from the database is shifted by 55010: 10 becomes 55020 and 30 becomes 55040. These
    // are the entries that the next call strips from the end.
    EXPECT_EQ(first->HistoricCode, 10 + 55010);
    EXPECT_EQ(first->DatasetCode, 44);
    EXPECT_EQ(first->DBFieldName, "ProductsSoldQuantity / AverageNumberOfHead");
    // VarName keeps the template as stored, while DisplayDescription holds the expanded text,
    // which is also the string in the list.
    EXPECT_EQ(first->VarName, "!*pn* sold per cow");
    EXPECT_FALSE(first->DisplayDescription.startsWith('!'));
    EXPECT_EQ(options.slVariableList->Strings(2), first->DisplayDescription);
    EXPECT_TRUE(first->ShowZero);
    EXPECT_TRUE(first->UseInVelmorGrid);
    EXPECT_TRUE(first->DefaultItem);
    // A title of two parts fills the lower two of the three title lines and leaves the first one
    // empty.
    EXPECT_EQ((QStringList{first->ColTitle1, first->ColTitle2, first->ColTitle3}),
              (QStringList{QString(), QStringLiteral("Sold per"), QStringLiteral("Cow")}));
    EXPECT_EQ(options.slVariableList->Objects(4)->HistoricCode, 30 + 55010);
    EXPECT_TRUE(options.slVariableList->Objects(4)->SortAscending);

    // Running it again replaces rather than piles up.
    c.ReplaceLvstGridOtherItems(dairy, c.GetLvstEntOthInfoGuid(dairy), options);
    // The three entries of the first call are stripped again before three are appended, so the
    // count stays at 5.
    EXPECT_EQ(options.slVariableList->Count(), 5);
}
