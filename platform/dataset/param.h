// Query parameters by name, the ":Name" markers of a provider's SQL text:
//
//     cds.Params().ParamByName("HDBReportMain_Guid")->SetAsString(guid);
//     cds.Open();
//
// Names match without regard to letter case.  A parameter that is never set
// is bound as null.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/dataset/field_type.h"

class TParam
{
public:
    TParam(const QString& name, TFieldType dataType) : m_name(name), m_dataType(dataType) { }

    const QString& Name() const { return m_name; }
    TFieldType DataType() const { return m_dataType; }
    void SetDataType(TFieldType type) { m_dataType = type; }

    const QVariant& Value() const { return m_value; }
    void SetValue(const QVariant& value) { m_value = value; }
    bool IsNull() const { return !m_value.isValid(); }
    void Clear() { m_value = QVariant(); }

    QString AsString() const { return m_value.toString(); }
    void SetAsString(const QString& value);
    int AsInteger() const { return m_value.toInt(); }
    void SetAsInteger(int value);
    double AsFloat() const { return m_value.toDouble(); }
    void SetAsFloat(double value);
    bool AsBoolean() const { return m_value.toBool(); }
    void SetAsBoolean(bool value);
    QDateTime AsDateTime() const { return m_value.toDateTime(); }
    void SetAsDateTime(const QDateTime& value);

private:
    // Sets the value; a parameter without a type takes the given one.
    void assign(TFieldType typeWhenUnknown, const QVariant& value);

    QString m_name;
    TFieldType m_dataType;
    QVariant m_value;
};

class TParams
{
public:
    TParams() = default;
    TParams(const TParams& other);
    TParams& operator=(const TParams& other);

    int Count() const { return int(m_params.size()); }
    TParam* operator[](int index) const { return m_params.at(size_t(index)).get(); }
    // Raises EDatabaseError "Parameter 'X' not found" when there is none.
    TParam* ParamByName(const QString& name) const;
    TParam* FindParam(const QString& name) const;
    // Adds a parameter (or answers the one of that name).
    TParam* CreateParam(TFieldType dataType, const QString& name);
    void Clear() { m_params.clear(); }

private:
    std::vector<std::unique_ptr<TParam>> m_params;
};
