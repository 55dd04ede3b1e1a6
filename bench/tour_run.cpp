#include "bench/tour_run.h"

#include <time.h>

#include "app/programs.h"
#include "common/errors.h"
#include "common/help.h"
#include "common/ui.h"

namespace dietrix::bench {

std::int64_t threadCpuNs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

namespace {

// The headless terminal, timing the suite between the calls it makes to the terminal.
class TourTerminal : public HeadlessTerminal {
  public:
    TourTerminal(std::vector<ScriptToken> script, TourRecord& record)
        : HeadlessTerminal(std::move(script), nullptr, false), r_(record) {
        resume();
    }

    // The Ui the suite draws into: its screen for the Ctrl chords below, its help topic for the
    // record.
    void watch(const Ui* ui) {
        ui_ = ui;
        drawn_ = &ui->screen;
    }

    void present(const Screen& screen) override {
        pause();
        note(screen);
        resume();
    }

    Key readKey() override {
        pause();
        waitPoint();
        const HelpTopic* topic = ui_ != nullptr ? ui_->helpTopic() : nullptr;
        Key k = HeadlessTerminal::readKey();  // throws ScriptEnded when the keys are used up
        r_.topics.push_back(topic != nullptr ? topic->id : "");
        ++key_;
        r_.keysUsed = key_ + 1;
        resume();
        return k;
    }

    bool keyWaiting() override {
        pause();
        waitPoint();
        bool waiting = HeadlessTerminal::keyWaiting();
        resume();
        return waiting;
    }

    // A Ctrl chord is seen before its key is read (the meal menu shows while Ctrl is held): on a
    // terminal that is the moment the key arrives, so the answer to the key before ends here.
    // The suite asks before it shows what it drew, and a script has the chord ready at once; a
    // typist's chord comes after the screen is shown, so it is shown here first.
    bool ctrlHeld() override {
        pause();
        bool held = HeadlessTerminal::ctrlHeld();
        if (held && done_ != key_) {
            if (drawn_) note(*drawn_);
            waitPoint();
        }
        resume();
        return held;
    }

    void beep() override {
        pause();
        HeadlessTerminal::beep();
        resume();
    }

    // At the end of the run: the time of the last key.
    void close() {
        pause();
        finishKey();
    }

  private:
    void note(const Screen& screen) {
        HeadlessTerminal::present(screen);
        if (r_.frames.empty() || !same(r_.frames.back().screen, screen)) {
            r_.frames.push_back({screen, beeps()});
            r_.frameKey.push_back(done_ + 1);
        }
    }
    static bool same(const Screen& a, const Screen& b) {
        return a.mem == b.mem && a.cursorRow == b.cursorRow && a.cursorCol == b.cursorCol &&
               a.cursorVisible == b.cursorVisible;
    }
    void pause() {
        if (running_) spent_ += threadCpuNs() - since_;
        running_ = false;
    }
    void resume() {
        since_ = threadCpuNs();
        running_ = true;
    }
    // The suite waits for the next key (it may poll several times): the key before is answered.
    void waitPoint() {
        finishKey();
        if (static_cast<int>(r_.waits.size()) == key_ + 1)
            r_.waits.push_back({lastScreen(), beeps()});
    }
    void finishKey() {
        if (done_ == key_) return;  // this key's time is taken already
        if (key_ < 0) {
            r_.startupNs = spent_;
        } else {
            r_.keyNs.push_back(spent_);
        }
        done_ = key_;
        spent_ = 0;  // what follows answers the next key
    }

    TourRecord& r_;
    const Ui* ui_ = nullptr;
    const Screen* drawn_ = nullptr;
    int key_ = -1;   // the last key taken; -1 before the first
    int done_ = -2;  // the last key whose answer is complete (-1: the start-up)
    bool running_ = false;
    std::int64_t since_ = 0;
    std::int64_t spent_ = 0;
};

}  // namespace

TourRecord runTour(const Tour& tour, const std::filesystem::path& dataDir,
                   const std::string& today) {
    static const ProgramRegistry registry = suitePrograms();
    TourRecord r;
    Options options;
    options.dataDir = dataDir;
    options.today = today;
    TourTerminal terminal(tour.tokens, r);
    Session session(terminal, options, registry);
    terminal.watch(&session.ui);
    try {
        runPrograms(session, program::Launcher);
        r.suiteEnded = true;
    } catch (const ScriptEnded&) {
    } catch (const DataFileError& e) {
        r.error = e.what();
        r.status = 2;
    } catch (const ProgramNotAvailable& e) {
        r.error = e.what();
        r.status = 2;
    }
    terminal.close();
    if (r.suiteEnded) r.waits.push_back({session.ui.screen, terminal.beeps()});
    return r;
}

std::vector<std::string> tourProblems(const Tour& tour, const TourRecord& record) {
    std::vector<std::string> problems;
    if (!record.error.empty()) problems.push_back(record.error);
    if (!record.suiteEnded || record.keysUsed != tour.keyCount()) {
        problems.push_back("the suite ended after key " + std::to_string(record.keysUsed) + " of " +
                           std::to_string(tour.keyCount()) +
                           (record.suiteEnded ? "" : " (it was still waiting for keys)"));
    }
    for (int k = 0; k < tour.keyCount() && k + 1 < static_cast<int>(record.waits.size()); ++k) {
        const bool lastOfStep = k + 1 == tour.keyCount() || tour.keyStep[k + 1] != tour.keyStep[k];
        const TourStep& step = tour.steps[tour.keyStep[k]];
        if (!lastOfStep || step.shows.empty()) continue;
        const Screen& after = record.waits[k + 1].screen;
        bool found = false;
        for (int row = 1; row <= kRows && !found; ++row) {
            found = after.text(row, 1, kCols).find(step.shows) != std::string::npos;
        }
        if (!found) {
            problems.push_back("after \"" + step.screen + ": " + step.keys +
                               "\" the screen does not show \"" + step.shows + "\"; it starts \"" +
                               after.text(1, 1, kCols) + "\"");
        }
    }
    return problems;
}

}  // namespace dietrix::bench
