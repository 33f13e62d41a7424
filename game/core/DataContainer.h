#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "game/core/Skins.h"

namespace game {

// The player's profile: chosen skin, nickname, roulette and daily-grant values (stored keys,
// written through), the skin catalogue and the pool of bot nicknames. At each match start it
// dresses every bot leader in a distinct skin other than the player's.
class DataContainer : public Singleton<DataContainer> {
public:
    // The model of one skin.
    struct CharacterPreset {
        SkinMesh mesh = 0;
        SkinMaterial material{1.0f};
        bool operator==(const CharacterPreset&) const = default;
    };

    // The skins of one match start's bots: every skin but the player's, each drawn once until all
    // are worn, then again. Drawing consumes the profile's presets.
    class BotSkins {
    public:
        BotSkins(std::vector<CharacterPreset>& presets, int32_t playerSkin);
        // The next bot's skin; none when there is no skin but the player's.
        std::optional<CharacterPreset> Next();

    private:
        std::vector<CharacterPreset>& pool_;
        std::vector<CharacterPreset> catalogue_;
    };

    // The most characters a stored nickname keeps: as many as the longest name field can hold.
    static constexpr std::size_t MAX_NICKNAME_CHARACTERS = 64;

    std::vector<std::string> names = DefaultBotNames();
    int32_t skinIndex = 0;
    int32_t acceptRoulete = 0;  // never read back: 0 on every launch
    int32_t firstDay = 1;
    int32_t saveDay = 0;
    std::vector<SkinPicture> icons;        // picture of skin N at index N
    std::vector<CharacterPreset> presets;  // model of skin N at index N; consumed by SetNPCSkin
    std::string playerName = "You";

    // Wired by the scene, which knows the crowd. Told the player's name when the scene starts and
    // on every change: the player's team shows it.
    std::function<void(const std::string&)> onPlayerName;
    // Dresses the bot leaders, in the crowd's order, each in the skin drawn next for it.
    std::function<void(BotSkins&)> dressBots;

    int32_t SkinIndex() const { return skinIndex; }
    void SetSkinIndex(int32_t value);
    int32_t AcceptRoulete() const { return acceptRoulete; }
    void SetAcceptRoulete(int32_t value);
    int32_t FirstDay() const { return firstDay; }
    void SetFirstDay(int32_t value);
    int32_t SaveDay() const { return saveDay; }
    void SetSaveDay(int32_t value);
    const std::string& PlayerName() const { return playerName; }
    void SetPlayerName(const std::string& value);

    static std::vector<std::string> DefaultBotNames();

    // Dresses each bot leader in a skin no other leader wears (through dressBots); once per match
    // start, after the player's skin is settled. Consumes presets.
    void SetNPCSkin();

    // Reads the stored keys. A stored nickname that a name field could not hold (malformed
    // UTF-8, control or direction characters, too long: written by hand or by an older build) is
    // read cleaned, with one log line; the store keeps it until the next name is stored.
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace game
