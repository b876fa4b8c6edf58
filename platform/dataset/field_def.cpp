/*
 * Builds and searches the list of field definitions by linear scan, ignoring letter case.
 */
#include "platform/dataset/field_def.h"

TFieldDef& TFieldDefs::Add(const QString& Name, TFieldType DataType, int Size, bool Required)
{
    TFieldDef def;
    def.Name = Name;
    def.DataType = DataType;
    // A GUID field given no size gets 38, the length of its braced text.
    def.Size = (DataType == ftGuid && Size == 0) ? 38 : Size;
    def.Required = Required;
    m_defs.push_back(std::move(def));
    // The reference holds only until the list next grows or is cleared.
    return m_defs.back();
}

void TFieldDefs::Add(const TFieldDef& def)
{
    m_defs.push_back(def);
}

int TFieldDefs::IndexOf(const QString& name) const
{
    for (size_t i = 0; i < m_defs.size(); ++i) {
        if (m_defs[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

const TFieldDef* TFieldDefs::Find(const QString& name) const
{
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &m_defs[size_t(index)];
}
