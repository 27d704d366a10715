/*
 * Times the program's start-up when an environment switch asks for it, and prints one report to
 * stderr. The first Step decides whether the trace is on; before that, and once FirstPut has ended
 * it, steps and spans record nothing. Steps note the clocks in the order they are reached, while
 * spans add up time by kind across them. FirstPut adds the last step, prints the report and frees
 * both lists.
 */
#include "platform/kernel/start_trace.h"

#include <time.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel/program.h"

namespace platform::start_trace {
namespace {

long long Nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

long long Now() { return Nanoseconds(CLOCK_MONOTONIC); }

double Milliseconds(long long nanoseconds) { return double(nanoseconds) / 1e6; }

struct StepTime {
    // Only the pointer is kept, so the text must live until the report is printed.
    const char* name;
    // Clock readings, not durations; Report subtracts the step before.
    long long wall, cpu;  // at its end
};

struct KindTime {
    const char* kind;
    long long total = 0;
    int count = 0, depth = 0;
};

// The moment the program's static objects are made, the earliest the trace
// can see, and the processor time the loading and linking took before it
// (on the one thread there is then).
struct Origin {
    long long wall = Now();
    long long cpu = Nanoseconds(CLOCK_THREAD_CPUTIME_ID);
};
const Origin g_origin;

bool g_decided = false;
bool g_on = false;
std::vector<StepTime>* g_steps = nullptr;
std::vector<KindTime>* g_kinds = nullptr;

// Kinds match by text, not by address. The reference holds only until another kind is added, which
// may move the vector.
KindTime& Kind(const char* kind) {
    for (KindTime& known : *g_kinds)
        if (std::strcmp(known.kind, kind) == 0) return known;
    return g_kinds->emplace_back(KindTime{kind});
}

// Set and not "0".
bool Switched() {
    const char* value = kernel::ProgramSwitch("TRACE_START");
    return value && *value && std::strcmp(value, "0") != 0;
}

void Report() {
    std::string out = kernel::ProgramName() + ": start-up, ms since the static objects were made"
                      " [the starting thread's processor time]\n";
    char line[160];
    std::snprintf(line, sizeof line, "  before them      [%6.1f]  loading and linking the libraries\n",
                  Milliseconds(g_origin.cpu));
    out += line;
    // Each step is measured against the one before, the first against the origin: steps at 20 and
    // 30 ms print +20.0 and +10.0.
    long long wall = g_origin.wall, cpu = g_origin.cpu;
    for (const StepTime& step : *g_steps) {
        std::snprintf(line, sizeof line, "  %6.1f  %+6.1f  [%6.1f]  %s\n", Milliseconds(step.wall - g_origin.wall),
                      Milliseconds(step.wall - wall), Milliseconds(step.cpu - cpu), step.name);
        out += line;
        wall = step.wall;
        cpu = step.cpu;
    }
    if (!g_kinds->empty()) {
        out += "  of that:";
        const char* separator = " ";
        for (const KindTime& kind : *g_kinds) {
            std::snprintf(line, sizeof line, "%s%s %.1f ms (%d)", separator, kind.kind, Milliseconds(kind.total),
                          kind.count);
            out += line;
            separator = ", ";
        }
        out += "\n";
    }
    std::fputs(out.c_str(), stderr);
}

}  // namespace

void Step(const char* name) {
    if (!g_decided) {
        // The first step comes after the program has said its name.
        g_decided = true;
        g_on = Switched();
        if (g_on) {
            g_steps = new std::vector<StepTime>;
            g_kinds = new std::vector<KindTime>;
        }
    }
    if (!g_on) return;
    g_steps->push_back(StepTime{name, Now(), Nanoseconds(CLOCK_THREAD_CPUTIME_ID)});
}

Span::Span(const char* kind) {
    if (!g_on) return;
    KindTime& time = Kind(kind);
    // An index stays valid when a later kind makes the vector grow; a pointer would not.
    m_kind = int(&time - g_kinds->data());
    // Only the outermost span of a kind is timed, so nested ones do not count twice: 4 ms inside
    // 10 ms adds 10 ms and one to the count.
    if (time.depth++ == 0) m_start = Now();
}

Span::~Span() {
    // The trace may have ended while the span lived.
    if (!g_on || m_kind < 0) return;
    KindTime& time = (*g_kinds)[size_t(m_kind)];
    if (--time.depth > 0) return;
    time.total += Now() - m_start;
    ++time.count;
}

void FirstPut() {
    if (!g_on) return;
    Step("first put");
    Report();
    // Switched off before the lists go, so that a span still alive returns from its destructor
    // without touching them.
    g_on = false;
    delete g_steps;
    delete g_kinds;
    g_steps = nullptr;
    g_kinds = nullptr;
}

}  // namespace platform::start_trace
