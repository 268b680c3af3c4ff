#include "platform/backends/web/TaskSteps.h"

#include <emscripten/emscripten.h>

#include <utility>

TaskSteps::TaskSteps(std::vector<Step> steps) : _steps(std::move(steps)) {}

void TaskSteps::Run() {
    // A timeout of 0: a task of its own, after what the browser has queued.
    if (_next < _steps.size()) emscripten_async_call(RunNext, this, 0);
}

void TaskSteps::RunNext(void* steps) {
    auto& self = *static_cast<TaskSteps*>(steps);
    if (!self._steps[self._next++]()) return;
    self.Run();
}
