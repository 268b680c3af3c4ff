#pragma once
// Runs a start's steps one browser task apiece, so that the page answers
// (input, painting, the browser's own work) between them instead of
// waiting for the whole start as one long task. Each step runs after the
// one before it has returned, in order; a step that returns false ends the
// start there and the steps after it never run.
//
// Keep the steps alive until the last has run: they run from the browser's
// task queue after Run has returned.
#include <functional>
#include <vector>

class TaskSteps {
public:
    using Step = std::function<bool()>;

    explicit TaskSteps(std::vector<Step> steps);

    // Queues the first step and returns at once.
    void Run();

private:
    static void RunNext(void* steps);

    std::vector<Step> _steps;
    size_t _next = 0;
};
