/*
 * Shows the kept scores over the whole window while the game service has a screen up. The service
 * owns that state: FrameUpdate() closes the screen on Escape and makes the input block follow it,
 * while Draw() paints whatever is shown at that moment. Both the board filter and the order come
 * from the service through Rows(), which builds the text lines afresh on each call, so nothing
 * here needs refreshing when a score is added.
 */
#include "platform/services/games/ScoresOverlay.h"

#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/services/OverlayPainter.h"
#include "platform/services/games/GameServicePlatform.h"
#include "platform/video/Renderer.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace platform {

namespace {
constexpr Color BACKDROP{0.06f, 0.08f, 0.12f, 0.96f};
constexpr Color HEADER{0.16f, 0.3f, 0.22f, 1.0f};
constexpr Color ROW_SHADE{1.0f, 1.0f, 1.0f, 0.05f};
constexpr Color TEXT{0.95f, 0.95f, 0.95f, 1.0f};
constexpr Color DIM_TEXT{0.65f, 0.68f, 0.74f, 1.0f};
constexpr Color SCORE_TEXT{0.98f, 0.85f, 0.35f, 1.0f};

std::string Title(const ShownGameScreen& screen)
{
    if (screen.screen == GameServiceScreen::Achievements) return "Achievements";
    return screen.leaderboardId.empty() ? "Leaderboards" : fmt::format("Leaderboard {}", screen.leaderboardId);
}

std::string FormatTime(double wallSeconds)
{
    // Checked before the cast, because converting NaN, infinity or an out-of-range value to an
    // integer is undefined. Seconds are dropped from the text: 90061 prints as 1970-01-02 01:01.
    if (!std::isfinite(wallSeconds) || wallSeconds < 0.0) return "-";
    const auto seconds = static_cast<std::time_t>(wallSeconds);
    std::tm parts{};
    if (!gmtime_r(&seconds, &parts)) return "-";
    return fmt::format("{:%Y-%m-%d %H:%M}", parts);
}
} // namespace

ScoresOverlay::ScoresOverlay(Engine& engine, GameServicePlatform& games)
    : m_block(engine.GetInput()), m_renderer(engine.Renderer()), m_games(games)
{
}

std::vector<ScoreRow> ScoresOverlay::Rows() const
{
    std::vector<ScoreRow> rows;
    const auto& screen = m_games.ShownScreen();
    if (!screen) return rows;
    // An empty board id passes straight through and selects all boards; the achievements screen
    // carries an empty id too.
    for (const KeptScore& kept : m_games.KeptScores(screen->leaderboardId))
        rows.push_back({kept.leaderboardId, fmt::format("{}", kept.score), FormatTime(kept.time)});
    return rows;
}

void ScoresOverlay::FrameUpdate(float /*scaledDelta*/, float /*unscaledDelta*/)
{
    // Only a screen already up when this frame's input came in takes Escape: the game had
    // not been blocked before then and may have read it itself.
    if (m_block.IsHeld() && m_games.ShownScreen() && m_block.GetInput().ConsumeKeyDown(Key::Escape)) {
        // The title must be read before CloseScreen(), which empties the optional it comes from.
        Logger::Info("Scores overlay: Escape closes the " + Title(*m_games.ShownScreen()) + " screen");
        m_games.CloseScreen();
    }
    // Runs after the Escape check, so a screen opened since the last frame cannot take Escape
    // until the next one, and a screen closed just above releases the block in this same frame.
    FollowShownScreen();
}

void ScoresOverlay::FollowShownScreen()
{
    m_block.Hold(m_games.ShownScreen().has_value());
}

void ScoresOverlay::Draw()
{
    const auto& screen = m_games.ShownScreen();
    OverlayPainter paint(m_renderer);
    if (!screen || !paint.CanDraw()) return;
    const auto width = static_cast<float>(paint.Width());
    const auto height = static_cast<float>(paint.Height());
    paint.Fill({0, 0, width, height}, BACKDROP);

    // Text size follows the tighter window dimension, with a floor of 10. At 1280x720 it is
    // min(49.2, 18) = 18, and the margins and rows below scale from there.
    const int base = std::max(10, static_cast<int>(std::min(width / 26.0f, height / 40.0f)));
    const float margin = std::round(width * 0.06f);
    const float headerHeight = std::round(static_cast<float>(base) * 3.2f);
    paint.Fill({0, 0, width, headerHeight}, HEADER);
    const std::string title = Title(*screen);
    const int titleSize = paint.FittingSize(title, base * 2, width - 2.0f * margin);
    paint.Line(title, titleSize, width * 0.5f, (headerHeight - static_cast<float>(titleSize) * 1.2f) * 0.5f, TEXT);

    const float rowHeight = std::round(static_cast<float>(base) * 1.9f);
    const float footerTop = height - rowHeight * 1.5f;
    // The time column is as wide as its widest text; scores stand right-aligned before it.
    const float timeRight = width - margin;
    const float timeWidth = paint.TextWidth("0000-00-00 00:00", base);
    const float scoreRight = std::round(timeRight - timeWidth - static_cast<float>(base) * 1.5f);
    float top = headerHeight + rowHeight * 0.5f;
    // Each call moves the captured top down one row, so anything placed relative to a row has to
    // be drawn before the call. The 1.2 factor is the line height used to centre text.
    auto row = [&](const std::string& board, const std::string& score, const std::string& when, Color boardColor,
                   Color scoreColor) {
        const float textTop = top + (rowHeight - static_cast<float>(base) * 1.2f) * 0.5f;
        paint.Line(board, base, margin, textTop, boardColor, OverlayPainter::Align::Left);
        paint.Line(score, base, scoreRight, textTop, scoreColor, OverlayPainter::Align::Right);
        paint.Line(when, base, timeRight, textTop, DIM_TEXT, OverlayPainter::Align::Right);
        top += rowHeight;
    };
    row("Board", "Score", "When (UTC)", DIM_TEXT, DIM_TEXT);

    const auto scores = Rows();
    if (scores.empty()) {
        paint.Line("No scores kept yet", base, width * 0.5f, top + rowHeight * 0.5f, DIM_TEXT);
    }
    // One row is held back for the "and N more" line. At 1280x720 rows are 34 high, the footer
    // starts at 669 and top is now 109, so (669 - 109) / 34 - 1 gives 15. Sixteen scores are all
    // listed, the last in the held-back row; seventeen list 15 "and 2 more".
    const auto fits = static_cast<std::size_t>(std::max((footerTop - top) / rowHeight - 1.0f, 0.0f));
    const std::size_t listed = scores.size() > fits + 1 ? fits : scores.size();
    for (std::size_t i = 0; i < listed; ++i) {
        // The shade goes down before the text so that it lies beneath it.
        if (i % 2 == 0) paint.Fill({margin * 0.5f, top, width - margin, rowHeight}, ROW_SHADE);
        row(scores[i].board, scores[i].score, scores[i].when, TEXT, SCORE_TEXT);
    }
    if (listed < scores.size())
        paint.Line(fmt::format("and {} more", scores.size() - listed), base, width * 0.5f, top, DIM_TEXT);

    paint.Line("Escape: close", base, width * 0.5f, footerTop + (rowHeight - static_cast<float>(base) * 1.2f) * 0.5f,
               TEXT);
}

} // namespace platform
