#pragma once

namespace testsupport {

// Counts every operator new of this test program between Start and Stop (the aligned form that
// scene objects take too), to show that a loop allocates nothing once warmed up. Linking a call to
// these replaces the global operator new.
void StartCountingAllocations();
long StopCountingAllocations();  // the count since Start

}  // namespace testsupport
