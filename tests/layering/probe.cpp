// A header included from code that must not reach it. The build of this
// file fails with the message below whatever the compiler, and succeeds, or
// fails otherwise, once the header comes within reach.
#if __has_include(PROBE_HEADER)
#include PROBE_HEADER
#else
#error "layering holds: the header is out of reach"
#endif
