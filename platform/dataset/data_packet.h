// The data-packet format of the dataset layer: the whole content of a
// dataset (field definitions with their provider information, rows, change
// log, nested detail rows) as bytes, for files, for copying data between
// datasets and for sending datasets to another process.
//
// Layout: the magic "VMDP", a format version (this build writes 1 and reads
// up to 1), then the data in QDataStream form (Qt 6.4 encoding).  Every
// field type, null values, time specs of date-times and nested datasets
// round-trip exactly.
#pragma once

#include <QByteArray>
#include <memory>

class DataStore;

class DataPacket
{
public:
    static QByteArray write(const DataStore& store);
    // Raises EDatabaseError for bytes that are not a packet of a version
    // this build reads.
    static std::shared_ptr<DataStore> read(const QByteArray& packet);
};
