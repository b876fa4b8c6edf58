/*
 * Keeps report lines numbered from 1 in a vector of separately allocated objects, so a pointer
 * handed out survives later additions and the deletion of other lines.
 */
#include "reporting/matrix/thermo_grid_data.h"

TOneThermoLine* TDataForThermoGrid::Line(int iLineNumber) const
{
    if (iLineNumber < 1 || iLineNumber > iTotalLines())
        return nullptr;
    return m_lines[size_t(iLineNumber - 1)].get();
}

TOneThermoLine* TDataForThermoGrid::AddOneMoreLine()
{
    if (iTotalLines() >= kMaxThermoLines)
        return nullptr;
    m_lines.push_back(std::make_unique<TOneThermoLine>());
    return m_lines.back().get();
}

void TDataForThermoGrid::DeleteOneLine(int iLineNumber)
{
    if (iLineNumber < 1 || iLineNumber > iTotalLines())
        return;
    m_lines.erase(m_lines.begin() + (iLineNumber - 1));
}
