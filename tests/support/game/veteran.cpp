/*
 * Builds the account by a server command, a battle request and a direct edit, in that order,
 * because the edit refers to the granted goods.
 */
#include "tests/support/game/veteran.h"

#include "devserver/api.h"

namespace support {

void makeVeteran(devserver::Server& server, const std::string& userId, int stage) {
    // The line-ups below also name 1001, which this grant leaves out.
    server.command("grant",
                   {{"id", userId}, {"goods", "1002 1003 1004 1009 1013 20005 20006 20007 20008 20009 20010"}});
    server.request("/battle/start", {{"id", userId}, {"server_num", 1}, {"stage_num", 1}});
    server.edit(
        [stage](devserver::Call& call) {
            // Stage 50 gives user level 13, as the division drops the remainder.
            devserver::Account& account = call.account();
            account.pveTeam = account.pvpTeam = {1001, 1002, 1003, 1004, 1009, 1013};
            account.info.active_stage = account.info.max_stage = stage;
            // Low for the stage, so that its battles last until the spirits act.
            account.info.user_level = 1 + stage / 4;
            // Counts up by one for each worn board; the grant covers six, 20005 to 20010.
            int spirit = 20005;
            for (devserver::Board& board : account.boards)
                if (board.wearer != 0) board.slots.at(0) = {true, spirit++};
        },
        userId);
}

}  // namespace support
