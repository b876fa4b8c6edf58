// Answers whether a user belongs to a group of a directory service.  The
// desktop build answers from the computer's own groups: the domain is not
// consulted, and a user is a member when the local group of that name lists
// them or is their primary group.  Tests put a fake behind the interface.
#pragma once

#include <QString>
#include <memory>

class GroupMembership
{
public:
    virtual ~GroupMembership() = default;
    // Raises Exception when the group cannot be reached (it does not exist
    // or the directory cannot be asked); a user the directory does not know
    // is simply not a member.
    virtual bool isMember(const QString& domainName, const QString& groupName, const QString& userName) = 0;
};

// Membership of the computer's local groups (the group database).
class LocalGroupMembership : public GroupMembership
{
public:
    bool isMember(const QString& domainName, const QString& groupName, const QString& userName) override;
};
