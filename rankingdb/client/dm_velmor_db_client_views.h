// The views report runs make before their queries and drop in their
// clean-up: temporary views of the open file, or views of the web edition's
// database.  Part of TdmVelmorDbClient, reached through its Views().
//
//     QString why;
//     if (!client.Views().CreateView(QStringLiteral("qryFarms"), sql, &why)) ...
#pragma once

#include <QString>

class TdmVelmorDbClient;

class VelmorDbViews
{
public:
    explicit VelmorDbViews(TdmVelmorDbClient& client) : m_client(client) { }
    VelmorDbViews(const VelmorDbViews&) = delete;
    VelmorDbViews& operator=(const VelmorDbViews&) = delete;

    // False with the reason in *errorMessage when the view cannot be made (a
    // name that is not a plain name, SQL the database refuses).  The web
    // edition's service errors raise.
    bool CreateView(const QString& ViewName, const QString& Sql, QString* errorMessage = nullptr);
    bool CreateViewLocal(const QString& ViewName, const QString& Sql, QString* errorMessage = nullptr);
    // A view that is not there is no error.  The web edition's service
    // errors raise.
    void DropView(const QString& ViewName);
    void DropViewLocal(const QString& ViewName);
    void DropStoredQuery(const QString& sViewName);

private:
    TdmVelmorDbClient& m_client;
};
