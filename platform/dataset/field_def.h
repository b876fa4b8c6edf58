// A field definition (name, type, size, required flag) and the list of them
// that a dataset is created from:
//
//     cds.FieldDefs().Clear();
//     cds.FieldDefs().Add("Guid", ftGuid, 38, true);
//     cds.FieldDefs().Add("Description", ftWideString, 40);
//     cds.CreateDataSet();
//
// Definitions that a provider fills also say where the field comes from
// (Origin: the column of the table that changes are written to, empty for a
// computed column) and whether it is part of the key (InKey); a nested
// dataset field (ftDataSet) holds its detail rows' definitions in ChildDefs
// and the fields that link a detail row to its master row.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/dataset/field_type.h"

struct TFieldDef
{
    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;          // maximum length of text fields (0: none)
    bool Required = false; // Post refuses a null value

    bool InKey = false;    // the provider finds the database row by this field
    QString Origin;        // column of the update table; empty when computed
    bool ReadOnly = false; // the database gives the value (auto-increment)

    std::vector<TFieldDef> ChildDefs; // ftDataSet: the detail rows' fields
    QStringList MasterFields;         // ftDataSet: master fields that select the
    QStringList DetailFields;         //   detail rows, and the detail fields they fill
};

class TFieldDefs
{
public:
    TFieldDefs() = default;
    explicit TFieldDefs(std::vector<TFieldDef> defs) : m_defs(std::move(defs)) { }

    TFieldDef& Add(const QString& Name, TFieldType DataType, int Size = 0, bool Required = false);
    void Add(const TFieldDef& def);
    void Clear() { m_defs.clear(); }
    int Count() const { return int(m_defs.size()); }
    const TFieldDef& operator[](int index) const { return m_defs.at(size_t(index)); }
    TFieldDef& operator[](int index) { return m_defs.at(size_t(index)); }
    // Index of the definition with that name (any letter case), -1 when none.
    int IndexOf(const QString& name) const;
    const TFieldDef* Find(const QString& name) const;

    const std::vector<TFieldDef>& defs() const { return m_defs; }
    std::vector<TFieldDef>::const_iterator begin() const { return m_defs.begin(); }
    std::vector<TFieldDef>::const_iterator end() const { return m_defs.end(); }

private:
    std::vector<TFieldDef> m_defs;
};
