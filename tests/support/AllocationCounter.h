#pragma once

namespace testsupport {

// Counts every operator new of this test program between Start and Stop, to show that a loop
// allocates nothing once warmed up; the blocks scene objects and components take from the slab
// allocator count too. Linking a call to these replaces the global operator new.
void StartCountingAllocations();
long StopCountingAllocations();  // the count since Start

}  // namespace testsupport
