/*
 * Turns a whole DataStore into a byte packet and rebuilds a store from one. Each write helper has
 * a read twin that must take the same items in the same order, because the stream carries no tags
 * to resynchronize on. The field definitions go first, since the row helpers need them to know the
 * type of each value; rows, deletions and nested stores then recurse through the same two
 * functions. A failed read leaves the stream's status set, and the readers test that status at
 * certain points and raise EDatabaseError there.
 */
#include "platform/dataset/data_packet.h"

#include <QDataStream>
#include <QIODevice>
#include <QTimeZone>
#include <algorithm>
#include <cstring>

#include "platform/dataset/data_store.h"
#include "platform/dataset/database_error.h"

namespace {

constexpr char kMagic[4] = {'V', 'M', 'D', 'P'};
// read() accepts 1 up to this number and decodes them with one layout, so a change of layout needs
// a higher number here and a branch there for older packets.
constexpr quint16 kVersion = 1;

// The child definitions follow their field directly in the same form, so the tree is written depth
// first. A field without children still writes a count of 0, which readDefs expects.
void writeDefs(QDataStream& s, const std::vector<TFieldDef>& defs)
{
    s << quint32(defs.size());
    for (const TFieldDef& def : defs) {
        s << def.Name << quint8(def.DataType) << qint32(def.Size) << def.Required << def.InKey << def.Origin
          << def.ReadOnly << def.MasterFields << def.DetailFields;
        writeDefs(s, def.ChildDefs);
    }
}

// A list of texts as QDataStream writes a QStringList.  Qt's own reading
// makes room for as many texts as the count says before it reads one, so a
// damaged count asks for gigabytes; here each text is read before the next
// is counted.
QStringList readTexts(QDataStream& s)
{
    quint32 count = 0;
    s >> count;
    QStringList texts;
    // The status test ends the loop at the first failed read, whatever the count claims; the
    // caller learns of it only through the stream's status.
    for (quint32 i = 0; i < count && s.status() == QDataStream::Ok; ++i) {
        QString text;
        s >> text;
        texts << text;
    }
    return texts;
}

std::vector<TFieldDef> readDefs(QDataStream& s, int depth)
{
    // Bounds the recursion, which otherwise goes as deep as the bytes say: levels 0 to 32 pass,
    // level 33 is refused.
    if (depth > 32)
        throw EDatabaseError(QStringLiteral("Invalid data packet: nesting too deep"));
    quint32 count = 0;
    s >> count;
    if (s.status() != QDataStream::Ok || count > 100000)
        throw EDatabaseError(QStringLiteral("Invalid data packet: bad field list"));
    std::vector<TFieldDef> defs;
    for (quint32 i = 0; i < count; ++i) {
        TFieldDef def;
        quint8 type = 0;
        qint32 size = 0;
        s >> def.Name >> type >> size >> def.Required >> def.InKey >> def.Origin >> def.ReadOnly;
        def.MasterFields = readTexts(s);
        def.DetailFields = readTexts(s);
        if (type > ftWideMemo)
            throw EDatabaseError(QStringLiteral("Invalid data packet: unknown field type %1").arg(type));
        def.DataType = TFieldType(type);
        def.Size = size;
        // This call also checks the field just read: the status stays set after a failed read, so
        // a field cut off in its name or lists is refused here even if it has no children.
        def.ChildDefs = readDefs(s, depth + 1);
        defs.push_back(std::move(def));
    }
    return defs;
}

// Writes a presence byte, then the value in the encoding of its field type. The type is not in the
// stream, so readValue must be given the same one and group its cases the same way.
void writeValue(QDataStream& s, TFieldType type, const QVariant& v)
{
    if (!v.isValid()) {
        s << quint8(0);
        return;
    }
    s << quint8(1);
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
        s << qint32(v.toInt());
        break;
    case ftLargeint:
        s << qint64(v.toLongLong());
        break;
    case ftBoolean:
        s << v.toBool();
        break;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        s << v.toDouble();
        break;
    case ftDate:
        s << qint64(v.toDate().toJulianDay());
        break;
    case ftTime:
        s << qint32(v.toTime().msecsSinceStartOfDay());
        break;
    case ftDateTime: {
        const QDateTime dt = v.toDateTime();
        // The date and time are those of the value's own time spec, not converted to UTC, so the
        // spec byte goes with them. It also decides what follows: an offset in seconds (+02:00
        // gives 7200), a zone id, or nothing for UTC and local time.
        s << qint64(dt.date().toJulianDay()) << qint32(dt.time().msecsSinceStartOfDay()) << quint8(dt.timeSpec());
        if (dt.timeSpec() == Qt::OffsetFromUTC)
            s << qint32(dt.offsetFromUtc());
        else if (dt.timeSpec() == Qt::TimeZone)
            s << dt.timeZone().id();
        break;
    }
    case ftBlob:
        s << v.toByteArray();
        break;
    default:
        s << v.toString();
        break;
    }
}

