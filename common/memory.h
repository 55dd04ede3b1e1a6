#pragma once
// How the process keeps the memory it frees.

namespace dietrix {

// Keeps freed memory in the process for the next allocation instead of handing it back to the
// system at once. The lists over the whole food data base read the food file (1.6 MB at 10000
// foods) into a buffer each time; handed back and asked for again, every 4 KB page of it costs
// the kernel a page fault, which took more processor time than the work on the bytes. Called
// once, first thing in main.
void keepFreedMemory();

}  // namespace dietrix
