#pragma once
// Runs a program on a pseudo-terminal of 80 x 25 and plays the terminal: it answers the device
// attributes query (as a terminal without the kitty keyboard protocol), sends keys one at a time
// and keeps everything the program writes, per key.
#include <string>
#include <vector>

namespace dietrix::bench {

struct PtyRun {
    std::string startup;            // written before the first key
    std::vector<std::string> keys;  // written after each key, until the next
    bool exited = false;            // the program ended after the last key
    int exitStatus = -1;
    bool endedEarly = false;  // the program ended before all keys were sent
};

// `quietMs`: a key is taken as answered when the program has written nothing for this long.
PtyRun runOnPty(const std::string& program, const std::vector<std::string>& args,
                const std::vector<std::string>& keyBytes, int quietMs);

}  // namespace dietrix::bench
