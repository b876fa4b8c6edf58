// The JSON form of data packets (data_packet.h).
#include <QJsonArray>
#include <QJsonValue>
#include <QTimeZone>
#include <cmath>

#include "platform/dataset/data_packet.h"
#include "platform/dataset/data_store.h"
#include "platform/dataset/database_error.h"

namespace {

// Compares with the names FieldTypeName gives, the same ones writeJson puts out, so the two
// directions cannot drift apart. The match is case-sensitive, and ftUnknown is left out of the
// search.
TFieldType fieldTypeFromName(const QString& name)
{
    for (int type = ftUnknown + 1; type <= ftWideMemo; ++type) {
        if (FieldTypeName(TFieldType(type)) == name)
            return TFieldType(type);
    }
    throw EDatabaseError(QStringLiteral("Invalid data packet: unknown field type %1").arg(name));
}

QJsonValue jsonValue(TFieldType type, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QJsonValue::Null;
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
        return v.toInt();
    case ftLargeint:
        // As a double, 9007199254740993 would arrive as 9007199254740992.
        return QString::number(v.toLongLong());
    case ftBoolean:
        return v.toBool();
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: {
        // JSON has no infinities or NaN; a value the data cannot hold is
        // better missing than wrong.
        const double d = v.toDouble();
        return std::isfinite(d) ? QJsonValue(d) : QJsonValue(QJsonValue::Null);
    }
    case ftDate:
        return v.toDate().toString(Qt::ISODate);
    case ftTime:
        return v.toTime().toString(Qt::ISODateWithMs);
    case ftDateTime:
        // The text ends in Z for UTC, in an offset such as +02:00 for an offset or a named zone,
        // and in nothing for local time. A named zone therefore comes back as a plain offset.
        return v.toDateTime().toString(Qt::ISODateWithMs);
    case ftBlob:
        return QString::fromLatin1(v.toByteArray().toBase64());
    default:
        return v.toString();
    }
}

// Being noreturn, it lets the checks in variantOf fall through to their return without an else
// branch.
[[noreturn]] void badValue(const TFieldDef& def)
{
    throw EDatabaseError(
        QStringLiteral("Invalid data packet: a value of field %1 does not suit its type").arg(def.Name));
}

QVariant variantOf(const TFieldDef& def, const QJsonValue& v)
{
    // A null is accepted for any field type, and def.Required is not consulted.
    if (v.isNull() || v.isUndefined())
        return QVariant();
    switch (def.DataType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
        if (!v.isDouble())
            badValue(def);
        return QVariant(v.toInt());
    case ftLargeint: {
        // Takes a plain number as well as the text jsonValue writes. It passes through a double,
        // so whole numbers are exact only up to 9007199254740992.
        if (v.isDouble())
            return QVariant(qint64(v.toDouble()));
        bool ok = false;
        // toString() gives an empty text for anything that is not a JSON string, so a boolean or
        // an object fails the conversion and is refused. The date and time cases below rely on the
        // same effect through isValid().
        const qint64 n = v.toString().toLongLong(&ok);
        if (!ok)
            badValue(def);
        return QVariant(n);
    }
    case ftBoolean:
        if (!v.isBool())
            badValue(def);
        return QVariant(v.toBool());
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        if (!v.isDouble())
            badValue(def);
        return QVariant(v.toDouble());
    case ftDate: {
        const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
        if (!d.isValid())
            badValue(def);
        return QVariant(d);
    }
    case ftTime: {
        const QTime t = QTime::fromString(v.toString(), Qt::ISODateWithMs);
        if (!t.isValid())
            badValue(def);
        return QVariant(t);
    }
    case ftDateTime: {
        const QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
        if (!dt.isValid())
            badValue(def);
        return QVariant(dt);
    }
    case ftBlob:
        if (!v.isString())
            badValue(def);
        return QVariant(QByteArray::fromBase64(v.toString().toLatin1()));
    default:
        if (!v.isString())
            badValue(def);
        return QVariant(v.toString());
    }
}

} // namespace

