/*
 * Drives the HTTP client against a real server on the loopback interface, which listens on its own
 * thread. Post starts a transfer and returns a handle; RunToEnd then alternates Take and
 * WaitForActivity until the response turns up. The tests check that form fields and headers arrive
 * unchanged and that endings are told apart as Completed, Failed or TimedOut.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

namespace {

using engine::net::HttpClient;
using engine::net::HttpOutcome;
using engine::net::HttpRequest;
using engine::net::HttpResponse;

// A loopback server on a free port for the length of one test.
class LoopbackServer {
public:
    // Binding comes before the thread starts because Url needs the port the system picked. The
    // constructor returns once the server is running, so a test can send its request straight
    // away.
    LoopbackServer() {
        // With one request per connection, no idle keep-alive connection holds up the shutdown.
        server.set_keep_alive_max_count(1);
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-First", "1");
            res.set_header("Set-Cookie", "AWSELB=abc; Path=/");
            res.set_content(req.get_param_value("a") + "|" + req.get_param_value("b") + "|" +
                                req.get_header_value("cookie"),
                            "text/plain");
        });
        server.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("pong", "text/plain");
        });
        server.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        server.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Four times the 0.2 s limit the test sets, so the reply cannot win the race on a busy
            // machine.
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            res.set_content("late", "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // stop makes listen_after_bind return; without it join would wait forever, and destroying a
    // joinable thread terminates the program.
    ~LoopbackServer() {
        server.stop();
        thread.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    int port = 0;
    std::thread thread;
};

HttpResponse RunToEnd(HttpClient& client, const HttpRequest& request) {
    const auto handle = client.Post(request);
    // The bounded loop turns a stuck transfer into a test failure instead of a hang.
    for (int i = 0; i < 2000; ++i) {
        if (auto response = client.Take(handle)) {
            return *response;
        }
        client.WaitForActivity(5);
    }
    ADD_FAILURE() << "the transfer never ended";
    return {};
}

TEST(HttpClientTest, PostsTheFormAndReadsTheReplyWithItsHeaders) {
    LoopbackServer server;
    HttpClient client;
    HttpRequest request;
    request.url = server.Url("/echo");
    // Sent unescaped, the & would end field a after "x y" and start a new field z.
    request.formFields = {{"a", "x y&z=é"}, {"b", "[ {\"k\":1}]"}};
    request.headers = {{"cookie", "AWSELB=abc"}};
    const HttpResponse response = RunToEnd(client, request);
    EXPECT_EQ(response.outcome, HttpOutcome::Completed);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "x y&z=é|[ {\"k\":1}]|AWSELB=abc");
    ASSERT_FALSE(response.headers.empty());
    // The server adds headers of its own, so the cookie is searched for in the whole list and not
    // at a fixed position.
    bool cookie = false;
    for (const auto& [name, value] : response.headers) {
        cookie = cookie || (name == "Set-Cookie" && value == "AWSELB=abc; Path=/");
    }
    EXPECT_TRUE(cookie);
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST(HttpClientTest, GetsAnAddress) {
    LoopbackServer server;
    HttpClient client;
    HttpRequest request;
    request.url = server.Url("/ping");
    request.method = HttpRequest::Method::Get;
    const HttpResponse response = RunToEnd(client, request);
    EXPECT_EQ(response.outcome, HttpOutcome::Completed);
    EXPECT_EQ(response.body, "pong");
}

TEST(HttpClientTest, FailuresAndTimeOutsAreTold) {
    LoopbackServer server;
    HttpClient client;
    // No method is set, and /fail is registered for POST alone, so the 500 also shows that POST is
    // the default.
    HttpRequest failing;
    failing.url = server.Url("/fail");
    const HttpResponse error = RunToEnd(client, failing);
    // A 500 counts as Failed although a reply arrived, and its status stays readable.
    EXPECT_EQ(error.outcome, HttpOutcome::Failed);
    EXPECT_EQ(error.status, 500);
    EXPECT_FALSE(error.error.empty());

    HttpRequest slow;
    slow.url = server.Url("/slow");
    slow.timeoutSeconds = 0.2;
    EXPECT_EQ(RunToEnd(client, slow).outcome, HttpOutcome::TimedOut);

    HttpRequest nowhere;
    // Relies on nothing listening on port 1, so the connection itself fails.
    nowhere.url = "http://127.0.0.1:1/";
    EXPECT_EQ(RunToEnd(client, nowhere).outcome, HttpOutcome::Failed);

    HttpRequest otherScheme;
    // A file URL ends as Failed, even where that file exists.
    otherScheme.url = "file:///etc/hostname";
    EXPECT_EQ(RunToEnd(client, otherScheme).outcome, HttpOutcome::Failed);
}

}  // namespace
