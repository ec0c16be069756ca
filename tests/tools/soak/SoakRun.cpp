#include "SoakRun.h"

#include "gameplay/root/Game.h"
#include "platform/engine/Clock.h"
#include "platform/log/Logger.h"
#include "platform/random/Random.h"

#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace {

// Between two runs the player is away for a while: long enough for the coin machine to come
// every few runs and new heads every half day.
constexpr std::chrono::hours AWAY_BETWEEN_RUNS{2};
const platform::Clock::TimePoint START = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9};
constexpr int REPORT_AT[] = {10, 100, 1000};
// Distinct error lines kept by their text; the rest are only counted.
constexpr std::size_t MAX_ERROR_TEXTS = 20;

// A line of /proc/self/status such as "VmHWM:   123456 kB", in kB; -1 when it is missing.
long StatusKb(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) != 0) continue;
        std::istringstream value(line.substr(name.size() + 1));
        long kb = -1;
        value >> kb;
        return kb;
    }
    return -1;
}

} // namespace

SoakRun::SoakRun(Options options) : m_options(options), m_answers(options.seed)
{
    // Errors are counted by their text; the game's other lines would only flood the report.
    platform::Logger::SwapSink([this](platform::LogLevel level, std::string_view line) {
        if (level != platform::LogLevel::Error) return;
        const std::lock_guard lock(m_errorMutex);
        auto found = m_errorLines.find(std::string(line));
        if (found != m_errorLines.end()) ++found->second;
        else if (m_errorLines.size() < MAX_ERROR_TEXTS) m_errorLines.emplace(line, 1);
        else ++m_otherErrorLines;
    });
    platform::Random::InitState(static_cast<std::int32_t>(options.seed));
    // A player with the tutorial behind them, on a clock the soak moves.
    m_driver = std::make_unique<play::PlayDriver>([](platform::SettingsStore& store) { play::SeedFinishedRuns(store, 1); },
                                                  std::make_unique<platform::ManualClock>(START));
    m_driver->KeepScriptText(false);
}

SoakRun::~SoakRun()
{
    m_driver.reset();
    platform::Logger::SwapSink({});
}

int SoakRun::Play(std::ostream& out)
{
    out << "soak: " << m_options.runs << " runs, seed " << m_options.seed << std::endl;
    if (!m_driver->Start()) {
        Fail(out, 0, "the game did not come home after start-up");
        return 1;
    }
    ReportMemory(out);
    for (int run = 1; run <= m_options.runs; ++run) {
        if (!PlayOneRun(run, out)) return 1;
        const bool milestone = std::find(std::begin(REPORT_AT), std::end(REPORT_AT), run) != std::end(REPORT_AT);
        if (milestone || run == m_options.runs) ReportMemory(out);
    }
    ReportTotals(out);
    return 0;
}

bool SoakRun::PlayOneRun(int run, std::ostream& out)
{
    ChooseOfferAnswer();
    if (!m_driver->TapToStart()) {
        Fail(out, run, "did not start");
        return false;
    }
    play::HopPolicy policy;
    const play::RunOutcome outcome = play::PlayRunToTheWater(*m_driver, policy, RUN_FRAME_LIMIT);
    if (!outcome.ended) {
        std::ostringstream what;
        what << "never ended within " << RUN_FRAME_LIMIT / 60 << " s of game time (score " << outcome.score << ")";
        Fail(out, run, what.str());
        return false;
    }
    if (!m_driver->UntilHomeReady(HOME_FRAME_LIMIT)) {
        std::ostringstream what;
        what << "did not come home within " << HOME_FRAME_LIMIT / 60 << " s of game time (state "
             << Game::StateCurrentId() << ")";
        Fail(out, run, what.str());
        return false;
    }
    ++m_tally.runs;
    m_tally.frames += outcome.frames;
    m_tally.totalScore += outcome.score;
    m_tally.bestScore = std::max(m_tally.bestScore, outcome.score);
    if (outcome.score >= 2) ++m_tally.twoPillarRuns;
    if (outcome.tired) ++m_tally.tiredRuns;
    m_driver->Clock()->Advance(AWAY_BETWEEN_RUNS);
    return true;
}

void SoakRun::ChooseOfferAnswer()
{
    // Mostly no thanks, now and then a play for coins or for an advert, so eggs are won too.
    using Answer = play::PlayDriver::OfferAnswer;
    static constexpr Answer ANSWERS[] = {Answer::DECLINE, Answer::DECLINE, Answer::PAY_COINS, Answer::WATCH_ADVERT};
    m_driver->AnswerOffersWith(ANSWERS[std::uniform_int_distribution<int>(0, 3)(m_answers)]);
}

void SoakRun::ReportMemory(std::ostream& out) const
{
    // The heap's own count tells a leak of the game's objects from the drawing library's buffers.
    const struct mallinfo2 heap = mallinfo2();
    out << "after " << std::setw(4) << m_tally.runs << " runs: VmHWM " << StatusKb("VmHWM") << " kB, VmRSS "
        << StatusKb("VmRSS") << " kB, heap in use " << heap.uordblks / 1024 << " kB" << std::endl;
}

void SoakRun::ReportTotals(std::ostream& out) const
{
    const double runs = std::max(1, m_tally.runs);
    out << "runs " << m_tally.runs << ", reaching two pillars " << m_tally.twoPillarRuns << ", ended by a tired thumb "
        << m_tally.tiredRuns << ", best score " << m_tally.bestScore << ", mean score " << std::fixed
        << std::setprecision(1) << m_tally.totalScore / runs << ", mean run " << m_tally.frames / runs / 60.0
        << " s of game time" << std::endl;
    out << "offers answered " << m_driver->OffersAnswered() << ", runs booked " << m_driver->SavedStat("totalRuns") - 1
        << std::endl;
    const std::lock_guard lock(m_errorMutex);
    for (const auto& [text, count] : m_errorLines) out << "error line x" << count << ": " << text << std::endl;
    if (m_otherErrorLines > 0) out << "other error lines: " << m_otherErrorLines << std::endl;
}

void SoakRun::Fail(std::ostream& out, int run, const std::string& what)
{
    out << "soak: run " << run << " " << what << "; screen saved as "
        << m_driver->Screenshot("soak_run_" + std::to_string(run)).string() << std::endl;
    ReportMemory(out);
    ReportTotals(out);
}
