/*
 * Sets query parameters and finds them by name. The typed setters go through assign, while TParams
 * owns each parameter on the heap, so pointers it hands out survive later additions.
 */
#include "platform/dataset/param.h"

#include "platform/dataset/database_error.h"

void TParam::assign(TFieldType typeWhenUnknown, const QVariant& value)
{
    // A type once set stays: SetAsString on an ftInteger parameter stores the text unconverted and
    // leaves DataType at ftInteger.
    if (m_dataType == ftUnknown)
        m_dataType = typeWhenUnknown;
    m_value = value;
}

void TParam::SetAsString(const QString& value)
{
    assign(ftWideString, value);
}

void TParam::SetAsInteger(int value)
{
    assign(ftInteger, value);
}

void TParam::SetAsFloat(double value)
{
    assign(ftFloat, value);
}

void TParam::SetAsBoolean(bool value)
{
    assign(ftBoolean, value);
}

void TParam::SetAsDateTime(const QDateTime& value)
{
    // An invalid date-time becomes an invalid QVariant, so IsNull answers true for it.
    assign(ftDateTime, value.isValid() ? QVariant(value) : QVariant());
}

TParams::TParams(const TParams& other)
{
    *this = other;
}

TParams& TParams::operator=(const TParams& other)
{
    // Without this test, clearing m_params would destroy the source before it is copied.
    if (this == &other)
        return *this;
    m_params.clear();
    for (const auto& p : other.m_params)
        m_params.push_back(std::make_unique<TParam>(*p));
    return *this;
}

TParam* TParams::FindParam(const QString& name) const
{
    for (const auto& p : m_params) {
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    }
    return nullptr;
}

TParam* TParams::ParamByName(const QString& name) const
{
    TParam* param = FindParam(name);
    if (!param)
        throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    return param;
}

TParam* TParams::CreateParam(TFieldType dataType, const QString& name)
{
    // For an existing name the given dataType is ignored.
    if (TParam* existing = FindParam(name))
        return existing;
    m_params.push_back(std::make_unique<TParam>(name, dataType));
    return m_params.back().get();
}
