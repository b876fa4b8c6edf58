/*
 * Looks up the group first and the user's primary group last, so an unknown group raises even when
 * the user name is empty.
 */
#include "platform/system/group_membership.h"

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"

namespace {
std::vector<char> lookupBuffer(int which)
{
    // sysconf gives -1 when the system suggests no size; 16384 bytes are used then.
    const long size = sysconf(which);
    return std::vector<char>(size > 0 ? size_t(size) : 16384);
}
} // namespace

bool LocalGroupMembership::isMember(const QString& domainName, const QString& groupName, const QString& userName)
{
    Q_UNUSED(domainName);
    const QByteArray group = groupName.toLocal8Bit();
    const QByteArray user = userName.toLocal8Bit();

    std::vector<char> groupBuffer = lookupBuffer(_SC_GETGR_R_SIZE_MAX);
    struct group groupEntry
    { };
    struct group* foundGroup = nullptr;
    int status;
    // A large group may not fit the suggested buffer.
    while ((status = getgrnam_r(group.constData(), &groupEntry, groupBuffer.data(), groupBuffer.size(), &foundGroup)) ==
           ERANGE)
        groupBuffer.resize(groupBuffer.size() * 2);
    // A status of zero with no entry means that the lookup worked but no such group exists.
    if (status != 0 || !foundGroup)
        throw Exception(LdTranslate(QStringLiteral("The group %1 was not found.")).arg(groupName));
    if (user.isEmpty())
        return false;
    // The member list ends with a null pointer, and names are compared with letter case.
    for (char** member = foundGroup->gr_mem; member && *member; ++member) {
        if (user == *member)
            return true;
    }
    std::vector<char> userBuffer = lookupBuffer(_SC_GETPW_R_SIZE_MAX);
    passwd userEntry{};
    passwd* foundUser = nullptr;
    if (getpwnam_r(user.constData(), &userEntry, userBuffer.data(), userBuffer.size(), &foundUser) != 0 || !foundUser)
        return false;
    // The group's member list usually omits users who have it as their primary group, so the ids
    // are compared too.
    return foundUser->pw_gid == foundGroup->gr_gid;
}
