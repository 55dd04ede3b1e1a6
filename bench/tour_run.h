#pragma once
// Runs a tour headless in-process, with a terminal that notes what a real one would be asked to
// do: the processor time the suite spends on each key, the screen it shows when it waits for
// each key, and every distinct frame it presents in between.
#include <cstdint>
#include <string>
#include <vector>

#include "bench/tour.h"
#include "common/headless.h"
#include "common/runner.h"

namespace dietrix::bench {

struct Frame {
    Screen screen;
    int beeps = 0;  // beeps since the start, when the frame was presented
};

struct TourRecord {
    int status = 0;  // as the exit status of the suite
    std::string error;
    bool suiteEnded = false;  // the suite ended by itself (not by running out of keys)
    int keysUsed = 0;
    std::int64_t startupNs = 0;       // processor time up to the wait for the first key
    std::vector<std::int64_t> keyNs;  // per key: from taking it to the wait for the next
    // The screen shown when the suite waits for key k is waits[k]; the one after the last key is
    // waits[keysUsed] (the last screen of a suite that ended).
    std::vector<Frame> waits;
    // Every frame presented that differs from the one before, with the key it followed (-1 for
    // the frames before the first key).
    std::vector<Frame> frames;
    std::vector<int> frameKey;
    // Per key: the help topic that was current when the suite waited for it ("" for none).
    std::vector<std::string> topics;
};

// The tour on the data directory `dataDir` (which it may change: client files are written), from
// the program selection menu.
TourRecord runTour(const Tour& tour, const std::filesystem::path& dataDir,
                   const std::string& today = "10-01-1990");

// What went other than the tour says: the suite did not end with the last key, or the screen after
// a step does not hold the text the step shows. Empty when the tour went as written.
std::vector<std::string> tourProblems(const Tour& tour, const TourRecord& record);

// The processor time of the calling thread.
std::int64_t threadCpuNs();

}  // namespace dietrix::bench
