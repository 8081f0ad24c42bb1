#pragma once
// What the program of commit 08c403c did when it first opened a file an
// older program left (no member identities, no ties), for the tests of
// files that program opened: it added the identity columns, numbered the
// member rows in entry order, kept the highest identity in tbjbhy (with no
// record of the rule that tied them) and tied the older rows by their
// dates. Its tie, as its source had it:
// - a member row's main card (zkhyid) and referrer (jsrhyid): the row
//   holding the named number, entered before it, when no replacement moved
//   a card onto that number after the row's 办理日期 (tbhuiyuan.blrq; any
//   replacement when that date is missing);
// - an allocation record's main card and sub-card, each on its own: the row
//   holding the number issued no later than the record's time, when no
//   replacement moved a card onto the number after it;
// - a replacement record: when it is the last onto its new number, the row
//   holding that number issued no later than the record (tbbkmx.blrq).
#include <utility>

#include "frame/db/database.h"

namespace testenv {

// The columns the identities of member rows added to an older program's
// tables, in the order that opening added them.
inline constexpr std::pair<const char*, const char*> kIdentityColumns[] = {
    {"tbhuiyuan", "hyid"}, {"tbhuiyuan", "zkhyid"}, {"tbhuiyuan", "jsrhyid"},
    {"tbfpjl", "zkhyid"},  {"tbfpjl", "hyid"},      {"tbbkmx", "hyid"}};

// Runs that opening on `c`, a file as an older program left it, in one
// transaction.
void OpenAsTheDateRuleBuildDid(db::Connection& c);

}  // namespace testenv
