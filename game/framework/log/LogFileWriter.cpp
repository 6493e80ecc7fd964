/*
 * Appends lines to a log file, rotates it by size, and mails redacted copies of it. Write, MoveTo,
 * CopyTo and Delete share the open stream under one recursive lock, which lets Write call MoveTo
 * while holding it. A mailing starts in SendLogFile, runs on a one-thread pool through
 * SendEmailAsync and SendEmail, and hands its result back through a main-thread adapter obtained
 * before queuing. Queued jobs use this object, so their futures are kept in mailings_ and the
 * destructor waits for them before closing the file.
 */
#include "game/framework/log/LogFileWriter.h"

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/io/ThreadPool.h"
#include "engine/net/SmtpClient.h"
#include "game/framework/log/LogConsole.h"
#include "game/framework/log/ThreadAdapter.h"
#include "game/framework/settings/BuildSettings.h"

namespace game {

namespace fs = std::filesystem;

LogFileWriter::LogFileWriter(const fs::path& dataFolder)
    : _logFile(dataFolder / "VellTools.log"),
      _archievedFile(dataFolder / "temp" / "tesso-archived.log"),
      _loggedFile(dataFolder / "temp" / "tesso-logged.log"),
      _compressedFile(dataFolder / "VellTools.zip"),
      _folderPath(dataFolder / "temp" / ""),
      _path(dataFolder / "") {
    LogConsole::Message("LogFileWriter : " + _logFile.string());
    std::error_code ec;
    fs::create_directories(_folderPath, ec);
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (!Open()) {
        LogConsole::Error("Cannot create streamWriter : " + _logFile.string() + ": " +
                          std::generic_category().message(errno));
    }
}

LogFileWriter::~LogFileWriter() {
    // A mailing under way still copies from this writer.
    std::vector<std::shared_future<void>> pending;
    {
        // Swapped out so the wait below runs without mailLock_; wait, unlike get, does not rethrow
        // a job's exception into the destructor.
        std::lock_guard<std::mutex> guard(mailLock_);
        pending.swap(mailings_);
    }
    for (auto& f : pending) {
        f.wait();
    }
    Dispose();
}

// Appends to what an earlier run left and takes its size as the starting count, so the limit spans
// restarts. The caller must have closed any earlier stream, as the pointer is overwritten.
bool LogFileWriter::Open() {
    _streamWriter = std::fopen(_logFile.c_str(), "ab");
    if (!_streamWriter) {
        return false;
    }
    std::error_code ec;
    const auto size = fs::file_size(_logFile, ec);
    size_ = ec ? 0 : size;
    return true;
}

void LogFileWriter::Close() {
    if (_streamWriter) {
        std::fclose(_streamWriter);
        _streamWriter = nullptr;
    }
}

void LogFileWriter::Write(std::string_view message) {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    // The size is tested before the line is added, so a file can pass the limit by one line: at
    // 1048570 bytes a 20-byte message still goes in, the count becomes 1048591, and the next line
    // rotates first.
    if (size_ >= MAX_FILE_SIZE_IN_BYTE && !_isCopying) {
        MoveTo(_archievedFile);
    }
    if (!_streamWriter) {
        return;  // the file could not be opened: the line is lost
    }
    const bool ok = std::fwrite(message.data(), 1, message.size(), _streamWriter) == message.size() &&
                    std::fputc('\n', _streamWriter) != EOF && std::fflush(_streamWriter) == 0;
    size_ += message.size() + 1;
    if (!ok) {
        throw std::runtime_error("cannot write " + _logFile.string());
    }
}

void LogFileWriter::MoveTo(const fs::path& destination) {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (_isCompressing || _isCopying) {
        return;
    }
    _isCopying = true;
    try {
        std::error_code ec;
        fs::remove(destination, ec);
        // The stream is closed before the rename and reopened after it; a stream left open would
        // go on writing to the moved file.
        Close();
        fs::rename(_logFile, destination);
        if (!Open()) {
            throw std::runtime_error("cannot reopen " + _logFile.string());
        }
    } catch (const std::exception& e) {
        LogConsole::Error(std::string("Copy Working File Exception : ") + e.what());
        // After a failed rename Open counts the old file's size again, so a file over the limit is
        // tried again on the next Write.
        if (!_streamWriter) {
            Open();  // keep logging into the old file rather than losing every later line
        }
    }
    _isCopying = false;
}

void LogFileWriter::CopyTo(const fs::path& destination) {
    // Held for the whole copy, so no line is half in it and writers on other threads wait until it
    // ends.
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (_isCompressing || _isCopying) {
        return;
    }
    _isCopying = true;
    try {
        if (_streamWriter) {
            std::fflush(_streamWriter);
        }
        fs::copy_file(_logFile, destination, fs::copy_options::overwrite_existing);
    } catch (const std::exception& e) {
        LogConsole::Error(std::string("Copy Working File Exception : ") + e.what());
    }
    _isCopying = false;
}

void LogFileWriter::Delete() {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    // After Dispose the stream is closed, and Delete must not bring the file back.
    const bool wasOpen = _streamWriter != nullptr;
    Close();
    std::error_code ec;
    fs::remove(_logFile, ec);
    fs::remove(_archievedFile, ec);
    if (wasOpen) {
        Open();
    }
}

void LogFileWriter::Dispose() {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    Close();
}

namespace {

// This desktop build stands in for the Android build: the mail names that platform.
constexpr const char* kPlatformName = "Android";

// One thread runs the jobs in turn, which matters because they write to the same file names under
// temp.
engine::ThreadPool& MailPool() {
    static engine::ThreadPool pool(1);
    return pool;
}

}  // namespace

std::string LogFileWriter::Redact(std::string_view text) {
    // Keeps the name and the separator and replaces the value up to the next quote, space, &,
    // comma, semicolon or closing brace: user_token=abc123&x=1 becomes user_token=***&x=1.
    static const std::regex secret(R"((_token|_sig|user_token)(["']?\s*[=:]\s*["']?)([^&"'\s,;}]+))");
    return std::regex_replace(std::string(text), secret, "$1$2***");
}

bool LogFileWriter::RedactedCopy(const fs::path& source, const fs::path& target) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        return false;
    }
    // The source is read whole before the target is opened and truncated, which lets
    // SendEmailAsync pass the same path for both.
    std::ostringstream text;
    text << in.rdbuf();
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << Redact(text.str());
    return static_cast<bool>(out);
}

