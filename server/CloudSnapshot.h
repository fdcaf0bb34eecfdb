// The cloud snapshot: the whole player state as the cloud save sends it and the restore writes it
// back. One table lists its members in the order they travel; each row says what the save sends,
// how the restore sets it, when in the restore it is set, and the range a restored number must lie
// in. A number outside its range is refused with a log line and the device's value stays.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/RemoteValue.h"
#include "engine/net/wire_json.h"

class DB_PlayerGameData;
class HXServerAction;
struct ServerLinks;

namespace CloudSnapshot {

using Json = qx::net::Json;

// What the save and the restore work on.
struct Context {
    DB_PlayerGameData& profile;
    HXServerAction& server;
    ServerLinks& links;
    // Set by the restore before any member is written: the snapshot's season lies before the
    // first season, so the pass starts afresh whatever the other season members say.
    bool seasonStartsAfresh = false;
    // The two purchase-counter lists the restore gathers member by member, then sets at once.
    int diamonds[6] = {};
    int daily[2] = {};
};

enum class Form {
    Int,   // the decimal text of a 32-bit whole number
    Long,  // the decimal text of a 64-bit whole number
    Text,  // a text; its row has its own save and restore
};

struct Member {
    const char* name;
    Form form;
    // The number the save sends (Int and Long rows).
    int64_t (*send)(Context&);
    // The text the save sends (Text rows).
    std::string (*sendText)(Context&);
    // Sets a restored number that lies in `range` (null: the restore does not read the member).
    void (*restore)(Context&, int64_t);
    RemoteValue::Range range;
    // The restore sets members in ascending step (the identity and the inventory are set by the
    // restore's own steps, before and after every numbered one).
    int step;
};

// The members in the order they travel.
std::span<const Member> Members();

// Writes every member into a request, in table order.
void Write(Json& request, Context& context);

// Writes every restored number of the answer object back into the profile, in step order;
// members outside their range are refused and logged. The identity and the inventory are the
// caller's.
void Restore(const Json& answer, Context& context);

}  // namespace CloudSnapshot
