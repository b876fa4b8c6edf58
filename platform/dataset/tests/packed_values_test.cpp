/*
 * Checks that values stored in a packed row come back exactly as they went in, and that comparing
 * them in place answers as comparing the variants does. One list of awkward values feeds the round
 * trips, first as it stands and then reordered into a wide row, with expectSame judging each
 * value. The comparison test pits packed refs against the variant functions, pair by pair. The
 * last test reads a table through a query and checks each field against a direct read of the same
 * column.
 */
#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

#include "dataset_fixture.h"
#include "platform/dataset/field_value.h"
#include "platform/dataset/packed_values.h"
#include "platform/dataset/sql_fetch.h"
#include "platform/dataset/sql_query.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"

namespace {

// Same type, same value, same null-ness of texts and bytes.
void expectSame(const QVariant& expected, const QVariant& actual, const std::string& what)
{
    SCOPED_TRACE(what);
    // Types are compared first because QVariant's equality converts between numbers: an int 7 and
    // a qint64 7 would pass as equal. The assertion leaves only this helper, so the caller goes on
    // to its next value.
    ASSERT_EQ(expected.typeId(), actual.typeId());
    if (!expected.isValid())
        return;
    // A null QString equals an empty one under ==, so null-ness needs its own check; the same
    // holds for QByteArray below.
    if (expected.typeId() == QMetaType::QString) {
        EXPECT_EQ(expected.toString().isNull(), actual.toString().isNull());
    }
    if (expected.typeId() == QMetaType::QByteArray) {
        EXPECT_EQ(expected.toByteArray().isNull(), actual.toByteArray().isNull());
    }
    // Equality of QDateTime compares moments, so a UTC value returned as the same moment in local
    // time would pass without this.
    if (expected.typeId() == QMetaType::QDateTime) {
        EXPECT_EQ(expected.toDateTime().timeSpec(), actual.toDateTime().timeSpec());
    }
    if (expected.typeId() == QMetaType::Double) {
        // Bit for bit: the sign of a zero, NaN and the last place included.
        const double e = expected.toDouble();
        const double a = actual.toDouble();
        EXPECT_EQ(std::memcmp(&e, &a, sizeof e), 0) << e << " came back as " << a;
    } else {
        EXPECT_EQ(expected, actual);
    }
}

// Positions count: EveryValueComesBackAsItWent replaces entries 9 (the plain ASCII text) and 26
// (the string list) by number. Add new kinds at the end, or those replacements hit other values.
// The 70000-long text and bytes exceed what a 16-bit length can express, and a short text follows
// each, so a wrong length would also show in the value after it.
RowValues everyKindOfValue()
{
    const QDate day(2023, 6, 30);
    // Many figures sit at the edge of a 16-bit or 32-bit integer, whole or counted in hundredths.
    // -327.68 is -32768 hundredths and just fits 16 bits, while 327.69 is 32769 and does not;
    // 21474836.47 is 2147483647 hundredths, the largest 32-bit value, and 21474836.48 is one more.
    return {
        QVariant(),
        QVariant(0),
        QVariant(std::numeric_limits<int>::min()),
        QVariant(std::numeric_limits<qint64>::max()),
        QVariant(true),
        QVariant(-0.125),
        QVariant(std::nan("")),
        QVariant(QString()),
        QVariant(QStringLiteral("")),
        QVariant(QStringLiteral("Plain ASCII")),
        QVariant(QStringLiteral("Caf\u00e9 \u00dfig")),
        QVariant(QStringLiteral("\u03a9 and \u4e2d and \U0001F600")),
        QVariant(QByteArray()),
        QVariant(QByteArray("")),
        QVariant(QByteArray("\x00\xff\x10", 3)),
        QVariant(day),
        QVariant(QDate()),
        QVariant(QTime(23, 59, 59, 999)),
        QVariant(QTime(0, 0)),
        QVariant(QTime()),
        QVariant(QDateTime(day, QTime(3, 4, 5, 600), Qt::UTC)),
        QVariant(QDateTime(day, QTime(3, 4, 5), Qt::LocalTime)),
        QVariant(QDateTime(day, QTime(3, 4, 5), QTimeZone(3600))),
        QVariant(QDateTime()),
        QVariant(1.5f),
        QVariant(uint(7)),
        QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")}),
        // Figures kept in fewer bytes when that gives them back exactly,
        // and their neighbours that do not fit.
        QVariant(0.0),
        QVariant(-0.0),
        QVariant(157875.0),
        QVariant(-13673.0),
        QVariant(32767.0),
        QVariant(32768.0),
        QVariant(2147483647.0),
        QVariant(2147483648.0),
        QVariant(-2147483648.0),
        QVariant(-2147483649.0),
        QVariant(32.74),
        QVariant(0.71),
        QVariant(-327.68),
        QVariant(327.69),
        QVariant(21474836.47),
        QVariant(21474836.48),
        QVariant(12345.675),
        QVariant(0.1 + 0.2),
        QVariant(1e300),
        QVariant(5e-324),
        QVariant(std::numeric_limits<double>::infinity()),
        QVariant(-std::numeric_limits<double>::infinity()),
        QVariant(32767),
        QVariant(32768),
        QVariant(-32769),
        QVariant(std::numeric_limits<int>::max()),
        QVariant(qint64(0)),
        QVariant(qint64(-5)),
        QVariant(qint64(std::numeric_limits<int>::min()) - 1),
        QVariant(false),
        QVariant(QDate(1, 1, 1)),
        QVariant(QString(70000, QLatin1Char('x'))),
        QVariant(QStringLiteral("after a long text")),
        QVariant(QByteArray(70000, 'b')),
        QVariant(QStringLiteral("x")),
    };
}

} // namespace

