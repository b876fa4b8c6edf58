#include "core/vm_decl.h"

tDataSourceRec::~tDataSourceRec()
{
    // Unlink the rest of the list node by node: a long list must not unwind
    // through one destructor call per node.
    std::unique_ptr<tDataSourceRec> next = std::move(pNextGroup);
    while (next)
        next = std::move(next->pNextGroup);
}

TReportVarRec* TReportVarList::AddObject(const QString& text, std::unique_ptr<TReportVarRec> rec)
{
    TReportVarRec* added = rec.get();
    m_lines.push_back(Line{text, std::move(rec)});
    return added;
}

void TReportVarList::Delete(int index)
{
    m_lines.erase(m_lines.begin() + index);
}

TRankRepOpts::TRankRepOpts(const QString& ReportDesc) : sReportDesc(ReportDesc)
{ }

TRankRepOpts::~TRankRepOpts()
{
    EmptyVariableList();
    EmptyThermoVarList();
}

void TRankRepOpts::CreateVariableList()
{
    EmptyVariableList();
    slVariableList = std::make_unique<TReportVarList>();
    CreateGridVarList();
}

void TRankRepOpts::EmptyVariableList()
{
    if (!slVariableList)
        return;
    // The grid list points into these records: drop it first so it never
    // holds dangling entries.
    EmptyGridVarList();
    slVariableList.reset();
}

void TRankRepOpts::CreateGridVarList()
{
    EmptyGridVarList();
    tlGridVarList = std::make_unique<TGridVarList>();
}

void TRankRepOpts::EmptyGridVarList()
{
    tlGridVarList.reset();
}

void TRankRepOpts::CreateThermoVarList()
{
    EmptyThermoVarList();
    tlThermoVarList = std::make_unique<TThermoVarList>();
}

void TRankRepOpts::EmptyThermoVarList()
{
    tlThermoVarList.reset();
}
