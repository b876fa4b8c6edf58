// Income and expense item lists over the setup database's items and a
// farm's own items: merging with and without inactive items, overlaying the
// farm's used items only at their exact stamp, short descriptions of crop
// and livestock forms, module descriptions and category flags, and saving
// used setup items to the farm's list.
#include <gtest/gtest.h>

#include "core/base_expense_list.h"
#include "core/base_income_list.h"
#include "core/dm_ld_set_file_client.h"
#include "core/dm_ld_set_file_server.h"
#include "core/tests/reference_pair.h"
#include "platform/dataset/client_data_set.h"
#include "testing/reference_fixture.h"

namespace {

using SetupPair = ReferencePair<TdmLdSetFileServer, TdmLdSetFileClient>;
const QString farm = QStringLiteral("{00000000-0000-4000-8000-0000000FA4A1}");

// Storage used for crops only, hired labor retired.
const ReferenceFileChange expenseChanges{
    ReferenceFile::Setup,
    QStringLiteral("UPDATE Expense SET AnWholeFarmLvst = 0, AnWholeFarmRoe = 0 WHERE HistoricCode = 5440;"
                   "UPDATE Expense SET Active = 0 WHERE HistoricCode = 5570;")};

// A farm's item list: its key, the farm, the code and stamp, then the
// setup list's item columns.
std::unique_ptr<TClientDataSet> farmList(TClientDataSet* setupList)
{
    auto list = std::make_unique<TClientDataSet>();
    list->FieldDefs().Add("FarmItem_Guid", ftGuid, 38);
    list->FieldDefs().Add("Farm_Guid", ftGuid, 38);
    list->FieldDefs().Add("HistoricCode", ftInteger);
    list->FieldDefs().Add("UserDateModified", ftDateTime);
    // Skips the setup list's first five columns, whose place the four above take, and copies the
    // rest. The start index depends on the column order of the setup tables: a column added in
    // front there would shift what is copied.
    for (int i = 5; i < setupList->FieldDefs().Count(); ++i)
        list->FieldDefs().Add(setupList->FieldDefs()[i]);
    list->CreateDataSet();
    return list;
}

// Builds the list of items in use. Code and stamp together name one version of an item, so the
// same code with another stamp is a different entry.
std::unique_ptr<TClientDataSet> usedItems(const QList<std::pair<int, QDateTime>>& items)
{
    auto used = std::make_unique<TClientDataSet>();
    used->FieldDefs().Add("HistoricCode", ftInteger);
    used->FieldDefs().Add("UserDateModified", ftDateTime);
    used->CreateDataSet();
    for (const auto& [code, stamp] : items) {
        used->Append();
        used->FieldByName("HistoricCode")->SetAsInteger(code);
        used->FieldByName("UserDateModified")->SetAsDateTime(stamp);
        used->Post();
    }
    return used;
}

class ItemListsTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on lists that
    // were not loaded.
    void SetUp() override { ASSERT_TRUE(setup.client->LoadData(QString(), 162)); }

    // Must stay declared before setup: members are built in this order, and setup opens the path
    // that fixture provides. They are destroyed in reverse, so setup is gone before the fixture.
    ReferenceFixture fixture{{expenseChanges}};
    SetupPair setup{fixture.path(ReferenceFile::Setup)};
};

} // namespace

