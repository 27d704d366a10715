// Where start-up spends its time. With the program's switch NAME_TRACE_START
// set (QUORVANE_TRACE_START=1 for a program "quorvane"), each step of
// start-up is timed as it ends, the work of a kind done across the steps
// (fonts, profile reads, resources, decodes) is added up, and when the
// first picture reaches the screen the lot goes to standard error and the
// trace ends. Unset, a mark or a span costs the test of one flag.
//
// Marks and spans are for the thread that starts the program; start-up
// runs on it.
#pragma once

namespace platform::start_trace {

// Ends a step of start-up: the time since the step before is its.
void Step(const char* name);

// Adds the time of its life to the work of `kind`. Spans of a kind inside
// one of the same kind count once.
class Span {
public:
    explicit Span(const char* kind);
    ~Span();
    Span(const Span&) = delete;
    Span& operator=(const Span&) = delete;

private:
    int m_kind = -1;  // in the trace's list of kinds
    long long m_start = 0;
};

// The first picture put on the screen: the last step, and the report.
void FirstPut();

}  // namespace platform::start_trace
