// The "File information" of VMAdmin's database page: the version of the
// database engine (the program's stand-in for the ADO version), and on an
// open ranking database its stored structure version and how many farm
// files it holds.
#pragma once

#include <QString>
#include <QStringList>

class TSqlConnection;

// The engine's version as its library gives it ("3.40.1").
QString DatabaseEngineVersion();
// "ADO Version:  <engine version>", then "Database Version:  <version>"
// when the Version table has a row, then "File Records: <count>" when the
// FileInfo table has rows.  A table that cannot be read adds no line.
QStringList DatabaseFileInformation(TSqlConnection& database);
