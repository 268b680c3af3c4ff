#pragma once
// Where a tester's camera edits are kept (see CameraPlacementManager): the
// desktop game writes them into the data file (CameraProfileFile). An
// interface, so that only a front end that makes such a file links its
// writer and the JSON it rewrites; the web page makes none.
#include "presentation/CameraPlacementProfile.h"

class Log;

class CameraProfileWriter {
public:
    virtual ~CameraProfileWriter() = default;

    // Keeps `library`'s placements. A failure logs one line, "camera: ...".
    virtual void Write(const CameraPlacementProfileLibrary& library, Log& log) const = 0;
};
