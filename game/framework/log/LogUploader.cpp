/*
 * Sends the current log file in one HTTP POST and watches the request from a coroutine. Upload
 * reads the file into memory, posts it and passes the client and request handle to UploadRoutine,
 * which polls until there is a response or the deadline passes. Both endings log a line and then
 * call the callback, if there is one, with the upload name.
 */
#include "game/framework/log/LogUploader.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/crypto/Random.h"
#include "engine/net/HttpClient.h"
#include "engine/routine/Routine.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/tasks/Task.h"

namespace game {
namespace {

double Now() {
    return engine::Engine::Get().time().realtimeSinceStartup();
}

// The parameters are taken by value so that they live in the coroutine frame after Upload has
// returned. keepAlive is never read; it only holds a reference to the uploader until the frame is
// destroyed.
engine::Routine UploadRoutine(std::shared_ptr<engine::net::HttpClient> client,
                              engine::net::HttpClient::Handle handle, std::string path, std::string name,
                              LogUploader::UploadComplete onComplete,
                              [[maybe_unused]] std::shared_ptr<LogUploader> keepAlive) {
    const double deadline = Now() + LogUploader::uploadTimeout;
    for (;;) {
        client->Poll();
        // The response is looked for before the deadline, so an answer found in the same pass as
        // the time-out still counts.
        if (auto response = client->Take(handle)) {
            const bool ok = response->outcome == engine::net::HttpOutcome::Completed;
            LogManager::Debug(LogTags::SUPPORT, "LogUploaded > Result: {0} Response: {1}",
                              ok ? std::string("True") : std::string("False"),
                              ok ? response->body : response->error);
            if (onComplete) {
                onComplete(ok, name);
            }
            co_return;
        }
        if (Now() >= deadline) {
            client->Cancel(handle);
            LogManager::Debug(LogTags::SUPPORT, "LogUploaded > Upload Timeout Path: {0}", path);
            if (onComplete) {
                onComplete(false, name);
            }
            co_return;
        }
        co_yield nullptr;
    }
}

}  // namespace

LogUploader::LogUploader(std::string uploadUrl, std::string crmId, std::string fileName)
    : _uploadUrl(std::move(uploadUrl)), _crmId(std::move(crmId)), _fileName(std::move(fileName)) {
    if (_fileName.empty()) {
        _fileName = engine::crypto::NewUuid() + ".zip";
    }
}

// The uploader must already be owned by a shared_ptr, otherwise shared_from_this throws
// std::bad_weak_ptr. On the early failure path the callback runs before this method returns.
void LogUploader::Upload(UploadComplete onComplete) {
    const std::string path = (LogManager::DataFolder() / "VellTools.log").string();
    std::ifstream in(path, std::ios::binary);
    if (_uploadUrl.empty() || !in) {
        LogManager::Warning(LogTags::SUPPORT, "LogUploaded > nothing to upload to {0} from {1}",
                            _uploadUrl.empty() ? std::string("(no address)") : _uploadUrl, path);
        if (onComplete) {
            onComplete(false, _fileName);
        }
        return;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    engine::net::HttpRequest request;
    request.url = _uploadUrl;
    request.formFields = {{"filename", _fileName}, {"crmId", _crmId}};
    request.files.push_back({"log", _fileName, "text/plain", bytes.str()});
    request.timeoutSeconds = uploadTimeout;
    auto client = std::make_shared<engine::net::HttpClient>();
    const auto handle = client->Post(request);
    // Named values only: g++ 12 destroys a temporary bound to a coroutine's by-value parameter twice.
    std::shared_ptr<LogUploader> self = shared_from_this();
    std::string name = _fileName;
    Task(UploadRoutine(client, handle, path, name, onComplete, self), true, LifeTime::App, 0.f).Detach();
}

}  // namespace game
