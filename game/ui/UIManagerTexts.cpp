// The texts and tables the screens show: countdown, peace time, rankings, kill feed, scores and
// the menu's best-score line.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/DataContainer.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatManager.h"
#include "game/crowd/NPCManager.h"
#include "game/crowd/Team.h"
#include "game/ui/HudText.h"
#include "game/ui/Instruments.h"
#include "game/ui/LocalizationBase.h"
#include "game/ui/Localizations.h"
#include "game/ui/RankingSort.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

constexpr glm::vec4 GREY{0.5f, 0.5f, 0.5f, 1.0f};
constexpr glm::vec4 RED{1.0f, 0.0f, 0.0f, 1.0f};

std::string Tr(const char* key) {
    return LocalizationBase::TranslateOrEmpty(key);
}

// Row i of a table: the text of the row's first child.
eng::Text* Row(eng::SceneObject& table, int i) {
    eng::Transform& rows = table.transform;
    // A row past the end, or one without children, gives null. Write accepts null, so callers can
    // pass the result on unchecked and a short table just shows fewer entries.
    if (i >= rows.ChildCount()) return nullptr;
    eng::Transform& row = *rows.GetChild(i);
    if (row.ChildCount() == 0) return nullptr;
    return row.GetChild(0)->Object().GetComponent<eng::Text>();
}

void Write(eng::Text* text, const std::string& value, const glm::vec4& colour) {
    if (!text) return;
    text->text = value;
    text->SetColor(colour);
}

// Sorts the caller's list in place; the callers pass npcManager_->teamLeaders itself, so its order
// changes for other readers too. An empty ref is ranked with -1, which tells it from a team whose
// count is 0.
void RankTeams(std::vector<eng::Ref<Team>>& teams) {
    RankingSort(teams, [](const eng::Ref<Team>& t) { return t ? t->TeamCount() : -1; });
}

}  // namespace

void UIManager::UpdateTimerText() {
    GameManager* match = GameManager::Instance();
    if (!timerText) return;
    timerText->text = hud::TimerText(match->timerMinuts, match->timerSeconds);
    // The animator's "Show" bool remembers that the warning has begun, so the colour and the bool
    // are set once and not on each update. Without a timerAnimator the text doesn't turn red
    // either.
    if (hud::LastSeconds(match->timerMinuts, match->timerSeconds) && timerAnimator && !timerAnimator->GetBool("Show")) {
        timerText->SetColor(RED);
        timerAnimator->SetBool("Show", true);
    }
}

void UIManager::ShieldTimerUpdate() {
    GameManager* match = GameManager::Instance();
    if (!match->invulnerbability || GameStatManager::Instance()->currentGameType == enGameType::SOLO) return;
    // The end of peace time is handled once: the panel hides, the match timer comes in, and the
    // flag is cleared so that later calls return at the top. The flag is cleared even when neither
    // animator is assigned.
    if (match->invulnerabilityTime <= 0.0f) {
        if (shieldTimerPanel && !shieldTimerPanel->GetBool("Hide")) shieldTimerPanel->SetBool("Hide", true);
        if (timerAnimator) {
            timerAnimator->Object().SetActive(true);
            timerAnimator->SetTrigger("ShowTimer");
        }
        match->invulnerbability = false;
        return;
    }
    if (shieldTimerText) shieldTimerText->text = hud::PeaceText(Tr("Peacetime"), match->invulnerabilityTime);
}

// The table's own rows set how many places are shown. With 8 rows and 5 teams, rows 0 to 4 show
// teams and rows 5 to 7 the grey "Dead" line; teams beyond the last row are not shown.
void UIManager::SetLeaderTabel() {
    if (!npcManager_ || !leaderTable) return;
    std::vector<eng::Ref<Team>>& teams = npcManager_->teamLeaders;
    RankTeams(teams);
    const int rows = leaderTable->transform.ChildCount();
    const std::string dead = Tr("Dead");
    for (int i = 0; i < rows; ++i) {
        eng::Text* row = Row(*leaderTable, i);
        const Team* team =
            static_cast<std::size_t>(i) < teams.size() ? teams[static_cast<std::size_t>(i)].Get() : nullptr;
        if (team)
            Write(row, hud::LiveRow(team->TeamCount(), team->nick), team->teamColor);
        else
            Write(row, hud::LiveEmptyRow(dead), GREY);
    }
}

void UIManager::SetLeaderBoardOnTimeOut() {
    if (!npcManager_) return;
    std::vector<eng::Ref<Team>>& teams = npcManager_->teamLeaders;
    // Ranked before the panels are checked, so the shared list ends up in order even when there is
    // no board to fill.
    RankTeams(teams);
    if (!timeOutLeaderBoard || !leaderTable) return;
    // The row count comes from leaderTable, so both tables must be assigned. Where the board has
    // fewer rows, Row gives null and Write skips it.
    const int rows = leaderTable->transform.ChildCount();
    const std::string dead = Tr("Dead");
    for (int i = 0; i < rows; ++i) {
        eng::Text* row = Row(*timeOutLeaderBoard, i);
        const Team* team =
            static_cast<std::size_t>(i) < teams.size() ? teams[static_cast<std::size_t>(i)].Get() : nullptr;
        if (team)
            Write(row, hud::TimeOutRow(i + 1, team->nick, team->TeamCount()), team->teamColor);
        else
            Write(row, dead, GREY);
    }
}

