/*
 * Typed access to the fields of a dataset's current row. A TField holds only its dataset and
 * index, so each read asks the dataset again and each write goes back to it. The typed setters all
 * end in SetValue, which fits the value to the field's type and size first. TFields owns the field
 * objects.
 */
#include "platform/dataset/field.h"

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field_value.h"

TField::TField(TDataSet* dataSet, int index) : m_dataSet(dataSet), m_index(index)
{ }

const TFieldDef& TField::def() const
{
    return m_dataSet->fieldDef(m_index);
}

QVariant TField::Value() const
{
    return m_dataSet->fieldValue(m_index);
}

void TField::SetValue(const QVariant& value)
{
    const TFieldDef& d = def();
    m_dataSet->setFieldValue(m_index, NormalizeFieldValue(d.DataType, d.Size, value));
}

bool TField::IsNull() const
{
    return !m_dataSet->fieldValue(m_index).isValid();
}

// Null needs no conversion, so this goes to the dataset directly.
void TField::Clear()
{
    m_dataSet->setFieldValue(m_index, QVariant());
}

QString TField::AsString() const
{
    return FieldValueText(DataType(), Value());
}

void TField::SetAsString(const QString& value)
{
    SetValue(QVariant(value));
}

int TField::AsInteger() const
{
    return int(FieldValueInt(DataType(), Value()));
}

void TField::SetAsInteger(int value)
{
    SetValue(QVariant(value));
}

qint64 TField::AsLargeInt() const
{
    return FieldValueInt(DataType(), Value());
}

void TField::SetAsLargeInt(qint64 value)
{
    SetValue(QVariant(value));
}

double TField::AsFloat() const
{
    return FieldValueFloat(DataType(), Value());
}

void TField::SetAsFloat(double value)
{
    SetValue(QVariant(value));
}

bool TField::AsBoolean() const
{
    return FieldValueBool(DataType(), Value());
}

void TField::SetAsBoolean(bool value)
{
    SetValue(QVariant(value));
}

QDateTime TField::AsDateTime() const
{
    return FieldValueDateTime(DataType(), Value());
}

void TField::SetAsDateTime(const QDateTime& value)
{
    // An invalid date-time is turned into an invalid QVariant, because IsNull tests the QVariant
    // and not the date inside it.
    SetValue(value.isValid() ? QVariant(value) : QVariant());
}

QByteArray TField::AsBytes() const
{
    const QVariant v = Value();
    // Text leaves as UTF-8, matching how SetAsBytes decodes it.
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

void TField::SetAsBytes(const QByteArray& value)
{
    if (IsTextFieldType(DataType()))
        SetValue(QVariant(QString::fromUtf8(value)));
    else
        SetValue(QVariant(value));
}

TClientDataSet* TField::NestedDataSet() const
{
    if (DataType() != ftDataSet)
        return nullptr;
    // Only a TClientDataSet can have nested datasets attached; for another kind of dataset the
    // cast gives nullptr.
    auto* master = dynamic_cast<TClientDataSet*>(m_dataSet);
    return master ? master->nestedDataSetOf(FieldName()) : nullptr;
}

TField* TFields::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_fields[size_t(index)].get();
}

// When names repeat, the first in definition order wins.
TField* TFields::FindField(const QString& name) const
{
    for (const auto& field : m_fields) {
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

// Destroys the previous field objects, so pointers obtained from operator[] or FindField become
// invalid.
void TFields::reset(std::vector<std::unique_ptr<TField>> fields)
{
    m_fields = std::move(fields);
}
