// One field of an open dataset: reads and writes the value of the dataset's
// current row (or of the row being edited), with Delphi's conversions.
//
//     cds.Edit();
//     cds.FieldByName("Description")->SetAsString("Corn");
//     int code = cds.FieldByName("HistoricCode")->AsInteger();
//     cds.Post();
//
// Reading a null gives "" / 0 / False / an invalid date-time.  Writing needs
// the dataset in edit or insert state ("Dataset not in edit or insert
// mode"); a text longer than the field's size is cut to the size; a text
// that is not a number of a numeric field raises EConvertError.  Field
// objects live while the dataset is open: do not keep one across Close.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/dataset/field_def.h"

class TDataSet;
class TClientDataSet;

class TField
{
public:
    TField(TDataSet* dataSet, int index);

    TDataSet* DataSet() const { return m_dataSet; }
    const QString& FieldName() const { return def().Name; }
    TFieldType DataType() const { return def().DataType; }
    int Size() const { return def().Size; }
    bool Required() const { return def().Required; }
    int Index() const { return m_index; }
    int FieldNo() const { return m_index + 1; }
    const TFieldDef& def() const;

    // The stored value: an invalid QVariant for null; otherwise QString
    // (text and GUID fields), int (small, integer, word, auto-increment),
    // qint64 (large), bool, double (float, currency, BCD), QDate, QTime,
    // QDateTime, QByteArray (BLOB).
    QVariant Value() const;
    // Converts to the field's type; an invalid QVariant clears the field.
    void SetValue(const QVariant& value);
    bool IsNull() const;
    void Clear();

    QString AsString() const;
    void SetAsString(const QString& value);
    int AsInteger() const;
    void SetAsInteger(int value);
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 value);
    double AsFloat() const;
    void SetAsFloat(double value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime& value);
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray& value);

    // For an ftDataSet field: the first nested dataset attached to it
    // (TClientDataSet::SetDataSetField), nullptr when none is.
    TClientDataSet* NestedDataSet() const;

private:
    TDataSet* m_dataSet;
    int m_index;
};

// The fields of an open dataset in definition order: Fields()[0] is the
// first field.
class TFields
{
public:
    int Count() const { return int(m_fields.size()); }
    TField* operator[](int index) const;
    // The field with that name (any letter case), nullptr when none.
    TField* FindField(const QString& name) const;

    void reset(std::vector<std::unique_ptr<TField>> fields);
    void clear() { m_fields.clear(); }

private:
    std::vector<std::unique_ptr<TField>> m_fields;
};
