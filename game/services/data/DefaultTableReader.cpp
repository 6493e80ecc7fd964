#include "game/services/data/DefaultTableReader.h"

#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

// These two methods report the failures of Read: Missing when no text could be loaded, Broken when
// the text did not parse.
void DefaultTableReader::Missing(std::string_view resource, const std::string& error) {
    LogManager::Warning(LogTags::GENERAL, "Default table {0} is missing: {1}", std::string(resource), error);
}

void DefaultTableReader::Broken(std::string_view resource, std::string_view readerName,
                                const std::string& error) {
    LogManager::Error(LogTags::GENERAL, "Default table {0} cannot be read: {1}", std::string(resource),
                      error);
    // The resource name is put before the parse error, so the report tells which table failed as
    // well as why.
    CrashReports::Record(std::string(readerName), std::string(resource) + "\n" + error,
                         std::string(readerName));
}

}  // namespace game