// Does not test the stream itself: a value cut short still returns something, and the status
// checks of the callers reject the packet.
QVariant readValue(QDataStream& s, TFieldType type)
{
    quint8 present = 0;
    s >> present;
    if (!present)
        return QVariant();
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc: {
        qint32 v = 0;
        s >> v;
        return QVariant(int(v));
    }
    case ftLargeint: {
        qint64 v = 0;
        s >> v;
        return QVariant(v);
    }
    case ftBoolean: {
        bool v = false;
        s >> v;
        return QVariant(v);
    }
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: {
        double v = 0;
        s >> v;
        return QVariant(v);
    }
    case ftDate: {
        qint64 jd = 0;
        s >> jd;
        return QVariant(QDate::fromJulianDay(jd));
    }
    case ftTime: {
        qint32 ms = 0;
        s >> ms;
        return QVariant(QTime::fromMSecsSinceStartOfDay(ms));
    }
    case ftDateTime: {
        qint64 jd = 0;
        qint32 ms = 0;
        quint8 spec = 0;
        s >> jd >> ms >> spec;
        const QDate date = QDate::fromJulianDay(jd);
        const QTime time = QTime::fromMSecsSinceStartOfDay(ms);
        switch (Qt::TimeSpec(spec)) {
        case Qt::OffsetFromUTC: {
            qint32 offset = 0;
            s >> offset;
            return QVariant(QDateTime(date, time, Qt::OffsetFromUTC, offset));
        }
        case Qt::TimeZone: {
            QByteArray id;
            s >> id;
            return QVariant(QDateTime(date, time, QTimeZone(id)));
        }
        case Qt::UTC:
            return QVariant(QDateTime(date, time, Qt::UTC));
        default:
            return QVariant(QDateTime(date, time, Qt::LocalTime));
        }
    }
    case ftBlob: {
        QByteArray v;
        s >> v;
        return QVariant(v);
    }
    default: {
        QString v;
        s >> v;
        return QVariant(v);
    }
    }
}

// Nested dataset fields are passed over here and in readValues alike; their rows travel as stores
// of their own after the row's values.
void writeValues(QDataStream& s, const TFieldDefs& defs, const PackedValues& values)
{
    for (int i = 0; i < defs.Count(); ++i) {
        if (defs[i].DataType != ftDataSet)
            writeValue(s, defs[i].DataType, values.value(size_t(i)));
    }
}

RowValues readValues(QDataStream& s, const TFieldDefs& defs)
{
    RowValues values(size_t(defs.Count()));
    for (int i = 0; i < defs.Count(); ++i) {
        if (defs[i].DataType != ftDataSet)
            values[size_t(i)] = readValue(s, defs[i].DataType);
    }
    return values;
}

void writeRows(QDataStream& s, const DataStore& store)
{
    const TFieldDefs& defs = store.defs();
    s << quint32(store.rows.size());
    for (const auto& row : store.rows) {
        s << quint8(row->status);
        writeValues(s, defs, row->values);
        // The reader expects a second set of values for every modified row, so a row without
        // stored originals repeats its current values to keep the stream in step.
        if (row->status == usModified)
            writeValues(s, defs, row->original ? *row->original : row->values);
        // No count is written: readRows takes exactly one store per entry of childMeta, so
        // row->nested must match that number and order.
        for (const auto& n : row->nested)
            writeRows(s, *n);
    }
    s << quint32(store.deleted.size());
    for (const auto& d : store.deleted) {
        // Where the row stood among the live rows, for a cancelled delete.
        const auto place = std::lower_bound(store.rows.begin(), store.rows.end(), d.seq,
                                            [](const std::unique_ptr<DataRow>& r, qint64 seq) { return r->seq < seq; });
        // The binary search relies on the rows being ordered by seq. With live rows at 1000, 2000
        // and 3000, a deleted row at 2001 gets place 2.
        s << quint32(place - store.rows.begin());
        writeValues(s, defs, d.original);
        for (const auto& n : d.nested)
            writeRows(s, *n);
    }
}