std::function<void(std::function<void()>)> LogFileWriter::ToMainThread() {
    ThreadAdapter* adapter = ThreadAdapter::Create();
    if (!adapter) {
        return {};
    }
    ThreadAdapter::Handle handle = adapter->GetHandle();
    return [handle](std::function<void()> action) { handle.ExecuteOnUi(std::move(action)); };
}

bool LogFileWriter::QueueMailJob(std::function<void()> job) {
    try {
        std::shared_future<void> running = MailPool().Submit(std::move(job)).share();
        std::lock_guard<std::mutex> guard(mailLock_);
        // Drops the futures of ended jobs, so the list does not grow with every mailing.
        std::erase_if(mailings_, [](const std::shared_future<void>& f) {
            return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        mailings_.push_back(std::move(running));
        return true;
    } catch (const std::exception& e) {
        LogConsole::Error(std::string("CANNOT ZIP FILES ") + e.what());
        return false;
    }
}

// Without a callback the mail is still queued and the result goes only to the console. With a
// callback but no engine, the callback gets false at once on the calling thread and nothing is
// sent.
void LogFileWriter::SendLogFile(const std::string& title, const std::string& content,
                                SendMailComplete onSendMailComplete) {
    std::function<void(bool)> done;
    if (onSendMailComplete) {
        auto toMain = ToMainThread();
        if (!toMain) {
            LogConsole::Error("CANNOT ZIP FILES no engine to report the result on");
            onSendMailComplete(false);
            return;
        }
        done = [toMain, onSendMailComplete](bool result) {
            toMain([onSendMailComplete, result] { onSendMailComplete(result); });
        };
    }
    // The strings are captured by value because the job outlives this call; this is captured raw
    // and stays valid through the destructor's wait.
    if (!QueueMailJob([this, title, content, done] { SendEmailAsync(title, content, done); }) && done) {
        done(false);
    }
}

void LogFileWriter::CompressAll(CompressComplete onCompressComplete) {
    std::function<void(bool, std::string)> done;
    if (onCompressComplete) {
        auto toMain = ToMainThread();
        if (!toMain) {
            onCompressComplete(false, {});
            return;
        }
        done = [toMain, onCompressComplete](bool result, std::string path) {
            toMain([onCompressComplete, result, path] { onCompressComplete(result, path); });
        };
    }
    auto job = [this, done] {
        std::error_code ec;
        fs::create_directories(_loggedFile.parent_path(), ec);
        CopyTo(_loggedFile);
        const bool result = CompressFolder(_folderPath, {});
        if (done) {
            done(result, (_path / "VellTools.zip").string());
        }
    };
    if (!QueueMailJob(job) && done) {
        done(false, {});
    }
}

bool LogFileWriter::CompressFolder(const fs::path& folder, const fs::path&) {
    try {
        if (!fs::is_directory(folder)) {
            LogConsole::Message("There is no folder at path: " + folder.string());
            return false;
        }
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            files.push_back(entry.path());
        }
        return true;
    } catch (const std::exception& e) {
        LogConsole::Error(std::string("Can not compress:") + e.what());
        return false;
    }
}

void LogFileWriter::SendEmailAsync(const std::string& title, const std::string& content,
                                   const std::function<void(bool)>& done) {
    bool result = false;
    try {
        std::error_code ec;
        fs::create_directories(_loggedFile.parent_path(), ec);
        CopyTo(_loggedFile);
        if (fs::exists(_loggedFile, ec)) {
            // Redacted in place before SendEmail picks the file up as an attachment.
            RedactedCopy(_loggedFile, _loggedFile);
        }
        result = SendEmail(title, content, true);
    } catch (const std::exception& e) {
        // A throw leaves result false, so done below still gets an answer.
        LogConsole::Error(std::string("Can not Send log file:") + e.what());
    }
    if (done) {
        done(result);
    }
}

// Attaches _loggedFile as it finds it, so the copy must be made and redacted beforehand, as
// SendEmailAsync does.
bool LogFileWriter::SendEmail(const std::string& title, const std::string& content, bool addArchievedFile) {
    LogConsole::Message("Start Sending log file" + _logFile.string());
    engine::net::SmtpMessage mail;
    mail.from = BuildSettings::Get(BuildSettings::kSmtpSender);
    mail.to = BuildSettings::Get(BuildSettings::kSmtpRecipient);
    mail.subject = std::string("Morvack_") + kPlatformName + "_" + title;
    mail.body = content + "_Send Log File: " + _loggedFile.string();
    std::error_code ec;
    if (fs::exists(_loggedFile, ec)) {
        mail.attachments.push_back({_loggedFile, _loggedFile.filename().string()});
    }
    // The archive is redacted into a separate file so the original stays as it is, and the mail
    // shows the original's name. If the copy fails, the mail goes without it.
    const fs::path archiveCopy = _folderPath / "tesso-archived-mail.log";
    bool archiveAttached = false;
    if (addArchievedFile && fs::exists(_archievedFile, ec) && RedactedCopy(_archievedFile, archiveCopy)) {
        mail.attachments.push_back({archiveCopy, _archievedFile.filename().string()});
        mail.body += "; " + _archievedFile.string();
        archiveAttached = true;
    }
    engine::net::SmtpSettings server;
    server.host = BuildSettings::Get(BuildSettings::kSmtpHost);
    try {
        // stoi throws on text with no leading number or one out of int range, and the port is then
        // 25.
        server.port = std::stoi(BuildSettings::Get(BuildSettings::kSmtpPort, "25"));
    } catch (const std::exception&) {
        server.port = 25;
    }
    server.user = BuildSettings::Get(BuildSettings::kSmtpUser);
    server.password = BuildSettings::Get(BuildSettings::kSmtpPassword);
    server.caFile = BuildSettings::Get(BuildSettings::kSmtpCaFile);
    std::string error;
    const bool sent = engine::net::SmtpClient::Send(server, mail, error);
    if (archiveAttached) {
        // Removed only after Send returns, since the attachment names the file by path.
        fs::remove(archiveCopy, ec);
    }
    if (sent) {
        LogConsole::Message("Send log file success");
    } else {
        LogConsole::Error("Can not Send log file:" + error);
    }
    return sent;
}

}  // namespace game
