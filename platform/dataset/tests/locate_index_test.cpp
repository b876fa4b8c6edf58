// A Locate repeated on the same fields answers from a hash index of them:
// every answer must be the one a scan of the visible rows gives (the first
// match in the cursor's order), also for texts that only match without
// regard to case, with a sort index or a filter in force, and after rows
// were edited, inserted and deleted through the cursor or another one.
// The scan's answer is that of a fresh clone of the cursor, whose first
// Locate scans.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dataset_fixture.h"

namespace {

// Texts that Qt folds alike or not: ASCII case, Latin-1 letters, the Kelvin
// sign (folds to k), the micro sign (folds to Greek mu), sharp s (no simple
// fold to "ss"), a letter outside the BMP and its small form, empty, null.
const QVariant kNames[] = {
    QStringLiteral("apple"),         QStringLiteral("Apple"),         QStringLiteral("APPLE"),
    QString::fromUtf8("\xc3\x84pfel"), QString::fromUtf8("\xc3\xa4pfel"), QString::fromUtf8("\xe2\x84\xaa" "elvin"),
    QStringLiteral("kelvin"),        QString::fromUtf8("stra\xc3\x9f" "e"), QStringLiteral("STRASSE"),
    QString::fromUtf8("\xc2\xb5"),   QString::fromUtf8("\xce\xbc"),   QString::fromUtf8("\xf0\x90\x90\x80x"),
    QString::fromUtf8("\xf0\x90\x90\xa8X"), QStringLiteral(""),       QVariant(),
};
const QVariant kCategories[] = {QStringLiteral("FRUIT"), QStringLiteral("fruit"), QStringLiteral("VEG"), QVariant()};
const QVariant kActive[] = {true, false, QVariant()};
const QVariant kAmounts[] = {1.0, 2.0, -0.0, 0.0, QVariant(), 2.0, 1.0};

struct Lookup
{
    QString fields;
    QVariant values;
    bool caseInsensitive;
};

// At most four field lists: the cursor keeps an index for each of the last
// four it was asked for.
std::vector<Lookup> lookups()
{
    std::vector<Lookup> out;
    for (const bool ci : {false, true}) {
        for (const QVariant& name : kNames) {
            out.push_back({QStringLiteral("Name"), name, ci});
            out.push_back({QStringLiteral("Name; Amount"), QVariantList{name, 2.0}, ci});
        }
        out.push_back({QStringLiteral("Name"), QString::fromUtf8("\xe2\x84\xaa" "ELVIN"), ci});
        out.push_back({QStringLiteral("Name"), QStringLiteral("nothing"), ci});
        for (const QVariant& category : kCategories)
            for (const QVariant& active : kActive)
                out.push_back({QStringLiteral("Category;Active"), QVariantList{category, active}, ci});
    }
    for (const QVariant& amount : {QVariant(0.0), QVariant(-0.0), QVariant(2.0), QVariant(QStringLiteral("2.0")),
                                   QVariant(7.5), QVariant()})
        out.push_back({QStringLiteral("Amount"), amount, false});
    return out;
}

class LocateIndexTest : public ::testing::Test
{
protected:
    void fill(int rows)
    {
        createItems(cds);
        for (int i = 0; i < rows; ++i) {
            const QVariant amount = i == 13 ? QVariant(std::numeric_limits<double>::quiet_NaN())
                                            : kAmounts[size_t(i * 5 % std::size(kAmounts))];
            appendItem(cds, i + 1, kNames[size_t(i * 7 % std::size(kNames))],
                       kCategories[size_t(i % std::size(kCategories))], kActive[size_t(i % std::size(kActive))],
                       amount);
        }
    }

    // Every lookup twice through the cursor (the second time from its
    // index), each answer compared with a scan's.
    void expectScanAnswers(const std::string& when)
    {
        for (int round = 0; round < 2; ++round) {
            for (const Lookup& l : lookups()) {
                SCOPED_TRACE(when + " / " + l.fields.toStdString() + " / " +
                             (l.values.typeId() == QMetaType::QVariantList ? QStringLiteral("(list)")
                                                                          : l.values.toString())
                                 .toStdString() +
                             (l.caseInsensitive ? " (ci)" : ""));
                const TLocateOptions options = l.caseInsensitive ? TLocateOptions(loCaseInsensitive) : TLocateOptions();
                TClientDataSet scan;
                scan.CloneCursor(&cds, false);
                const bool expected = scan.Locate(l.fields, l.values, options);
                cds.First();
                ASSERT_EQ(cds.Locate(l.fields, l.values, options), expected);
                if (expected) {
                    EXPECT_EQ(cds.RecNo(), scan.RecNo());
                    EXPECT_EQ(cds.Fields()[0]->AsInteger(), scan.Fields()[0]->AsInteger());
                }
            }
        }
    }

