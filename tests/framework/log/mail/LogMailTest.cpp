// Mails the log through a real SMTP server on loopback (Debian's aiosmtpd, started here with a
// certificate made for the test) and reads back what arrived.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/serial/Json.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/log/ThreadAdapter.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/settings/BuildSettings.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using game::BuildSettings;
using game::LogManager;

constexpr const char* kPython = "/usr/bin/python3";

bool RequireAll() {
    const char* v = std::getenv("PROJECT_REQUIRE_ALL");
    return v && std::string(v) == "1";
}

bool HaveServer() {
    return std::system("/usr/bin/python3 -c 'import aiosmtpd' >/dev/null 2>&1") == 0 &&
           std::system("openssl version >/dev/null 2>&1") == 0;
}

// The loopback server: STARTTLS required, one account, each mail written to a JSON file. With tls
// false it offers no STARTTLS at all.
class SmtpSink {
public:
    SmtpSink(const fs::path& dir, const std::string& user, const std::string& password, bool tls = true)
        : out_(dir / "mails") {
        fs::create_directories(out_);
        cert_ = dir / "cert.pem";
        fs::path key = dir / "key.pem";
        const std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost "
            "-addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '" +
            key.string() + "' -out '" + cert_.string() + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) {
            return;
        }
        const fs::path certArgument = tls ? cert_ : fs::path("-");
        if (!tls) {
            key = "-";
        }
        const std::string script =
            std::string(std::getenv("PROJECT_ROOT")) + "/tests/framework/log/mail/smtp_sink.py";
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> args{kPython, script,  certArgument.string(), key.string(), out_.string(),
                                      user,    password};
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, kPython, &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // The server says which port it took; give it ten seconds to start.
        std::string line;
        pollfd p{fds[0], POLLIN, 0};
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pid_ > 0 && line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
            if (poll(&p, 1, 100) > 0) {
                char buffer[64];
                const ssize_t n = read(fds[0], buffer, sizeof buffer);
                if (n <= 0) {
                    break;
                }
                line.append(buffer, static_cast<std::size_t>(n));
            }
        }
        close(fds[0]);
        if (line.rfind("READY ", 0) == 0) {
            port_ = std::stoi(line.substr(6));
        }
    }
    ~SmtpSink() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    int port() const { return port_; }
    const fs::path& cert() const { return cert_; }
    std::vector<engine::Json> Mails() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(out_)) {
            if (e.path().extension() == ".json") {
                files.push_back(e.path());
            }
        }
        std::sort(files.begin(), files.end());
        std::vector<engine::Json> mails;
        for (const auto& f : files) {
            std::ifstream in(f);
            std::stringstream text;
            text << in.rdbuf();
            mails.push_back(*engine::ParseJson(text.str()));
        }
        return mails;
    }

private:
    fs::path out_;
    fs::path cert_;
    pid_t pid_ = -1;
    int port_ = 0;
};

class LogMailTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveServer()) {
            if (RequireAll()) {
                FAIL() << "python3-aiosmtpd or openssl is missing (scripts/setup installs them)";
            }
            GTEST_SKIP() << "python3-aiosmtpd or openssl is missing";
        }
        LogManager::Shutdown();
        LogManager::SetDataFolder(dir.path());
        game::StoredPrefs::Open(dir.path());
        LogManager::Init();
        sink.emplace(dir.path(), "logmail", "s3cret-pass");
        ASSERT_GT(sink->port(), 0) << "the SMTP server did not start";
        BuildSettings::Set(BuildSettings::kSmtpHost, "localhost");
        BuildSettings::Set(BuildSettings::kSmtpPort, std::to_string(sink->port()));
        BuildSettings::Set(BuildSettings::kSmtpUser, "logmail");
        BuildSettings::Set(BuildSettings::kSmtpPassword, "s3cret-pass");
        BuildSettings::Set(BuildSettings::kSmtpSender, "game@korvane.invalid");
        BuildSettings::Set(BuildSettings::kSmtpRecipient, "support@korvane.invalid");
        BuildSettings::Set(BuildSettings::kSmtpCaFile, sink->cert().string());
        frames.Step();
    }
    void TearDown() override {
        LogManager::Shutdown();
        game::StoredPrefs::Close();
    }
    // Mails and steps frames in real time until the result is back; the result, or none.
    std::optional<bool> Send(const std::string& title, bool forced) {
        std::optional<bool> result;
        LogManager::SendMailAsync(
            title, "me@example.invalid_42_it stopped",
            [this, &result](bool ok) {
                onMainThread = std::this_thread::get_id() == mainThread;
                result = ok;
            },
            forced);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!result && std::chrono::steady_clock::now() < end) {
            frames.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the worker talks to a real server
        }
        return result;
    }

    testing_support::TempDir dir;
    testing_support::FrameStepper frames;
    std::optional<SmtpSink> sink;
    std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = false;
};