void UIManager::SetWinLeaderPanel() {
    if (!winLeaderTable) return;
    const GameManager* match = GameManager::Instance();
    // Nothing is sorted here, so the winner is whichever team the latest ranking left at the
    // front. With no such team, row 0 keeps its present text.
    const Team* winner = npcManager_ && !npcManager_->teamLeaders.empty() ? npcManager_->teamLeaders[0].Get() : nullptr;
    if (winner) Write(Row(*winLeaderTable, 0), winner->nick, winner->teamColor);
    // Rows 1 and 2 take saveLeaders 0 and 1, the names and colours stored by the match, so they
    // don't need those teams in the live list. Together with the winner and rows 3 to 7 this fills
    // eight rows.
    for (int i = 1; i <= 2; ++i) {
        const GameManager::SaveTeamLeaders& runnerUp = match->saveLeaders[static_cast<std::size_t>(i - 1)];
        Write(Row(*winLeaderTable, i), runnerUp.saveName, runnerUp.saveColor);
    }
    const std::string dead = Tr("Dead");
    for (int i = 3; i < 8; ++i) Write(Row(*winLeaderTable, i), dead, GREY);
}

void UIManager::SetFinalScore() {
    const Team* player = GameManager::Instance()->playerTeam.Get();  // the profile's player team is the same
    // The label and the number are joined without a separator, so a space between them has to come
    // from the translation. A missing player team counts as 0.
    if (finalTextScore) finalTextScore->text = Tr("Score") + std::to_string(player ? player->TeamCount() : 0);
}

void UIManager::UpdateSoloTeamCountText() {
    const Team* player = GameManager::Instance()->playerTeam.Get();
    // Unlike SetFinalScore, a missing player team leaves the old text here and does not write 0.
    if (!soloFinishTeamCount || !player) return;
    Write(soloFinishTeamCount.Get(), std::to_string(player->TeamCount()), player->teamColor);
}

void UIManager::SetPlayerKilled() {
    const GameManager* match = GameManager::Instance();
    // A death by car names no killer: the description takes the car text, the name is blanked, and
    // the return keeps the killer's team from being read.
    if (match->playerDieFromCar) {
        if (dieDescription) {
            // The label's own Localizations component is disabled first, so it is no longer
            // enabled once the label carries the car text.
            if (auto* own = dieDescription->Object().GetComponent<Localizations>()) own->SetEnabled(false);
            dieDescription->text = Tr("CarDie");
        }
        Write(playerKilled.Get(), "", GREY);
        return;
    }
    if (const Team* killer = match->playerKilled.Get()) Write(playerKilled.Get(), killer->nick, killer->teamColor);
}

void UIManager::ShowDieInformation(const std::string& _killerName, const std::string& _victimName,
                                   const glm::vec4& _color) {
    // The delayed call holds its own ref to the feed and not this manager, and tests it again when
    // it runs, since the feed may be gone by then.
    eng::Ref<eng::Animator> feed = DieInformation;
    Instruments::Invoke(
        [feed] {
            if (feed) feed->SetBool("Show", false);
        },
        KILL_FEED_SECONDS);
    if (dieInformText_) dieInformText_->text = _killerName + Tr("Kill");
    // The second text gets the victim's name, whatever its field is called; the killer's name
    // stands in the first line, before the translated "Kill".
    Write(dieInformationKillerName.Get(), _victimName, _color);
    if (DieInformation) DieInformation->SetBool("Show", true);
    // Told last and even when no part of the feed is assigned, so a listener doesn't depend on the
    // widgets.
    if (onKillNotice) onKillNotice(_killerName, _victimName);
}

void UIManager::BestScoreUpdate() {
    if (bestScoreText) bestScoreText->text = Tr("BestScore") + std::to_string(GameManager::Instance()->BestScore());
}

// The menu's best-score line alternates between the classic and the solo best with a fade; it
// ends at the first check after a match has started.
eng::Routine UIManager::MeneBestScoreAnimUpdater() {
    float alpha = 1.0f;
    // The line starts out with the classic best, so the first swap goes to the solo one.
    bool nextSolo = true;
    const auto isGame = [] { return GameStatManager::Instance()->curGameState == enGameState::GAME; };
    const auto setAlpha = [this](float a) {
        if (!bestScoreText) return;
        glm::vec4 c = bestScoreText->Color();
        c.a = a;
        bestScoreText->SetColor(c);
    };
    BestScoreUpdate();
    if (isGame()) co_return;
    for (;;) {
        // One pass fades out for 1 / 0.4 = 2.5 s, swaps the text while it is invisible, fades in
        // for 2.5 s and holds 1.2 s. The state is checked at the end of a pass, so the line can go
        // on changing for about 6.2 s after a match begins.
        while (alpha > 0.0f) {
            // The clamp stops an overshoot: from 0.004 a step of 0.008 gives 0, not a negative
            // alpha.
            alpha = std::clamp(alpha - BEST_SCORE_FADE * eng::Time::DeltaTime(), 0.0f, 1.0f);
            setAlpha(alpha);
            co_await eng::WaitForEndOfFrame();
        }
        GameManager* match = GameManager::Instance();
        if (bestScoreText) {
            bestScoreText->text = nextSolo ? Tr("SoloBestScore") + std::to_string(match->SoloBestScore())
                                           : Tr("BestScore") + std::to_string(match->BestScore());
        }
        nextSolo = !nextSolo;
        while (alpha < 1.0f) {
            alpha = std::clamp(alpha + BEST_SCORE_FADE * eng::Time::DeltaTime(), 0.0f, 1.0f);
            setAlpha(alpha);
            co_await eng::WaitForEndOfFrame();
        }
        co_await eng::WaitForSeconds(BEST_SCORE_HOLD);
        if (isGame()) co_return;
    }
}

}  // namespace game
