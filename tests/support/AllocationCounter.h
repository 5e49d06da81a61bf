#pragma once
// Counts the program's C++ heap allocations (every global operator new), for tests of frame work
// that must not allocate. Linking a test that calls it replaces operator new in that test program.

namespace testing_support {

// The number of global operator new calls so far, on every thread.
long HeapAllocations();

}  // namespace testing_support