TEST_F(ItemListsTest, MergedListWithAndWithoutInactiveItems)
{
    auto farmExpenses = farmList(setup.client->cdsExpense);
    // Takes plain pointers to both lists. farmExpenses is declared first and so outlives this
    // object.
    TBaseExpenseList expenses(farm, setup.client->cdsExpense, farmExpenses.get());
    const int setupItems = setup.client->cdsExpense->RecordCount();

    // No used items, and inactive ones left out: the count is one short because the changes above
    // retire only 5570. Lookups of an absent item then give an empty text, -1 or false instead of
    // raising an error.
    expenses.CreateBaseListFromComponent(nullptr, true);
    EXPECT_EQ(expenses.Data()->RecordCount(), setupItems - 1);
    EXPECT_EQ(expenses.Description(5570), "");
    EXPECT_EQ(expenses.BudDisplayOrder(5570), -1);
    EXPECT_FALSE(expenses.Taxable(5570));

    // The second build on the same object replaces the first; if it appended, the count would be
    // nearly double.
    expenses.CreateBaseListFromComponent(nullptr, false);
    EXPECT_EQ(expenses.Data()->RecordCount(), setupItems);
    EXPECT_EQ(expenses.Description(5570), "Hired labor");
    // Moves the setup list to 5570, so that the next line compares both lists on the same item.
    ASSERT_TRUE(setup.client->cdsExpense->Locate("HistoricCode", 5570));
    EXPECT_EQ(expenses.BudDisplayOrder(5570), setup.client->cdsExpense->FieldByName("BudDisplayOrder")->AsInteger());
    // Rows taken from the setup list carry no farm, which tells them apart from the farm's own
    // items.
    EXPECT_TRUE(expenses.Data()->FieldByName("Farm_Guid")->IsNull());
    // Building the list must not leave its rows behind as pending changes.
    EXPECT_EQ(expenses.Data()->ChangeCount(), 0);
}

TEST_F(ItemListsTest, FarmItemsOverlayOnlyAtTheirExactStamp)
{
    TClientDataSet* setupIncome = setup.client->cdsIncome;
    auto farmIncome = farmList(setupIncome);
    const QDateTime stamp(QDate(2024, 3, 1), QTime(10, 30), Qt::UTC);
    for (const auto& [code, description] : {std::pair{4500, "Custom hire"}, std::pair{4800, "Bees"}}) {
        farmIncome->Append();
        // The four digits of the code complete the last group of twelve, giving each row a valid
        // key of its own.
        farmIncome->FieldByName("FarmItem_Guid")
            ->SetAsString(QStringLiteral("{00000000-0000-4000-8000-00000000%1}").arg(code));
        farmIncome->FieldByName("Farm_Guid")->SetAsString(farm);
        farmIncome->FieldByName("HistoricCode")->SetAsInteger(code);
        farmIncome->FieldByName("UserDateModified")->SetAsDateTime(stamp);
        farmIncome->FieldByName("Description")->SetAsString(description);
        farmIncome->FieldByName("ShortDesc")->SetAsString(description);
        farmIncome->Post();
    }
    TBaseIncomeList income(farm, setupIncome, farmIncome.get());
    // 4500 was used as the farm changed it; 4800 with another stamp.
    auto used = usedItems({{4500, stamp}, {4800, stamp.addSecs(1)}});
    income.CreateBaseListFromComponent(used.get(), true);

    EXPECT_EQ(income.Description(4500), "Custom hire");
    // Reads the row that the lookup of 4500 has just made current, so it has to follow that call.
    EXPECT_EQ(income.Data()->FieldByName("Farm_Guid")->AsString(), farm);
    EXPECT_EQ(income.UserDateModified(4500), stamp);
    EXPECT_EQ(income.Description(4800), "");
    // The farm's 4500 takes the place of the setup row instead of joining it, and 4800 adds
    // nothing, so the count is unchanged.
    EXPECT_EQ(income.Data()->RecordCount(), setupIncome->RecordCount());

    // Crop and livestock forms of an item take the base item's short name.
    EXPECT_EQ(income.ShortDesc(4500), "Custom hire");
    // 4501 and 4502 are the crop and livestock forms of 4500. Their short names use the farm's
    // "Custom hire", so the overlay reaches them too.
    EXPECT_EQ(income.ShortDesc(4501), "C. Custom hire");
    EXPECT_EQ(income.ShortDesc(4502), "L. Custom hire");

    // An item that is not in the list reports the current time as its stamp. The second allowed on
    // either side covers the time between the calls and any rounding.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_GE(income.UserDateModified(4999), before);
    EXPECT_LE(income.UserDateModified(4999), QDateTime::currentDateTime().addSecs(1));
}

