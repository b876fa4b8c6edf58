// The database views of one benchmark run: each made through the ranking
// client under a name that ends in the run's suffix, and all dropped (the
// last made first) when the run ends, whichever way it ends.  A view that
// cannot be made leaves the database's reason in the run's error text.
//
//     BenchRunViews views(client, m_error);
//     if (!views.Make(u"GridViewGenin"_s + suffix, sql)) return false;
#pragma once

#include <QString>
#include <QStringList>

class TdmVelmorDbClient;

class BenchRunViews
{
public:
    BenchRunViews(TdmVelmorDbClient& client, QString& error) : m_client(client), m_error(error) { }
    ~BenchRunViews();
    BenchRunViews(const BenchRunViews&) = delete;
    BenchRunViews& operator=(const BenchRunViews&) = delete;

    bool Make(const QString& name, const QString& sql);

private:
    TdmVelmorDbClient& m_client;
    QString& m_error;
    QStringList m_made;
};

// The data view of an enterprise view joined with the run's summed view,
// which puts the enterprise's total size and overall net in front.
QString BenchSummedJoinSql(const QString& summed, const QString& sizeColumn, const QString& base, bool bracketKeys);
