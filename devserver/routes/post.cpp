/*
 * Lists an account's mail, shows one mail and claims one or several. The handlers look the posted
 * key up in the account's own list; claiming grants the goods and then removes the mail, so the
 * list itself records what is still unclaimed.
 */
#include "devserver/api.h"

namespace devserver {
namespace {

using MailPlace = std::list<Mail>::iterator;

MailPlace findMail(Call& call, const std::string& key) {
    return std::ranges::find(call.account().mail, key, &Mail::key);
}

MailPlace namedMail(Call& call) {
    auto mail = findMail(call, call.text("post_key"));
    if (mail == call.account().mail.end()) refuse(Code::NotFound, "There is no such mail");
    return mail;
}

void claim(Call& call, MailPlace mail) {
    // The goods live inside the mail, so they must be granted before the erase destroys them.
    grantAll(call, mail->goods);
    call.account().mail.erase(mail);
}

json::object read(Call& call) {
    const Mail& mail = *namedMail(call);
    Counts currencies, items;
    for (const Good& good : mail.goods) {
        (call.master.kindOf(good.id) == Kind::Currency ? currencies : items)[good.id] += good.count;
    }
    json::object record = mailRecord(mail);
    // The time left, not a moment: expiresAt 5000 at now 4400 gives 600.
    record["expire"] = mail.expiresAt - call.now;
    if (!mail.goods.empty()) record["reward"] = {{"const", countsRecord(currencies)}, {"item", countsRecord(items)}};
    return {{"read_post", record}};
}

json::object receive(Call& call) {
    claim(call, namedMail(call));
    return answer(call, with::Claim);
}

/// A mail that expired while the list was open does not hold up the others.
json::object receiveAll(Call& call) {
    // A key sent twice is skipped the second time, as the first claim removed the mail.
    for (const std::string& key : call.texts("post_key")) {
        if (auto mail = findMail(call, key); mail != call.account().mail.end()) claim(call, mail);
    }
    return answer(call, with::Claim);
}

const Routes routes{
    get("/post/postList", {}, [](Call& call) { return answer(call, with::Mail); }),
    get("/post/readPost", {{"post_key", Text}}, read),
    post("/post/receivePost", {{"post_key", Text}}, receive),
    post("/post/receivePostAll", {{"post_key", Texts}}, receiveAll),
};

}  // namespace
}  // namespace devserver