TEST(PackedValuesTest, EveryValueComesBackAsItWent)
{
    const RowValues values = everyKindOfValue();
    const PackedValues packed(values);
    ASSERT_EQ(packed.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        expectSame(values[i], packed.value(i), "value " + std::to_string(i));
        // Only an invalid QVariant counts as null. Entry 7 is a valid variant holding a null
        // QString, so isNull must be false for it.
        EXPECT_EQ(packed.isNull(i), !values[i].isValid());
    }

    // Copies own their values (the kept QVariants included); set replaces
    // one value and keeps the rest.
    auto original = std::make_unique<PackedValues>(packed);
    // The original lives on the heap so that it can be destroyed before the copy is read; a copy
    // still leaning on its storage would fail below.
    PackedValues copy(*original);
    original.reset();
    // An 11-character text becomes one of 7, and a string list becomes an int, so type and size
    // change while the neighbours must read as before.
    copy.set(9, QVariant(QStringLiteral("changed")));
    copy.set(26, QVariant(42));
    for (size_t i = 0; i < values.size(); ++i) {
        const QVariant expected = i == 9 ? QVariant(QStringLiteral("changed")) : i == 26 ? QVariant(42) : values[i];
        expectSame(expected, copy.value(i), "copy " + std::to_string(i));
    }
    EXPECT_TRUE(PackedValues().empty());
    EXPECT_TRUE(PackedValues(RowValues{}).empty());
}

