#include "platform/store/SaveFault.h"

std::string_view SaveFaultNotice(SaveFault fault) {
    switch (fault) {
        case SaveFault::None:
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