    void setRow(int recNo, const QVariant& name, const QVariant& active, const QVariant& amount)
    {
        cds.First();
        cds.MoveBy(recNo - 1);
        cds.Edit();
        cds.FieldByName(QStringLiteral("Name"))->SetValue(name);
        cds.FieldByName(QStringLiteral("Active"))->SetValue(active);
        cds.FieldByName(QStringLiteral("Amount"))->SetValue(amount);
        cds.Post();
    }

    TClientDataSet cds;
};

} // namespace

TEST_F(LocateIndexTest, TextsThatFoldAlikeAreFoundWithoutRegardToCaseOnly)
{
    fill(0);
    for (int i = 0; i < int(std::size(kNames)); ++i)
        appendItem(cds, i + 1, kNames[size_t(i)], QStringLiteral("FRUIT"), true, 1.0);
    // Enough rows for an index to pay.
    for (int i = 0; i < 20; ++i)
        appendItem(cds, 100 + i, QStringLiteral("z%1").arg(i), QStringLiteral("VEG"), false, 2.0);
    const struct
    {
        QVariant key;
        int exact;     // the Id found with letter case respected, 0 none
        int foldedAll; // the Id found without regard to case
    } cases[] = {
        {QStringLiteral("APPLE"), 3, 1},
        {QString::fromUtf8("\xc3\xa4PFEL"), 0, 4},
        {QStringLiteral("KELVIN"), 0, 6}, // the Kelvin sign's row comes first
        {QString::fromUtf8("\xce\x9c"), 0, 10}, // capital mu: the micro sign folds to mu
        {QStringLiteral("strasse"), 0, 9},      // not sharp s
        {QString::fromUtf8("\xf0\x90\x90\x80X"), 0, 12},
        {QStringLiteral(""), 14, 14},
        {QVariant(), 15, 15},
    };
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key.toString().toStdString());
            cds.First();
            EXPECT_EQ(cds.Locate(QStringLiteral("Name"), c.key), c.exact != 0);
            if (c.exact != 0)
                EXPECT_EQ(cds.Fields()[0]->AsInteger(), c.exact);
            cds.First();
            EXPECT_TRUE(cds.Locate(QStringLiteral("Name"), c.key, loCaseInsensitive));
            EXPECT_EQ(cds.Fields()[0]->AsInteger(), c.foldedAll);
        }
    }
}

TEST_F(LocateIndexTest, AnswersAsAScanWithEveryOrderAndFilterAndAfterChanges)
{
    for (const char* index : {"", "Name", "Amount;Id"}) {
        for (const char* filter : {"", "Active <> 0"}) {
            const std::string setting = std::string("index '") + index + "', filter '" + filter + "'";
            SCOPED_TRACE(setting);
            fill(60);
            cds.SetIndexFieldNames(QString::fromLatin1(index));
            cds.SetFilter(QString::fromLatin1(filter));
            cds.SetFiltered(*filter != 0);
            expectScanAnswers("as filled");

            // Through the cursor itself: edits (one that moves the row in
            // the sort order, one that hides it behind the filter),
            // inserts in the middle and at the end, deletes.
            setRow(3, QStringLiteral("APPLE"), true, 2.0);
            setRow(cds.RecordCount(), QString::fromUtf8("\xe2\x84\xaa" "elvin"), false, 0.0);
            cds.First();
            cds.MoveBy(4);
            cds.Insert();
            cds.FieldByName(QStringLiteral("Id"))->SetAsInteger(101);
            cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("apple"));
            cds.FieldByName(QStringLiteral("Active"))->SetAsBoolean(true);
            cds.FieldByName(QStringLiteral("Amount"))->SetAsFloat(2.0);
            cds.Post();
            appendItem(cds, 102, QStringLiteral("kelvin"), QStringLiteral("VEG"), true, -0.0);
            appendItem(cds, 103, QStringLiteral("STRASSE"), QVariant(), false, 1.0);
            expectScanAnswers("after edits and inserts");
            for (int recNo : {1, 7, 7, cds.RecordCount()}) {
                cds.First();
                cds.MoveBy(recNo - 1);
                cds.Delete();
            }
            expectScanAnswers("after deletes");

            // Through another cursor on the same rows.
            TClientDataSet other;
            other.CloneCursor(&cds, true);
            other.First();
            other.Edit();
            other.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Apple"));
            other.FieldByName(QStringLiteral("Active"))->SetAsBoolean(true);
            other.Post();
            other.Last();
            other.Delete();
            expectScanAnswers("after changes through a clone");

            cds.SetFiltered(false);
            expectScanAnswers("filter off");
        }
    }
}
