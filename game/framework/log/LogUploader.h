#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game {

// Posts the log file to an upload address as the form fields "filename" and "crmId" and the file part
// "log" (text/plain), and reports the outcome to a callback on the main thread. An upload that has no
// answer after uploadTimeout seconds of real time is given up. Main thread only.
class LogUploader : public std::enable_shared_from_this<LogUploader> {
public:
    using UploadComplete = std::function<void(bool status, const std::string& uploadName)>;

    static constexpr double uploadTimeout = 30.0;

    // An empty file name becomes a new GUID followed by ".zip".
    LogUploader(std::string uploadUrl, std::string crmId, std::string fileName);

    // Starts the upload as an application-lifetime task; the uploader lives until it has reported.
    // Without an address or a log file the callback gets false at once.
    void Upload(UploadComplete onComplete);

    const std::string& FileName() const { return _fileName; }

private:
    std::string _uploadUrl;
    std::string _crmId;
    std::string _fileName;
};

}  // namespace game
