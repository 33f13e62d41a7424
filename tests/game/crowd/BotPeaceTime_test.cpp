#include "CrowdFixture.h"

using namespace game;

namespace {

using BotPeaceTime = CrowdFixture;

// During peace time a bot chases neutral people only: the member of a smaller crowd right beside
// it is no target until the peace time is over. The random start is fixed on a far neutral person.
TEST_F(BotPeaceTime, ASmallerCrowdsMemberBecomesATargetOnlyAfterThePeaceTime) {
    Team* bot = Leader("Bot", true, {0.0f, 0.0f, 0.0f});
    Team* player = Leader("You", false, {90.0f, 0.0f, 0.0f});
    Build();
    Play();
    Grow(bot, 4);
    for (auto& m : bot->team) m->GetTransform().SetPosition({-40.0f, 0.0f, 0.0f});
    Grow(player, 2);
    NPCComponent* beside = player->team[0].Get();
    beside->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    player->team[1]->GetTransform().SetPosition({90.0f, 0.0f, 1.0f});
    NPCComponent* neutral = Neutral({5.0f, 0.0f, 0.0f});
    NPCComponent* farAway = Neutral({60.0f, 0.0f, 0.0f});
    auto choose = [&] {
        int start = 0;  // farAway's place among the candidates (the register without the bot)
        for (std::size_t i = 0, c = 0; i < npc->Npcs().size(); ++i) {
            const eng::SceneObject* o = npc->Npcs()[i].object.Get();
            if (o == &bot->Object()) continue;
            if (o == &farAway->Object()) start = static_cast<int>(c);
            ++c;
        }
        SeedFirstDraw(static_cast<int>(npc->Npcs().size()) - 1, start);
        return npc->GetNearestNPC(&bot->Object());
    };
    manager->invulnerbability = true;
    EXPECT_EQ(choose(), &neutral->Object());
    manager->invulnerbability = false;
    EXPECT_EQ(choose(), &beside->Object());
}

}  // namespace
