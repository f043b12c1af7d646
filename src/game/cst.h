#pragma once

// The game's named constants: settings keys of the hero, first-run values, spell elements,
// item types and level limits.
namespace cst {

inline constexpr const char* KEY_ROLELEVEL = "role.level";
inline constexpr const char* KEY_ROLEEXP = "role.exp";
inline constexpr const char* KEY_ROLEHP = "role.hp";
inline constexpr const char* KEY_ROLEATK = "role.atk";
inline constexpr const char* KEY_ROLEWEAPON = "role.weapon";
inline constexpr const char* KEY_ROLEARMOR = "role.armor";
inline constexpr const char* KEY_ROLESHIELD = "role.shield";
inline constexpr const char* KEY_ROLEJEWEL = "role.jewel";
inline constexpr const char* KEY_ROLESHOES = "role.shoes";
inline constexpr const char* KEY_COINS = "role.coins";
inline constexpr const char* KEY_BAGCOUNT = "role.bagcount";
// Level-up choices still to be made: a level is stored before its dialog is answered.
inline constexpr const char* KEY_LEVELUPS_OWED = "role.levelups.owed";

inline constexpr int LEVEL_1_HP = 30;
inline constexpr int LEVEL_1_ATK = 1;
inline constexpr const char* LEVEL_1_WEAPON = "weapon1";
inline constexpr const char* LEVEL_1_ARMOR = "armor1";
inline constexpr const char* LEVEL_1_SHIELD = "shield1";
inline constexpr const char* LEVEL_1_JEWEL = "jewel1";
inline constexpr const char* LEVEL_1_SHOES = "shoes1";

inline constexpr const char* SPELL_TYPE_FIRE = "fire";
inline constexpr const char* SPELL_TYPE_WATER = "water";
inline constexpr const char* SPELL_TYPE_AIR = "air";
inline constexpr const char* SPELL_TYPE_EARTH = "earth";

inline constexpr int ITEM_TYPE_ITEM = 1;
inline constexpr int ITEM_TYPE_WEAPON = 2;
inline constexpr int ITEM_TYPE_ARMOR = 3;
inline constexpr int ITEM_TYPE_SHIELD = 4;
inline constexpr int ITEM_TYPE_JEWEL = 5;
inline constexpr int ITEM_TYPE_SCROLL = 6;
inline constexpr int ITEM_TYPE_SPECIAL = 7;

inline constexpr int SHOP_LEVEL_LIMIT = 60;
inline constexpr int AD_BONUS_COUNT = 10;
inline constexpr int SURVIVAL_UNLOCK_LEVEL = 1;
inline constexpr int LEVEL_LIMIT = 10;

// Kept from the game's original tuning; nothing reads them.
inline constexpr int ICON_COUNT = 409;
inline constexpr int CLEAR_STAR_COUNT = 10;
inline constexpr int STOP_STAR_COUNT = 10;
inline constexpr int BOMB_STAR_COUNT = 10;
inline constexpr int CLEAR_INC = 1;
inline constexpr int STOP_INC = 1;
inline constexpr int BOMB_INC = 1;

// The hero's level cap: the level table needs records 1..MAX_LEVEL.
inline constexpr int MAX_LEVEL = 60;
// Stacks per bag.
inline constexpr int BAG_SIZE = 16;
// Upper bound on "role.bagcount": the count can arrive from a cloud copy or the console, and
// every bag operation walks all bags.
inline constexpr int MAX_BAGS = 100;

}  // namespace cst