// Each row becomes an array whose positions follow the "fields" array, so both loops must go
// through the definitions in the same order. A modified row gives its current values, with no mark
// that it was changed.
QJsonObject DataPacket::writeJson(const DataStore& store)
{
    const TFieldDefs& defs = store.defs();
    QJsonArray fields;
    // The definitions are gone through before any row, so a store with a nested field is refused
    // before values are converted.
    for (const TFieldDef& def : defs) {
        if (def.DataType == ftDataSet)
            throw EDatabaseError(
                QStringLiteral("The JSON form of a data packet holds no nested rows (field %1)").arg(def.Name));
        fields.append(QJsonObject{{QStringLiteral("name"), def.Name},
                                  {QStringLiteral("type"), FieldTypeName(def.DataType)},
                                  {QStringLiteral("size"), def.Size},
                                  {QStringLiteral("required"), def.Required}});
    }
    QJsonArray rows;
    for (const auto& row : store.rows) {
        QJsonArray values;
        for (int i = 0; i < defs.Count(); ++i)
            values.append(jsonValue(defs[i].DataType, row->values.value(size_t(i))));
        rows.append(values);
    }
    return QJsonObject{{QStringLiteral("fields"), fields}, {QStringLiteral("rows"), rows}};
}

std::shared_ptr<DataStore> DataPacket::readJson(const QJsonObject& packet)
{
    const QJsonValue fieldsValue = packet.value(QStringLiteral("fields"));
    const QJsonValue rowsValue = packet.value(QStringLiteral("rows"));
    // A missing key gives an undefined value, which is no array either, so a dataset without rows
    // must still send an empty "rows" array.
    if (!fieldsValue.isArray() || !rowsValue.isArray())
        throw EDatabaseError(QStringLiteral("The data is not a data packet"));
    TFieldDefs defs;
    for (const QJsonValue& f : fieldsValue.toArray()) {
        const QJsonObject field = f.toObject();
        const QString name = field.value(QStringLiteral("name")).toString();
        // An entry that is not an object turns into an empty one above, so it has no name and is
        // refused here as well.
        if (name.isEmpty())
            throw EDatabaseError(QStringLiteral("Invalid data packet: a field without a name"));
        const TFieldType type = fieldTypeFromName(field.value(QStringLiteral("type")).toString());
        if (type == ftDataSet)
            throw EDatabaseError(
                QStringLiteral("The JSON form of a data packet holds no nested rows (field %1)").arg(name));
        // A missing "size" reads as 0 and a missing "required" as false, so a sender may leave
        // both out.
        defs.Add(name, type, field.value(QStringLiteral("size")).toInt(),
                 field.value(QStringLiteral("required")).toBool());
    }
    auto store = std::make_shared<DataStore>(StoreMeta::create(defs, QString()));
    std::vector<std::unique_ptr<DataRow>> rows;
    for (const QJsonValue& r : rowsValue.toArray()) {
        const QJsonArray values = r.toArray();
        // Values are matched to fields by position alone, so the lengths must agree exactly. The
        // isArray() test is still needed: anything else converts to an empty array, which would
        // pass the length test when there are no fields.
        if (!r.isArray() || values.size() != defs.Count())
            throw EDatabaseError(QStringLiteral("Invalid data packet: a row does not match the fields"));
        auto row = std::make_unique<DataRow>();
        RowValues rowValues(size_t(defs.Count()));
        for (int i = 0; i < defs.Count(); ++i)
            rowValues[size_t(i)] = variantOf(defs[i], values[i]);
        row->values = rowValues;
        rows.push_back(std::move(row));
    }
    // The rows are handed over together once all have been converted, so a bad value raises its
    // error before the store has received a single row.
    store->adoptRows(std::move(rows));
    return store;
}