std::shared_ptr<DataStore> readRows(QDataStream& s, const StoreMetaPtr& meta, bool logChanges, int depth)
{
    if (depth > 32)
        throw EDatabaseError(QStringLiteral("Invalid data packet: nesting too deep"));
    auto store = std::make_shared<DataStore>(meta);
    store->logChanges = logChanges;
    const TFieldDefs& defs = meta->defs;
    quint32 count = 0;
    s >> count;
    std::vector<std::unique_ptr<DataRow>> rows;
    for (quint32 i = 0; i < count; ++i) {
        // Tested before each row, so a count larger than the data stops soon after the first
        // failed read. A failure in the last row gets past this loop and is caught at the end of
        // read().
        if (s.status() != QDataStream::Ok)
            throw EDatabaseError(QStringLiteral("Invalid data packet: truncated rows"));
        quint8 status = 0;
        s >> status;
        // Deletions have a list of their own further on, so a live row may not claim a status
        // beyond usInserted.
        if (status > usInserted)
            throw EDatabaseError(QStringLiteral("Invalid data packet: bad row status"));
        auto row = std::make_unique<DataRow>();
        row->status = TUpdateStatus(status);
        row->values = readValues(s, defs);
        if (row->status == usModified)
            row->original = std::make_unique<PackedValues>(readValues(s, defs));
        // The packet holds no log numbers. Changed rows draw new ones in packet order, and the
        // deletions of this store draw theirs after all its live rows.
        if (row->status != usUnmodified)
            row->logSeq = DataStore::newLogSeq();
        for (const auto& child : meta->childMeta)
            row->nested.push_back(readRows(s, child, logChanges, depth + 1));
        rows.push_back(std::move(row));
    }
    // Must come before the deletions are read, because their seq is worked out from the numbered
    // rows in the store.
    store->adoptRows(std::move(rows));
    quint32 deletedCount = 0;
    s >> deletedCount;
    for (quint32 i = 0; i < deletedCount; ++i) {
        if (s.status() != QDataStream::Ok)
            throw EDatabaseError(QStringLiteral("Invalid data packet: truncated change log"));
        DeletedRow d;
        quint32 place = 0;
        s >> place;
        d.id = DataStore::newRowId();
        d.logSeq = DataStore::newLogSeq();
        d.original = readValues(s, defs);
        // Just before the row that followed it (adoptRows numbers rows
        // 1, 2, ... times the same step).
        const qint64 step = store->rows.size() > 0 ? store->rows.front()->seq : (qint64(1) << 20);
        // With a step of 1000, place 2 and i 0 give 2001, between the second row (2000) and the
        // third (3000). Adding i keeps deletions with the same place apart, and the minimum puts a
        // place past the end after the last row. In an empty store the deletions get 1, 2, 3 and
        // so on.
        d.seq = qint64(std::min<size_t>(place, store->rows.size())) * step + 1 + qint64(i);
        for (const auto& child : meta->childMeta)
            d.nested.push_back(readRows(s, child, logChanges, depth + 1));
        store->deleted.push_back(std::move(d));
    }
    return store;
}

} // namespace

QByteArray DataPacket::write(const DataStore& store)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // Fixes the encoding whatever Qt the program is built with; read() must set the same version.
    s.setVersion(QDataStream::Qt_6_4);
    s.writeRawData(kMagic, 4);
    s << kVersion;
    writeDefs(s, store.defs().defs());
    s << store.meta()->tableName << store.logChanges;
    writeRows(s, store);
    return bytes;
}

std::shared_ptr<DataStore> DataPacket::read(const QByteArray& packet)
{
    QDataStream s(packet);
    s.setVersion(QDataStream::Qt_6_4);
    char magic[4] = {};
    if (s.readRawData(magic, 4) != 4 || memcmp(magic, kMagic, 4) != 0)
        throw EDatabaseError(QStringLiteral("The data is not a data packet"));
    quint16 version = 0;
    s >> version;
    // A packet that ends right after the magic reads as version 0 and is refused here too.
    if (version == 0 || version > kVersion)
        throw EDatabaseError(QStringLiteral("Unsupported data packet version %1").arg(version));
    const std::vector<TFieldDef> defs = readDefs(s, 0);
    QString tableName;
    bool logChanges = true;
    s >> tableName >> logChanges;
    if (s.status() != QDataStream::Ok)
        throw EDatabaseError(QStringLiteral("Invalid data packet: truncated header"));
    auto store = readRows(s, StoreMeta::create(TFieldDefs(defs), tableName), logChanges, 0);
    // Catches what the checks at the top of the row loops cannot see: a failure in the last row or
    // the last deletion.
    if (s.status() != QDataStream::Ok)
        throw EDatabaseError(QStringLiteral("Invalid data packet: truncated data"));
    return store;
}
