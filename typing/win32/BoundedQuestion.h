#pragma once
// TBoundedQuestion: asks a question that another application must answer (its caret
// through accessibility or UI Automation) on a thread of its own, and waits for the
// answer only for a while: an application that has stopped answering must not hold the
// program. A question that misses its time is left to end on its own and its answer is
// dropped; until it has ended no other question starts, so a hung application is not
// asked again and again and threads do not pile up behind it.
#include <functional>
#include <memory>

namespace quillora {

class TBoundedQuestion {
public:
    TBoundedQuestion() = default;
    // Does not wait for a question that is still running.
    ~TBoundedQuestion() = default;
    TBoundedQuestion(const TBoundedQuestion&) = delete;
    TBoundedQuestion& operator=(const TBoundedQuestion&) = delete;

    // Runs `question` on a thread of its own and waits at most `withinMs` for it to end,
    // answering meanwhile the messages that other threads send to this thread's windows
    // (the question may ask one of them). True when it ended in time; false when it did
    // not (it goes on alone), when an earlier one that did not still runs (this one is
    // not asked), or when no thread could be started. `question` must own whatever it
    // touches: it may outlive this object.
    bool Ask(std::function<void()> question, unsigned withinMs);
    // An earlier question that missed its time is still running.
    bool Busy() const;

private:
    struct TState;
    std::shared_ptr<TState> last_;
};

} // namespace quillora
