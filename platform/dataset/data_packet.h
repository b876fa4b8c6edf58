// The data-packet format of the dataset layer: the whole content of a
// dataset (field definitions with their provider information, rows, change
// log, nested detail rows) as bytes, for files, for copying data between
// datasets and for sending datasets to another process.
//
// Layout: the magic "VMDP", a format version (this build writes 1 and reads
// up to 1), then the data in QDataStream form (Qt 6.4 encoding).  Every
// field type, null values, time specs of date-times and nested datasets
// round-trip exactly.
//
// The JSON form carries only the shape and the current rows, for services
// outside this program that exchange datasets as JSON (the web edition's
// file service): {"fields": [{"name": "Year", "type": "ftInteger",
// "size": 0, "required": false}, ...], "rows": [[2021], [2022], ...]}.
// Values are JSON numbers, booleans, texts or null; 64-bit integers travel
// as texts of digits (a JSON number is a double), dates, times and
// date-times as ISO 8601 texts, BLOBs in base64.  The change log and nested
// detail rows stay out.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <memory>

class DataStore;

class DataPacket
{
public:
    static QByteArray write(const DataStore& store);
    // Raises EDatabaseError for bytes that are not a packet of a version
    // this build reads.
    static std::shared_ptr<DataStore> read(const QByteArray& packet);

    // The JSON form; raises EDatabaseError for a store with nested
    // dataset fields, and when reading for an object that is no packet or
    // a value that does not suit its field.
    static QJsonObject writeJson(const DataStore& store);
    static std::shared_ptr<DataStore> readJson(const QJsonObject& packet);
};
