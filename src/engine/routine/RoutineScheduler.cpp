/*
 * Runs coroutines a step per frame. start() wraps a routine in a RoutineTask and runs it to its
 * first wait; the awaiters record in that task which coroutine to resume and when, and update()
 * resumes the ones that are due. Awaiting another routine moves the task's current handle to the
 * child, and the child's final suspend moves it back. Stopping only marks a task: sweep() frees it
 * later, once no routine is running, so a routine can stop itself without its frame being
 * destroyed under it.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

namespace {

// Tiny slack so that 60 steps of 1/60 s count as one second.
constexpr double TimeSlack = 1e-6;

// Sits on an owner node and stops its routines when the node goes inactive.
class RoutineOwner : public Component {
public:
    explicit RoutineOwner(RoutineScheduler& s) : scheduler(s) {}
    void onDisable() override { scheduler.stopAll(node()); }
    RoutineScheduler& scheduler;
};

}  // namespace

// ---- coroutine plumbing ---------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& promise = h.promise();
    if (promise.continuation) {
        // Hand control back to the routine that awaited this one.
        promise.task->current = promise.continuation;
        promise.task->wait = RoutineTask::Wait::Start;
        // Returning the parent's handle resumes it inside the same resume() call, so it goes on in
        // the same frame.
        return promise.continuation;
    }
    if (promise.task) promise.task->finished = true;
    return std::noop_coroutine();
}

// Marks the task shared by the whole chain of awaiting routines. Final suspend still follows, so a
// parent awaiting this routine runs on to its next wait before the task is swept.
void Routine::promise_type::unhandled_exception() {
    Log::error("a timed routine threw and was stopped");
    if (task) task->stopRequested = true;
}

std::coroutine_handle<> Routine::await_suspend(
    std::coroutine_handle<promise_type> parent) noexcept {
    promise_type& child = handle.promise();
    // start() sets the task only on the outermost routine; a child gets it here, before it runs
    // and its own waits need it.
    child.task = parent.promise().task;
    child.continuation = parent;
    child.task->current = handle;
    child.task->wait = RoutineTask::Wait::Child;
    return handle;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    RoutineTask* task = h.promise().task;
    task->current = h;
    task->wait = RoutineTask::Wait::Frame;
    // A routine that suspends during update 7 is stamped 7 and skipped until update 8. One started
    // between the two is also stamped 7 and can resume in update 8.
    task->suspendedInUpdate = task->scheduler->updateCount;
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    RoutineTask* task = h.promise().task;
    task->current = h;
    task->wait = RoutineTask::Wait::Seconds;
    // Counted from the clock at the moment of waiting, so a late resume is not made up for by the
    // next wait. Zero seconds still waits for the next update.
    task->resumeAt = task->scheduler->frameClock.time() + seconds;
    task->suspendedInUpdate = task->scheduler->updateCount;
}

// ---- scheduler ------------------------------------------------------------

RoutineScheduler::RoutineScheduler(const FrameClock& clock) : frameClock(clock) {
    destroyListener = Node::addDestroyListener([this](Node* node) { stopAll(node); });
}

RoutineScheduler::~RoutineScheduler() {
    // The listener captures this, so it must be gone before the scheduler is.
    Node::removeDestroyListener(destroyListener);
    for (auto& task : tasks)
        destroyTask(*task);
    tasks.clear();
}

RoutineId RoutineScheduler::start(Routine routine, Node* owner) {
    if (!routine.valid()) return 0;
    if (owner && !owner->activeInHierarchy()) {
        Log::warning("a routine could not start because its node \"" + owner->name() +
                     "\" is inactive");
        return 0;
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId++;
    task->owner = owner;
    task->scheduler = this;
    // The task owns the coroutine from here on, and destroyTask() frees it.
    task->root = routine.release();
    task->root.promise().task = task.get();
    task->current = task->root;
    // The task sits on the heap, so this reference holds even if the routine starts others and the
    // vector grows.
    RoutineTask& ref = *task;
    // Listed before its first run, so that stop calls made by the routine itself find it.
    tasks.push_back(std::move(task));
    if (owner) watchOwner(owner);
    resume(ref);
    // Copied out now because sweep() may free the task.
    RoutineId id = ref.id;
    bool alive = !ref.finished && !ref.stopRequested;
    if (!alive && running == nullptr) sweep();
    return alive ? id : 0;
}

void RoutineScheduler::watchOwner(Node* owner) {
    if (!owner->getComponent<RoutineOwner>()) owner->addComponent<RoutineOwner>(*this);
}

void RoutineScheduler::resume(RoutineTask& task) {
    // Kept for nesting: a routine may start another, and running must name the outer one again
    // afterwards.
    RoutineTask* outer = running;
    running = &task;
    task.current.resume();
    running = outer;
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto& task : tasks)
        if (task->id == id) task->stopRequested = true;
    if (!running) sweep();
}

void RoutineScheduler::stopAll(Node* owner) {
    // Without this test a null owner would match and stop all routines started without one.
    if (!owner) return;
    for (auto& task : tasks)
        if (task->owner == owner) task->stopRequested = true;
    if (!running) sweep();
}

void RoutineScheduler::stopEverything() {
    for (auto& task : tasks)
        task->stopRequested = true;
    if (!running) sweep();
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    for (auto& task : tasks)
        if (task->id == id) return !task->finished && !task->stopRequested;
    return false;
}

size_t RoutineScheduler::runningCount() const {
    return std::count_if(tasks.begin(), tasks.end(),
                         [](auto& t) { return !t->finished && !t->stopRequested; });
}

void RoutineScheduler::update() {
    ++updateCount;
    double now = frameClock.time();
    // Routines started during this update wait for the next one; index loop
    // because resumed routines may start others.
    size_t count = tasks.size();
    for (size_t i = 0; i < count && i < tasks.size(); ++i) {
        RoutineTask& task = *tasks[i];
        if (task.finished || task.stopRequested) continue;
        if (task.suspendedInUpdate >= updateCount) continue;
        // Start and Child are not due states; the coroutine replaces them when it reaches a wait.
        // With the slack, a wait until 1.0 ends at a clock of 0.9999995.
        bool due = task.wait == RoutineTask::Wait::Frame ||
                   (task.wait == RoutineTask::Wait::Seconds && now + TimeSlack >= task.resumeAt);
        if (due) resume(task);
    }
    sweep();
}

void RoutineScheduler::destroyTask(RoutineTask& task) {
    // Destroying the outermost frame destroys the awaited routines it holds.
    if (task.root) task.root.destroy();
    task.root = {};
}

void RoutineScheduler::sweep() {
    // Tasks leave the list before they are destroyed, because destroying a coroutine runs the
    // destructors of its locals, and those may call back into the scheduler.
    std::vector<std::unique_ptr<RoutineTask>> doomed;
    for (auto& task : tasks)
        if (task->finished || task->stopRequested) doomed.push_back(std::move(task));
    std::erase_if(tasks, [](auto& t) { return !t; });
    for (auto& task : doomed)
        destroyTask(*task);
}

}  // namespace engine
