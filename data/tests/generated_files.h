// Where the tests find the database files the build generated and the SQL
// text they were made from.
#pragma once

#include <QString>

inline QString programFile(const char* name)
{
    return QStringLiteral(VM_PROGRAM_DIR) + QLatin1Char('/') + QLatin1String(name);
}

inline QString masterListsFile()
{
    return programFile("LdLists.MST");
}
inline QString setupFile()
{
    return programFile("LdSetup.MST");
}
inline QString centralOptionsFile()
{
    return programFile("VmCentralOpts.MST");
}
inline QString rankingTemplateFile()
{
    return programFile("VelmorDB.MST");
}

inline QString rankingSchemaFolder()
{
    return QStringLiteral(VM_SOURCE_DIR) + QStringLiteral("/data/sql/ranking");
}
