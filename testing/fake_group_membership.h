// A directory for tests: members are listed per group by the test; a group
// marked unreachable raises on every question, and each question is counted
// so tests can see which groups were asked.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/system/group_membership.h"
#include "platform/text/delphi_exception.h"

class FakeGroupMembership : public GroupMembership
{
public:
    void addMember(const QString& groupName, const QString& userName)
    {
        m_members[groupName.toLower()].insert(userName.toLower());
    }
    void setUnreachable(const QString& groupName) { m_unreachable.insert(groupName.toLower()); }

    bool isMember(const QString& domainName, const QString& groupName, const QString& userName) override
    {
        m_asked.append(domainName + QLatin1Char('/') + groupName);
        if (m_unreachable.contains(groupName.toLower()))
            throw Exception(QStringLiteral("group %1 cannot be reached").arg(groupName));
        return m_members.value(groupName.toLower()).contains(userName.toLower());
    }

    // "domain/group" for every question, in order.
    const QStringList& asked() const { return m_asked; }

private:
    QHash<QString, QSet<QString>> m_members;
    QSet<QString> m_unreachable;
    QStringList m_asked;
};
