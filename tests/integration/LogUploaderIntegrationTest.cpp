// The log uploader against a local form server: the fields, the file part and the reported outcome.
#include <httplib.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogUploader.h"
#include "game/framework/tasks/TaskManager.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

namespace integration {
namespace {

// One upload as the server decoded it: filename and crmId are plain form fields, while fileName,
// contentType and content describe the file part sent under the name "log".
struct Received {
    std::string filename, crmId, fileName, contentType, content;
};

// Runs a real HTTP server on its own thread while the test steps frames on the main one. The two
// sides meet only in received_, which is written and read under lock_.
class LogUploaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler runs on a server thread, so it takes the lock before it fills a local copy
        // and stores it as a whole.
        server_.Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> guard(lock_);
            Received r;
            r.filename = req.get_file_value("filename").content;
            r.crmId = req.get_file_value("crmId").content;
            const auto log = req.get_file_value("log");
            r.fileName = log.filename;
            r.contentType = log.content_type;
            r.content = log.content;
            received_ = r;
            res.set_content("stored", "text/plain");
        });
        // Binding comes before the thread starts, so the port is known when the tests build their
        // address. listen_after_bind() blocks until the server is stopped and needs a thread of
        // its own.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        before_ = game::LogManager::DataFolder();
        game::LogManager::SetDataFolder(dir_.path());
        game::TaskManager::Prepare();
    }
    void TearDown() override {
        // stop() makes listen_after_bind() return. Joining first would wait forever.
        server_.stop();
        thread_.join();
        game::LogManager::SetDataFolder(before_);
    }
    // Takes the flag by reference, so a callback that sets it during a step ends the loop. Each of
    // the up to 3000 rounds sleeps a real millisecond to give the server thread time; the result
    // is false if the flag was never set.
    bool StepUntil(const bool& done) {
        for (int i = 0; i < 3000 && !done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frames_.Step();
        }
        return done;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex lock_;
    // Stays empty until a post arrives, which tells "nothing was sent" apart from "sent with empty
    // fields".
    std::optional<Received> received_;
    std::filesystem::path before_;
    testing_support::TempDir dir_;
    testing_support::FrameStepper frames_;
};

TEST_F(LogUploaderTest, PostsTheLogFileWithItsNameAndCrmIdAndReportsSuccess) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // upload starts.
    std::ofstream(dir_.path() / "VellTools.log") << "line one\nline two\n";
    auto uploader = std::make_shared<game::LogUploader>(
        "http://127.0.0.1:" + std::to_string(port_) + "/upload", "crm-9", "");
    // An empty third argument gets a generated name: 36 characters of GUID and 4 of ".zip" make
    // 40.
    EXPECT_EQ(uploader->FileName().size(), 36u + 4u) << "a GUID and \".zip\"";
    bool done = false, status = false;
    std::string name;
    uploader->Upload([&](bool ok, const std::string& uploadName) {
        done = true;
        status = ok;
        name = uploadName;
    });
    uploader.reset();  // the task keeps it until it reports
    ASSERT_TRUE(StepUntil(done));
    EXPECT_TRUE(status);
    EXPECT_EQ(name.substr(name.size() - 4), ".zip");
    std::lock_guard<std::mutex> guard(lock_);
    ASSERT_TRUE(received_);
    EXPECT_EQ(received_->filename, name);
    EXPECT_EQ(received_->crmId, "crm-9");
    EXPECT_EQ(received_->contentType, "text/plain");
    EXPECT_EQ(received_->content, "line one\nline two\n");
}

TEST_F(LogUploaderTest, AFailedPostOrNothingToSendReportsFalse) {
    std::ofstream(dir_.path() / "VellTools.log") << "x";
    struct Case {
        const char* what;
        std::string url;
    };
    // The second address does reach the running server, but only /upload is registered there, so
    // the post is answered with an error status.
    const Case cases[] = {
        {"no address", ""},
        {"refused", "http://127.0.0.1:" + std::to_string(port_) + "/nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // status starts as true, so the check for false passes only if the callback wrote it.
        bool done = false, status = true;
        std::make_shared<game::LogUploader>(c.url, "", "named.zip")
            ->Upload([&](bool ok, const std::string& uploadName) {
                done = true;
                status = ok;
                EXPECT_EQ(uploadName, "named.zip");
            });
        ASSERT_TRUE(StepUntil(done));
        EXPECT_FALSE(status);
    }
}

}  // namespace
}  // namespace integration
