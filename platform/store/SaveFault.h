#pragma once
// Why the store's saves are not being kept, in the terms a player is told.
#include <string_view>

enum class SaveFault {
    None,      // saves are kept
    Full,      // the disk, or the browser's storage for the page, is full
    ReadOnly,  // the file, its folder or the filesystem cannot be written
    Gone,      // the store's place went away (its folder removed, the disk unplugged)
    Other,     // anything else that refuses a save
};

// The notice the game shows while saves fail: "Progress can't be saved: disk
// full" and the like. Empty for SaveFault::None. The text lives as long as
// the program.
std::string_view SaveFaultNotice(SaveFault fault);

// The kind of an operating system's errno from a failed write or open.
SaveFault SaveFaultOfErrno(int error);