TEST(PackedValuesTest, AWideRowFindsEveryValueAndKeepsFiguresSmall)
{
    // Values of every width in an order that puts each kind at the ends of
    // words and groups of the row's offset table.
    const RowValues kinds = everyKindOfValue();
    RowValues wide;
    // Round r starts at entry r and steps by 2r+1, so round 1 takes 1, 4, 7 and so on. The list
    // has 62 entries, which share no factor with the strides 1 to 13, so each round visits every
    // kind once; with 63 entries, round 1 would skip some.
    for (size_t round = 0; round < 7; ++round) {
        for (size_t i = 0; i < kinds.size(); ++i)
            wide.push_back(kinds[(i * (2 * round + 1) + round) % kinds.size()]);
    }
    const PackedValues packed(wide);
    ASSERT_EQ(packed.size(), wide.size());
    // Reading from the end shows that a value is found without its predecessors having been read
    // first.
    for (size_t i = wide.size(); i-- > 0;)
        expectSame(wide[i], packed.value(i), "field " + std::to_string(i));
    PackedValues copy(packed);
    for (size_t i = 0; i < wide.size(); ++i)
        expectSame(wide[i], copy.value(i), "copied field " + std::to_string(i));

    // A farm table's row: whole dollars, ratios of two decimals, a third of
    // them zero.  An eight-byte slot a value took 9 bytes each.
    RowValues figures;
    // Gives 0, 1017, 0.02, 0, 4017, 0.05 and so on. The whole figures outgrow 16 bits at i = 34
    // (34017) and reach 598017, so the row mixes widths.
    for (int i = 0; i < 600; ++i)
        figures.push_back(i % 3 == 0 ? QVariant(0.0) : (i % 3 == 1 ? QVariant(1000.0 * i + 17) : QVariant(i / 100.0)));
    const PackedValues farm(figures);
    for (size_t i = 0; i < figures.size(); ++i)
        expectSame(figures[i], farm.value(i), "figure " + std::to_string(i));
    // The whole block must stay under 4 bytes a figure, that is 2400 bytes for these 600.
    EXPECT_LT(farm.blockBytes(), figures.size() * 4);
}

TEST(PackedValuesTest, ComparisonsAnswerAsTheVariantForms)
{
    const QDate day(2023, 6, 30);
    // Besides ordinary values the lists hold nulls, invalid dates and times, and values of another
    // type than the field's, such as the number 12 for a text or the text "4" for an integer.
    const struct
    {
        TFieldType type;
        RowValues values;
    } cases[] = {
        {ftWideString,
         {QVariant(), QString(), QStringLiteral(""), QStringLiteral("apple"), QStringLiteral("Apple"),
          QStringLiteral("APPLES"), QStringLiteral("b"), QStringLiteral("a\u00e9"), QStringLiteral("A\u00c9"),
          QStringLiteral("stra\u00dfe"), QStringLiteral("\u00b5"), QStringLiteral("\u03bc"), QStringLiteral("\u03a9x"),
          QStringLiteral("\u03c9x"), QStringLiteral("\u00ff"), QStringLiteral("\u0178"), QVariant(12)}},
        {ftInteger, {QVariant(), 3, -7, qint64(3), qint64(1) << 40, QVariant(2.6), QStringLiteral("4")}},
        {ftFloat, {QVariant(), 1.5, -2.0, std::nan(""), 1, 1.5}},
        {ftBoolean, {QVariant(), true, false, 1}},
        {ftDate, {QVariant(), day, day.addDays(-1), QDate()}},
        {ftTime, {QVariant(), QTime(1, 2), QTime(0, 0), QTime()}},
        {ftDateTime,
         {QVariant(), QDateTime(day, QTime(1, 0), Qt::UTC), QDateTime(day, QTime(0, 30), Qt::UTC),
          QDateTime(day, QTime(0, 45), Qt::LocalTime), QDateTime(day.addDays(1), QTime(0, 0), Qt::UTC)}},
    };
    for (const auto& c : cases) {
        const PackedValues packed(c.values);
        for (size_t i = 0; i < c.values.size(); ++i) {
            // Pairs are tried in both orders and each value against itself, which covers NaN
            // against NaN.
            for (size_t j = 0; j < c.values.size(); ++j) {
                SCOPED_TRACE(testing::Message() << FieldTypeName(c.type).toStdString() << " " << i << " vs " << j);
                const QVariant& a = c.values[i];
                const QVariant& b = c.values[j];
                const FieldRef ra = packed.ref(i);
                const FieldRef rb = packed.ref(j);
                // The variant functions are the yardstick here: the packed forms must give the
                // same result, whatever order that is.
                EXPECT_EQ(CompareFieldRefs(c.type, ra, rb), CompareFieldValues(c.type, a, b));
                EXPECT_EQ(FieldRefsEqual(c.type, ra, rb, false), FieldValuesEqual(c.type, a, b, false));
                EXPECT_EQ(FieldRefsEqual(c.type, ra, rb, true), FieldValuesEqual(c.type, a, b, true));
                // Two valid variants of a text field are held to the case-blind comparison. If
                // either is invalid, or the field is no text, the primary comparison must equal
                // the full one. QString() is a valid variant and so takes this branch.
                if (IsTextFieldType(c.type) && a.isValid() && b.isValid()) {
                    // One buffer a side, since both texts are in use at once in the comparison.
                    QString sa, sb;
                    EXPECT_EQ(ComparePrimaryFieldRefs(c.type, ra, rb),
                              CompareTextNoCase(FieldText(a, sa), FieldText(b, sb)));
                } else {
                    EXPECT_EQ(ComparePrimaryFieldRefs(c.type, ra, rb), CompareFieldValues(c.type, a, b));
                }
            }
        }
    }
}

