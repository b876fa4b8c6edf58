// Database provider names as the settings files carry them, and the SQL
// drivers that stand in for them.  The provider name is only ever looked up
// in a fixed table, so whoever can edit a shared settings file cannot steer
// a connection through it.
#pragma once

#include <QString>

// The provider of every Access-format database of the program.
inline const QString JetOleDbProvider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");

// The Qt SQL driver for a provider name (letter case ignored): the Jet
// provider's name and the name of the SQLite driver itself ("QSQLITE", as
// the administration program's driver list offers it) both give the SQLite
// driver; empty for a provider this platform does not know.
QString SqlDriverForProvider(const QString& provider);

// Opens the database file read-only through the provider's driver and reads
// its catalogue.  True when that works; otherwise False with the reason in
// error (when given).  A missing file is never created.
bool ProbeDatabaseProvider(const QString& provider, const QString& databaseFile, QString* error = nullptr);
