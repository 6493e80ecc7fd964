#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The rolling log file "VellTools.log" in the data folder. Once it reaches 1 MiB the next line first
// moves it to "temp/tesso-archived.log" (one earlier generation is kept). Writing, rotation and the
// copy for mailing are serialised by one lock; every line is flushed at once.
class LogFileWriter {
public:
    static constexpr std::uintmax_t MAX_FILE_SIZE_IN_BYTE = 1048576;

    explicit LogFileWriter(const std::filesystem::path& dataFolder);
    ~LogFileWriter();
    LogFileWriter(const LogFileWriter&) = delete;
    LogFileWriter& operator=(const LogFileWriter&) = delete;

    // Writes the line and a line end. Throws std::runtime_error when the write fails.
    void Write(std::string_view message);
    // Moves the log file to destination and starts a new empty one.
    void MoveTo(const std::filesystem::path& destination);
    // Copies the log file over destination.
    void CopyTo(const std::filesystem::path& destination);
    // Deletes the log file and the archive; the writer keeps writing to a new file.
    void Delete();
    // Flushes and closes the file; later lines are lost.
    void Dispose();

    const std::filesystem::path& LogFile() const { return _logFile; }
    const std::filesystem::path& ArchivedFile() const { return _archievedFile; }
    const std::filesystem::path& LoggedFile() const { return _loggedFile; }
    const std::filesystem::path& CompressedFile() const { return _compressedFile; }
    const std::filesystem::path& FolderPath() const { return _folderPath; }

    using SendMailComplete = std::function<void(bool status)>;
    // Mails the log and its archive on a worker; the callback (when given) hears the result on the
    // main thread. The writer waits for mailings under way before it goes.
    void SendLogFile(const std::string& title, const std::string& content,
                     SendMailComplete onSendMailComplete);
    // Builds and sends one mail (blocking): the redacted mailing copy, and the archive when asked and
    // present. Account and addresses come from the build settings.
    bool SendEmail(const std::string& title, const std::string& content, bool addArchievedFile);
    using CompressComplete = std::function<void(bool status, const std::string& pathToZippedFile)>;
    // The compress step, offered and not used: copies the log for mailing, lists the "temp/" folder
    // on a worker and reports (true, the path of "VellTools.zip") on the main thread; no archive is
    // written.
    void CompressAll(CompressComplete onCompressComplete);
    static bool CompressFolder(const std::filesystem::path& folder,
                               const std::filesystem::path& compressedFile);

    // The text with the values of login tokens and signatures masked.
    static std::string Redact(std::string_view text);

private:
    bool Open();
    void Close();
    // Runs job on the mail worker, kept until it has ended; false (after a console error) when it
    // cannot be queued.
    bool QueueMailJob(std::function<void()> job);
    // Hands a call to the main thread through a new adapter; empty without a running engine.
    static std::function<void(std::function<void()>)> ToMainThread();
    void SendEmailAsync(const std::string& title, const std::string& content,
                        const std::function<void(bool)>& done);
    // A redacted copy of source at target; false when source cannot be read.
    static bool RedactedCopy(const std::filesystem::path& source, const std::filesystem::path& target);

    std::filesystem::path _logFile;
    std::filesystem::path _archievedFile;
    std::filesystem::path _loggedFile;
    std::filesystem::path _compressedFile;
    std::filesystem::path _folderPath;
    std::filesystem::path _path;
    // Both flags are read and written only under _lock: the copy for mailing runs on a pool worker
    // while the writer thread writes.
    bool _isCompressing = false;
    bool _isCopying = false;
    std::recursive_mutex _lock;
    std::FILE* _streamWriter = nullptr;
    std::uintmax_t size_ = 0;
    std::mutex mailLock_;
    std::vector<std::shared_future<void>> mailings_;
};

}  // namespace game
