/*
 * Sends a client data set through its JSON packet and back, and checks which packets and
 * definitions are refused. The round trip fills one data set, turns its JsonData into text, parses
 * that and loads it with SetJsonData into a second one, whose definitions and values must equal
 * the first's. The refusal cases feed small hand-written packets to SetJsonData, and the last test
 * makes JsonData itself throw.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "dataset_fixture.h"

namespace {

// One field of every kind a service may send, and a row of awkward values.
void createAllTypes(TClientDataSet& cds)
{
    // Required and 20 wide, so the round trip has a set flag and a size to carry over.
    cds.FieldDefs().Add(QStringLiteral("Text"), ftWideString, 20, true);
    cds.FieldDefs().Add(QStringLiteral("Small"), ftSmallint);
    cds.FieldDefs().Add(QStringLiteral("Int"), ftInteger);
    cds.FieldDefs().Add(QStringLiteral("Large"), ftLargeint);
    cds.FieldDefs().Add(QStringLiteral("Flag"), ftBoolean);
    cds.FieldDefs().Add(QStringLiteral("Amount"), ftFloat);
    cds.FieldDefs().Add(QStringLiteral("Day"), ftDate);
    cds.FieldDefs().Add(QStringLiteral("Clock"), ftTime);
    cds.FieldDefs().Add(QStringLiteral("Stamp"), ftDateTime);
    cds.FieldDefs().Add(QStringLiteral("Bytes"), ftBlob);
    cds.FieldDefs().Add(QStringLiteral("Id"), ftGuid, 38);
    cds.FieldDefs().Add(QStringLiteral("Notes"), ftMemo);
    cds.CreateDataSet();
}

TEST(JsonPacketTest, EveryFieldTypeAndNullRoundTrips)
{
    TClientDataSet source;
    createAllTypes(source);
    source.Append();
    source.FieldByName(QStringLiteral("Text"))->SetAsString(QStringLiteral("O'Brien \"quoted\" \u00e9"));
    source.FieldByName(QStringLiteral("Small"))->SetAsInteger(-7);
    source.FieldByName(QStringLiteral("Int"))->SetAsInteger(2147483647);
    // Beyond 2^53: a JSON number would round it.
    source.FieldByName(QStringLiteral("Large"))->SetValue(QVariant(qint64(9007199254740993LL)));
    source.FieldByName(QStringLiteral("Flag"))->SetAsBoolean(true);
    // The fraction is 9/16, which a double holds exactly, so the comparison does not depend on
    // rounding.
    source.FieldByName(QStringLiteral("Amount"))->SetAsFloat(-1234.5625);
    source.FieldByName(QStringLiteral("Day"))->SetValue(QDate(2024, 2, 29));
    source.FieldByName(QStringLiteral("Clock"))->SetValue(QTime(23, 59, 58, 123));
    // Five milliseconds need their leading zeros in text: .005 written as .5 would come back as
    // 500.
    source.FieldByName(QStringLiteral("Stamp"))->SetValue(QDateTime(QDate(2024, 1, 31), QTime(14, 25, 1, 5), Qt::UTC));
    // The length is given because the data starts with a zero byte; read as a C string it would be
    // empty.
    source.FieldByName(QStringLiteral("Bytes"))->SetValue(QByteArray("\x00\xff\n", 3));
    source.FieldByName(QStringLiteral("Id"))->SetAsString(QStringLiteral("{6F9619FF-8B86-D011-B42D-00CF4FC964FF}"));
    source.Post();
    source.Append(); // every value but the required text null
    source.FieldByName(QStringLiteral("Text"))->SetAsString(QString());
    source.Post();

    // Through text, as it travels.
    const QJsonObject sent =
        QJsonDocument::fromJson(QJsonDocument(source.JsonData()).toJson(QJsonDocument::Compact)).object();
    TClientDataSet received;
    received.SetJsonData(sent);

    // Asserted, not expected, because the loops below index rows and fields by the source's
    // counts.
    ASSERT_EQ(received.RecordCount(), 2);
    ASSERT_EQ(received.FieldCount(), source.FieldCount());
    for (int i = 0; i < source.FieldCount(); ++i) {
        SCOPED_TRACE(source.Fields()[i]->FieldName().toStdString());
        EXPECT_EQ(received.FieldDefs()[i].DataType, source.FieldDefs()[i].DataType);
        EXPECT_EQ(received.FieldDefs()[i].Size, source.FieldDefs()[i].Size);
        EXPECT_EQ(received.FieldDefs()[i].Required, source.FieldDefs()[i].Required);
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(received.RowValue(row, i), source.RowValue(row, i)) << "row " << row;
    }
    // Loaded rows are the starting state, not insertions, although the source made them with
    // Append and Post.
    EXPECT_EQ(received.ChangeCount(), 0);
}

TEST(JsonPacketTest, WhatIsNoPacketIsRefused)
{
    // Text that does not parse yields an empty object, so a literal must be valid JSON for its
    // case to test what its name says.
    const auto packet = [](const char* json) { return QJsonDocument::fromJson(json).object(); };
    const struct
    {
        const char* name;
        QJsonObject packet;
    } cases[] = {
        {"no rows", packet(R"({"fields": []})")},
        {"unknown field type", packet(R"({"fields": [{"name": "A", "type": "ftVariant"}], "rows": []})")},
        {"field without a name", packet(R"({"fields": [{"type": "ftInteger"}], "rows": []})")},
        {"nested rows", packet(R"({"fields": [{"name": "A", "type": "ftDataSet"}], "rows": []})")},
        {"short row", packet(R"({"fields": [{"name": "A", "type": "ftInteger"}], "rows": [[]]})")},
        {"text for a number", packet(R"({"fields": [{"name": "A", "type": "ftInteger"}], "rows": [["1"]]})")},
        {"number for a text", packet(R"({"fields": [{"name": "A", "type": "ftString"}], "rows": [[1]]})")},
        {"bad date", packet(R"({"fields": [{"name": "A", "type": "ftDate"}], "rows": [["31.01.2024"]]})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new data set for each case, so that Active() can only be true if the refused packet
        // opened it.
        TClientDataSet cds;
        EXPECT_THROW(cds.SetJsonData(c.packet), EDatabaseError);
        EXPECT_FALSE(cds.Active());
    }
}

TEST(JsonPacketTest, NestedRowsAreNotWritten)
{
    TClientDataSet master;
    master.FieldDefs().Add(QStringLiteral("Guid"), ftGuid, 38);
    TFieldDef line;
    line.Name = QStringLiteral("Line");
    line.DataType = ftInteger;
    master.FieldDefs().Add(QStringLiteral("sdsLines"), ftDataSet).ChildDefs = {line};
    master.CreateDataSet();
    // No row was appended: the definition of sdsLines alone is enough for the refusal.
    EXPECT_THROW(master.JsonData(), EDatabaseError);
}

} // namespace
