#pragma once

#include <memory>
#include <string>
#include <utility>

#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/Command.h"
#include "game/framework/net/CommandReply.h"
#include "game/framework/net/JsonNode.h"
#include "game/services/data/IMetaTableStore.h"
#include "game/services/data/RecordJson.h"

namespace game {

// The request of one meta-game table: "crm_id" and "is_mobile" 1, and a reply that carries the table
// as JSON text under "ballInfos". A successful reply with a readable table replaces the stored one; a
// failed reply or an empty text changes nothing, and a table that does not read is reported under the
// command's class name and changes nothing either.
template <class T>
class MetaTableCommand : public Command {
public:
    using Setter = void (IMetaTableStore::*)(std::shared_ptr<T>, bool);

    void ProcessReply(CommandReply& reply) override {
        if (!reply.Success) {
            return;
        }
        const std::string text = JsonNode::Text(reply.Result, "ballInfos");
        if (text.empty()) {
            return;
        }
        std::string error;
        auto table = RecordJson::Parse<T>(text, &error);
        if (!table) {
            const std::string name = ClassName();
            LogManager::Error(LogTags::NETWORK, "{0} > the table of the reply cannot be read: {1}", name,
                              error);
            CrashReports::Record(name, "ballInfos: " + error, name);
            return;
        }
        (_store.*_setter)(std::make_shared<T>(std::move(*table)), true);
    }

protected:
    MetaTableCommand(const char* type, IMetaTableStore& store, const std::string& crmId, Setter setter)
        : Command(type), _store(store), _setter(setter) {
        AddParam("crm_id", crmId);
        AddParam("is_mobile", 1);
    }

private:
    IMetaTableStore& _store;
    Setter _setter;
};

}  // namespace game
