#include "game/framework/log/LogFileWriter.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "game/framework/log/LogConsole.h"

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
    Dispose();
}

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
        Close();
        fs::rename(_logFile, destination);
        if (!Open()) {
            throw std::runtime_error("cannot reopen " + _logFile.string());
        }
    } catch (const std::exception& e) {
        LogConsole::Error(std::string("Copy Working File Exception : ") + e.what());
        if (!_streamWriter) {
            Open();  // keep logging into the old file rather than losing every later line
        }
    }
    _isCopying = false;
}

void LogFileWriter::CopyTo(const fs::path& destination) {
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

}  // namespace game
