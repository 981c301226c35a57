#pragma once

// The game server's POST endpoints: factory, path constant, path, whether the spinner shows, and the keys beside `id`
// and `server_num`. A key that ends in "?" may be left out.
// clang-format off
#define POST_ENDPOINTS(X) \
    X(Login, API_PATH_LOGIN, "/auth/login", true, "platform device_id os lang nickname? character_id?") \
    X(authApple, API_PATH_APPLE, "/auth/apple", true, "apple_id platform token") \
    X(changeNickName, API_PATH_MENU_CHANGENICKNAME, "/auth/changeNickname", true, "nickname") \
    X(MenuIconEquip, API_PATH_MENU_EQUIPICON, "/auth/iconEquip", true, "character_id") \
    X(MenuIconOpen, API_PATH_MENU_OPENICON, "/auth/iconopen", true, "character_id") \
    X(Start, API_PATH_START, "/battle/start", true, "stage_num") \
    X(Reward, API_PATH_REWARD, "/battle/reward", false, "win") \
    X(BossReward, API_PATH_BOSSREWARD, "/battle/bossreward", false, "stage_num win") \
    X(bossBattleStart, API_PATH_BOSSBATTLESTART, "/battle/bossBattleStart", true, "stage") \
    X(fastbattle, API_PATH_FASTBATTLE, "/battle/fastbattle", true, "") \
    X(battleReload, API_PATH_BATTLERELOAD, "/battle/reload", true, "") \
    X(PurchaseFastBattleChance, API_PATH_BATTLE_PURCHASEFASTBATTLECHANCE, "/battle/purchaseFastBattleChance", true, \
      "") \
    X(battle_activestagechange, API_PATH_BATTLE_ACTIVESTAGECHANGE, "/battle/activeStageChange", true, "stage_num") \
    X(battle_bossSweep, API_PATH_BATTLE_BOSSSWEEP, "/battle/bossSweep", true, "stage_num") \
    X(Team_SetPve, API_PATH_TEAM_SETPVE, "/team/setpve", true, "character_id index") \
    X(Team_SetPvp, API_PATH_TEAM_SETPVP, "/team/setpvp", true, "character_id index") \
    X(team_swappve, API_PATH_TEAM_SWAPPVE, "/team/swappve", true, "index index2") \
    X(team_swappvp, API_PATH_TEAM_SWAPPVP, "/team/swappvp", true, "index index2") \
    X(Team_UnLockPve, API_PATH_TEAM_UNLOCKPVE, "/team/unlockpve", true, "index") \
    X(Team_UnLockPvp, API_PATH_TEAM_UNLOCKPVP, "/team/unlockpvp", true, "index") \
    X(character_equipitem, API_PATH_CHARACTER_EQUIPITEM, "/character/equipitem", true, "equip_server_id character_id") \
    X(character_unlockItem, API_PATH_CHARACTER_UNLOCKITEM, "/character/unlockItem", true, \
      "character_id equip_server_id equip_type") \
    X(character_develop_view, API_PATH_CHARACTER_DEVELOP_VIEW, "/character/developView", true, "character_id type") \
    X(character_develop, API_PATH_CHARACTER_DEVELOP, "/character/develop", true, "character_id type") \
    X(character_train, API_PATH_CHARACTER_TRAIN, "/character/training", true, "character_id book_id") \
    X(character_awaken, API_PATH_CHARACTER_AWAKE, "/character/awaken", true, "character_id") \
    X(Spiritboard_open, API_PATH_SPIRITBOARD_OPEN, "/spiritboard/open", true, "spirit_server_id slot_number") \
    X(Spiritboard_equip_slot, API_PATH_SPIRITBOARD_EQUIP_SLOT, "/spiritboard/equip-slot", true, \
      "spirit_server_id slot_number set_id") \
    X(Spiritboard_equip_char, API_PATH_SPIRITBOARD_EQUIP_CHAR, "/spiritboard/equip-character", true, \
      "spirit_server_id character_id") \
    X(Spiritboard_unlock_board, API_PATH_SPIRITBOARD_UNLOCK_BOARD, "/spiritboard/unlock-board", true, \
      "spirit_server_id character_id") \
    X(Spiritboard_unlock_slot, API_PATH_SPIRITBOARD_UNLOCK_SLOT, "/spiritboard/unlock-slot", true, \
      "spirit_server_id slot_number") \
    X(equip_upgrade, API_PATH_EQUIP_UPGRADE, "/equip/upgrade", true, "count equip_server_id") \
    X(equip_alchemy, API_PATH_EQUIP_ALCHEMY, "/equip/alchemy", true, "equip_server_id type slot") \
    X(equip_equipSuccession, API_PATH_EQUIP_EQUIPSUCCESSION, "/equip/equipSuccession", true, \
      "equip_server_id equip_server_id2 character_id") \
    X(equip_jewelSlotOpen, API_PATH_EQUIP_JEWELSLOTOPEN, "/equip/jewelSlotOpen", true, "equip_server_id slotNumber") \
    X(equip_jewelEquip, API_PATH_EQUIP_JEWELEQUIP, "/equip/jewelEquip", true, "equip_server_id jewel_id slotNumber") \
    X(equip_unlockJewel, API_PATH_EQUIP_UNLOCKJEWEL, "/equip/unlockJewel", true, "equip_server_id slotNumber") \
    X(equip_jewelConflate, API_PATH_EQUIP_JEWELCONFLATE, "/equip/jewelConflate", true, "jewel_id count") \
    X(equip_upgradeBag, API_PATH_EQUIP_UPGRADEBAG, "/equip/upgradeBag", true, "") \
    X(equip_equipsell, API_PATH_EQUIP_EQUIPSELL, "/equip/equipSell", true, "equip_server_ids") \
    X(equip_equipDisassemble, API_PATH_EQUIP_EQUIPDISASSEMBLE, "/equip/equipDisassemble", true, "equip_server_id") \
    X(equip_equipOffering, API_PATH_EQUIP_EQUIPOFFERING, "/equip/equipOffering", true, "equip_server_ids") \
    X(equipPieceDisassemble, API_PATH_EQUIPPIECEDISASSEMBLE, "/equip/equipPieceDisassemble", true, "item_id count") \
    X(equipMerge, API_PATH_EQUIPMERGE, "/equip/equipMerge", true, "item_id") \
    X(DevilEquipRefresh, API_PATH_DEVIL_EQUIP_REFRESH, "/equip/devilEquipRefresh", true, "slot_type") \
    X(DevilSlotOpen, API_PATH_DEVIL_SLOT_OPEN, "/equip/devilSlotOpen", true, "slot_type") \
    X(BuyDevilItem, API_PATH_BUY_DEVIL_ITEM, "/equip/buyDevilItem", true, "slot_type") \
    X(BuyHeavenDevilUpgrade, API_PATH_DEVIL_HEAVEN_SKILL_UPGRADE, "/equip/devilHeavenSkillUpgrade", true, \
      "equip_server_id devil_stones heaven_stones equip_server_id2") \
    X(fightleague_useticket, API_PATH_FIGHTLEAGUE_USETICKET, "/fightleague/useticket", true, "") \
    X(fightleague_reward, API_PATH_FIGHTLEAGUE_REWARD, "/fightleague/reward", true, "win match_id") \
    X(fightleaguePurchase, API_PATH_FIGHTLEAGUE_PURCHASE, "/fightleague/purchase", true, "item_id") \
    X(PurchaseFightLeagueChance, API_PATH_FIGHTLEAGUE_PURCHASEFIGHTLEAGUECHANCE, "/fightleague/purchaseFightLeagueChance", true, \
      "") \
    X(Gacha_Character_Process, API_PATH_GACHA_CHARACTER_PROCESS, "/gacha/characterprocess", true, "count gacha_grade") \
    X(Gacha_Spirit_Process, API_PATH_GACHA_SPIRIT_PROCESS, "/gacha/spiritprocess", true, "count event_id") \
    X(Gacha_Wepon_Process, API_PATH_GACHA_WEPON_PROCESS, "/gacha/weaponprocess", true, "count") \
    X(Gacha_SetEquip_Process, API_PATH_GACHA_SETEQUIP_PROCESS, "/gacha/setequipprocess", true, "count gacha_type") \
    X(Gacha_Richness_Process, API_PATH_GACHA_RICHNESS_PROCESS, "/gacha/richnessprocess", true, "") \
    X(Gacha_Exchange_Process, API_PATH_GACHA_EXCHANGE_PROCESS, "/gacha/exchangeprocess", true, "item_id count?") \
    X(Purcase_Gacha_Shop, API_PATH_PURCHASE_GACHA_SHOP, "/gacha/purchaseGachaShop", true, \
      "shop_group_ID shop_list_no count") \
    X(giveSingleBonus, API_PATH_GIVESINGLEBONUS, "/shop/giveSingleBonus", true, "shop_list_no") \
    X(giveSumBonus, API_PATH_GIVESUMBONUS, "/shop/giveSumBonus", true, "shop_list_no") \
    X(receiveMonthlyPackage, API_PATH_RECEIVEMONTHLYPACKAGE, "/shop/receiveMonthlyPackage", true, "shop_list_no") \
    X(receiveWeeklyPackage, API_PATH_RECEIVEWEEKLYPACKAGE, "/shop/receiveWeeklyPackage", true, "shop_list_no") \
    X(buyLimitPackage, API_PATH_BUYLIMITPACKAGE, "/shop/buyLimitPackage", true, "shop_list_no") \
    X(buyVipGrow, API_PATH_BUYVIPGROW, "/shop/buyVipGrow", true, "") \
    X(recieveVipGrow, API_PATH_RECIEVEVIPGROW, "/shop/recieveVipGrow", true, "shop_list_no") \
    X(buyVipShop, API_PATH_BUYVIPSHOP, "/shop/buyVipShop", true, "shop_list_no") \
    X(receiveVipReward, API_PATH_RECEIVEVIPREWARD, "/shop/receiveVipReward", true, "shop_list_no") \
    X(receivenormalShopRefresh, API_PATH_NORMALSHOP_REFRESH, "/shop/normalShopRefresh", true, "") \
    X(receivenormalShopPurchase, API_PATH_NORMALSHOP_PURCASE, "/shop/normalShopPurchase", true, "shop_list_no") \
    X(receivegoldShopPurcharse, API_PATH_GOLDSHOP_PURCASE, "/shop/goldShopPurcharse", true, "count") \
    X(receivecrystalPurchase, API_PATH_CRYSTALSHOP_PURCASE, "/shop/crystalPurchase", true, \
      "shop_list_no item_id count") \
    X(receivedailyReward, API_QUEST_DAILY_REWARD, "/mission/dailyreward", true, \
      "mission_group_ID mission_group_index mission_index_key") \
    X(achievementsreward, API_PATH_MISSION_DAILYPOINTREWARD, "/mission/dailypointreward", true, \
      "mission_group_ID mission_index_key") \
    X(campaignRewardReceive, API_PATH_MISSION_CAMPAIGNREWARDRECEIVE, "/mission/campaignRewardReceive", true, "") \
    X(receivepost, API_PATH_POST_RECEIVEPOST, "/post/receivePost", true, "post_key") \
    X(receivepostAll, API_PATH_POST_RECEIVEPOSTALL, "/post/receivePostAll", true, "post_key")
// clang-format on
