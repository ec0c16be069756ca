#pragma once

#include "../../play/HopPolicy.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>

// Many runs back to back in one headless game, each played by the thumb to its fall and back
// home, the clock moved on between runs so the prize machines come and their offers get
// answered. It watches for what only shows after many runs: a run or a visit that never ends,
// and memory that keeps growing.
class SoakRun {
public:
    struct Options {
        int runs = 1000;
        std::uint32_t seed = 1;
    };
    // Game time a run may take before it counts as stalled: the thumb plays for a while, then
    // tires and overshoots, so every run ends well inside it.
    static constexpr int RUN_FRAME_LIMIT = 60 * 90;
    // Game time from the fall to home being ready: the results, an advert, a machine's visit.
    static constexpr int HOME_FRAME_LIMIT = 60 * 120;

    explicit SoakRun(Options options);
    ~SoakRun();

    // Plays every run and reports as it goes; the process's exit code: 0 when every run started,
    // ended and came home.
    int Play(std::ostream& out);

private:
    struct Tally {
        int runs = 0;
        int twoPillarRuns = 0;
        int bestScore = 0;
        long long totalScore = 0;
        long long frames = 0;
        int tiredRuns = 0;
    };

    bool PlayOneRun(int run, std::ostream& out);
    void ChooseOfferAnswer();
    void ReportMemory(std::ostream& out) const;
    void ReportTotals(std::ostream& out) const;
    void Fail(std::ostream& out, int run, const std::string& what);

    Options m_options;
    std::unique_ptr<play::PlayDriver> m_driver;
    std::mt19937 m_answers;
    Tally m_tally;
    // Lines may come from the game's worker threads.
    mutable std::mutex m_errorMutex;
    std::map<std::string, int> m_errorLines;
    int m_otherErrorLines = 0;
};
