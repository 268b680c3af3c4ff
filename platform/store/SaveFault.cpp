/*
 * Sorts system error numbers into a few save faults and gives each fault the text shown to the
 * player.
 */
#include "platform/store/SaveFault.h"

#include <cerrno>

std::string_view SaveFaultNotice(SaveFault fault) {
    switch (fault) {
        case SaveFault::None:
            // Empty text means there is nothing to tell.
            return {};
        case SaveFault::Full:
            return "Progress can't be saved: disk full";
        case SaveFault::ReadOnly:
            return "Progress can't be saved: storage is read-only";
        case SaveFault::Gone:
            return "Progress can't be saved: storage is gone";
        case SaveFault::Other:
            break;
    }
    return "Progress can't be saved";
}

// Several errors share a fault because the player's notice would be the same: an exhausted quota
// (EDQUOT) counts as a full disk, and denied permission (EACCES) as read-only storage.
SaveFault SaveFaultOfErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return SaveFault::Full;
        case EROFS:
        case EACCES:
        case EPERM:
            return SaveFault::ReadOnly;
        case ENOENT:
        case ENODEV:
        case ENXIO:
        case ESTALE:
            return SaveFault::Gone;
        default:
            return SaveFault::Other;
    }
}