// A fetched row holds what reading each column into its field's stored form
// gives, whatever the engine stored.
TEST(PackedValuesTest, FetchedRowsHoldTheColumnsInTheirStoredForm)
{
    // Declared before the connection, so it is destroyed after it and the directory outlives the
    // connection using its file.
    QTemporaryDir dir;
    TSqlConnection db;
    db.Open(dir.filePath(QStringLiteral("fetch.db")), TSqlConnection::omCreate);
    db.ExecSQL(QStringLiteral("CREATE TABLE T (Name VARCHAR(20), Memo TEXT, Code INTEGER, Big BIGINT, Amount REAL,"
                              " Flag BOOLEAN, Stamp DATETIME, Day DATE, Data BLOB)"));
    // Several values do not suit their column's declared type: '12' and 4.6 for Code, 'True' for
    // Flag, the number 45000.5 for Stamp, a text for Data. The second row holds empty texts and
    // the last one nulls, so the two can be told apart.
    db.ExecSQL(QStringLiteral(
        "INSERT INTO T VALUES ('plain', 'caf\u00e9 \u4e2d', 7, 9000000000, 1.25, 1, '2023-01-02 03:04:05.600',"
        " '2023-06-30', x'00ff'),"
        " ('', '', '12', 3.7, 2, 'True', 45000.5, 45000, 'text'),"
        " (15, 2.5, 4.6, '-5', '3.5', 0.0, NULL, NULL, NULL),"
        " (NULL, NULL, NULL, NULL, NULL, NULL, '2023-06-30', '2023-06-30 10:00:00', x'')"));
    TSqlQuery query(QStringLiteral("sdsT"));
    query.SetConnection(&db);
    query.SetSQL(QStringLiteral("select * from T order by rowid"));
    query.Open();
    // A second, independent read of the same select. Both order by rowid, because rows are paired
    // purely by position.
    SqlStatement reference(db, QStringLiteral("select * from T order by rowid"));
    int rows = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        // Stepped once for each row of the query to keep the two in line; the test stops if the
        // reference runs out first.
        ASSERT_TRUE(reference.step());
        for (int c = 0; c < query.FieldCount(); ++c) {
            const TField* field = query.Fields()[c];
            // The field's own type is passed, so the direct read converts to the same stored form
            // that the field should hold.
            expectSame(SqlFetch::columnValue(reference, c, field->DataType()), field->Value(),
                       "row " + std::to_string(rows) + " " + field->FieldName().toStdString());
        }
        ++rows;
    }
    // Guards the loop itself: a query that returned no rows would otherwise pass without comparing
    // anything.
    EXPECT_EQ(rows, 4);
}