TEST_F(ItemListsTest, ExpenseDescriptionsAndCategoriesByModule)
{
    auto farmExpenses = farmList(setup.client->cdsExpense);
    TBaseExpenseList expenses(farm, setup.client->cdsExpense, farmExpenses.get());
    expenses.CreateBaseListFromComponent(nullptr, true);

    struct Case
    {
        int code, addCode, module;
        QString expected;
    };
    // For module 100000, add code 1 means crop and 2 livestock, while 3 and 4 add no prefix.
    // Storage is marked as used for crops only, so its crop form needs no prefix but its livestock
    // form keeps one. Module 200000 shows the plain name even with code 1, module 600000 has a
    // prefix of its own for code 3, and the unknown item 9 gives an empty text.
    for (const Case& c :
         {Case{6110, 2, 100000, "Livestock Marketing"}, Case{6110, 1, 100000, "Crop Marketing"},
          Case{6110, 3, 100000, "Marketing"}, Case{6110, 3, 600000, "Mkt channel Marketing"},
          Case{5440, 2, 100000, "Livestock Storage"}, Case{5440, 1, 100000, "Storage"},
          Case{6110, 1, 200000, "Marketing"}, Case{6110, 4, 100000, "Marketing"}, Case{9, 1, 100000, ""}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.code).arg(c.addCode).arg(c.module).toStdString());
        EXPECT_EQ(expenses.Description(c.code, c.addCode, c.module), c.expected);
    }

    // Besides checking, this makes 5440 the current record, which the category questions below
    // refer to.
    ASSERT_TRUE(expenses.ItemExists(5440));
    // The change to the setup data cleared the livestock and Roe flags of 5440, so of the three
    // whole farm categories only the crop one holds.
    EXPECT_TRUE(expenses.CurrRecIsInCategory(etANWFCrop));
    EXPECT_FALSE(expenses.CurrRecIsInCategory(etANWFLvst));
    EXPECT_FALSE(expenses.CurrRecIsInCategory(etANWFOp));
    EXPECT_TRUE(expenses.CurrRecIsInCategory(etAll));
    EXPECT_EQ(expenses.CurrRecIsInCategory(etBrdLvstBud), expenses.PlanFinishBud(5440));
    EXPECT_EQ(expenses.CurrRecIsInCategory(etFinLvstBud), expenses.PlanBreedBud(5440));
}

TEST_F(ItemListsTest, UsedSetupItemsAreAddedToTheFarmList)
{
    TClientDataSet* setupIncome = setup.client->cdsIncome;
    auto farmIncome = farmList(setupIncome);
    TBaseIncomeList income(farm, setupIncome, farmIncome.get());
    income.CreateBaseListFromComponent(nullptr, true);
    // The setup list has to stay on this row: its stamp is read next, and its description is
    // compared at the end.
    ASSERT_TRUE(setupIncome->Locate("HistoricCode", 4500));
    const QDateTime setupStamp = setupIncome->FieldByName("UserDateModified")->AsDateTime();

    // With no items in use there is nothing to write, and that counts as success.
    EXPECT_TRUE(income.SaveUsedItems(usedItems({}).get()));
    // The farm list here has no database behind it: the item is added, and
    // the save reports that it could not be written.
    EXPECT_FALSE(income.SaveUsedItems(usedItems({{4500, setupStamp}}).get()));
    // Fatal on failure, because the field checks below need a row to read.
    ASSERT_EQ(farmIncome->RecordCount(), 1);
    farmIncome->First();
    EXPECT_EQ(farmIncome->FieldByName("Farm_Guid")->AsString(), farm);
    EXPECT_EQ(farmIncome->FieldByName("HistoricCode")->AsInteger(), 4500);
    // The setup stamp is carried over unchanged. A new one would keep the item from being found
    // later, since farm items match only at their exact stamp.
    EXPECT_EQ(farmIncome->FieldByName("UserDateModified")->AsDateTime(), setupStamp);
    EXPECT_EQ(farmIncome->FieldByName("Description")->AsString(), setupIncome->FieldByName("Description")->AsString());
    // The first field is FarmItem_Guid. Its value is not known beforehand, so only the length of a
    // key in braces is checked.
    EXPECT_EQ(farmIncome->Fields()[0]->AsString().size(), 38);
}