TEST_F(LogMailTest, MailCarriesTheRedactedLogAndTheArchiveOverTls) {
    LogManager::Debug(game::LogTags::NETWORK,
                      "POST _user_id=7&_token=tok-secret-1&_sig=c2lnbmF0dXJl&commands=[]");
    LogManager::Flush();
    fs::create_directories(dir.path() / "temp");
    std::ofstream(dir.path() / "temp" / "tesso-archived.log") << "older lines _sig=b2xkc2ln\n";
    frames.engine().time().setTimeScale(0.f);  // the result comes in real time, game time or not

    const auto result = Send("Pixel_12_1.2.3\r\nBcc: someone@else.invalid", false);
    ASSERT_TRUE(result);
    EXPECT_TRUE(*result);
    EXPECT_TRUE(onMainThread);
    const auto mails = sink->Mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto& mail = mails[0];
    EXPECT_EQ(mail["subject"], "Morvack_Android_Pixel_12_1.2.3Bcc: someone@else.invalid");
    EXPECT_EQ(mail["from"], "game@korvane.invalid");
    EXPECT_EQ(mail["to"], engine::Json::array({"support@korvane.invalid"}));
    EXPECT_EQ(mail["account"], "logmail");
    EXPECT_TRUE(mail["tls"].get<bool>());
    const std::string body = mail["body"];
    EXPECT_EQ(body.rfind("me@example.invalid_42_it stopped_Send Log File: ", 0), 0u) << body;
    EXPECT_NE(body.find("; "), std::string::npos);
    ASSERT_EQ(mail["attachments"].size(), 2u);
    const std::string log = mail["attachments"][0]["content"];
    EXPECT_EQ(mail["attachments"][0]["name"], "tesso-logged.log");
    EXPECT_NE(log.find("_user_id=7"), std::string::npos);
    EXPECT_EQ(log.find("tok-secret-1"), std::string::npos);
    EXPECT_EQ(log.find("c2lnbmF0dXJl"), std::string::npos);
    EXPECT_EQ(mail["attachments"][1]["name"], "tesso-archived.log");
    EXPECT_EQ(mail["attachments"][1]["content"].get<std::string>().find("b2xkc2ln"), std::string::npos);
    // No adapter is left behind.
    frames.Step();
    EXPECT_EQ(frames.engine().FindObjectOfType<game::ThreadAdapter>(true), nullptr);
}

TEST_F(LogMailTest, SecondUnforcedMailInTheHourIsRefusedAndAForcedOneGoes) {
    ASSERT_EQ(Send("first", false), std::optional<bool>(true));
    const auto again = Send("second", false);
    ASSERT_TRUE(again);
    EXPECT_FALSE(*again);
    EXPECT_EQ(sink->Mails().size(), 1u);
    EXPECT_EQ(Send("forced", true), std::optional<bool>(true));
    const auto mails = sink->Mails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[1]["subject"], "Morvack_Android_forced");
    // With no archive the body ends with the mailing copy's path.
    EXPECT_EQ(mails[1]["attachments"].size(), 1u);
}

TEST_F(LogMailTest, AServerWithoutStartTlsNeverSeesTheAccount) {
    testing_support::TempDir plainDir;
    SmtpSink plain(plainDir.path(), "logmail", "s3cret-pass", false);
    ASSERT_GT(plain.port(), 0);
    BuildSettings::Set(BuildSettings::kSmtpPort, std::to_string(plain.port()));
    const auto result = Send("plain", true);
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    EXPECT_TRUE(plain.Mails().empty());  // refused before any login or data
}

TEST_F(LogMailTest, AFailedExchangeReportsFalseOnTheMainThread) {
    // A port nothing listens on: the connection is refused at once.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    BuildSettings::Set(BuildSettings::kSmtpPort, std::to_string(ntohs(address.sin_port)));
    const auto result = Send("denied", true);
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(sink->Mails().empty());
}

}  // namespace

namespace {

TEST(LogCompressTest, ReportsTheArchivePathOnTheMainThreadOnlyWhenTheFolderExists) {
    testing_support::TempDir dir;
    testing_support::FrameStepper frames;
    LogManager::Shutdown();
    std::optional<std::pair<bool, std::string>> result;
    LogManager::CompressAsync([&](bool ok, const std::string& path) { result.emplace(ok, path); });
    ASSERT_TRUE(result);  // no logging instance: refused at once
    EXPECT_FALSE(result->first);

    LogManager::SetDataFolder(dir.path());
    LogManager::Init();
    LogManager::Debug(game::LogTags::GENERAL, "a line");
    LogManager::Flush();
    result.reset();
    const auto mainThread = std::this_thread::get_id();
    bool onMain = false;
    LogManager::CompressAsync([&](bool ok, const std::string& path) {
        onMain = std::this_thread::get_id() == mainThread;
        result.emplace(ok, path);
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!result && std::chrono::steady_clock::now() < end) {
        frames.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the worker runs in real time
    }
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->first);  // the mailing copy made "temp/"
    EXPECT_TRUE(onMain);
    EXPECT_EQ(result->second, (dir.path() / "VellTools.zip").string());
    EXPECT_FALSE(fs::exists(dir.path() / "VellTools.zip"));
    LogManager::Shutdown();
}

}  // namespace
